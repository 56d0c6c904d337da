// stress_tabulation.cpp - STRESS_TABULATION: the driver of the stress
// tabulation, its result database and the cross-section capacity curve (see
// stress_tabulation.h).
#include "tabulation/stress_tabulation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "frame/unit_numbers.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/cylinder_stress_tabulation.h"
#include "tabulation/helix_stress_tabulation.h"
#include "tabulation/tabulation_records.h"

static_assert(
    std::is_same_v<decltype(&STRESS_TABULATION), void (*)(std::span<const double>, std::span<const double>, int, int,
                                                          int, int, std::span<const double>, int, int&)>,
    "STRESS_TABULATION must keep the signature of the main program's entry table");

namespace {

constexpr std::string_view kRoutine = "STRESS_TABULATION";
constexpr int kMaxGrid = MAX_TAB_GRID;        // tension and curvature levels
constexpr int kMaxUsage = MAX_USAGE_FACTORS;  // usage factors
constexpr int kCurveFileUnit = CROSS_SECTION_CURVE_UNIT;
constexpr int kPlotUnit = CAPACITY_CURVE_PLOT_UNIT;
constexpr std::string_view kCurveFile = "cross_section_capacity_curve.dat";
constexpr std::string_view kPlotFile = "capacity_curve.plo";
const std::string kBannerRule(57, '-');

std::size_t sz(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// A count out of its range: REASON and the count; when the count came from
// line LINE of the main input, that line and FIX, what it must be.
void count_error(int iprint, std::string_view reason, int value, int line, std::string_view fix) {
  error_header(iprint, kRoutine);
  rt::write(iprint, "(5X,A)", reason);
  rt::write(iprint, "(5X,A,I5)", "Number given.................: ", value);
  if (line <= 0) return;
  MAIN_INPUT_LINE_LINES(iprint, line);
  rt::write(iprint, "(5X,A)", fix);
}

void open_error(int iprint, std::string_view file, int ios) {
  error_header(iprint, kRoutine);
  rt::write(iprint, "(5X,A)", "File open Error");
  rt::write(iprint, "(5X,A,A)", "File name.....: ", file);
  open_error_code_lines(iprint, ios);
}

void banner(int unit, std::string_view title) {
  rt::write(unit, "(5X,A)", kBannerRule);
  rt::write(unit, "(5X,A)", title);
  rt::write(unit, "(5X,A)", kBannerRule);
}

// The component entries the two tabulations write to the scratch file: each
// isotropic cylinder layer with a stress capacity, then each slot
// of a tendon, beam or pitch layer whose component has one.
int component_entries() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  int n = 0;
  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (layer_kind(cs.LAYER_TYPE(L)).isotropic && cs.CYLINDER_DATA(CY_STRESS_CAPACITY, L) > 0.0) ++n;
  }
  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (!layer_kind(cs.LAYER_TYPE(L)).helix_entries) continue;
    for (int j = 1; j <= cs.LAYER_NSLOT(L); ++j)
      if (cs.COMP_RECORD(HC_STRESS_CAPACITY, cs.SLOT_COMP(j, L)) > 0.0) ++n;
  }
  return n;
}

// Helix components and cylinder layers with a stress capacity, as the
// cross-section data give them (a component counts once, however many
// layers use it).
int capacity_items() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  int n = 0;
  for (int c = 1; c <= cs.NCOMP; ++c)
    if (cs.COMP_RECORD(HC_STRESS_CAPACITY, c) > 0.0) ++n;
  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (layer_kind(cs.LAYER_TYPE(L)).isotropic && cs.CYLINDER_DATA(CY_STRESS_CAPACITY, L) > 0.0) ++n;
  }
  return n;
}

// Step 1: the database, its key, and records 2 and 3.  False after the
// error lines.
bool open_database(std::span<const double> T, std::span<const double> CK, int NT, int NK, int IPRINT) {
  StressTabulationState& st = STRESS_TABULATION_STATE;
  rt::assign(st.DATABASE_FILE, RESULT_DATABASE_NAME);
  rt::assign(st.KEY_FILE, RESULT_KEY_NAME);
  st.KEY_UNIT = RESULT_KEY_UNIT;
  st.DATABASE_UNIT = RESULT_DATABASE_UNIT;
  st.RECORD_LENGTH = std::max({NT, NK, 4});
  st.LAST_RECORD = 0;
  st.TENSION_INDEX = 0;

  rt::OpenOptions direct;
  direct.status = rt::OpenStatus::Replace;
  direct.access = rt::Access::Direct;
  direct.form = rt::Form::Unformatted;
  direct.recl_bytes = RUN_CONTROL.RECORD_UNIT * st.RECORD_LENGTH;
  int ios = rt::open(st.DATABASE_UNIT, RESULT_DATABASE_NAME, direct);
  if (ios != 0) {
    open_error(IPRINT, RESULT_DATABASE_NAME, ios);
    return false;
  }
  // The key is read line by line: an identifier of its legend neither
  // splits a line nor leaves the file undecodable.
  rt::OpenOptions text;
  text.status = rt::OpenStatus::Replace;
  text.ascii_text = rt::AsciiText::Utf8;
  ios = rt::open(st.KEY_UNIT, RESULT_KEY_NAME, text);
  if (ios != 0) {
    rt::close(st.DATABASE_UNIT);
    open_error(IPRINT, RESULT_KEY_NAME, ios);
    return false;
  }
  WRITE_RESULT_KEY_LEGEND(st.KEY_UNIT);

  std::vector<float> values(sz(st.RECORD_LENGTH));
  for (std::size_t i = 0; i < sz(NT); ++i) values[i] = static_cast<float>(T[i]);
  st.LAST_RECORD = 2;
  ios = rt::write_record(st.DATABASE_UNIT, st.LAST_RECORD, std::span<const float>(values.data(), sz(NT)));
  if (ios == 0) {
    for (std::size_t i = 0; i < sz(NK); ++i) values[i] = static_cast<float>(CK[i]);
    st.LAST_RECORD = 3;
    ios = rt::write_record(st.DATABASE_UNIT, st.LAST_RECORD, std::span<const float>(values.data(), sz(NK)));
  }
  if (ios != 0) {
    error_header(IPRINT, kRoutine);
    rt::write(IPRINT, "(5X,A)", "Write error to the result database");
    rt::write(IPRINT, "(5X,A,I8)", "Record number.: ", st.LAST_RECORD);
    rt::write(IPRINT, "(5X,A,I5)", "Error code....: ", ios);
    rt::close(st.DATABASE_UNIT);
    rt::close(st.KEY_UNIT);
    return false;
  }
  return true;
}

// Step 12: record 1 and the end of the database.  False after the error
// lines.
bool close_database(int NT, int NK, int IPRINT) {
  StressTabulationState& st = STRESS_TABULATION_STATE;
  const std::int32_t words[4] = {st.RECORD_LENGTH, st.LAST_RECORD, NT, NK};
  int ios = rt::write_record(st.DATABASE_UNIT, 1, std::span<const std::int32_t>(words, 4));
  // The records reach the file when it is closed at the latest: a record
  // that could not be written shows here.
  const int closed = rt::close(st.DATABASE_UNIT);
  if (ios == 0) ios = closed;
  rt::close(st.KEY_UNIT);
  if (ios != 0) {
    error_header(IPRINT, kRoutine);
    rt::write(IPRINT, "(5X,A)", "Write error to the result database");
    rt::write(IPRINT, "(5X,A,I8)", "Record number.: ", 1);
    rt::write(IPRINT, "(5X,A,I5)", "Error code....: ", ios);
    return false;
  }
  return true;
}

// The plot blocks of "capacity_curve.plo" (see the header).
void plot_curves(std::span<const double> T, int NT, int NU, std::span<const double> U, int NC,
                 const rt::Array2<double>& acomp, const rt::Array2<double>& b, const std::vector<std::string>& names) {
  const int u = kPlotUnit;
  const std::size_t nt = sz(NT);
  // Curve k of component m: ACOMP(1 .. NT, k, m), column k + (m - 1) NU.
  const auto component = [&](int k, int m) {
    return std::span<const double>(acomp.data() + sz((k - 1) + (m - 1) * NU) * nt, nt);
  };
  const auto section = [&](int k) { return std::span<const double>(b.data() + sz(k - 1) * nt, nt); };
  const auto legend_lines = [&]() {
    rt::write_list(u, "Effective tension");
    rt::write_list(u, "Allowable curvature");
    rt::write_list(u, " ");
  };
  for (int k = 1; k <= NU; ++k) {
    const std::string title = rt::format("(A,F5.3)", "Component capacity curves, usage factor = ", U[sz(k - 1)]);
    rt::write(u, "(A)", title);
    PLOT_CONTROL_NUMBERS(u, NC + 1, NC + 5);
    for (int m = 1; m <= NC; ++m) PLOT_CURVE_R8(u, NT, T, component(k, m));
    PLOT_CURVE_R8(u, NT, T, section(k));
    rt::write(u, "(A)", title);
    legend_lines();
    for (int m = 1; m <= NC; ++m) rt::write(u, "(A," + rt::int_edit(2, m) + ")", "Component ", m);
    rt::write(u, "(A)", " resulting");
  }
  for (int m = 1; m <= NC; ++m) {
    const std::string_view name = rt::trim(names[sz(m - 1)]);
    rt::write(u, "(A)", name);
    PLOT_CONTROL_NUMBERS(u, NU, NU + 4);
    for (int k = 1; k <= NU; ++k) PLOT_CURVE_R8(u, NT, T, component(k, m));
    rt::write(u, "(A)", name);
    legend_lines();
    for (int k = 1; k <= NU; ++k) rt::write(u, "(F5.3)", U[sz(k - 1)]);
  }
  rt::write_list(u, "Cross section capacity curve");
  PLOT_CONTROL_NUMBERS(u, NU, NU + 4);
  for (int k = 1; k <= NU; ++k) PLOT_CURVE_R8(u, NT, T, section(k));
  rt::write_list(u, "Cross section capacity curve");
  legend_lines();
  for (int k = 1; k <= NU; ++k) rt::write(u, "(F5.3)", U[sz(k - 1)]);
}

// Steps 5 to 11: the component curves read back from the scratch file, the
// cross-section curve, its listing, files, plots and CROSS_SECTION_CURVE.
// False after the error lines.
bool capacity_curve_stage(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NU,
                          std::span<const double> U, int IPRINT) {
  const int NC = component_entries();
  const std::size_t nt = sz(NT);

  // 5. Read back the component curves.
  rt::Array2<double> acomp(nt, sz(NU * NC));
  std::vector<std::string> names(sz(NC), std::string(200, ' '));
  rt::rewind(ELEMENT_CURVE_UNIT);
  std::string line;
  for (int m = 1; m <= NC; ++m) {
    int ios = rt::read_line(ELEMENT_CURVE_UNIT, line);
    if (ios == 0) rt::assign(names[sz(m - 1)], line);
    for (int k = 1; k <= NU && ios == 0; ++k) {
      const rt::ListRead r =
          rt::read_list(ELEMENT_CURVE_UNIT, std::span<double>(acomp.column(k + (m - 1) * NU).data(), nt));
      ios = r.iostat != 0 ? r.iostat : (r.values < NT ? rt::IOSTAT_END : 0);
    }
    if (ios != 0) {
      error_header(IPRINT, kRoutine);
      rt::write(IPRINT, "(5X,A)", "Read error on the element capacity-curve file");
      rt::write(IPRINT, "(5X,A,A)", "File name.....: ", ELEMENT_CURVE_FILE);
      rt::write(IPRINT, "(5X,A,I5)", "Error code....: ", ios);
      rt::close(ELEMENT_CURVE_UNIT);
      return false;
    }
  }
  rt::close(ELEMENT_CURVE_UNIT, true);
  if (NC == 0) return true;

  // 6. The cross-section curve: the smallest component curve.
  rt::Array2<double> b(nt, sz(NU));
  for (int k = 1; k <= NU; ++k)
    for (int i = 1; i <= NT; ++i) {
      double v = acomp(i, k);
      for (int m = 2; m <= NC; ++m) v = std::min(v, acomp(i, k + (m - 1) * NU));
      b(i, k) = v;
    }
  // A usage factor that allows no curvature at any tension level has no
  // polar form.
  const std::string column_fault = CAPACITY_COLUMN_FAULT(b.span(), NT, NU, U);
  if (!column_fault.empty()) {
    error_header(IPRINT, kRoutine);
    rt::write(IPRINT, "(5X,A)", "Value not accepted: cross-section capacity curve of " + column_fault);
    TABULATION_INPUTS(IPRINT, "The capacity curve comes from:");
    return false;
  }

  // 7. Listing: banner and the components considered.
  empty_lines(IPRINT, 3);
  banner(IPRINT, "--  Cross section capacity curve  -----------------------");
  empty_lines(IPRINT, 2);
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", "Components considered");
  rt::write(IPRINT, "(5X,A)", "---------------------");
  rt::write(IPRINT, "(A)", "");
  for (const std::string& name : names) rt::write(IPRINT, "(5X,A)", rt::trim(name));
  empty_lines(IPRINT, 3);

  // 8. Extrapolation beyond the largest tabulated curvature.
  int beyond = 0;
  for (int k = 1; k <= NU; ++k)
    for (int i = 1; i <= NT; ++i)
      if (b(i, k) > CK[sz(NK - 1)]) ++beyond;
  if (beyond != 0) {
    rt::write(IPRINT, "(A)", "");
    rt::write(IPRINT, "(5X,A)", "** Warning in routine STRESS_TABULATION **");
    rt::write(IPRINT, "(A)", "");
    rt::write(IPRINT, "(5X,A)", "Extrapolation required to calulate capaity curves ");
    rt::write(IPRINT, "(5X,A)", "May yield inaccurate results ");
    rt::write(IPRINT, "(5X,A)", "Recommended action : Increase specified curvature range for stress tabulation");
    empty_lines(IPRINT, 2);
  }

  // 9. True tension.
  const AxsySolution& s = AXSY_SOLUTION;
  rt::Array1<double> tt(nt);
  for (int i = 1; i <= NT; ++i) tt(i) = T[sz(i - 1)] + s.Q0(s.IAXIAL);

  // 10. The table, on the listing and the result-interface file.
  PRINT_ALLOWABLE_CURVATURE(b.span(), NT, NU, U, T, tt.span(), CurveTensions::BOTH, IPRINT);
  const int result = RUN_CONTROL.RESULT_UNIT;
  if (result > 0) {
    empty_lines(result, 3);
    banner(result, "--  Cross section capacity curve  -----------------------");
    empty_lines(result, 2);
    for (const std::string& name : names) rt::write(result, "(5X,A)", rt::trim(name));
    empty_lines(result, 3);
    PRINT_ALLOWABLE_CURVATURE(b.span(), NT, NU, U, T, tt.span(), CurveTensions::BOTH, result);
  }

  // 11.1 The capacity-curve file.
  rt::OpenOptions text;
  text.status = rt::OpenStatus::Replace;
  int ios = rt::open(kCurveFileUnit, kCurveFile, text);
  if (ios != 0) {
    open_error(IPRINT, kCurveFile, ios);
    return false;
  }
  WRITE_CAPACITY_CURVE_FILE(b.span(), NT, NU, U, T, tt.span(), kCurveFileUnit);
  rt::close(kCurveFileUnit);

  // 11.2 The plot file, whose titles name the components by their
  // identifiers.
  OPEN_PLOT_FILE(kPlotUnit, kPlotFile, ios, rt::AsciiText::Utf8);
  if (ios != 0) {
    open_error(IPRINT, kPlotFile, ios);
    return false;
  }
  plot_curves(T, NT, NU, U, NC, acomp, b, names);
  rt::close(kPlotUnit);

  // 11.3 CROSS_SECTION_CURVE with its polar form on the effective tension.
  CapacityCurves& c = CROSS_SECTION_CURVE;
  CLEAR_CAPACITY_CURVE(c);
  c.NTENSION = NT;
  c.NUSAGE = NU;
  c.NANGLE = std::max(NT, 100);
  c.EFFECTIVE_TENSION.resize(nt);
  c.TRUE_TENSION.resize(nt);
  c.ALLOWABLE_CURVATURE.resize(nt, sz(NU));
  c.USAGE_FACTOR.resize(sz(NU));
  c.POLAR_ANGLE.resize(sz(c.NANGLE));
  c.POLAR_USAGE.resize(sz(NU + 1));
  c.POLAR_RADIUS.resize(sz(NU + 1), sz(c.NANGLE));
  for (int i = 1; i <= NT; ++i) {
    c.EFFECTIVE_TENSION(i) = T[sz(i - 1)];
    c.TRUE_TENSION(i) = tt(i);
  }
  std::copy(b.span().begin(), b.span().end(), c.ALLOWABLE_CURVATURE.span().begin());
  for (int k = 1; k <= NU; ++k) c.USAGE_FACTOR(k) = U[sz(k - 1)];
  CAPACITY_CURVE(c.NUSAGE, c.NTENSION, c.EFFECTIVE_TENSION.span(), c.ALLOWABLE_CURVATURE.span(), c.USAGE_FACTOR.span(),
                 c.NANGLE, c.POLAR_RADIUS.span(), c.POLAR_ANGLE.span(), c.POLAR_USAGE.span(), c.TENSION_NORMALISATION,
                 c.CURVATURE_NORMALISATION);
  return true;
}

}  // namespace

void STRESS_TABULATION(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NPOS, int NU,
                       std::span<const double> U, int IPRINT, int& ISTAT) {
  const RunControl& rc = RUN_CONTROL;
  ISTAT = -1;

  // Checks before anything is written.  A grid of fewer than two levels
  // was never spaced out by the main input (it holds no value given), and
  // the counts are the room of the grids.
  const StressTabulationValues& given = rc.TABULATION_DATA;
  if (NT < 2 || NT > kMaxGrid) {
    count_error(IPRINT, "Number of tension levels not within 2 .. 200", NT, given.NT_LINE,
                "Value not accepted: the number of tension levels (value 1 of the line) must be 2 to 200");
    return;
  }
  if (NK < 2 || NK > kMaxGrid) {
    count_error(IPRINT, "Number of curvature levels not within 2 .. 200", NK, given.NK_LINE,
                "Value not accepted: the number of curvature levels (value 1 of the line) must be 2 to 200");
    return;
  }
  if (NPOS < 1) {
    count_error(IPRINT, "Number of helix positions below 1", NPOS, given.NPOS_LINE,
                "Value not accepted: the number of helix positions (value 1 of the line) must be 1 or more");
    return;
  }
  if (NU < 0 || NU > kMaxUsage) {
    count_error(IPRINT, "Number of usage factors not within 0 .. 10", NU, given.NU_LINE,
                "Value not accepted: the number of usage factors (value 1 of the line) must be 0 to 10");
    return;
  }
  if (T.size() < sz(NT) || CK.size() < sz(NK) || U.size() < sz(NU)) {
    error_header(IPRINT, kRoutine);
    rt::write(IPRINT, "(5X,A)", "Fewer values given than the counts of the grids");
    return;
  }
  // The utilisation against the capacity curve interpolates between the
  // usage factors, which must therefore rise.
  const std::string usage_fault = USAGE_FACTOR_FAULT(U, NU);
  if (!usage_fault.empty()) {
    error_header(IPRINT, kRoutine);
    MAIN_INPUT_LINE_LINES(IPRINT, given.U_LINE);
    rt::write(IPRINT, "(5X,A)", "Value not accepted: " + usage_fault);
    return;
  }
  // The allowable curvature is interpolated in each stress column as a
  // function that rises with the size of the curvature; over levels of both
  // signs the stress falls and rises again and no single curvature belongs
  // to a stress level.  Over levels below 0 alone the interpolated
  // curvature is negative and the capacity curve would read 0 everywhere;
  // over levels that fall, or that are all one level, the interpolation
  // finds no curvature between them.
  const bool curves = NU > 0 && capacity_items() >= 1;
  if (curves) {
    const auto [lo, hi] = std::minmax_element(CK.begin(), CK.begin() + static_cast<std::ptrdiff_t>(NK));
    const bool below = *lo < 0.0;
    if (below || !(CK[sz(NK - 1)] > CK[0])) {
      error_header(IPRINT, kRoutine);
      rt::write(IPRINT, "(5X,A)",
                !below      ? "Curvature levels that do not rise: no capacity curve can be derived"
                : *hi > 0.0 ? "Curvature levels of both signs: no capacity curve can be derived"
                            : "Curvature levels below 0: no capacity curve can be derived");
      rt::write(IPRINT, "(5X,A,E12.6)", "First curvature level........: ", CK[0]);
      rt::write(IPRINT, "(5X,A,E12.6)", "Last curvature level.........: ", CK[sz(NK - 1)]);
      if (given.NK_LINE > 0) {
        MAIN_INPUT_LINE_LINES(IPRINT, given.NK_LINE);
        rt::write(IPRINT, "(5X,A)",
                  below ? "Value not accepted: the first and last curvature level (values 2 and 3 of the line) "
                          "must not be below 0"
                        : "Value not accepted: the last curvature level (value 3 of the line) must be greater than "
                          "the first (value 2)");
      }
      return;
    }
  }
  int istat = 0;
  AXSY_STORE_REQUIRE(kRoutine, IPRINT, istat);
  if (istat != 0) return;

  // 1. The result database.
  const bool database = rc.RESULT_DATABASE == Switch::ON;
  if (database && !open_database(T, CK, NT, NK, IPRINT)) return;
  const auto close_files = [&]() {
    if (database) {
      rt::close(STRESS_TABULATION_STATE.DATABASE_UNIT);
      rt::close(STRESS_TABULATION_STATE.KEY_UNIT);
    }
  };

  // 2. The scratch file of the component curves.
  if (curves) {
    rt::OpenOptions text;
    text.status = rt::OpenStatus::Replace;
    text.own_file = true;  // deleted once the curves are read back
    const int ios = rt::open(ELEMENT_CURVE_UNIT, ELEMENT_CURVE_FILE, text);
    if (ios != 0) {
      close_files();
      open_error(IPRINT, ELEMENT_CURVE_FILE, ios);
      return;
    }
    if (rc.RESULT_UNIT > 0) {
      empty_lines(rc.RESULT_UNIT, 2);
      banner(rc.RESULT_UNIT, "--  Component capacity curves  --------------------------");
      empty_lines(rc.RESULT_UNIT, 1);
    }
  }

  // 3. The tabulations.
  int icap = ELEMENT_CURVE_UNIT;
  CYLINDER_STRESS_TABULATION(T, CK, NT, NK, NU, U, icap, IPRINT, istat);
  if (istat == 0) HELIX_STRESS_TABULATION(T, CK, NT, NK, NPOS, NU, U, icap, IPRINT, istat);
  if (istat != 0) {
    close_files();
    if (curves) rt::close(ELEMENT_CURVE_UNIT);
    error_header(IPRINT, kRoutine);
    return;
  }

  // 4. to 11. The capacity curves.
  if (curves && !capacity_curve_stage(T, CK, NT, NK, NU, U, IPRINT)) {
    close_files();
    return;
  }

  // 12. Record 1 of the database.
  if (database && !close_database(NT, NK, IPRINT)) return;
  ISTAT = 0;
}
