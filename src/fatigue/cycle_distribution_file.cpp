// cycle_distribution_file.cpp - the cycle distribution file of a short-term
// fatigue analysis (see cycle_distribution_file.h).
#include "fatigue/cycle_distribution_file.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "fatigue/fatigue_settings.h"
#include "fatigue/short_term_output_files.h"
#include "fatigue/stress_histograms.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "numerics/interpolation.h"
#include "runtime/runtime.h"

namespace {

// The class counts of one location.
std::array<int, FATIGUE_MAX_CLASSES> class_counts{};
// The cycle rates of one location (word n + 1 of the record stays 0).
std::array<float, FATIGUE_MAX_CLASSES> class_rates{};

// Clamps NUMBER_OF_CLASSES into 1 .. FATIGUE_MAX_CLASSES so that the fixed count and rate arrays
// are never overrun: 0 gives 1, and a value above the maximum gives the maximum.
int classes() {
  const int n = FATIGUE_PARAMETERS.NUMBER_OF_CLASSES;
  return n < 1 ? 1 : (n > FATIGUE_MAX_CLASSES ? FATIGUE_MAX_CLASSES : n);
}

// A view of CLASS_LIMITS itself, not a copy, so the limits that HISTOGRAM_AUTO and LINSPACE write
// land in CLASS_LIMITS and are the ones written to the file.
std::span<float> limits(int n) {
  return std::span<float>(FATIGUE_PARAMETERS.CLASS_LIMITS).first(static_cast<std::size_t>(n) + 1);
}

// Records DISTRIBUTION_FILE_RECORD + 1 and + 2: the limits and the rates.
void write_pair(int n, float dur, int iprint) {
  ShortTermFileState& st = SHORT_TERM_FILE_STATE;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // An empty class gives 0 without dividing, so a zero count never divides by DUR; for example,
    // 30 cycles over 600 s give 0.05 per second.
    class_rates[k] = class_counts[k] == 0 ? 0.0f : static_cast<float>(class_counts[k]) / dur;
  }
  // Limits come before rates; on a failed write the counter is not advanced, so the next location
  // reuses the same record numbers.
  if (!ST_FPROS_WRITE_RECORD(ST_DISTRIBUTION_UNIT, st.DISTRIBUTION_FILE_RECORD + 1,
                             std::span<const float>(limits(n)), iprint))
    return;
  if (!ST_FPROS_WRITE_RECORD(ST_DISTRIBUTION_UNIT, st.DISTRIBUTION_FILE_RECORD + 2,
                             std::span<const float>(class_rates).first(static_cast<std::size_t>(n)), iprint))
    return;
  // Advanced only after both records are written: location r then holds records 2r and 2r + 1.
  st.DISTRIBUTION_FILE_RECORD += 2;
}

}  // namespace

bool OPEN_CYCLE_DISTRIBUTION_FILE(const std::string& NAME, int IPRINT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const int n = classes();
  std::string file = NAME_FIELD(std::string(rt::trim(NAME)) + "_cycles.dis");
  ADD_FOLDER_PATH(file);
  rt::OpenOptions options;
  options.status = rt::OpenStatus::Replace;
  options.access = rt::Access::Direct;
  options.form = rt::Form::Unformatted;
  // One limit more than classes, so the limits record fills a record and the rates record leaves
  // its last word unused.
  options.recl_bytes = (n + 1) * RUN_CONTROL.RECORD_UNIT;
  if (!ST_FPROS_OPEN(ST_DISTRIBUTION_UNIT, rt::trim(file), options, IPRINT)) return false;
  const std::int32_t responses = static_cast<std::int32_t>(c.LOAD_CASE_COUNT) * p.POSITION_COUNT * p.HOTSPOT_COUNT;
  // Record 1 holds the words per record and the number of the last record: two records per
  // response after the header.
  const std::int32_t header[2] = {n + 1, 2 * responses + 1};
  if (!ST_FPROS_WRITE_RECORD(ST_DISTRIBUTION_UNIT, 1, std::span<const std::int32_t>(header), IPRINT)) return false;
  // Starting at 1 makes the first location write records 2 and 3.
  SHORT_TERM_FILE_STATE.DISTRIBUTION_FILE_RECORD = 1;
  return true;
}

void WRITE_CYCLE_DISTRIBUTION(std::span<const float> R, int NCYC, float RMAX, float DUR, int IPRINT) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  const int n = classes();
  const std::span<int> counts = std::span<int>(class_counts).first(static_cast<std::size_t>(n));
  if (p.CLASS_MODE == FatigueParameters::FIXED_CLASS_LIMITS) {
    HISTOGRAM_COUNT(R, NCYC, n, limits(n), counts);
    // An out-of-range maximum only warns; the ranges are still counted and the distribution is
    // still written.
    if (RMAX > p.CLASS_LIMITS[static_cast<std::size_t>(n)]) {
      error_header_text(IPRINT, "** Warning in ST_FPROS **");
      rt::write(IPRINT, "(5X,A/)", "Maximum stress range outside defined class limits");
    }
  } else {
    HISTOGRAM_AUTO(R, NCYC, n, limits(n), counts);
  }
  write_pair(n, DUR, IPRINT);
}

void WRITE_ZERO_DISTRIBUTION(int IPRINT) {
  const int n = classes();
  for (int i = 0; i < n; ++i) class_counts[static_cast<std::size_t>(i)] = 0;
  // Without fixed limits there are no ranges to span, so 0 .. 10 is used; a duration of 1 only
  // keeps the division defined, since every count is zero.
  if (FATIGUE_PARAMETERS.CLASS_MODE != FatigueParameters::FIXED_CLASS_LIMITS) LINSPACE(0.0f, 10.0f, n + 1, limits(n));
  write_pair(n, 1.0f, IPRINT);
}
