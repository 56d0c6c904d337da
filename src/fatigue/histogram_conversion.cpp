// histogram_conversion.cpp - HISTOGRAM_TO_TIMESERIES: each bin of a
// histogram of curvature cycles becomes a sine time-series pair, the whole
// histogram a short-term conditions file.
#include "fatigue/histogram_conversion.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/keyword_tables.h"
#include "frame/listing_lines.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/unit_numbers.h"
#include "frame/words.h"
#include "numerics/array_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

// Turns a histogram of curvature cycles into short-term fatigue input. Each "HISTOGRAM CONDITIONS"
// block gives a bin count, then one line per bin: cycles per year, minimum and maximum curvature,
// tension and direction in degrees. For each bin it writes a 1000-step sine series of the two
// curvature components, with constant tension, as a Cycle_Class pair, then a conditions file of
// bin probabilities. Converter holds the reading state shared by the identifier loop (convert) and
// the block reader (convert_block); the block reader records where each block lies so that a stray
// line after it can be reported. HISTOGRAM_BINS runs the same reading only to collect bin line
// numbers, and HISTOGRAM_TO_TIMESERIES runs the full conversion; the assertion pins the entry's
// signature.
static_assert(std::is_same_v<decltype(&HISTOGRAM_TO_TIMESERIES),
                             void (*)(int, int, int, const std::string&, int, int&)>);

namespace {

// Heads every error report of the conversion, on the listing and, when interactive, on the screen.
constexpr std::string_view HEADER = "** Error in routine HISTOGRAM TO TIMESERIES **";

// The identifiers of the histogram file.
namespace group {
// NONE is the value KEYWORD_GROUP gives for a line that matches no entry of KEYWORDS.
enum Code : int {
  NONE = NO_KEYWORD,
  HISTOGRAM_CONDITIONS,
  END_HISTOGRAM_CONDITIONS,
  END,
};
}  // namespace group

// In the order they are compared; the end line of a block is read (and
// passed over) as an identifier line of its own.
constexpr KeywordEntry KEYWORDS[] = {
    {"HISTOGRAM CONDITIONS", group::HISTOGRAM_CONDITIONS},
    {"END HISTOGRAM CONDITIONS", group::END_HISTOGRAM_CONDITIONS},
    {"END", group::END},
};
constexpr int SERIES_UNIT = HISTOGRAM_SERIES_UNIT;
constexpr int KEY_UNIT = HISTOGRAM_KEY_UNIT;
constexpr int CONDITIONS_UNIT = HISTOGRAM_CONDITIONS_UNIT;
// Every series has this many steps; it is also the record length of each .ts file, so one series
// fills one record.
constexpr int NSTEP = 1000;
// 365 days of 86400 seconds, used to turn the yearly cycle total into an average cycle period.
constexpr double SECONDS_PER_YEAR = 3.1536e7;

struct Bin {
  int cycles = 0;
  float kmin = 0.0f, kmax = 0.0f, tension = 0.0f, direction = 0.0f;
  // Kept so that HISTOGRAM_BINS can report which file line gave each bin.
  int line = 0;  // the line of the histogram file that holds the bin
};

// Holds a reference to the caller's file name, so a Converter must not outlive the string it was
// built from.
struct Converter {
  int iunit, iprint, iscr, isep;
  const std::string& file;
  int nline = 0;
  std::string line = std::string(RECOLINE_COLUMNS, ' ');  // the whole line last read
  // The block whose last bin is the line last read (0: the line last read
  // is no bin): its identifier line, and its number of bins with its line.
  int block_line = 0, bins = 0, bins_line = 0;
  // Set when the file is only read for what the conversion writes
  // (HISTOGRAM_BINS): each block accepted is recorded there, and nothing is
  // written but the reports of the reading.
  std::vector<int>* bin_line = nullptr;
  // Set together with bin_line; receives the bin count of the last block accepted.
  int* last_block_bins = nullptr;

  bool interactive() const { return RUN_CONTROL.PROGRESS_LEVEL == RunControl::INTERACTIVE; }

  // Always returns false, so that callers can end with its result; next relies on this to turn a
  // failed read into false.
  bool read_error() const {
    error_header_text(iprint, HEADER);
    read_error_line(iprint, nline, " on input file");
    file_name_line(iprint, file);
    if (interactive()) {
      error_header_text(iscr, HEADER);
      rt::write(iscr, "(5X,A,A)", "File name.....: ", rt::trim(file));
      read_error_line(iscr, nline, " on input file");
    }
    return false;
  }
  // A read error with the line that names the refused value.
  template <class... V>
  bool value_error(std::string_view edit, const V&... items) const {
    // The generic read report comes first, then the line with the refused value in the given edit
    // format.
    read_error();
    rt::write(iprint, edit, items...);
    if (interactive()) rt::write(iscr, edit, items...);
    return false;
  }
  // A read error with the line saying why: WHY when it is not empty (true
  // without a report when it is).
  bool fault_error(const std::string& why) const {
    // Returning true on an empty text lets callers test VALUE_FAULT_TEXT directly: an empty text
    // means the values were read, so reading goes on.
    if (why.empty()) return true;
    read_error();
    // A unit of -1 stands for the screen when the run is not interactive and is skipped.
    for (int u : {iprint, interactive() ? iscr : -1}) {
      if (u >= 0) rt::write(u, "(5X,A)", why);
    }
    return false;
  }
  // WHAT of file NAME; REASON, when given, is the system's reason of a
  // failed open.
  bool output_error(std::string_view what, const std::string& name, std::string_view reason = {}) const {
    for (int u : {iprint, interactive() ? iscr : -1}) {
      if (u < 0) continue;
      error_header_text(u, HEADER);
      rt::write(u, "(5X,A)", what);
      rt::write(u, "(5X,A,A)", "File name.....: ", rt::trim(name));
      reason_line(u, reason);
    }
    return false;
  }
  // Reads the next line into line and advances nline, which the error reports cite.
  bool next() {
    int st = 0;
    RECOLINE(line, nline, iunit, st, iprint);
    return st == 0 || read_error();
  }
};

// Places a bare file name in the run's folder, so every output lands beside the others.
std::string folder_name(const std::string& name) {
  std::string n = NAME_FIELD(name);
  ADD_FOLDER_PATH(n);
  return n;
}

// Bin numbers count from 1, so bin 12 gives "Cycle_Class12"; write_conditions uses the same
// numbering, so its names match the files.
std::string class_name(int i) {
  std::string digits(12, ' ');
  int n = 0;
  INT_TO_TEXT(i, digits, n);
  return "Cycle_Class" + digits.substr(0, static_cast<std::size_t>(n));
}

// The series pair of one bin.
bool write_series(const Converter& c, int i, const std::vector<float>& t, const std::vector<float>& te,
                  const std::vector<float>& cy, const std::vector<float>& cz) {
  const std::string stem = class_name(i);
  const std::string ts = folder_name(stem + ".ts");
  int st = 0;
  int lrec = NSTEP;
  // Direct-access file whose record length is NSTEP; the header goes first and the four series
  // follow in records 2 to 5, in the order time, tension, y-curvature, z-curvature.
  CREATE_DAF(rt::trim(ts), SERIES_UNIT, lrec, c.iprint, st);
  if (st != 0) return c.output_error("File open Error", ts);
  const std::int32_t words[2] = {NSTEP, 5};
  WRITE_HEADER_RECORD(SERIES_UNIT, words, c.iprint, st);
  int rec = 1;
  for (const std::vector<float>* x : {&t, &te, &cy, &cz}) {
    // Stops at the first failed record; the unit is closed before the status is tested, so it is
    // free again on failure.
    if (st != 0) break;
    WRAREC(++rec, SERIES_UNIT, *x, NSTEP, c.iprint, st);
  }
  rt::close(SERIES_UNIT);
  if (st != 0) return c.output_error("File write Error", ts);

  const std::string key = folder_name(stem + ".key");
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  if (rt::open(KEY_UNIT, rt::trim(key), o) != 0) return c.output_error("File open Error", key, rt::open_failure_reason());
  // The key lists the series names in the record order of the .ts file, ending with "end".
  for (std::string_view k : {"time", "te", "cy", "cz", "end"}) rt::write(KEY_UNIT, "(A)", k);
  rt::close(KEY_UNIT);
  return true;
}

// Replaces any earlier file, so with several blocks only the last block converted remains; each
// bin gives a probability line and then its series name padded to 200 columns.
bool write_conditions(const Converter& c, const std::vector<Bin>& bins, const std::vector<float>& prob) {
  const std::string name = folder_name("fatigue_condition.inp");
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  const int u = CONDITIONS_UNIT;
  if (rt::open(u, rt::trim(name), o) != 0) return c.output_error("File open Error", name, rt::open_failure_reason());
  const std::string_view rule = "**========================================================";
  for (std::string_view l : {rule, std::string_view("** COMPANY:"), std::string_view("** NAME/dd.mm.yyyy: "),
                             std::string_view("** PROJECT: "), std::string_view("** ITEM: "), rule,
                             std::string_view("ANALYSE SHORT TERM FATIGUE DAMAGE"), std::string_view("**"),
                             std::string_view("SHORT TERM CONDITIONS"),
                             std::string_view("**SPROB = Probability of occurence for short term "),
                             std::string_view("**        conditions"),
                             std::string_view("**GFILE = File name of database for time domain analysis"),
                             std::string_view("**        of the short term condition"), std::string_view("**")}) {
    rt::write(u, "(A)", l);
  }
  for (std::size_t i = 0; i < bins.size(); ++i) {
    rt::write(u, "(F16.12)", prob[i]);
    rt::write(u, "(A)", rt::fit(class_name(static_cast<int>(i) + 1), 200));
  }
  rt::write(u, "(A)", "**");
  rt::write(u, "(A)", "END SHORT TERM CONDITIONS");
  rt::write(u, "(A)", "END");
  rt::write(u, "(A)", "");
  rt::close(u);
  return true;
}

// One "HISTOGRAM CONDITIONS" block: read, converted, listed.
bool convert_block(Converter& c) {
  const int iprint = c.iprint;
  const int block_line = c.nline;
  int nbin = 0;
  if (!c.next()) return false;
  const int bins_line = c.nline;
  rt::ListRead got = rt::read_list(c.line, nbin);
  if (!c.fault_error(VALUE_FAULT_TEXT(got, 1))) return false;
  // Both limits are tested before the bins are allocated, so a huge or negative count never sizes
  // the vector.
  if (nbin > HISTOGRAM_MAX_BINS)
    return c.value_error("(5X,A,I5,A)", "Limit exceeded: at most ", HISTOGRAM_MAX_BINS,
                         " bins (one short-term condition each)");
  if (nbin < 0)
    return c.fault_error("Value not accepted: " + COUNT_TEXT(nbin) +
                         " (value 1 of the line) is negative: a block holds 0 or more bins");
  std::vector<Bin> bins(static_cast<std::size_t>(nbin));
  double total = 0.0;
  for (Bin& b : bins) {
    if (!c.next()) return false;
    b.line = c.nline;
    got = rt::read_list(rt::RealRange::Single, c.line, b.cycles, b.kmin, b.kmax, b.tension, b.direction);
    if (!c.fault_error(VALUE_FAULT_TEXT(got, 5))) return false;
    // A negative number of cycles would give a negative probability.
    if (b.cycles < 0)
      return c.fault_error("Value not accepted: " + COUNT_TEXT(b.cycles) +
                           " (value 1 of the line) is negative: a bin holds 0 or more cycles per year");
    // Summed in double so that large yearly counts keep their exact value for the limit test and
    // the probabilities.
    total += static_cast<double>(b.cycles);
  }
  if (total > static_cast<double>(HISTOGRAM_MAX_CYCLES))
    return c.value_error("(5X,A,I10,A)", "Limit exceeded: at most ", HISTOGRAM_MAX_CYCLES, " cycles per year in all bins");
  // Without cycles there is no cycle period and no probability.
  if (!(total > 0.0))
    return c.fault_error(
        "Value not accepted: no bin holds a cycle: give at least one bin a number of cycles per year above 0");
  // In this mode the block is only recorded: no listing, series or conditions file is written.
  if (c.bin_line != nullptr) {
    // The series pair of bin i is the last block's that has a bin i.
    std::vector<int>& lines = *c.bin_line;
    // Only grows, so lines from an earlier, longer block stay for bins the current block lacks.
    if (lines.size() < bins.size()) lines.resize(bins.size());
    for (std::size_t i = 0; i < bins.size(); ++i) lines[i] = bins[i].line;
    *c.last_block_bins = nbin;
    c.block_line = block_line;
    c.bins = nbin;
    c.bins_line = bins_line;
    return true;
  }

  // For example, 315360 cycles per year give tp = 100 s, dt = 1 s and a series length of 1000 s,
  // listed as 10 cycles.
  const float tp = static_cast<float>(SECONDS_PER_YEAR / total);
  // Each cycle is sampled in 100 steps, so NSTEP = 1000 always spans ten cycles whatever the
  // total.
  const float dt = tp / 100.0f;
  const float w = TWO_PI_F / tp;
  const float length = static_cast<float>(NSTEP) * dt;

  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Histogram data");
  rt::write(iprint, "(5X,A)", "--------------");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A,I10)", "Number of bins .....................: ", nbin);
  rt::write(iprint, "(5X,A,I10)", "Total number of cycles (all bins)...: ", std::llround(total));
  rt::write(iprint, "(5X,A,E12.6)", "Average cycle period................: ", tp);
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Time series data");
  rt::write(iprint, "(5X,A)", "---------------");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A,I7)", "Number of time steps................: ", NSTEP);
  rt::write(iprint, "(5X,A,E12.6)", "Time step  .........................: ", dt);
  rt::write(iprint, "(5X,A,E12.6)", "Lenght of timeseries................: ", length);
  rt::write(iprint, "(5X,A,I7)", "Number of cycles....................: ", std::llround(static_cast<double>(length / tp)));
  rt::write(iprint, "(5X,A,E12.6)", "Cycle period........................: ", tp);

  // The sine and time vectors depend only on the block's total, so they are computed once and
  // shared by every bin.
  std::vector<float> t(NSTEP), s(NSTEP), te(NSTEP), cy(NSTEP), cz(NSTEP);
  for (int k = 0; k < NSTEP; ++k) {
    t[static_cast<std::size_t>(k)] = static_cast<float>(k) * dt;
    s[static_cast<std::size_t>(k)] = std::sin(w * t[static_cast<std::size_t>(k)]);
  }
  std::vector<float> prob(bins.size());
  const std::string dashes = "-------------------------------------";
  for (int i = 1; i <= nbin; ++i) {
    const Bin& b = bins[static_cast<std::size_t>(i - 1)];
    // The direction in degrees projects the curvature range onto the y and z axes; at 90 degrees
    // cy stays near 0 and cz swings from kmin to kmax.
    const float theta = (b.direction * PI_F) / 180.0f;
    const float ct = std::cos(theta), st = std::sin(theta);
    const float miny = b.kmin * ct, minz = b.kmin * st, maxy = b.kmax * ct, maxz = b.kmax * st;
    // Mean and half range, so each series starts at its mean, since the sine is 0 at t = 0, and
    // reaches its minimum and maximum within each cycle.
    const float ym = 0.5f * (maxy + miny), ya = 0.5f * (maxy - miny);
    const float zm = 0.5f * (maxz + minz), za = 0.5f * (maxz - minz);
    // Each bin's share of the block's cycles; the shares sum to 1 over the block.
    prob[static_cast<std::size_t>(i - 1)] = static_cast<float>(static_cast<double>(b.cycles) / total);
    for (std::size_t k = 0; k < static_cast<std::size_t>(NSTEP); ++k) {
      te[k] = b.tension;
      cy[k] = ym + ya * s[k];
      cz[k] = zm + za * s[k];
    }
    // A failed write ends the block; the pairs of earlier bins stay written and no conditions file
    // is made.
    if (!write_series(c, i, t, te, cy, cz)) return false;

    std::string digits(12, ' ');
    int nd = 0;
    // Cycles are listed as left-justified text, cut to the digits INT_TO_TEXT wrote.
    INT_TO_TEXT(b.cycles, digits, nd);
    rt::write(iprint, "(A)", "");
    rt::write(iprint, "(5X,A,I5)", "Histogram data for bin no : ", i);
    rt::write(iprint, "(5X,A)", dashes);
    rt::write(iprint, "(A)", "");
    rt::write(iprint, "(5X,A,A)", "Number of cycles per year..........: ", digits.substr(0, static_cast<std::size_t>(nd)));
    rt::write(iprint, "(5X,A,E12.6)", "Minimum curvature..................: ", b.kmin);
    rt::write(iprint, "(5X,A,E12.6)", "Maximum curvature .................: ", b.kmax);
    rt::write(iprint, "(5X,A,E12.6)", "Curvature axis direction...........: ", b.direction);
    rt::write(iprint, "(5X,A,E12.6)", "Effective tension .................: ", b.tension);
    float ylo = 0.0f, yhi = 0.0f, zlo = 0.0f, zhi = 0.0f;
    ARRAY_MIN_MAX(cy, NSTEP, ylo, yhi);
    ARRAY_MIN_MAX(cz, NSTEP, zlo, zhi);
    rt::write(iprint, "(A)", "");
    rt::write(iprint, "(5X,A,I5)", "Time series data for bin no : ", i);
    rt::write(iprint, "(5X,A)", dashes);
    rt::write(iprint, "(A)", "");
    rt::write(iprint, "(5X,A,E12.6)", "Minimum y-curvature................: ", ylo);
    rt::write(iprint, "(5X,A,E12.6)", "Maximum y-curvature ...............: ", yhi);
    rt::write(iprint, "(5X,A,E12.6)", "Minimum Z-curvature................: ", zlo);
    rt::write(iprint, "(5X,A,E12.6)", "Maximum Z-curvature ...............: ", zhi);
  }
  // Written only after every bin's pair, so its names refer to files that exist.
  if (!write_conditions(c, bins, prob)) return false;

  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Histogram bin probabilities ");
  rt::write(iprint, "(5X,A)", "---------------------------");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A,2X,A)", "Bin number", "Probability");
  rt::write(iprint, "(A)", "");
  // Bin numbers up to 10000 take the blank before the four columns.
  for (int i = 1; i <= nbin; ++i) rt::write(iprint, "(7X,I5,5X,E12.6)", i, prob[static_cast<std::size_t>(i - 1)]);
  // Tells convert that the next line follows this block's last bin, for the hint given with an
  // unknown identifier.
  c.block_line = block_line;
  c.bins = nbin;
  c.bins_line = bins_line;
  return true;
}

bool convert(Converter& c) {
  for (;;) {
    // Taken before the reset, so only a line read right after a block's bins gets the hint; an
    // end-of-block line clears it.
    const int after_block = c.block_line;
    c.block_line = 0;
    if (!c.next()) return false;
    // Cut to 80 columns and upper-cased, so identifiers match in any case.
    std::string u = rt::fit(c.line, 80);  // an identifier line of 80 columns
    UPPER_CASE(u, static_cast<int>(rt::len_trim(u)));
    switch (static_cast<group::Code>(KEYWORD_GROUP(u, KEYWORDS))) {
      case group::HISTOGRAM_CONDITIONS:
        if (!convert_block(c)) return false;
        break;
      case group::END_HISTOGRAM_CONDITIONS:
        // The end line of a block carries no data and is passed over.
        break;
      case group::END:
        return true;
      case group::NONE:
        // The warning is written only for a separate input file; the read error follows in every
        // case and the conversion fails.
        if (c.isep == RunControl::SEPARATE_INPUT_FILE) {
          auto warn = [&](int unit) {
            error_header_text(unit, "** Warning in routine HISTOGRAM TO TIMESERIES **");
            rt::write(unit, "(5X,A)", "Unkown data group Identifier: ");
            rt::write(unit, "(5X,A,A)", "Specified identifier: ", rt::fit(u, 80));
            rt::write(unit, "(A)", "");
          };
          if (c.interactive()) warn(c.iscr);
          warn(c.iprint);
        }
        // Its result is not needed: the text is never empty, so the report is always written.
        c.fault_error("Line names no data group of the histogram input");
        // Right after the bins of a block, the line is most likely a bin
        // beyond the block's number of bins.
        if (after_block > 0) {
          const std::string why = "It follows the last bin of the block of line " + COUNT_TEXT(after_block) +
                                  ", whose number of bins (" + COUNT_TEXT(c.bins) + ") is given on line " +
                                  COUNT_TEXT(c.bins_line);
          for (int u : {c.iprint, c.interactive() ? c.iscr : -1}) {
            if (u >= 0) rt::write(u, "(5X,A)", why);
          }
        }
        return false;
    }
  }
}

}  // namespace

// Gives other readers of the histogram file the same identifier table.
std::span<const KeywordEntry> HISTOGRAM_KEYWORDS() { return KEYWORDS; }

void HISTOGRAM_BINS(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, std::vector<int>& BIN_LINE,
                    int& LAST_BLOCK_BINS) {
  // Cleared first, so a file that cannot be opened leaves no bins and a zero count, without a
  // report.
  BIN_LINE.clear();
  LAST_BLOCK_BINS = 0;
  Converter c{IUNIT, IPRINT, ISCR, ISEP, FILE};
  c.bin_line = &BIN_LINE;
  c.last_block_bins = &LAST_BLOCK_BINS;
  std::string work = NAME_FIELD(FILE);
  ADD_FOLDER_PATH(work);
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  // A failed open returns silently; the caller sees only the empty results.
  if (rt::open(IUNIT, rt::trim(work), old) != 0) return;
  convert(c);
  rt::close(IUNIT);
}

// The banner is written before the file is opened, so it also precedes an open error.
void HISTOGRAM_TO_TIMESERIES(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int ISCR, int& ISTAT) {
  ISTAT = 0;
  const std::string dashes = "-------------------------------------------------------";
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", dashes);
  rt::write(IPRINT, "(5X,A)", "----- Histogram to time series conversion    ----------");
  rt::write(IPRINT, "(5X,A)", dashes);
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(A)", "");

  Converter c{IUNIT, IPRINT, ISCR, ISEP, FILE};
  std::string work = NAME_FIELD(FILE);
  ADD_FOLDER_PATH(work);
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(IUNIT, rt::trim(work), old) != 0) {
    for (int u : {IPRINT, c.interactive() ? ISCR : -1}) {
      if (u < 0) continue;
      error_header_text(u, HEADER);
      rt::write(u, "(5X,A)", "Open error of input fatigue data file");
      file_name_line(u, work);
      reason_line(u, rt::open_failure_reason());
    }
    ISTAT = -1;
    return;
  }
  const bool ok = convert(c);
  rt::close(IUNIT);
  // The output units are closed on both outcomes, so none stays attached after a failed
  // conversion.
  rt::close(SERIES_UNIT);
  rt::close(KEY_UNIT);
  rt::close(CONDITIONS_UNIT);
  ISTAT = ok ? 0 : -1;
}
