// long_term_analysis.cpp - FATIGUE_ANALYSIS, the long-term fatigue analysis
// driver: per short-term condition the short-term analysis (or its existing
// damage file), the damage rates weighted by probability and accumulation
// time into the scratch files, then the long-term result processing.
#include "fatigue/long_term_analysis.h"

#include <string_view>
#include <type_traits>
#include <vector>

#include "fatigue/damage_contribution_files.h"
#include "fatigue/fatigue_conditions.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/long_term_results.h"
#include "frame/listing_lines.h"
#include "frame/analysis_entries.h"
#include "frame/program_header.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/unit_numbers.h"
#include "frame/words.h"
#include "runtime/runtime.h"

// The main program calls the driver through its entry table: the two
// declarations must be one and the same function.
static_assert(std::is_same_v<decltype(&FATIGUE_ANALYSIS), void (*)(int, int, int&)>);

namespace {

constexpr std::string_view HEADER = "** Error in routine FATIGUE_ANALYSIS **";

struct Driver {
  int iprint;
  int iscr;

  bool interactive() const { return RUN_CONTROL.PROGRESS_LEVEL == RunControl::INTERACTIVE; }

  // The error lines to the listing and, in an interactive run, the screen.
  template <class Body>
  bool fail(Body&& body) const {
    body(iprint);
    if (interactive()) body(iscr);
    return false;
  }
  bool file_error(std::string_view what, const std::string& name) const {
    return fail([&](int u) {
      error_header_text(u, HEADER);
      rt::write(u, "(5X,A)", what);
      rt::write(u, "(5X,A,I5)", "File Unit.....: ", CONDITION_UNIT);
      rt::write(u, "(5X,A,A)", "File name.....: ", NAME_FIELD(name));
    });
  }
  // A file that could not be opened, with the system's reason.
  bool open_error(const std::string& name) const {
    file_error("File open Error", name);
    const std::string reason = rt::open_failure_reason();
    return fail([&](int u) { reason_line(u, reason); });
  }
  // After a callee that wrote its own lines: the header on the listing only.
  bool callee_failed() const {
    error_header_text(iprint, HEADER);
    return false;
  }
  // After the lines of a failure that concerns condition W: the condition
  // and the line of the conditions file that gave it.
  bool condition_failed(int w) const { return fail([&](int u) { CONDITION_ORIGIN_LINES(u, w); }); }
};

std::string folder_name(std::string_view stem, std::string_view ending) {
  std::string n = NAME_FIELD(std::string(rt::trim(stem)) + std::string(ending));
  ADD_FOLDER_PATH(n);
  return n;
}

// Copies the lines of the condition log LOG from its first line that
// begins with FROM (after blanks) on to IPRINT: the reason why the
// short-term analysis failed, or what it warned of at its end, then stands
// in the listing too.  Nothing when the log cannot be read back.
void copy_log_lines(const std::string& log, std::string_view from, int iprint) {
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(CONDITION_UNIT, rt::trim(log), old) != 0) return;
  std::string line;
  bool copying = false;
  while (rt::read_line(CONDITION_UNIT, line) == 0) {
    if (!copying) {
      const std::size_t at = line.find_first_not_of(' ');
      copying = at != std::string::npos && line.compare(at, from.size(), from) == 0;
      if (copying) rt::write(iprint, "(A)", "");
    }
    if (copying) rt::write(iprint, "(A)", rt::trim(line));
  }
  rt::close(CONDITION_UNIT);
}

// The short-term analysis of condition W with its own log file.  When it
// fails, its error lines are copied from the log to the listing, followed
// by the header, the condition and the log's name.  When it ends with a
// warning (stress series that vary gave no cycle), its warning lines are
// copied in the same way, followed by the condition and the log's name,
// and WARNED is counted up; the analysis goes on.
bool analyse_condition(const Driver& dv, int w, int& warned) {
  const std::string& generic = FATIGUE_CONDITIONS.GENERIC_NAME(w);
  const std::string log = folder_name(generic, ".log");
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  o.ascii_text = rt::AsciiText::Visible;  // a listing: input texts echoed in their visible ASCII form
  if (rt::open(CONDITION_UNIT, rt::trim(log), o) != 0) {
    dv.open_error(log);
    return dv.condition_failed(w);
  }
  WRITE_PROGRAM_HEADER(CONDITION_UNIT);
  const std::string resp = NAME_FIELD(generic);
  std::string name = resp;
  int st = 0;
  HELIX_FATIGUE(resp, name, CONDITION_UNIT, st);
  rt::close(CONDITION_UNIT);
  if (st == 0) return true;
  if (st > 0) {
    copy_log_lines(log, "** Warning in routine HELIX_FATIGUE **", dv.iprint);
    rt::write(dv.iprint, "(5X,A,A)", "Condition.....: ", rt::trim(generic));
    rt::write(dv.iprint, "(5X,A,A)", "Log file......: ", rt::trim(log));
    ++warned;
    return true;
  }
  copy_log_lines(log, "** Error", dv.iprint);
  dv.callee_failed();
  rt::write(dv.iprint, "(5X,A)", "Short-term fatigue analysis of the condition failed");
  CONDITION_ORIGIN_LINES(dv.iprint, w);
  rt::write(dv.iprint, "(5X,A,A)", "Log file......: ", rt::trim(log));
  return false;
}

// The short-term damage file of condition W: its duration, the identifiers
// (stored for condition 1, compared for the others) and the damage rates D
// and, with the short-term uncertainty, the standard deviations U.
bool read_damage_file(const Driver& dv, int w, int nr, bool with_uncertainty, std::vector<std::string>& respid,
                      std::vector<float>& d, std::vector<float>& u, float& duration) {
  const std::string sfd = folder_name(FATIGUE_CONDITIONS.GENERIC_NAME(w), ".sfd");
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(CONDITION_UNIT, rt::trim(sfd), old) != 0) {
    dv.open_error(sfd);
    return dv.condition_failed(w);
  }
  std::string line(RECOLINE_COLUMNS, ' ');
  int nline = 0;
  auto next = [&]() {
    int st = 0;
    RECOLINE(line, nline, CONDITION_UNIT, st, dv.iprint);
    return st == 0;
  };
  // A line that cannot be read; WHY says what was wrong with its values.
  auto read_error = [&](const std::string& why = {}) {
    rt::close(CONDITION_UNIT);
    dv.file_error("File read Error", sfd);
    if (!why.empty()) {
      dv.fail([&](int unit) {
        line_number_line(unit, nline);
        rt::write(unit, "(5X,A)", why);
      });
    }
    return dv.condition_failed(w);
  };
  // A damage rate, its standard deviation or a duration below zero has no
  // meaning: weighted into the long-term damage it would lengthen lives.
  auto negative = [&](std::string_view what, float value) {
    rt::close(CONDITION_UNIT);
    dv.file_error("File read Error", sfd);
    dv.fail([&](int unit) {
      line_number_line(unit, nline);
      rt::write(unit, "(5X,A,A,A,E12.6)", "Value not accepted: ", what, " is negative: ", value);
    });
    return dv.condition_failed(w);
  };
  if (!next()) return read_error();
  rt::ListRead got = rt::read_list(line, duration);
  if (!got.ok() || got.values < 1) return read_error(VALUE_FAULT_TEXT(got, 1));
  if (duration < 0.0f) return negative("duration", duration);
  for (int k = 1; k <= nr; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    if (!next()) return read_error();
    const std::string id = rt::fit(line, FATIGUE_ID_LENGTH);
    if (w == 1) {
      respid[i] = id;
    } else if (!rt::text_eq(id, respid[i])) {
      // The responses of every damage file stand in the order of the first
      // condition's file: the identifier and the one it stands in place of.
      rt::close(CONDITION_UNIT);
      const std::string first = folder_name(FATIGUE_CONDITIONS.GENERIC_NAME(1), ".sfd");
      dv.fail([&](int unit) {
        error_header_text(unit, HEADER);
        rt::write(unit, "(5X,A)", "Inconsistent response identifiers");
        rt::write(unit, "(5X,A,A)", "File name.....: ", NAME_FIELD(sfd));
        line_number_line(unit, nline);
        rt::write(unit, "(5X,A,A)", "Identifier....: ", rt::trim(id));
        rt::write(unit, "(5X,A,A)", "In place of...: ", rt::trim(respid[i]));
        rt::write(unit, "(5X,A,A)", "First file....: ", rt::trim(first));
      });
      return dv.condition_failed(w);
    }
    if (!next()) return read_error();
    if (with_uncertainty) {
      float mean = 0.0f;
      got = rt::read_list(line, d[i], mean, u[i]);
      if (!got.ok() || got.values < 3) return read_error(VALUE_FAULT_TEXT(got, 3));
      if (u[i] < 0.0f) return negative("standard deviation of the damage rate", u[i]);
    } else {
      got = rt::read_list(line, d[i]);
      if (!got.ok() || got.values < 1) return read_error(VALUE_FAULT_TEXT(got, 1));
    }
    if (d[i] < 0.0f) return negative("damage rate", d[i]);
  }
  rt::close(CONDITION_UNIT);
  return true;
}

void condition_heading(int iscr) {
  rt::write_list(iscr, " ");
  rt::write(iscr, "(5X,A,2X,A12,2X,A)", "Condition ", "Short-term ", "Generic file name");
  rt::write(iscr, "(5X,A,2X,A)", "number    ", "probability ");
  rt::write_list(iscr, " ");
}

// What the conditions file read without a condition held: its name, the
// line of its END, and the lines that name no data group, with the first
// of them (another kind of file given as the conditions, such as the SN
// curves or the cross-section data, is one of those lines after the other).
void no_condition_lines(int u) {
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  file_name_line(u, fc.INPUT_FILE);
  rt::write(u, "(5X,A)",
            "No condition was read from this file: no block SHORT TERM CONDITIONS with a condition before its END");
  if (fc.END_LINE > 0) line_number_line(u, fc.END_LINE);
  if (fc.UNRECOGNISED_COUNT < 1) return;
  rt::write(u, "(5X,A,I5)", "Lines that name no data group: ", fc.UNRECOGNISED_COUNT);
  rt::write(u, "(5X,A)", "The first of them:");
  line_number_line(u, fc.FIRST_UNRECOGNISED_LINE);
  rt::write(u, "(5X,A,A)", "Specified identifier: ", rt::trim(fc.FIRST_UNRECOGNISED));
}

// The analysis; WARNED counts the conditions whose short-term analysis
// ended with a warning.
bool run(const Driver& dv, int& warned) {
  const FatigueConditions& fc = FATIGUE_CONDITIONS;
  const FatigueParameters& fp = FATIGUE_PARAMETERS;
  const int nr = fp.HOTSPOT_COUNT * fp.POSITION_COUNT * FATIGUE_LOAD_CASES.LOAD_CASE_COUNT;
  const int nw = fc.CONDITION_COUNT;
  const bool with_uncertainty = fc.SHORT_TERM_UNCERTAINTY == FatigueConditions::SHORT_TERM_ASSESSMENT;
  const float t = fp.FATIGUE_DAMAGE_ACCUMULATION_TIME;

  // Nothing to accumulate: a long-term result without a condition or a
  // response would report an unlimited life that no data support.
  if (nw < 1 || nr < 1) {
    return dv.fail([&](int u) {
      error_header_text(u, HEADER);
      rt::write(u, "(5X,A)", nw < 1 ? "No short-term fatigue conditions to analyse" : "No fatigue responses to analyse");
      // The file read as the conditions, which may be another one named
      // in their place (the SN curves, the fatigue input).
      if (nw < 1 && !fc.INPUT_FILE.empty()) no_condition_lines(u);
    });
  }
  // The long-term uncertainty needs the cycle distributions: refuse it
  // before the short-term analyses run.
  if (!LONG_TERM_UNCERTAINTY_POSSIBLE(dv.iprint, HEADER)) {
    if (dv.interactive()) LONG_TERM_UNCERTAINTY_POSSIBLE(dv.iscr, HEADER);
    return false;
  }

  int st = 0;
  CREATE_CONTRIBUTION_FILE(CONTRIBUTIONS_FILE_NAME, CONTRIBUTIONS_FILE_UNIT, nr, nw, dv.iprint, st);
  if (st != 0) return dv.callee_failed();
  if (with_uncertainty) {
    CREATE_CONTRIBUTION_FILE(UNCERTAINTY_FILE_NAME, UNCERTAINTY_FILE_UNIT, nr, nw, dv.iprint, st);
    if (st != 0) return dv.callee_failed();
  }
  std::vector<float> d(static_cast<std::size_t>(nr), 0.0f), u(static_cast<std::size_t>(nr), 0.0f);
  std::vector<std::string> respid(static_cast<std::size_t>(nr), std::string(FATIGUE_ID_LENGTH, ' '));

  if (dv.interactive()) condition_heading(dv.iscr);
  float sum = 0.0f, tdur = 0.0f;
  for (int w = 1; w <= nw; ++w) {
    if (dv.interactive()) {
      rt::write(dv.iscr, "(5X,I5,7X,E12.4,2X,A)", w, fc.PROBABILITY(w), rt::trim(fc.GENERIC_NAME(w)));
    }
    if (fc.ANALYSE_FLAG(w) == FatigueConditions::ANALYSE_CONDITION && !analyse_condition(dv, w, warned)) return false;
    float duration = 0.0f;
    if (!read_damage_file(dv, w, nr, with_uncertainty, respid, d, u, duration)) return false;
    sum += duration;
    tdur = sum / static_cast<float>(nw);
    const float factor = fc.PROBABILITY(w) * t;
    WRITE_CONTRIBUTION_RECORD(CONTRIBUTIONS_FILE_UNIT, w, d, nr, factor, dv.iprint, st);
    if (st != 0) return dv.callee_failed();
    if (with_uncertainty) {
      WRITE_CONTRIBUTION_RECORD(UNCERTAINTY_FILE_UNIT, w, u, nr, factor, dv.iprint, st);
      if (st != 0) return dv.callee_failed();
    }
  }
  d.clear();
  u.clear();
  if (dv.interactive()) {
    rt::write(dv.iscr, "(A)", "");
    rt::write(dv.iscr, "(5X,A)", "Long-term fatigue result processing");
  }
  LT_FPROS(CONTRIBUTIONS_FILE_UNIT, UNCERTAINTY_FILE_UNIT, dv.iprint, dv.iscr, respid, tdur, st);
  return st == 0 || dv.callee_failed();
}

}  // namespace

void FATIGUE_ANALYSIS(int IPRINT, int ISCR, int& ISTAT) {
  const Driver dv{IPRINT, ISCR};
  int warned = 0;
  ISTAT = run(dv, warned) ? (warned > 0 ? 1 : 0) : -1;
  rt::close(CONDITION_UNIT);
  rt::close(CONTRIBUTIONS_FILE_UNIT, true);
  rt::close(UNCERTAINTY_FILE_UNIT, true);
}
