// cross_section_model.cpp - the one instance of CROSS_SECTION_MODEL and
// the reset to the empty model of program start.
#include "crosssection/cross_section_model.h"

#include <algorithm>
#include <utility>

#include "frame/run_control.h"

// Holds the one CROSS_SECTION_MODEL instance, its reset to the all-zero state of program start,
// and helpers that report where a value was read. RESET_CROSS_SECTION_MODEL clears every count,
// table and text, including FILE_NAME and the line tables. The report helpers read FILE_NAME and
// those line tables, and print nothing while FILE_NAME is empty. HELIX_LAYER_LINES gathers a helix
// layer's lines for CROSS_SECTION_LINES_LINES. CROSS_SECTION_INPUT_LINES pairs the cross-section
// file with the main input.
CrossSectionModel CROSS_SECTION_MODEL;

void RESET_CROSS_SECTION_MODEL() {
  CrossSectionModel& m = CROSS_SECTION_MODEL;
  m.NLAYER = 0;
  m.NCOMP = 0;
  m.HELIX_CONTACT_PRESSURE_INIT = 0;
  m.ENDCAP_FORCE_ADD = 0;
  m.NCOMPOSITE_PIPE = 0;
  m.NCYL_CONTACT_PRESSURE = 0;
  m.NHELIX_LAYER = 0;
  m.NHELIX_ENTRY = 0;
  m.NCONTACT_LAYER = 0;
  m.NCONTACT_ENTRY = 0;
  m.NRING_LAYER = 0;
  m.NCAP_ITEM = 0;
  m.NCAP_STRESS = 0;

  m.COMP_RECORD.fill(0.0);
  m.COMP_TYPE.fill(0);
  m.COMP_CAPCURVE.fill(0);
  m.COMP_ID.fill(std::string());
  m.COMP_CAPCURVE_FILE.fill(std::string());
  m.COMP_NHOTSPOT.fill(0);
  m.HOTSPOT_X2.fill(0.0);
  m.HOTSPOT_X3.fill(0.0);

  m.LAYER_TYPE.fill(0);
  m.LAYER_ID.fill(std::string());
  m.LAYER_NSLOT.fill(0);
  m.SLOT_NELEM.fill(0);
  m.SLOT_COMP.fill(0);
  m.LAYER_NELEM.fill(0);
  m.LAYER_FIRST_ENTRY.fill(0);
  m.CONTACT_FIRST_ENTRY.fill(0);
  m.LAYER_CONTACT_NO.fill(0);
  m.CONTACT_LAYER.fill(0);
  m.SLOT_CP_WIDTH.fill(0.0);
  m.SLOT_INNER_RADIUS.fill(0.0);
  m.SLOT_PITCH_RADIUS.fill(0.0);
  m.SLOT_LAY_ANGLE.fill(0.0);
  m.LAYER_GEOMETRY.fill(0.0);
  m.LAYER_FRICTION.fill(0.0);
  m.LAYER_FRICTION_CIRC.fill(0.0);
  m.LAYER_RING_FLAG.fill(0);
  m.CYLINDER_DATA.fill(0.0);
  m.GENERAL_CYL_MATRIX.fill(0.0);
  m.LAYER_PRESSURE.fill(0.0);
  m.CYL_CONTACT_PRESSURE.fill(0.0);
  m.CYL_CONTACT_PRESSURE_FLAG.fill(0);
  m.LAYER_COMPOSITE_PIPE.fill(0);
  m.COMPOSITE_PIPE_PLIES.fill(0);
  // With FILE_NAME empty, the line reports stay silent until READ_CROSS_SECTION opens a file
  // again.
  m.FILE_NAME.clear();
  m.COMP_LINE.fill(0);
  m.COMP_CAPCURVE_LINE.fill(0);
  m.LAYER_LINE.fill(0);
  m.SLOT_LINE.fill(0);
}

void CROSS_SECTION_LINE_LINES(int IPRINT, int NLINE) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (m.FILE_NAME.empty() || NLINE <= 0) return;
  file_name_line(IPRINT, m.FILE_NAME);
  line_number_line(IPRINT, NLINE);
}

void CROSS_SECTION_LINES_LINES(int IPRINT, std::vector<int> NLINES) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  // Zeros are dropped, then the rest sorted and deduplicated: {12, 0, 5, 12} prints 5 then 12.
  // Filtering first means a list of only zeros prints not even the file name.
  std::erase_if(NLINES, [](int l) { return l <= 0; });
  std::sort(NLINES.begin(), NLINES.end());
  NLINES.erase(std::unique(NLINES.begin(), NLINES.end()), NLINES.end());
  if (m.FILE_NAME.empty() || NLINES.empty()) return;
  file_name_line(IPRINT, m.FILE_NAME);
  for (int l : NLINES) line_number_line(IPRINT, l);
}

std::vector<int> HELIX_LAYER_LINES(int L) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  std::vector<int> lines;
  // An out-of-range layer gives an empty list, so the report prints nothing.
  if (L < 1 || L > MAX_LAYERS) return lines;
  lines.push_back(m.LAYER_LINE(L));
  // The cap at MAX_SLOTS keeps SLOT_LINE indexed within its room. A component outside
  // 1..MAX_COMPONENTS, such as 0 before END resolves it, adds no line. Zero line numbers stay in
  // the list for CROSS_SECTION_LINES_LINES to drop.
  for (int k = 1; k <= m.LAYER_NSLOT(L) && k <= MAX_SLOTS; ++k) {
    lines.push_back(m.SLOT_LINE(k, L));
    const int c = m.SLOT_COMP(k, L);
    if (c >= 1 && c <= MAX_COMPONENTS) lines.push_back(m.COMP_LINE(c));
  }
  return lines;
}

InputLines CROSS_SECTION_AT(std::vector<int> LINES) { return {CROSS_SECTION_MODEL.FILE_NAME, std::move(LINES)}; }

void CROSS_SECTION_INPUT_LINES(int IPRINT, std::string_view LEAD, std::vector<int> LINES,
                               std::vector<int> MAIN_LINES) {
  const RunControl& rc = RUN_CONTROL;
  // The main input's lines always begin with its BOUNDARY CONDITIONS and AXI-SYMMETRICAL LOADS
  // lines, with MAIN_LINES appended after them.
  std::vector<int> main{rc.IBC_LINE, rc.LOADS_LINE};
  main.insert(main.end(), MAIN_LINES.begin(), MAIN_LINES.end());
  input_files_lines(IPRINT, LEAD, {CROSS_SECTION_AT(std::move(LINES)), MAIN_INPUT_AT(std::move(main))});
}
