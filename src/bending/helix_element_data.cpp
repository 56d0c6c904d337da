// helix_element_data.cpp - element look-up and shared error blocks of the
// helix element stress routines (see helix_element_data.h).
#include "bending/helix_element_data.h"

#include <string>

#include "crosssection/cross_section_model.h"
#include "crosssection/helix_slot_error.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/words.h"
#include "runtime/runtime.h"

// Each index is range-checked before it is used to read the next level. The layer is checked
// against both NLAYER and MAX_LAYERS, then the slot against the layer's count, then the slot's
// component against NCOMP and MAX_COMPONENTS. The first failing check returns false.
bool HELIX_ELEMENT_VALID(int LAYER, int ISLOT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (LAYER < 1 || LAYER > cs.NLAYER || LAYER > MAX_LAYERS) return false;
  if (!layer_kind(cs.LAYER_TYPE(LAYER)).helix_entries) return false;
  if (ISLOT < 1 || ISLOT > cs.LAYER_NSLOT(LAYER) || ISLOT > MAX_SLOTS) return false;
  const int c = cs.SLOT_COMP(ISLOT, LAYER);
  return c >= 1 && c <= cs.NCOMP && c <= MAX_COMPONENTS;
}

// Nothing here checks the indices, so callers run HELIX_ELEMENT_VALID first. Both stress routines
// do this through helix_cases_accepted. A SlotPitch layer takes the angle and radius from each
// slot; any other geometry takes them from the layer.
void HELIX_ELEMENT_PROPERTIES(int LAYER, int ISLOT, double& ALPHA, double& RIN, double& D, double& A, double& E) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  if (layer_kind(cs.LAYER_TYPE(LAYER)).geometry == HelixGeometry::SlotPitch) {
    ALPHA = cs.SLOT_LAY_ANGLE(ISLOT, LAYER);
    RIN = cs.SLOT_INNER_RADIUS(ISLOT, LAYER);
  } else {
    ALPHA = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, LAYER);
    RIN = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, LAYER);
  }
  const int c = cs.SLOT_COMP(ISLOT, LAYER);
  D = cs.COMP_RECORD(HC_RADIAL_DIM, c);
  A = cs.COMP_RECORD(HC_AREA, c);
  E = cs.COMP_RECORD(HC_E, c);
}

void HELIX_ELEMENT_ERROR(std::string_view ROUTINE, int LAYER, int ISLOT, int IPRINT) {
  error_header(IPRINT, ROUTINE);
  HELIX_SLOT_ERROR_LINES(LAYER, ISLOT, IPRINT);
}

// A LINE of 0 or below stops after the count lines, so a caller with no source line gets no file
// reference.
void HELIX_POSITIONS_ERROR(std::string_view ROUTINE, int NPOS, int IPRINT, int LINE) {
  error_header(IPRINT, ROUTINE);
  rt::write(IPRINT, "(/5X,A//5X,A,I8)", "Impossible number of helix positions", "Number of helix positions: ", NPOS);
  if (LINE <= 0) return;
  MAIN_INPUT_LINE_LINES(IPRINT, LINE);
  rt::write(IPRINT, "(5X,A)",
            "Value not accepted: the number of helix positions (value 2 of the line) must be 2 to " +
                COUNT_TEXT(MAX_BENDING_POSITIONS));
}

void HELIX_LAY_ANGLE_LINES(int LAYER, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // Nothing is written unless the layer index is in range and a file name and a positive recorded
  // line exist.
  if (LAYER < 1 || LAYER > MAX_LAYERS || cs.FILE_NAME.empty() || cs.LAYER_LINE(LAYER) <= 0) return;
  CROSS_SECTION_LINE_LINES(IPRINT, cs.LAYER_LINE(LAYER));
  // The closing phrase tells whether the angle was given directly (LayerAngle geometry) or derived
  // from the pitch on that line.
  const bool given = layer_kind(cs.LAYER_TYPE(LAYER)).geometry == HelixGeometry::LayerAngle;
  rt::write(IPRINT, "(5X,A)",
            "Value not accepted: lay angle 0 of layer " + COUNT_TEXT(LAYER) +
                (given ? " (value 2 of the line)" : " (from the helix pitch of the line)"));
}

void HELIX_LOAD_CASE_ERROR(std::string_view ROUTINE, int N, int IPRINT) {
  error_header(IPRINT, ROUTINE);
  rt::write(IPRINT, "(/5X,A//5X,A,I8)", "Impossible load case specification ",
            "Number of load cases ..............: ", N);
}

// The element is judged first, so a bad element with n < 1 reports only the element error. ISTAT
// is left untouched on success; both callers set it to 0 after their loop.
bool helix_cases_accepted(std::string_view routine, bool element, int layer, int islot, int n, int iprint,
                          int& istat) {
  if (!element) {
    HELIX_ELEMENT_ERROR(routine, layer, islot, iprint);
  } else if (n < 1) {
    HELIX_LOAD_CASE_ERROR(routine, n, iprint);
  } else {
    return true;
  }
  istat = -1;
  return false;
}

void HELIX_NOT_FINITE_ERROR(std::string_view ROUTINE, int I, int IPRINT) {
  error_header(IPRINT, ROUTINE);
  rt::write(IPRINT, "(/5X,A//5X,A,I8)", "Load case with a value that is not a finite number",
            "Load case number ..................: ", I);
}
