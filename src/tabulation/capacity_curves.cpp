// capacity_curves.cpp - the two capacity-curve instances, the normalised
// polar form of a curve, the utilisation of points against an instance and
// the allowable curvatures interpolated from stress tables.
#include "tabulation/capacity_curves.h"

#include <algorithm>
#include <cmath>

#include "numerics/angles.h"
#include "numerics/interpolation.h"
#include "numerics/pi_constants.h"

// Both instances start with counts 0 and empty arrays; the utilisation routines below read them as
// they stand, so a filler must first store a polar form with TENSION_NORMALISATION and
// CURVATURE_NORMALISATION above 0.
CapacityCurves HELIX_ELEMENT_CURVE;
CapacityCurves CROSS_SECTION_CURVE;

namespace {

// 0.01 of single precision, widened.
constexpr double END_PULL = static_cast<double>(0.01f);  // 0.009999999776482582

// The utilisation of N points against one instance.  Each point is located
// on its own (a table look-up per point), so nothing is allocated.
void utilisation(const CapacityCurves& c, std::span<const double> kappa_, std::span<const double> tens_, int n,
                 std::span<double> ut_) {
  // For n < 1 nothing is read and UT is left untouched.
  if (n < 1) return;
  const rt::Vec<const double> kappa(kappa_), tens(tens_);
  const rt::Vec<double> ut(ut_);
  // The table has NUSAGE + 1 rows because row 1 is usage factor 0 with radius 0 at every angle.
  const int nrow = c.NUSAGE + 1;
  for (int p = 1; p <= n; ++p) {
    // The tension is taken by magnitude and scaled by the same factors CAPACITY_CURVE used, so the
    // point lies in the plane the table was built in; the curvature keeps its sign.
    const double x = std::fabs(tens(p)) * c.TENSION_NORMALISATION;
    const double y = kappa(p) * c.CURVATURE_NORMALISATION;
    double r = 0.0, phi = 0.0;
    TO_POLAR(x, y, r, phi);
    // One point is passed as spans of length 1, and the result is written straight into ut(p).
    TABLE2D_INTERPOLATE(nrow, c.NANGLE, c.POLAR_RADIUS.span(), c.POLAR_ANGLE.span(), c.POLAR_USAGE.span(), 1,
                        std::span<const double>(&r, 1), std::span<const double>(&phi, 1),
                        std::span<double>(&ut(p), 1));
  }
}

std::string usage_factor_text(double u) { return "usage factor " + rt::format("(E12.6)", u); }

}  // namespace

std::string USAGE_FACTOR_FAULT(std::span<const double> U, int NU) {
  const rt::Vec<const double> u(U);
  for (int k = 1; k <= NU; ++k) {
    // The negated test also rejects a NaN, since every comparison with NaN is false.
    if (!(u(k) > 0.0)) return usage_factor_text(u(k)) + " not greater than 0";
    // The rise must be strict: for 0.5 then 0.5, the second 0.5 is reported.
    if (k > 1 && !(u(k) > u(k - 1))) return usage_factor_text(u(k)) + " not greater than the usage factor before it";
  }
  return {};
}

std::string CAPACITY_COLUMN_FAULT(std::span<const double> B, int NT, int NU, std::span<const double> U) {
  // The leading dimension is at least 1 so the view can be built for NT = 0; every column is then
  // empty and the first usage factor is reported.
  const rt::Mat<const double> b(B, static_cast<std::size_t>(std::max(NT, 1)));
  const rt::Vec<const double> u(U);
  for (int k = 1; k <= NU; ++k) {
    bool allows = false;
    // The scan stops at the first positive allowable curvature of column k.
    for (int i = 1; i <= NT && !allows; ++i) allows = b(i, k) > 0.0;
    if (!allows) return usage_factor_text(u(k)) + " with no allowable curvature greater than 0";
  }
  return {};
}

void CLEAR_CAPACITY_CURVE(CapacityCurves& curve) {
  curve.NTENSION = 0;
  curve.NUSAGE = 0;
  curve.NANGLE = 0;
  curve.POLAR_RADIUS.clear();
  curve.POLAR_USAGE.clear();
  curve.POLAR_ANGLE.clear();
  curve.ALLOWABLE_CURVATURE.clear();
  curve.USAGE_FACTOR.clear();
  curve.TRUE_TENSION.clear();
  curve.EFFECTIVE_TENSION.clear();
}

void CAPACITY_CURVE(int NU, int NT, std::span<const double> TEN, std::span<const double> B_,
                    std::span<const double> U, int NANG, std::span<double> R_, std::span<double> THETA_,
                    std::span<double> F_, double& TN, double& CN) {
  const rt::Vec<const double> ten(TEN), u(U);
  const rt::Mat<const double> b(B_, static_cast<std::size_t>(std::max(NT, 1)));
  const rt::Mat<double> r(R_, static_cast<std::size_t>(NU + 1));
  const rt::Vec<double> theta(THETA_), f(F_);

  // Polar angles from just above 0 to just below pi/2.
  if (NANG < 1) return;
  // For NANG = 100, dtheta = (pi/2) / 99 ≈ 0.015867; for NANG = 1 dtheta is 0, so the only angle
  // stays 0 and the pulls below change nothing.
  const double dtheta = NANG > 1 ? HALF_PI_R4 / static_cast<double>(NANG - 1) : 0.0;
  for (int j = 1; j <= NANG; ++j) theta(j) = static_cast<double>(j - 1) * dtheta;
  // With NANG = 100 the first angle becomes about 0.000159 and the last about pi/2 - 0.000159.
  theta(1) = theta(1) + END_PULL * dtheta;
  theta(NANG) = theta(NANG) - END_PULL * dtheta;

  f(1) = 0.0;
  for (int k = 1; k <= NU; ++k) f(k + 1) = u(k);
  for (int j = 1; j <= NANG; ++j) r(1, j) = 0.0;

  double tmax = 0.0, bmax = 0.0;
  // tmax and bmax start at 0, so only positive values set a scale: if every tension is 0 or less,
  // TN becomes 0.
  for (int i = 1; i <= NT; ++i) tmax = std::max(tmax, ten(i));
  for (int k = 1; k <= NU; ++k)
    for (int i = 1; i <= NT; ++i) bmax = std::max(bmax, b(i, k));
  // A column without a positive value has no scale: the factor stays 0
  // rather than becoming infinite.
  TN = tmax > 0.0 ? 1.0 / tmax : 0.0;
  CN = bmax > 0.0 ? 1.0 / bmax : 0.0;

  rt::Array1<double> x(static_cast<std::size_t>(NT)), rad(static_cast<std::size_t>(NT)),
      phi(static_cast<std::size_t>(NT));
  for (int i = 1; i <= NT; ++i) x(i) = TN * ten(i);
  for (int k = 1; k <= NU; ++k) {
    // Each usage column becomes NT polar points (radius, angle), and its radius is then
    // interpolated against angle at every table angle.
    for (int i = 1; i <= NT; ++i) TO_POLAR(x(i), CN * b(i, k), rad(i), phi(i));
    // Row k + 1 holds usage factor k, because row 1 is the zero row.
    for (int j = 1; j <= NANG; ++j) TABLE_INTERPOLATE_R8(phi.span(), rad.span(), NT, theta(j), r(k + 1, j));
  }
}

void CC_CAPACITY_UTILISATION(std::span<const double> KAPPA, std::span<const double> TENS, int N,
                             std::span<double> UT) {
  utilisation(CROSS_SECTION_CURVE, KAPPA, TENS, N, UT);
}

void HE_CAPACITY_UTILISATION(std::span<const double> KAPPA, std::span<const double> TENS, int N,
                             std::span<double> UT) {
  utilisation(HELIX_ELEMENT_CURVE, KAPPA, TENS, N, UT);
}

void INTERPOLATE_CURVES(std::span<const double> YT, int NCURVE, int N, std::span<const double> TAB, double X,
                        std::span<double> OUT_) {
  // N < 1 returns before a matrix with leading dimension 0 is built.
  if (N < 1) return;
  const rt::Mat<const double> tab(TAB, static_cast<std::size_t>(N));
  const rt::Vec<double> out(OUT_);
  for (int j = 1; j <= NCURVE; ++j) {
    // The first N entries of column j are the abscissa and YT the ordinate, so this inverts the
    // column at X.
    TABLE_INTERPOLATE_R8(tab.column(j).first(static_cast<std::size_t>(N)), YT, N, X, out(j));
    // A negative extrapolated ordinate is clamped: for example -0.3 becomes 0.
    out(j) = std::max(out(j), 0.0);
  }
}
