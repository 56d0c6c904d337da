// stress_damage_inputs.cpp - the inputs a hot-spot stress or a fatigue
// damage was formed from, each with its value, file and line, for the
// reports that refuse such a stress or damage.
#include "fatigue/stress_damage_inputs.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "fatigue/fatigue_settings.h"
#include "fatigue/sn_library.h"
#include "frame/listing_lines.h"
#include "runtime/runtime.h"

namespace {

// LABEL and VALUE, then where the fatigue input gave it: its file and
// LINE, or " (default)" when LINE is 0.
void factor_lines(int iprint, std::string_view label, float value, int line) {
  if (line > 0) {
    rt::write(iprint, "(5X,A,E12.6)", label, value);
    file_name_line(iprint, FATIGUE_LOAD_CASES.INPUT_FILE);
    line_number_line(iprint, line);
  } else {
    rt::write(iprint, "(5X,A,E12.6,A)", label, value, " (default)");
  }
}

// LABEL, then the fatigue input's file and LINE; nothing when LINE is 0.
void given_lines(int iprint, std::string_view label, int line) {
  if (line <= 0) return;
  rt::write(iprint, "(5X,A)", label);
  file_name_line(iprint, FATIGUE_LOAD_CASES.INPUT_FILE);
  line_number_line(iprint, line);
}

void stress_lines(int iprint, int k) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  rt::write(iprint, "(5X,A,I6)", "Series of load case ...........: ", k);
  if (k >= 1 && static_cast<std::size_t>(k) <= c.Y_CURVATURE_LINE.size() && c.Y_CURVATURE_LINE(k) > 0) {
    file_name_line(iprint, c.INPUT_FILE);
    line_number_line(iprint, c.Y_CURVATURE_LINE(k));
  }
  factor_lines(iprint, "Stress conversion factor ......: ", p.STRESS_CONVERSION_FACTOR, c.STRESS_CONVERSION_LINE);
  if (c.CURVATURE_CONVERSION_LINE > 0) {
    factor_lines(iprint, "Curvature conversion factor ...: ", p.CURVATURE_CONVERSION_FACTOR,
                 c.CURVATURE_CONVERSION_LINE);
  }
  if (c.TENSION_CONVERSION_LINE > 0)
    factor_lines(iprint, "Tension conversion factor .....: ", p.TENSION_CONVERSION_FACTOR, c.TENSION_CONVERSION_LINE);
  given_lines(iprint, "Helix fatigue stress specification", c.STRESS_SPECIFICATION_LINE);
}

void damage_rule_lines(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const SnLibrary& lib = SN_LIBRARY;
  if (p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_CORRECTED)
    factor_lines(iprint, "Mean stress correction strength: ", p.MEAN_STRESS_STRENGTH, c.MEAN_STRESS_LINE);
  factor_lines(iprint, "Stress concentration factor ...: ", p.SCF, c.SCF_LINE);
  const int j = c.SN_CURVE_INDEX;
  const bool curve = j >= 1 && j <= lib.CURVE_COUNT && j <= MAX_SN_CURVES;
  // The thickness correction comes from the curve's reference thickness
  // and exponent, converted by the thickness reference conversion factor.
  if (curve && lib.THICKNESS_FLAG(j) == SnLibrary::THICKNESS_CORRECTED)
    factor_lines(iprint, "Thickness correction factor ...: ", p.TCF, c.THICKNESS_REFERENCE_LINE);
  if (curve) {
    rt::write(iprint, "(5X,A,A)", "SN curve ......................: ", rt::trim(lib.CURVE_ID(j)));
    file_name_line(iprint, lib.INPUT_FILE);
    line_number_line(iprint, lib.VALUES_LINE(j));
  }
  factor_lines(iprint, "Damage accumulation time ......: ", p.FATIGUE_DAMAGE_ACCUMULATION_TIME,
               c.ACCUMULATION_TIME_LINE);
}

}  // namespace

void STRESS_INPUT_LINES(int IPRINT, int K) {
  rt::write(IPRINT, "(5X,A)", "The stress is formed from these inputs:");
  stress_lines(IPRINT, K);
}

void DAMAGE_INPUT_LINES(int IPRINT, int K) {
  rt::write(IPRINT, "(5X,A)", "The damage is formed from these inputs:");
  stress_lines(IPRINT, K);
  damage_rule_lines(IPRINT);
}

void DAMAGE_RULE_INPUT_LINES(int IPRINT) {
  rt::write(IPRINT, "(5X,A)", "The damage is formed from these inputs:");
  damage_rule_lines(IPRINT);
}
