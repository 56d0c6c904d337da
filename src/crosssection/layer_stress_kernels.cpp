// layer_stress_kernels.cpp - layer strain and stress kernels (see
// layer_stress_kernels.h).
#include "crosssection/layer_stress_kernels.h"

#include <array>
#include <cmath>
#include <optional>

#include "crosssection/kernel_math.h"
#include "crosssection/ortho_stiffness.h"
#include "runtime/runtime.h"

// U is (inner radial, outer radial, axial strain, twist). The radial displacement is u(r) = A r +
// B/r, fitted so that u(RI) = ui and u(RO) = uo. EPS[0] is du/dr and EPS[1] is u/r, both at R.
// Worked case: at R = RI, m = 1, and EPS[1] reduces to ui/RI.
void THICK_CYLINDER_STRESS(double RI, double RO, double R, double E, double PNU, std::span<const double> U,
                           std::span<double> SIG, std::span<double> EPS) {
  rt::check_extent("THICK_CYLINDER_STRESS U", U.size(), 4);
  rt::check_extent("THICK_CYLINDER_STRESS SIG", SIG.size(), 4);
  rt::check_extent("THICK_CYLINDER_STRESS EPS", EPS.size(), 4);
  const double ui = U[0], uo = U[1], eps = U[2], theta = U[3];
  const double m = RI * RI / (R * R);
  const double r = RO * RO / (R * R);
  const double o = RO * RO - RI * RI;
  EPS[0] = (1.0 + m) * (RO / o) * uo - (1.0 + r) * (RI / o) * ui;
  EPS[1] = (RO / o) * (1.0 - m) * uo - (RI / o) * (1.0 - r) * ui;
  EPS[2] = eps;
  EPS[3] = R * theta;
  // This is three-dimensional isotropic Hooke's law. SIG[3] is d(1-2ν)/2 · Rθ, which equals the
  // shear modulus E/(2(1+ν)) times the shear strain.
  const double d = E / ((1.0 + PNU) * (1.0 - 2.0 * PNU));
  SIG[0] = ((EPS[2] + EPS[1]) * PNU + (1.0 - PNU) * EPS[0]) * d;
  SIG[1] = ((EPS[2] + EPS[0]) * PNU + (1.0 - PNU) * EPS[1]) * d;
  SIG[2] = ((EPS[0] + EPS[1]) * PNU + (1.0 - PNU) * EPS[2]) * d;
  SIG[3] = d * 0.5 * (1.0 - 2.0 * PNU) * R * theta;
}

void THIN_CYLINDER_STRESS(double RI, double RO, double E, double PNU, std::span<const double> U,
                          std::span<double> SIG, std::span<double> EPS) {
  rt::check_extent("THIN_CYLINDER_STRESS U", U.size(), 3);
  rt::check_extent("THIN_CYLINDER_STRESS SIG", SIG.size(), 3);
  rt::check_extent("THIN_CYLINDER_STRESS EPS", EPS.size(), 3);
  // The thin wall is taken at its mean radius. U is (radial, axial strain, twist), giving hoop
  // strain U[0]/rm, axial strain U[1] and shear strain rm·U[2]. The stresses follow plane-stress
  // Hooke's law, so SIG[2] is the shear modulus times EPS[2].
  const double rm = (RI + RO) * 0.5;
  EPS[0] = U[0] / rm;
  EPS[1] = U[1];
  EPS[2] = rm * U[2];
  const double b = E / (1.0 - PNU * PNU);
  SIG[0] = (PNU * EPS[1] + EPS[0]) * b;
  SIG[1] = (EPS[0] * PNU + EPS[1]) * b;
  SIG[2] = b * EPS[2] * (1.0 - PNU) * 0.5;
}

void ORTHO_PLY_STRESS(double RI, double RO, double R, double THETA, double E11, double E22, double E33, double G23,
                      double P12, double P13, double P23, std::span<const double> U, std::span<double> SIG,
                      std::span<double> EPS, std::span<double> SIGM, std::span<double> EPSM) {
  // This is the same computation with no bending contribution.
  ortho_ply_stress(RI, RO, R, THETA, E11, E22, E33, G23, P12, P13, P23, U, std::nullopt, SIG, EPS, SIGM, EPSM);
}

void ortho_ply_stress(double RI, double RO, double R, double THETA, double E11, double E22, double E33, double G23,
                      double P12, double P13, double P23, std::span<const double> U,
                      const std::optional<AxialBending>& bending, std::span<double> SIG, std::span<double> EPS,
                      std::span<double> SIGM, std::span<double> EPSM) {
  rt::check_extent("ortho_ply_stress U", U.size(), 4);
  rt::check_extent("ortho_ply_stress SIG", SIG.size(), 4);
  rt::check_extent("ortho_ply_stress EPS", EPS.size(), 4);
  rt::check_extent("ortho_ply_stress SIGM", SIGM.size(), 4);
  rt::check_extent("ortho_ply_stress EPSM", EPSM.size(), 4);
  std::array<double, 16> q{}, b{}, tm{}, tp{};
  ORTHO_PLY_STIFFNESS(E11, E22, E33, G23, P12, P13, P23, THETA, q);
  // B maps the four unknowns to the four strains at radius R. The strains are then eps = B U and
  // the stresses sig = Q eps, all in cylinder axes.
  CYLINDER_STRAIN_FIELD(R, RI, RO, q, b);
  const rt::Mat<const double> qv(q.data(), 4, 4), bv(b.data(), 4, 4);
  std::array<double, 4> eps{}, sig{};
  for (int i = 1; i <= 4; ++i) {
    double s = 0.0;
    for (int j = 1; j <= 4; ++j) s += bv(i, j) * U[static_cast<std::size_t>(j - 1)];
    eps[static_cast<std::size_t>(i - 1)] = s;
  }
  for (int i = 1; i <= 4; ++i) {
    double s = 0.0;
    for (int j = 1; j <= 4; ++j) s += qv(i, j) * eps[static_cast<std::size_t>(j - 1)];
    sig[static_cast<std::size_t>(i - 1)] = s;
  }
  // Global bending changes only the third component, the axial one. It uses the stiffness
  // condensed from Q.
  if (bending) {
    double sb = 0.0, eb = 0.0;
    ORTHO_BENDING_STRAIN_AT_ANGLE(R, bending->PHI, q, bending->K, sb, eb);
    sig[2] += sb;
    eps[2] += eb;
  }
  // Material axes. T(THETA) maps material-axis stresses to cylinder axes
  // (SIG = T SIGM) and T(THETA)^T maps cylinder-axis strains to material
  // axes; T(-THETA) is the inverse of T(THETA). The strains therefore take
  // T(THETA)^T, not the transpose of T(-THETA), which would not satisfy
  // SIGM = C EPSM for a ply off a multiple of 90 degrees.
  PLY_ROTATION_MATRIX(-THETA, tm);
  PLY_ROTATION_MATRIX(THETA, tp);
  const rt::Mat<const double> tmv(tm.data(), 4, 4), tpv(tp.data(), 4, 4);
  for (int i = 1; i <= 4; ++i) {
    double s = 0.0, e = 0.0;
    for (int j = 1; j <= 4; ++j) {
      s += tmv(i, j) * sig[static_cast<std::size_t>(j - 1)];
      e += tpv(j, i) * eps[static_cast<std::size_t>(j - 1)];
    }
    SIGM[static_cast<std::size_t>(i - 1)] = s;
    EPSM[static_cast<std::size_t>(i - 1)] = e;
  }
  // SIG and EPS are written only after the material-axis values have been formed from the local
  // copies.
  for (std::size_t i = 0; i < 4; ++i) {
    EPS[i] = eps[i];
    SIG[i] = sig[i];
  }
}

// EB is the axial bending strain at circumferential angle PHI. For example, PHI = 90°, R = 0.2 and
// K = 0.01 give EB = 0.002, and SB = 0.002·E.
void BENDING_STRAIN_AT_ANGLE(double R, double PHI, double E, double K, double& SB, double& EB) {
  EB = std::sin(PHI) * R * K;
  SB = EB * E;
}

// Only the upper triangle of Q's leading 3 by 3 block is read, so that block is taken as
// symmetric. The result is the block's determinant over the minor q11·q22 − q12². That equals q33
// with components 1 and 2 made stress-free.
double CONDENSE_STIFFNESS(std::span<const double> Q) {
  const rt::Mat<const double> q(Q.data(), 4, 4);
  const double a = q(1, 2), b = q(1, 3), c = q(2, 2), d = q(2, 3), e = q(3, 3), f = q(1, 1);
  return -(((b * c - 2.0 * a * d) * b) + (d * d - c * e) * f + e * a * a) / (c * f - a * a);
}

void ORTHO_BENDING_STRAIN_AT_ANGLE(double R, double PHI, std::span<const double> Q, double K, double& SB,
                                   double& EB) {
  BENDING_STRAIN_AT_ANGLE(R, PHI, CONDENSE_STIFFNESS(Q), K, SB, EB);
}

// U is (u, eps, theta) as in the element's 3 by 3 matrix. SAX is E times the stretching strain a·U
// from helix_stiffness.h. SBEND is D·E times the curvature change b·U. At ALPHA = 0, SAX is E·eps
// and SBEND is 0.
void HELIX_AXIAL_RESPONSE(std::span<const double> U, double R, double ALPHA, double E, double D, double& SAX,
                          double& SBEND) {
  rt::check_extent("HELIX_AXIAL_RESPONSE U", U.size(), 3);
  const double u = U[0], eps = U[1], theta = U[2];
  double s = 0, c = 0;
  kernel::sin_cos(ALPHA, s, c);
  const double c2 = std::cos(2.0 * ALPHA);
  SAX = E * (u * (s * s) + R * c * (c * eps + s * R * theta)) / R;
  SBEND = D * E * ((s * s) * c2 * u - 2.0 * (s * s) * (c * c) * R * eps + 2.0 * s * (c * c * c) * (R * R) * theta) /
          (R * R);
}
