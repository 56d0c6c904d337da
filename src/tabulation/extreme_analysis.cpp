// extreme_analysis.cpp - EXTREME_ANALYSIS, the extreme response analysis
// driver: every extreme condition through the capacity check, the result
// summary tables on the listing and the result-interface file, the ranking
// of the load cases by their largest deterministic utilisation and the
// extreme load combination of the highest-ranked ones.
#include "tabulation/extreme_analysis.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/analysis_entries.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "numerics/array_helpers.h"
#include "runtime/runtime.h"
#include "tabulation/extreme_capacity_check.h"
#include "tabulation/extreme_input.h"
#include "tabulation/extreme_load_combination.h"
#include "tabulation/extreme_response_files.h"

// The main program calls this routine through its entry table: the two
// declarations must be one and the same function.
static_assert(std::is_same_v<decltype(&EXTREME_ANALYSIS), void (*)(int, int, int&)>);

namespace {

constexpr std::size_t CELL_LENGTH = 10;
constexpr int BLOCK = 5;  // conditions per block of the cell table

std::size_t sz(int i) { return static_cast<std::size_t>(i); }

const std::string RULE55(55, '-');

// After the report of a failed capacity check of condition J: where the
// extreme input names the condition. When a file of its response pair
// cannot be read, the line that gave the name (and whether it is an
// identifier read as the name); otherwise the condition's line.
void condition_lines(int j, int iprint) {
  const ExtremeInput& in = EXTREME_INPUT;
  if (j < 1 || sz(j) > in.CONDITION_LINE.size()) return;
  const int line = in.CONDITION_LINE(j);
  const std::string generic(rt::trim(in.CONDITION_NAME(j)));
  if (file_unreadable(FOLDER_FILE_NAME(generic + ".key")) || file_unreadable(FOLDER_FILE_NAME(generic + ".ts"))) {
    named_file_lines(iprint, generic, in.FILE_NAME, line, EXTREME_INPUT_KEYWORDS());
    return;
  }
  if (line <= 0) return;
  rt::write(iprint, "(5X,A)", "The condition is given in");
  file_name_line(iprint, in.FILE_NAME);
  line_number_line(iprint, line);
}

// Work arrays of one analysis; freed on every way out.
struct Work {
  rt::Array2<float> det, stat;
  rt::Array2<int> fit;
  rt::Array1<float> maxv;
  std::vector<std::string> cell;
  rt::Array1<int> nfail, idx, sel;
};

bool allocate(Work& w, int nlc, int ncond, int nsel) {
  try {
    w.det.resize(sz(nlc), sz(ncond), 0.0f);
    w.stat.resize(sz(nlc), sz(ncond), 0.0f);
    w.fit.resize(sz(nlc), sz(ncond), 0);
    w.maxv.resize(sz(nlc), 0.0f);
    w.cell.assign(sz(nlc) * sz(ncond), std::string(CELL_LENGTH, ' '));
    w.nfail.resize(sz(nlc), 0);
    w.idx.resize(sz(nlc), 0);
    w.sel.resize(sz(nsel), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The heading of a maximum table: two empty lines, the title, a rule of
// RULE "-", an empty line, the column line and an empty line.
void maximum_heading(int iunit, std::string_view title, int rule) {
  rt::write(iunit, "(A/A)", "", "");
  rt::write(iunit, "(5X,A)", title);
  rt::write(iunit, "(5X,A)", std::string(sz(rule), '-'));
  rt::write(iunit, "(A)", "");
  rt::write(iunit, "(5X,A)", "load case   utilisation");
  rt::write(iunit, "(A)", "");
}

// The heading of a cell-table section: two empty lines, the title and a
// rule of RULE "-".
void section_heading(int iunit, std::string_view title, int rule) {
  rt::write(iunit, "(A/A)", "", "");
  rt::write(iunit, "(5X,A)", title);
  rt::write(iunit, "(5X,A)", std::string(sz(rule), '-'));
}

}  // namespace

void FORMAT_INTEGER_CELL(int FLAG, float VALUE, std::string& CELL) {
  if (FLAG != 0) CELL = "  ---     ";
  else CELL = rt::format("(E10.4)", VALUE);
}

void PRINT_LOAD_CASE_TABLE(int NLC, int NCOND, std::span<const std::string> CELL, int IUNIT) {
  if (NLC < 1 || NCOND < 1) return;
  const rt::Mat<const std::string> cell(CELL.first(sz(NLC) * sz(NCOND)), sz(NLC));
  int columns[BLOCK];
  std::string row[BLOCK];
  for (int first = 1; first <= NCOND; first += BLOCK) {
    const int last = std::min(first + BLOCK - 1, NCOND);
    const std::size_t m = sz(last - first + 1);
    rt::write(IUNIT, "(A)", "");
    rt::write(IUNIT, "(5X,A)", "Load case/Load condition   ");
    rt::write(IUNIT, "(A)", "");
    for (int c = first; c <= last; ++c) columns[c - first] = c;
    rt::write(IUNIT, "(7X,5(3X,I5,4X))", std::span<const int>(columns, m));
    rt::write_list(IUNIT, " ");
    for (int i = 1; i <= NLC; ++i) {
      for (int c = first; c <= last; ++c) row[c - first] = cell(i, c);
      rt::write(IUNIT, "(2X,I5,5(2X,A10))", i, std::span<const std::string>(row, m));
    }
  }
}

void EXTREME_ANALYSIS(int IPRINT, int ISCR, int& ISTAT) {
  (void)ISCR;
  const ExtremeInput& in = EXTREME_INPUT;
  const int nlc = in.NCASE, ncond = in.NCONDITION;
  const int iri = RUN_CONTROL.RESULT_UNIT;
  const int nout = in.OUTPUT_CASE_COUNT;
  const int nsel = std::max(0, std::min(nout, nlc));
  const auto error_exit = [&](std::string_view detail = {}) {
    ISTAT = -1;
    error_header_text(IPRINT, "** Error in routine EXTREME_ANALYSIS **");
    if (!detail.empty()) rt::write(IPRINT, "(5X,A)", detail);
  };
  // A block written to the listing and, when it is open, to the
  // result-interface file.
  const auto both = [&](auto&& block) {
    block(IPRINT);
    if (iri > 0) block(iri);
  };

  // 1. Work arrays.
  Work w;
  if (!allocate(w, std::max(nlc, 0), std::max(ncond, 0), nsel)) return error_exit("Array allocation error");

  // 2. Every condition through the capacity check.
  for (int j = 1; j <= ncond; ++j) {
    if (in.EXTENDED_PRINT == ExtremeInput::ON) {
      rt::write(IPRINT, "(A/A)", "", "");
      rt::write(IPRINT, "(5X,A)", RULE55);
      rt::write(IPRINT, "(5X,A,I6,A)", "------- Extreme analysis condition no : ", j, "  -------");
      rt::write(IPRINT, "(5X,A)", RULE55);
      rt::write(IPRINT, "(A)", "");
    }
    const std::string generic = in.CONDITION_NAME(j);
    std::string copy = generic;
    EXTREME_CAPACITY_CHECK(generic, copy, w.det.column(j).first(sz(nlc)), w.stat.column(j).first(sz(nlc)),
                           w.fit.column(j).first(sz(nlc)), IPRINT, ISTAT);
    if (ISTAT != 0) {
      error_exit();
      condition_lines(j, IPRINT);
      return;
    }
  }

  // 3. Summary header.
  both([&](int u) {
    rt::write(u, "(A/A)", "", "");
    rt::write(u, "(5X,A)", RULE55);
    rt::write(u, "(5X,A)", "------- Extreme analysis result summary ---------------");
    rt::write(u, "(5X,A)", RULE55);
    rt::write(u, "(A)", "");
  });

  // 4. Deterministic results.
  for (int i = 1; i <= nlc; ++i) {
    for (int j = 1; j <= ncond; ++j) {
      FORMAT_INTEGER_CELL(0, w.det(i, j), w.cell[sz(i - 1) + sz(j - 1) * sz(nlc)]);
      w.maxv(i) = j == 1 ? w.det(i, j) : std::max(w.maxv(i), w.det(i, j));
    }
  }
  both([&](int u) {
    section_heading(u, "Cross-sectional utilisation,- deterministic extreme values", 58);
    if (ncond > 1) PRINT_LOAD_CASE_TABLE(nlc, ncond, w.cell, u);
  });
  both([&](int u) {
    maximum_heading(u, "Maximum deterministic utilisation,- all conditions", 50);
    for (int i = 1; i <= nlc; ++i) rt::write(u, "(4X,I5,8X,E10.4)", i, w.maxv(i));
  });

  // 5. Ranking by the deterministic maxima (ascending, ties in load-case order).
  INDEX_SORT(nlc, w.maxv.span(), w.idx.span());

  // 6. Statistical results.
  if (in.ESTIMATION_MODE == ExtremeInput::STATISTICAL) {
    int total_failed = 0;
    for (int i = 1; i <= nlc; ++i) {
      w.nfail(i) = 0;
      for (int j = 1; j <= ncond; ++j) {
        FORMAT_INTEGER_CELL(w.fit(i, j), w.stat(i, j), w.cell[sz(i - 1) + sz(j - 1) * sz(nlc)]);
        if (w.fit(i, j) != 0) w.nfail(i) = w.nfail(i) + 1;
        w.maxv(i) = j == 1 ? w.stat(i, j) : std::max(w.maxv(i), w.stat(i, j));
      }
      total_failed += w.nfail(i);
    }
    both([&](int u) {
      section_heading(u, "Cross-sectional utilisation,- statistical extreme values", 56);
      if (ncond > 1) PRINT_LOAD_CASE_TABLE(nlc, ncond, w.cell, u);
    });
    both([&](int u) { maximum_heading(u, "Maximum statisitcal utilisation,- all conditions", 48); });
    std::string cell(CELL_LENGTH, ' ');
    for (int i = 1; i <= nlc; ++i) {
      std::string_view comment = " ";
      int flag = 0;
      if (w.nfail(i) >= ncond) {
        comment = " Weibul fits failed ";
        flag = 1;
      } else if (w.nfail(i) > 0) {
        comment = " One or more Weibul fits failed ";
      }
      FORMAT_INTEGER_CELL(flag, w.maxv(i), cell);
      both([&](int u) { rt::write(u, "(4X,I5,8X,A10,4X,A)", i, cell, rt::trim(comment)); });
    }
    rt::write(IPRINT, "(A/A)", "", "");
    rt::write(IPRINT, "(1X,A)", "Reported statistical extremes are estimated as a specified");
    rt::write(IPRINT, "(1X,A)", "percentile in the Gumbel extreme value distribution");
    rt::write(IPRINT, "(1X,A)", "for the specified duration. A 0.57 percentile corresponds");
    rt::write(IPRINT, "(1X,A)", "to the expected extreme value for the specified duration.");
    rt::write(IPRINT, "(1X,A)", "The Gumbel distribution is derived from a 3-parameter");
    rt::write(IPRINT, "(1X,A)", "Weibull distribution fitted to the simulated sample");
    rt::write(IPRINT, "(1X,A)", "of global response peaks ");
    rt::write(IPRINT, "(A)", "");
    if (total_failed > 0) {
      rt::write(IPRINT, "(1X,A)", " --- indicate that no statisitcal extreme value can");
      rt::write(IPRINT, "(1X,A)", "establihed as the Weibull fit to the response peaks failed.");
    }
  }

  // 7. Load combination of the load cases with the largest deterministic
  //    utilisation, largest first.
  if (nout > 0) {
    for (int k = 1; k <= nsel; ++k) w.sel(k) = w.idx(nlc + 1 - k);
    EXTREME_LOAD_COMBINATION(nsel, w.sel.span(), IPRINT, ISTAT);
    if (ISTAT != 0) return error_exit();
    ISTAT = 0;
  }
}
