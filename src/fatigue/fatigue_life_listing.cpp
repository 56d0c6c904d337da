// fatigue_life_listing.cpp - the fatigue life listing, the console summary
// lines and the reduced life tables of a short-term fatigue analysis (see
// fatigue_life_listing.h).
#include "fatigue/fatigue_life_listing.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "crosssection/cross_section_model.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/short_term_output_files.h"
#include "fatigue/sn_library.h"
#include "frame/listing_lines.h"
#include "frame/program_header.h"
#include "frame/shared_helpers.h"
#include "numerics/angles.h"
#include "numerics/array_helpers.h"
#include "runtime/runtime.h"

namespace {

// Clamps a count to zero or above before it becomes a size or an index term, so a negative count
// gives empty tables instead of a wrapped size; sz(-3) is 0.
std::size_t sz(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// A text trimmed of trailing blanks, at least one character.
std::string_view shown(std::string_view s) {
  const std::string_view t = rt::trim(s);
  return t.empty() ? std::string_view(" ") : t;
}

// A position number outside 1 .. angles.size() gives 0 degrees instead of reading past the angles,
// which are stored in radians.
float position_degrees(std::span<const float> angles, int ipos) {
  return ipos >= 1 && sz(ipos) <= angles.size() ? RAD_TO_DEG(angles[sz(ipos) - 1]) : 0.0f;
}

void case_position_lines(int unit, int icase, float degrees) {
  // Each "(A/A)" write of two empty texts puts two blank lines on the unit, one before and one
  // after the case and position lines.
  rt::write(unit, "(A/A)", "", "");
  rt::write(unit, "(5X,A," + rt::int_edit(3, icase) + ")", "Case number......................: ", icase);
  rt::write(unit, "(5X,A,F9.3)", "Helix element location (deg).....: ", degrees);
  rt::write(unit, "(A/A)", "", "");
}

void result_heading(int unit) {
  rt::write(unit, "(3X,5(2X,A10))", "Hot spot  ", "Stress    ", "Stress    ", "Stress    ", "Fatigue   ");
  rt::write(unit, "(3X,5(2X,A10))", "number    ", "Tz        ", "Tc        ", "s.dev     ", "life      ");
}

void minimum_heading(int unit) {
  rt::write(unit, "(A/A)", "", "");
  rt::write(unit, "(5X,A)", "Minimum fatigue life per hot-spot");
  rt::write(unit, "(5X,A)", std::string(33, '-'));
  rt::write(unit, "(A)", "");
}

// With EXTRA given, its value is written as a fifth column (the helix location in degrees of the
// minimum table). The result arrays check every index, so IH, IP and IC must lie within the
// extents given to ALLOCATE_FATIGUE_RESULTS.
void result_row(int unit, int ih, int ip, int ic, const float* extra) {
  FatigueResults& r = FATIGUE_RESULTS;
  if (extra != nullptr) {
    rt::write(unit, "(5X,I3,7X,5(2X,E10.4))", ih, r.UPCROSSING_PERIOD(ih, ip, ic), r.PEAK_PERIOD(ih, ip, ic),
              r.STRESS_STD(ih, ip, ic), r.FATIGUE_LIFE(ih, ip, ic), *extra);
  } else {
    rt::write(unit, "(5X,I3,7X,4(2X,E10.4))", ih, r.UPCROSSING_PERIOD(ih, ip, ic), r.PEAK_PERIOD(ih, ip, ic),
              r.STRESS_STD(ih, ip, ic), r.FATIGUE_LIFE(ih, ip, ic));
  }
}

// The element block of the listing.
void element_block(int unit) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  // Both tube models are numbered above HELIX_MODEL, so they also take the helix branch.
  const bool helix = p.STRESS_CALCULATION_METHOD >= FatigueParameters::HELIX_MODEL;
  // Only a helix or tube element, or a cylinder layer element, gets the element block; any other
  // case writes nothing here.
  if (!helix && p.CYLINDER_ELEMENT != FatigueParameters::CYLINDER_LAYER_ELEMENT) return;
  const std::string dashes(47, '-');
  rt::write(unit, "(A/A)", "", "");
  rt::write(unit, "(5X,A)", dashes);
  rt::write(unit, "(5X,A)", "-----    SHORT-TERM FATIGUE ANALYSIS     ------");
  rt::write(unit, "(5X,A)", dashes);
  rt::write(unit, "(A/A)", "", "");
  const int k = c.SN_CURVE_INDEX;
  // A curve index outside the library shows a blank instead of indexing SN_LIBRARY.
  const std::string_view curve = k >= 1 && k <= MAX_SN_CURVES ? shown(SN_LIBRARY.CURVE_ID(k)) : " ";
  if (helix) {
    rt::write(unit, "(5X,A,I3)", "Helix layer number...........: ", c.ELEMENT_LAYER);
    std::string_view component = " ";
    const int layer = c.ELEMENT_LAYER, slot = c.ELEMENT_SLOT;
    // The component comes from the slot and layer of the element; a layer, slot or component
    // number out of range shows a blank identifier.
    if (layer >= 1 && layer <= MAX_LAYERS && slot >= 1 && slot <= MAX_SLOTS) {
      const int comp = m.SLOT_COMP(slot, layer);
      if (comp >= 1 && comp <= MAX_COMPONENTS) component = shown(m.COMP_ID(comp));
    }
    rt::write(unit, "(5X,A,A)", "Helix element identifier.....: ", component);
  } else {
    rt::write(unit, "(5X,A,I3)", "Cylinder layer number........: ", c.ELEMENT_LAYER);
  }
  rt::write(unit, "(5X,A,A)", "SN-curve identfier...........: ", curve);
  rt::write(unit, "(5X,A,E14.8)", "Stress cons. factor..........: ", p.SCF);
}

// The tables of case IC.
void case_tables(int unit, int ic) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  FatigueResults& r = FATIGUE_RESULTS;
  const int nhs = p.HOTSPOT_COUNT, npos = p.POSITION_COUNT;
  const std::string rule(60, '-');
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", rule);
  rt::write(unit, "(5X,A," + rt::int_edit(3, ic) + ")", "Case number..................: ", ic);
  rt::write(unit, "(5X,A,A)", "Y-curvature identfier........: ", shown(c.Y_CURVATURE_ID(ic)));
  rt::write(unit, "(5X,A,A)", "Z-curvature identfier........: ", shown(c.Z_CURVATURE_ID(ic)));
  rt::write(unit, "(5X,A,A)", "Tension identfier............: ", shown(c.TENSION_ID(ic)));
  rt::write(unit, "(5X,A)", rule);
  rt::write(unit, "(A)", "");

  // QMIN holds, per hot spot, the position of its smallest life seen so far, starting at position
  // 1; ORDER is the row order of one position's table.
  std::vector<int> qmin(sz(nhs), 1), order(sz(nhs));
  std::vector<float> lives(sz(nhs));
  for (int ip = 1; ip <= npos; ++ip) {
    if (npos >= 2) case_position_lines(unit, ic, position_degrees(p.POSITION_ANGLES, ip));
    result_heading(unit);
    blank_line(unit);
    // With the sorted summary, the rows follow the order INDEX_SORT gives for this position's
    // lives; otherwise hot spots run 1 .. NHS.
    if (p.SORTED_RESULT_SUMMARY == FatigueParameters::SORTED_SUMMARY) {
      for (int j = 1; j <= nhs; ++j) lives[sz(j) - 1] = r.FATIGUE_LIFE(j, ip, ic);
      INDEX_SORT(nhs, lives, order);
    } else {
      for (int j = 1; j <= nhs; ++j) order[sz(j) - 1] = j;
    }
    for (int j = 1; j <= nhs; ++j) {
      int& q = qmin[sz(j) - 1];
      // The minimum is tracked by hot-spot number J, not by the sorted row, so sorting does not
      // change it; the strict comparison keeps the earlier position on equal lives.
      if (r.FATIGUE_LIFE(j, q, ic) > r.FATIGUE_LIFE(j, ip, ic)) q = ip;
      result_row(unit, order[sz(j) - 1], ip, ic, nullptr);
    }
  }
  // With one position every QMIN entry stays 1, so the minimum table would only repeat the single
  // table.
  if (npos >= 2) {
    minimum_heading(unit);
    rt::write(unit, "(3X,6(2X,A10))", "Hot spot  ", "Stress    ", "Stress    ", "Stress    ", "Fatigue   ",
              "Helix loc.");
    rt::write(unit, "(3X,6(2X,A10))", "number    ", "Tz        ", "Tc        ", "s.dev     ", "life      ",
              "(deg)     ");
    blank_line(unit);
    for (int ih = 1; ih <= nhs; ++ih) {
      const int q = qmin[sz(ih) - 1];
      const float deg = position_degrees(p.POSITION_ANGLES, q);
      result_row(unit, ih, q, ic, &deg);
    }
  }
}

}  // namespace

void WRITE_FATIGUE_LIFE_LISTING(const std::string& NAME, int IPRINT) {
  const int unit = ST_LIFE_LISTING_UNIT;
  std::string file = NAME_FIELD(std::string(rt::trim(NAME)) + "_fatigue_life.lis");
  ADD_FOLDER_PATH(file);
  rt::OpenOptions options;
  options.status = rt::OpenStatus::Unknown;
  // When the file cannot be opened nothing is written; the report on IPRINT comes from
  // ST_FPROS_OPEN.
  if (!ST_FPROS_OPEN(unit, rt::trim(file), options, IPRINT)) return;
  WRITE_PROGRAM_HEADER(unit);
  element_block(unit);
  // FATIGUE_RESULTS must already be allocated with room for HOTSPOT_COUNT, POSITION_COUNT and
  // LOAD_CASE_COUNT, or the index checks of the result arrays fail.
  for (int ic = 1; ic <= FATIGUE_LOAD_CASES.LOAD_CASE_COUNT; ++ic) case_tables(unit, ic);
  rt::close(unit);
}

void WRITE_FATIGUE_SUMMARY_LINE(int ICASE, int IPOS, int IHS) {
  const int unit = rt::STDOUT_UNIT;
  // The headings come only before hot spot 1, so the calls of one case and position must start at
  // hot spot 1.
  if (IHS == 1) {
    case_position_lines(unit, ICASE, position_degrees(FATIGUE_PARAMETERS.POSITION_ANGLES, IPOS));
    blank_line(unit);
    result_heading(unit);
    blank_line(unit);
  }
  result_row(unit, IHS, IPOS, ICASE, nullptr);
}

void PRINT_MIN_FATIGUE_LIFE(std::span<const float> LIFE, int NPOS, int NHS, int NCASES, std::span<const float> ANGLES,
                            int ICASE, int IUNIT) {
  if (NCASES < 1 || NPOS < 1 || NHS < 1 || NCASES < ICASE || ICASE < 1) return;
  // A LIFE shorter than NHS * NPOS * NCASES values returns without output instead of reading past
  // its end.
  if (LIFE.size() < sz(NHS) * sz(NPOS) * sz(NCASES)) return;
  // Column-major index with the hot spot fastest: with NHS 8, NPOS 16, ICASE 2, hot spot 3 at
  // position 5 is LIFE[2 + 8 * (4 + 16 * 1)], element 162.
  const auto life = [&](int j, int p) { return LIFE[sz(j) - 1 + sz(NHS) * (sz(p) - 1 + sz(NPOS) * (sz(ICASE) - 1))]; };
  std::vector<int> qmin(sz(NHS), 1);
  for (int p = 1; p <= NPOS; ++p) {
    if (NPOS > 1) case_position_lines(IUNIT, ICASE, position_degrees(ANGLES, p));
    rt::write(IUNIT, "(3X,2(2X,A10))", "Hot spot  ", "Fatigue   ");
    rt::write(IUNIT, "(3X,2(2X,A10))", "number    ", "life      ");
    blank_line(IUNIT);
    for (int j = 1; j <= NHS; ++j) {
      int& q = qmin[sz(j) - 1];
      // Same minimum tracking as the life listing: the first position of the smallest life is
      // kept.
      if (life(j, q) > life(j, p)) q = p;
      rt::write(IUNIT, "(5X,I3,7X,2X,E10.4)", j, life(j, p));
    }
  }
  if (NPOS >= 2) {
    minimum_heading(IUNIT);
    rt::write(IUNIT, "(3X,3(2X,A10))", "Hot spot  ", "Fatigue   ", "Helix loc.");
    rt::write(IUNIT, "(3X,3(2X,A10))", "number    ", "life      ", "(deg)     ");
    blank_line(IUNIT);
    for (int j = 1; j <= NHS; ++j) {
      const int q = qmin[sz(j) - 1];
      rt::write(IUNIT, "(5X,I3,7X,2(2X,E10.4))", j, life(j, q), position_degrees(ANGLES, q));
    }
  }
}
