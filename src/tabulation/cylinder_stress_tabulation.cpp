// cylinder_stress_tabulation.cpp - CYLINDER_STRESS_TABULATION and
// CYLINDER_STRESS: von Mises stress tables, axial force tables, database
// records and component capacity curves of the cylinder layers (see
// cylinder_stress_tabulation.h).
#include "tabulation/cylinder_stress_tabulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bending/tube_equivalent_stress.h"
#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_unknowns.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "crosssection/layer_stress_kernels.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/words.h"
#include "numerics/matrix_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/element_capacity_curve.h"
#include "tabulation/tabulation_records.h"

namespace {

// The rule frames the tabulation heading and every layer block.
const std::string kRule(56, '-');
const std::string kStressType = rt::fit(" Von Mises stress", 200);
// The order matches S6 (outer radial, hoop, axial, then inner); record c is named
// "cylinder_layer", the text of L, "_axi" and kSuffix[c - 1].
constexpr std::string_view kSuffix[6] = {"_outer_sr", "_outer_sh", "_outer_sa", "_inner_sr", "_inner_sh", "_inner_sa"};

// A negative count becomes size 0 instead of wrapping to a huge unsigned value.
std::size_t sz(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

bool tabulated(int type) { return layer_kind(type).isotropic; }

// INT_TO_TEXT writes into a 12-character buffer and reports the used length n, and only that
// prefix is kept.
std::string digits(int value) {
  std::string text(12, ' ');
  int n = 0;
  INT_TO_TEXT(value, text, n);
  return text.substr(0, sz(n));
}

// The stresses of layer L from the solution X of its tension level (see
// the header); false when a stress is not a finite number.
bool layer_stress(std::span<const double> X, double K, int L, double& SVM, double& AXF, std::span<double> S6) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const AxsySolution& s = AXSY_SOLUTION;
  const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
  const double e = cs.CYLINDER_DATA(CY_E, L), nu = cs.CYLINDER_DATA(CY_POISSON, L);
  const double pin = cs.LAYER_PRESSURE(1, L), pout = cs.LAYER_PRESSURE(2, L);
  const int m = s.NLDOF(L);
  std::array<double, 4> w{}, f{};
  // The layer's m unknowns are gathered from the global solution, and its forces are KLAY(L) w, an
  // m by m block stored by columns from KLAY(1, L).
  gather_layer_unknowns(X, L, m, w);
  MATRIX_PRODUCT_R8(std::span<const double>(&s.KLAY(1, L), sz(m * m)), std::span<const double>(w.data(), sz(m)),
                    std::span<double>(f.data(), sz(m)), m, m, 1);
  AXF = f[sz(AXSY_LOCAL_UNKNOWNS(L).axial() - 1)];
  // The bending stress is taken at both walls; the plus and minus candidates below cover the
  // tension and compression sides of the bend.
  const double sbo = e * K * ro, sbi = e * K * ri;
  // S6 is zeroed first because the axial-force branch sets only entries 3 and 6.
  std::fill(S6.begin(), S6.begin() + 6, 0.0);
  if (layer_kind(cs.LAYER_TYPE(L)).axial_force_stress) {
    // A wall with RO equal to RI gives a non-finite stress, which the check at the end reports.
    const double sax = AXF / (PI_R4 * (ro * ro - ri * ri));
    SVM = TUBE_MAX_EQUIV_STRESS(pin, pout, 2.0 * ro, ro - ri, sax, sbo);
    S6[2] = sax;
    S6[5] = sax;
  } else if (m == 3) {
    std::array<double, 3> sig{}, eps{};
    THIN_CYLINDER_STRESS(ri, ro, e, nu, std::span<const double>(w.data(), 3), sig, eps);
    const double sh = sig[0], sa = sig[1];
    // The four candidates are each wall with bending added and subtracted, each with that wall's
    // pressure as radial stress.
    SVM = std::max({VON_MISES_3(sh, sa + sbo, -pout), VON_MISES_3(sh, sa - sbo, -pout), VON_MISES_3(sh, sa + sbi, -pin),
                    VON_MISES_3(sh, sa - sbi, -pin)});
    const double v[6] = {-pout, sh, sa, -pin, sh, sa};
    std::copy(v, v + 6, S6.begin());
  } else {
    std::array<double, 4> so{}, si{}, eps{};
    // The thick-wall stresses are evaluated once at RO and once at RI; entries 0, 1 and 2 are
    // radial, hoop and axial.
    THICK_CYLINDER_STRESS(ri, ro, ro, e, nu, w, so, eps);
    THICK_CYLINDER_STRESS(ri, ro, ri, e, nu, w, si, eps);
    SVM = std::max({VON_MISES_3(so[1], so[2] + sbo, so[0]), VON_MISES_3(so[1], so[2] - sbo, so[0]),
                    VON_MISES_3(si[1], si[2] + sbi, si[0]), VON_MISES_3(si[1], si[2] - sbi, si[0])});
    const double v[6] = {so[0], so[1], so[2], si[0], si[1], si[2]};
    std::copy(v, v + 6, S6.begin());
  }
  // Any non-finite output makes the result false, and callers then print "Stress is not a finite
  // number".
  bool finite = std::isfinite(SVM) && std::isfinite(AXF);
  for (int c = 0; c < 6; ++c) finite = finite && std::isfinite(S6[sz(c)]);
  return finite;
}

void layer_block(int unit, int L, const std::string& id, std::string_view line) {
  empty_lines(unit, 2);
  rt::write(unit, "(5X,A)", kRule);
  rt::write(unit, "(5X,A," + rt::int_edit(2, L) + ")", "Layer number...............: ", L);
  rt::write(unit, "(5X,A,A)", "Layer identifier...........: ", rt::trim(id));
  rt::write(unit, "(5X,A)", line);
  rt::write(unit, "(5X,A)", kRule);
  rt::write(unit, "(A)", "");
}

void axial_force_table(int iprint, int L, const std::string& id, std::span<const double> T, std::span<const double> TT,
                       std::span<const double> AXF, int NT) {
  layer_block(iprint, L, id, "Layer response.............: Axial force ratio");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Effective   True         Axial force  Axial force Axial force");
  rt::write(iprint, "(5X,A)", "tension     tension      in element   ratio       ratio      ");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Te          Tt           Axf          Axf/Te      Axf/Tt");
  rt::write(iprint, "(A)", "");
  // Rows whose effective tension is exactly 0, or NaN, are left out, because the ratio fields
  // divide by Te.
  for (std::size_t i = 0; i < sz(NT); ++i) {
    if (!(std::fabs(T[i]) > 0.0)) continue;
    const std::string line = rt::format("(3X,3(2X,E10.4))", T[i], TT[i], AXF[i]) + RATIO_FIELD(AXF[i], T[i], 2) +
                             RATIO_FIELD(AXF[i], TT[i], 2);
    rt::write(iprint, "(A)", line);
  }
}

}  // namespace

void CYLINDER_STRESS(double T, double TORQ, double K, int LAYER, double& SVM, double& AXF, std::span<double> S6,
                     int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // The outputs are zeroed first, so every failure returns zeros.
  SVM = 0.0;
  AXF = 0.0;
  std::fill(S6.begin(), S6.begin() + 6, 0.0);
  // The layer is checked before anything is solved; a bad index writes only the header.
  if (LAYER < 1 || LAYER > cs.NLAYER || !tabulated(cs.LAYER_TYPE(LAYER))) {
    error_header(IPRINT, "CYLINDER_STRESS");
    ISTAT = -1;
    return;
  }
  const AxsySolution& s = AXSY_SOLUTION;
  // The work vectors have at least one entry even when NDOF or NLAYER is 0.
  std::vector<double> x(sz(std::max(s.NDOF, 1))), fcont(sz(std::max(cs.NLAYER, 1)));
  AXSYRESP(T, TORQ, x, fcont, ISTAT, IPRINT);
  if (ISTAT != 0) {
    error_header(IPRINT, "CYLINDER_STRESS");
    ISTAT = -1;
    return;
  }
  std::array<double, 6> s6{};
  double svm = 0.0, axf = 0.0;
  // The stresses are computed into locals and copied out only on success, so a failure leaves S6
  // at its zeros.
  if (!layer_stress(x, K, LAYER, svm, axf, s6)) {
    error_header(IPRINT, "CYLINDER_STRESS");
    rt::write(IPRINT, "(5X,A)", "Stress is not a finite number");
    TABULATION_INPUTS(IPRINT, "The stress comes from:");
    ISTAT = -1;
    return;
  }
  SVM = svm;
  AXF = axf;
  std::copy(s6.begin(), s6.end(), S6.begin());
  ISTAT = 0;
}

void CYLINDER_STRESS_TABULATION(std::span<const double> T, std::span<const double> CK, int NT, int NK, int NU,
                                std::span<const double> U, int ICAP, int IPRINT, int& ISTAT) {
  constexpr std::string_view kRoutine = "CYLINDER_STRESS_TABULATION";
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const RunControl& rc = RUN_CONTROL;

  // Each span must cover its count; NU may be 0, in which case no capacity curve is built.
  if (NT < 1 || NK < 1 || T.size() < sz(NT) || CK.size() < sz(NK) || U.size() < sz(NU)) {
    error_header(IPRINT, kRoutine);
    ISTAT = -1;
    return;
  }
  bool any = false;
  // Without a tabulated layer the routine returns before the heading, so nothing is written.
  for (int L = 1; L <= cs.NLAYER; ++L) any = any || tabulated(cs.LAYER_TYPE(L));
  if (!any) {
    ISTAT = 0;
    return;
  }

  // Work storage: the stress table S(NK, NT), the axial force and the six
  // axisymmetric stresses per tension level, the capacity curve, the true
  // tension, and one solution of the stored system.
  const AxsySolution& s = AXSY_SOLUTION;
  // kall keeps at least one column when NU is 0.
  const int nu1 = std::max(NU, 1);
  rt::Array2<double> stress(sz(NK), sz(NT)), s6(6, sz(NT)), kall(sz(NT), sz(nu1));
  rt::Array1<double> axf(sz(NT)), tt(sz(NT));
  std::vector<double> x(sz(std::max(s.NDOF, 1))), fcont(sz(std::max(cs.NLAYER, 1)));

  empty_lines(IPRINT, 3);
  rt::write(IPRINT, "(5X,A)", kRule);
  rt::write(IPRINT, "(5X,A)", "--  Cylinder stress tabulation -------------------------");
  rt::write(IPRINT, "(5X,A)", kRule);
  empty_lines(IPRINT, 2);

  // The routine's own header follows the header of the step that failed, giving a two-level trace.
  const auto fail = [&]() {
    error_header(IPRINT, kRoutine);
    ISTAT = -1;
  };

  for (int L = 1; L <= cs.NLAYER; ++L) {
    if (!tabulated(cs.LAYER_TYPE(L))) continue;
    const std::string& id = cs.LAYER_ID(L);
    const double scap = cs.CYLINDER_DATA(CY_STRESS_CAPACITY, L);

    // The axisymmetric response does not depend on the curvature: one
    // re-solution per tension level serves every curvature level.
    for (int l = 1; l <= NT; ++l) {
      const double tl = T[sz(l - 1)];
      AXSYRESP(tl, 0.0, x, fcont, ISTAT, IPRINT);
      if (ISTAT != 0) {
        error_header(IPRINT, "CYLINDER_STRESS");
        fail();
        return;
      }
      for (int j = 1; j <= NK; ++j) {
        double svm = 0.0, force = 0.0;
        // The s6 column l and axf(l) are overwritten for every curvature, but they do not depend
        // on K, so the last write equals any other.
        if (!layer_stress(x, CK[sz(j - 1)], L, svm, force, s6.column(l))) {
          error_header(IPRINT, "CYLINDER_STRESS");
          rt::write(IPRINT, "(5X,A)", "Stress is not a finite number");
          TABULATION_INPUTS(IPRINT, "The stress comes from:");
          fail();
          return;
        }
        stress(j, l) = svm;
        axf(l) = force;
      }
    }

    // One record of NT values is appended per stress component; if a write fails, the records
    // already appended stay.
    if (rc.RESULT_DATABASE == Switch::ON) {
      const std::string base = "cylinder_layer" + digits(L) + "_axi";
      std::vector<double> row(sz(NT));
      for (int c = 1; c <= 6; ++c) {
        for (int l = 1; l <= NT; ++l) row[sz(l - 1)] = s6(c, l);
        int ios = 0;
        APPEND_RESULT_RECORD(row, NT, base + std::string(kSuffix[c - 1]), IPRINT, ios);
        if (ios != 0) {
          fail();
          return;
        }
      }
    }

    // The true tension is the effective tension plus the stored axial unknown Q0(IAXIAL): for T =
    // 100 and Q0 = 5, tt = 105.
    for (int l = 1; l <= NT; ++l) tt(l) = T[sz(l - 1)] + s.Q0(s.IAXIAL);
    axial_force_table(IPRINT, L, id, T, tt.span(), axf.span(), NT);

    layer_block(IPRINT, L, id, "Stress type................: " + std::string(rt::trim(kStressType)));
    PRINT_CURVATURE_TENSION_TABLE(stress.span(), NK, NT, T, CK, IPRINT);

    // A capacity curve is built only for a positive stress capacity and at least one usage factor;
    // kall(NT, NU) receives its allowable curvatures.
    if (scap > 0.0 && NU > 0) {
      ELEMENT_CAPACITY_CURVE(stress.span(), CK, NT, NK, NU, U, scap, L, 0, id, ICAP, kall.span(), IPRINT, ISTAT);
      if (ISTAT != 0) {
        fail();
        return;
      }
      const std::string response = "Layer response.............: Capacity curve";
      layer_block(IPRINT, L, id, response);
      PRINT_ALLOWABLE_CURVATURE(kall.span(), NT, NU, U, T, tt.span(), CurveTensions::BOTH, IPRINT);
      // The same table is copied to the result unit when that unit is open (above 0).
      if (rc.RESULT_UNIT > 0) {
        layer_block(rc.RESULT_UNIT, L, id, response);
        PRINT_ALLOWABLE_CURVATURE(kall.span(), NT, NU, U, T, tt.span(), CurveTensions::BOTH, rc.RESULT_UNIT);
      }
    }
  }
  // ISTAT is set to 0 only after every layer succeeds; each earlier return leaves it at -1.
  ISTAT = 0;
}
