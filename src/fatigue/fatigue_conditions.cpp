// fatigue_conditions.cpp - FATIGUE_CONDITIONS and READ_FATIGUE_CONDITIONS:
// the short-term conditions file read group by group, the probabilities
// normalised, the conditions listed.
#include "fatigue/fatigue_conditions.h"

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "frame/analysis_entries.h"
#include "frame/keyword_tables.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/words.h"
#include "runtime/runtime.h"

// The main program calls the reader through its entry table: the two
// declarations must be one and the same function.
static_assert(std::is_same_v<decltype(&READ_FATIGUE_CONDITIONS),
                             void (*)(int, int, const std::string&, int, int, int&)>);

FatigueConditions FATIGUE_CONDITIONS;

namespace {

constexpr std::string_view HEADER = "** Error in routine READ_FATIGUE_CONDITIONS **";

struct Reader {
  int iunit;
  int iprint;
  int iscr;
  const std::string& file;  // the caller's name, without the FOLDER prefix
  int nline = 0;
  std::string line = std::string(RECOLINE_COLUMNS, ' ');  // the whole line last read

  // The message units: the listing, then the screen in an interactive run.
  template <class Body>
  void report(Body&& body) const {
    body(iprint);
    if (RUN_CONTROL.PROGRESS_LEVEL == RunControl::INTERACTIVE) body(iscr);
  }

  bool read_error() const {
    report([&](int u) {
      error_header_text(u, HEADER);
      rt::write(u, "(5X,A,A)", "File name.....: ", rt::trim(file));
      read_error_line(u, nline, " on input file");
    });
    return false;
  }

  // A read error with the line saying what was wrong.
  bool read_error(const std::string& why) const {
    read_error();
    report([&](int u) { rt::write(u, "(5X,A)", why); });
    return false;
  }

  // A read error with a line naming the value that caused it.
  template <class V>
  bool value_error(std::string_view edit, std::string_view label, V value) const {
    read_error();
    report([&](int u) { rt::write(u, edit, label, value); });
    return false;
  }

  // A read error with a line naming the limit that a count passed.
  bool limit_error(int limit, std::string_view what) const {
    read_error();
    report([&](int u) { rt::write(u, "(5X,A,I5,A,A)", "Limit exceeded: at most ", limit, " ", what); });
    return false;
  }

  // The next line; any failure of the line reader is a read error.
  bool next() {
    int st = 0;
    RECOLINE(line, nline, iunit, st, iprint);
    return st == 0 || read_error();
  }

  // The current line as an identifier line of 200 columns, upper-cased over
  // its trimmed length.
  std::string upper() const {
    std::string u = rt::fit(line, FATIGUE_CONDITION_NAME_LENGTH);
    UPPER_CASE(u, static_cast<int>(rt::len_trim(u)));
    return u;
  }

  // Values from the current line: every target must receive a value; a
  // real beyond single precision is named.
  template <class... Ts>
  bool values(Ts&... targets) {
    const rt::ListRead got = rt::read_list(rt::RealRange::Single, line, targets...);
    const std::string fault = VALUE_FAULT_TEXT(got, sizeof...(Ts));
    return fault.empty() || read_error(fault);
  }
};

bool is(const std::string& upper, std::string_view id) { return rt::text_eq(upper, id); }

// The data groups of the short-term conditions file.
namespace group {
enum Code : int {
  NONE = NO_KEYWORD,
  HT_DATA,
  HT_CONTOUR_LINES,
  ANALYSE_CONDITIONS,
  READ_CONDITIONS,
  SHORT_TERM_CONDITIONS,
  LONG_TERM_UNCERTAINTY,
  SHORT_TERM_UNCERTAINTY,
  END,
};
}  // namespace group

// The identifiers of the file in the order they are compared; the end line
// of a block of conditions is compared inside the block.
constexpr KeywordEntry KEYWORDS[] = {
    {"H-T DATA", group::HT_DATA},
    {"H-T CONTOUR LINES", group::HT_CONTOUR_LINES},
    {"ANALYSE SHORT TERM FATIGUE DAMAGE", group::ANALYSE_CONDITIONS},
    {"ANALYSE SHORT TERM CONDITIONS", group::ANALYSE_CONDITIONS},
    {"READ SHORT TERM FATIGUE DAMAGE", group::READ_CONDITIONS},
    {"READ SHORT TERM CONDITIONS", group::READ_CONDITIONS},
    {"SHORT TERM CONDITIONS", group::SHORT_TERM_CONDITIONS},
    {"UNCERTAINTY ASSESSMENT", group::LONG_TERM_UNCERTAINTY},
    {"LONG TERM UNCERTAINTY ASSESSMENT", group::LONG_TERM_UNCERTAINTY},
    {"SHORT TERM UNCERTAINTY ASSESSMENT", group::SHORT_TERM_UNCERTAINTY},
    {"END", group::END},
};

bool seed_in_range(long long seed) { return seed >= FATIGUE_MIN_RANDOM_SEED && seed <= FATIGUE_MAX_RANDOM_SEED; }

constexpr std::string_view SEED_LABEL = "Random seed outside -150889 .. 1571985..: ";

// "SHORT TERM CONDITIONS": the conditions up to "END SHORT TERM CONDITIONS".
bool read_block(Reader& r, int mode, double& sum) {
  FatigueConditions& fc = FATIGUE_CONDITIONS;
  for (;;) {
    if (!r.next()) return false;
    if (is(r.upper(), "END SHORT TERM CONDITIONS")) return true;
    if (fc.CONDITION_COUNT >= FATIGUE_MAX_CONDITIONS) {
      r.report([&](int u) {
        error_header_text(u, HEADER);
        rt::write(u, "(5X,A)", "Maximum number of fatigue conditions exceeded");
        rt::write(u, "(5X,A,I5)", "Maximum number of fatigue conditions .....: ", FATIGUE_MAX_CONDITIONS);
        // The line that opens the condition beyond the maximum.
        file_name_line(u, r.file);
        line_number_line(u, r.nline);
      });
      return false;
    }
    fc.CONDITION_COUNT += 1;
    const int w = fc.CONDITION_COUNT;
    fc.GENERIC_NAME.push_back(std::string(FATIGUE_CONDITION_NAME_LENGTH, ' '));
    fc.GENERIC_NAME_LINE.push_back(0);
    fc.PROBABILITY.push_back(0.0f);
    fc.H_VALUE.push_back(0.0f);
    fc.T_VALUE.push_back(0.0f);
    fc.ANALYSE_FLAG.push_back(mode);
    if (fc.HT_FLAG == FatigueConditions::HT_DATA_GIVEN) {
      float h = 0.0f, t = 0.0f;
      if (!r.values(h, t)) return false;
      fc.H_VALUE(w) = h;
      fc.T_VALUE(w) = t;
      if (!r.next()) return false;
    }
    float p = 0.0f;
    if (!r.values(p)) return false;
    // A negative weight has no meaning and would turn the normalised
    // probabilities of the other conditions into nonsense.
    if (p < 0.0f) return r.value_error("(5X,A,E12.6)", "Negative probability of occurrence.......: ", p);
    fc.PROBABILITY(w) = p;
    sum += static_cast<double>(p);
    if (!r.next()) return false;
    // The generic name gives the condition's series pair, listing and
    // damage file: a blank one names no file of its own (only ".key",
    // ".log", ".sfd").
    if (rt::is_blank(r.line))
      return r.read_error("Value not accepted: blank generic file name of condition " + COUNT_TEXT(w) +
                          ": the name gives its global response series, listing and damage files");
    fc.GENERIC_NAME(w) = NAME_FIELD(r.line, FATIGUE_CONDITION_NAME_LENGTH);
    fc.GENERIC_NAME_LINE(w) = r.nline;
  }
}

// "H-T CONTOUR LINES": the count, then two text lines per contour line.
bool read_contour_lines(Reader& r) {
  FatigueConditions& fc = FATIGUE_CONDITIONS;
  int nc = 0;
  if (!r.next() || !r.values(nc)) return false;
  if (nc > FATIGUE_MAX_CONTOUR_LINES)
    return r.value_error("(5X,A,I5)", "Maximum number of contour lines .........: ", FATIGUE_MAX_CONTOUR_LINES);
  fc.CONTOUR_LINE_COUNT = nc > 0 ? nc : 0;
  for (int i = 1; i <= nc; ++i) {
    if (!r.next()) return false;
    rt::assign(fc.CONTOUR_LINE_1(i), r.line);
    if (!r.next()) return false;
    rt::assign(fc.CONTOUR_LINE_2(i), r.line);
  }
  return true;
}

void write_listing(int iprint, double sum) {
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Short-term fatigue load conditions");
  rt::write(iprint, "(5X,A)", "-----------------------------------");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A,2X,A12,2X,A)", "Condition ", "Short-term ", "Generic file name");
  rt::write(iprint, "(5X,A,2X,A)", "number    ", "probability ");
  rt::write_list(iprint, " ");
  for (int w = 1; w <= fc.CONDITION_COUNT; ++w) {
    rt::write(iprint, "(5X,I5,7X,E12.4,2X,A)", w, fc.PROBABILITY(w), rt::trim(fc.GENERIC_NAME(w)));
  }
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A,E12.6)", "Sum of input condition weight factors..: ", sum);
  rt::write(iprint, "(A)", "");
}

}  // namespace

std::span<const KeywordEntry> FATIGUE_CONDITIONS_KEYWORDS() { return KEYWORDS; }

void CONDITION_ORIGIN_LINES(int IPRINT, int W) {
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  rt::write(IPRINT, "(5X,A,A)", "Condition.....: ", rt::trim(fc.GENERIC_NAME(W)));
  file_name_line(IPRINT, fc.INPUT_FILE);
  line_number_line(IPRINT, fc.GENERIC_NAME_LINE(W));
}

void READ_FATIGUE_CONDITIONS(int IUNIT, int IPRINT, const std::string& FILE, int ISEP, int ISCR, int& ISTAT) {
  FatigueConditions& fc = FATIGUE_CONDITIONS;
  ISTAT = 0;
  fc.CONDITION_COUNT = 0;
  fc.CONTOUR_LINE_COUNT = 0;
  fc.HT_FLAG = FatigueConditions::NO_HT_DATA;
  fc.LONG_TERM_UNCERTAINTY = FatigueConditions::NO_LONG_TERM_ASSESSMENT;
  fc.SHORT_TERM_UNCERTAINTY = FatigueConditions::NO_SHORT_TERM_ASSESSMENT;
  fc.GENERIC_NAME.clear();
  fc.GENERIC_NAME_LINE.clear();
  fc.PROBABILITY.clear();
  fc.H_VALUE.clear();
  fc.T_VALUE.clear();
  fc.ANALYSE_FLAG.clear();
  fc.UNRECOGNISED_COUNT = 0;
  fc.FIRST_UNRECOGNISED_LINE = 0;
  fc.FIRST_UNRECOGNISED.clear();
  fc.END_LINE = 0;

  Reader r{IUNIT, IPRINT, ISCR, FILE};
  std::string work = NAME_FIELD(FILE);
  ADD_FOLDER_PATH(work);
  fc.INPUT_FILE = rt::trim(work);
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(IUNIT, rt::trim(work), old) != 0) {
    r.report([&](int u) {
      error_header_text(u, HEADER);
      rt::write(u, "(5X,A)", "File open Error");
      rt::write(u, "(5X,A,I5)", "File Unit.....: ", IUNIT);
      rt::write(u, "(5X,A,A)", "File name.....: ", NAME_FIELD(FILE));
      open_error_code_lines(u, -1);
    });
    ISTAT = -1;
    return;
  }

  int mode = FatigueConditions::ANALYSE_CONDITION;  // of the conditions of the next blocks
  double sum = 0.0;   // the probabilities as read
  bool ok = true;
  bool end = false;
  while (ok && !end) {
    if (!r.next()) {
      ok = false;
      break;
    }
    const std::string u = r.upper();
    switch (static_cast<group::Code>(KEYWORD_GROUP(u, KEYWORDS))) {
      case group::HT_DATA:
        // Every condition of the file must have its H-T line.
        if (fc.CONDITION_COUNT > 0) {
          ok = r.read_error("H-T DATA must come before the first condition");
          break;
        }
        fc.HT_FLAG = FatigueConditions::HT_DATA_GIVEN;
        break;
      case group::HT_CONTOUR_LINES:
        ok = read_contour_lines(r);
        break;
      case group::ANALYSE_CONDITIONS:
        mode = FatigueConditions::ANALYSE_CONDITION;
        break;
      case group::READ_CONDITIONS:
        mode = FatigueConditions::READ_DAMAGE_FILE;
        break;
      case group::SHORT_TERM_CONDITIONS:
        ok = read_block(r, mode, sum);
        break;
      case group::LONG_TERM_UNCERTAINTY: {
        const int group_line = r.nline;
        int nsamp = 0, seed = 0;
        if (!(ok = r.next() && r.values(nsamp, seed))) break;
        if (nsamp > FATIGUE_MAX_UNCERTAINTY_SAMPLES) {
          ok = r.limit_error(FATIGUE_MAX_UNCERTAINTY_SAMPLES, "samples");
          break;
        }
        if (!seed_in_range(seed)) {
          ok = r.value_error("(5X,A,I12)", SEED_LABEL, seed);
          break;
        }
        fc.LONG_TERM_SAMPLES = nsamp;
        fc.LONG_TERM_SEED = seed;
        fc.LONG_TERM_UNCERTAINTY_LINE = group_line;
        fc.LONG_TERM_UNCERTAINTY = FatigueConditions::LONG_TERM_ASSESSMENT;
        rt::write_list(rt::STDOUT_UNIT, "IUALT=", fc.LONG_TERM_UNCERTAINTY);
        break;
      }
      case group::SHORT_TERM_UNCERTAINTY: {
        int nres = 0, offset = 0;
        if (!(ok = r.next() && r.values(nres, offset))) break;
        if (nres > FATIGUE_MAX_UNCERTAINTY_SAMPLES) {
          ok = r.limit_error(FATIGUE_MAX_UNCERTAINTY_SAMPLES, "resamples");
          break;
        }
        // Resample i restarts the generator from offset + i, i = 1 .. nres.
        // (fewer than two resamples skip the assessment).
        const long long first = static_cast<long long>(offset) + 1;
        const long long last = static_cast<long long>(offset) + nres;
        if (nres > 1 && (!seed_in_range(first) || !seed_in_range(last))) {
          ok = r.value_error("(5X,A,I12)", SEED_LABEL, seed_in_range(first) ? last : first);
          break;
        }
        fc.SHORT_TERM_RESAMPLES = nres;
        fc.SHORT_TERM_SEED_OFFSET = offset;
        fc.SHORT_TERM_UNCERTAINTY = FatigueConditions::SHORT_TERM_ASSESSMENT;
        break;
      }
      case group::END:
        end = true;
        fc.END_LINE = r.nline;
        break;
      case group::NONE:
        if (ISEP == RunControl::SEPARATE_INPUT_FILE) {
          auto warn = [&](int unit) {
            error_header_text(unit, "** Warning in routine READ_FATIGUE_CONDITIONS **");
            rt::write(unit, "(5X,A)", "Unkown data group Identifier: ");
            rt::write(unit, "(5X,A,A)", "Specified identifier: ", rt::fit(u, 200));
            file_name_line(unit, fc.INPUT_FILE);
            line_number_line(unit, r.nline);
            rt::write(unit, "(A)", "");
          };
          if (RUN_CONTROL.PROGRESS_LEVEL == RunControl::INTERACTIVE) warn(ISCR);
          warn(IPRINT);
          // The first of them is named again if no condition is read.
          if (fc.UNRECOGNISED_COUNT == 0) {
            fc.FIRST_UNRECOGNISED_LINE = r.nline;
            fc.FIRST_UNRECOGNISED = rt::fit(u, FATIGUE_CONDITION_NAME_LENGTH);
          }
          fc.UNRECOGNISED_COUNT += 1;
        }
        break;
    }
  }
  rt::close(IUNIT);

  // The normalisation needs a positive sum of the weights.
  if (ok && fc.CONDITION_COUNT > 0 && !(sum > 0.0)) {
    r.read_error();
    r.report([&](int u) {
      rt::write(u, "(5X,A)", "The probabilities of the conditions sum to zero");
      rt::write(u, "(5X,A,E12.6)", "Sum of input condition weight factors..: ", sum);
    });
    ok = false;
  }
  if (!ok) {
    ISTAT = -1;
    return;
  }
  for (int w = 1; w <= fc.CONDITION_COUNT; ++w) {
    fc.PROBABILITY(w) = static_cast<float>(static_cast<double>(fc.PROBABILITY(w)) / sum);
  }
  write_listing(IPRINT, sum);
}
