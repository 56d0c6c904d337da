// tube_equivalent_stress.cpp - largest von Mises stress of a tube under
// pressure, axial and bending stress, and its series forms (see
// tube_equivalent_stress.h).
#include "bending/tube_equivalent_stress.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

// Reads the 1-based element i of v; i must lie in 1 .. v.size().
double at(std::span<const double> v, int i) { return v[static_cast<std::size_t>(i - 1)]; }

// The magnitude of (X, Y) as X cos TH + Y sin TH with TH = atan2(Y, X).
double magnitude(double x, double y) {
  const double th = std::atan2(y, x);
  return x * std::cos(th) + y * std::sin(th);
}

}  // namespace

double VON_MISES_3(double S1, double S2, double S3) {
  // Differences of the three principal stresses; equal stresses, e.g. (5, 5, 5), give 0.
  const double a = S1 - S2, b = S2 - S3, c = S3 - S1;
  return std::sqrt(0.5 * (a * a + b * b + c * c));
}

double TUBE_MAX_EQUIV_STRESS(double PINT, double PEXT, double DOUT, double WT, double SAX, double SBEND) {
  // A zero or negative diameter means no tube, so the stress is 0 rather than a division by the
  // zero ring area Q.
  if (DOUT <= 0.0) return 0.0;
  // Example DOUT = 10, WT = 1: di = 8, q = 100 - 64 = 36; with PINT = 10 and PEXT = 0 the outer
  // hoop stress is 2*10*64/36 = 35.56 and the inner 10*164/36 = 45.56.
  const double di = DOUT - 2.0 * WT;
  const double q = DOUT * DOUT - di * di;
  const double dp = PINT - PEXT;
  // Outer fibre.
  const double sho = 2.0 * dp * (di * di) / q - PEXT;
  // Both signs of SBEND: the tension side and the compression side of the bend.
  const double so1 = VON_MISES_3(sho, SAX + SBEND, -PEXT);
  const double so2 = VON_MISES_3(sho, SAX - SBEND, -PEXT);
  // Inner fibre.
  const double shi = dp * (DOUT * DOUT + di * di) / q - PEXT;
  // Bending stress grows linearly with radius, so the inner fibre carries di/DOUT of the outer
  // value, e.g. 100 * 8/10 = 80.
  const double sbi = SBEND * di / DOUT;
  const double si1 = VON_MISES_3(shi, SAX + sbi, -PINT);
  const double si2 = VON_MISES_3(shi, SAX - sbi, -PINT);
  // The four fibre checks (outer and inner, each on both sides of the bend) are independent; the
  // result is the largest of them.
  return std::max(std::max(so1, so2), std::max(si1, si2));
}

void TUBE_HELIX_STRESS_SERIES(int N, double SC1, double SC2, std::span<const double> G2A,
                              std::span<const double> SA, std::span<const double> SF, std::span<const double> G1,
                              std::span<const double> G2B, double DOUT, double WT, double PINT, double PEXT,
                              std::span<double> SEQ) {
  // N < 1 returns before any size check and leaves SEQ untouched; otherwise every array must hold
  // at least N values.
  if (N < 1) return;
  const auto n = static_cast<std::size_t>(N);
  rt::check_extent("TUBE_HELIX_STRESS_SERIES G2A", G2A.size(), n);
  rt::check_extent("TUBE_HELIX_STRESS_SERIES SA", SA.size(), n);
  rt::check_extent("TUBE_HELIX_STRESS_SERIES SF", SF.size(), n);
  rt::check_extent("TUBE_HELIX_STRESS_SERIES G1", G1.size(), n);
  rt::check_extent("TUBE_HELIX_STRESS_SERIES G2B", G2B.size(), n);
  rt::check_extent("TUBE_HELIX_STRESS_SERIES SEQ", SEQ.size(), n);
  for (int i = 1; i <= N; ++i) {
    const double x = at(G1, i) / SC1;
    const double y = (at(G2A, i) + at(G2B, i)) / SC2;
    // The bending stress is the curvature magnitude times the outer radius DOUT/2.
    const double sbr = magnitude(x, y) * DOUT * 0.5;
    // The axial stress passed on is SA(i) + SF(i).
    SEQ[static_cast<std::size_t>(i - 1)] = TUBE_MAX_EQUIV_STRESS(PINT, PEXT, DOUT, WT, at(SA, i) + at(SF, i), sbr);
  }
}

void TUBE_STRESS_SERIES(int N, std::span<const double> K1, std::span<const double> K2, std::span<const double> F,
                        double D, double T, double E, double PINT, double PEXT, std::span<double> SEQ) {
  if (N < 1) return;
  const auto n = static_cast<std::size_t>(N);
  rt::check_extent("TUBE_STRESS_SERIES K1", K1.size(), n);
  rt::check_extent("TUBE_STRESS_SERIES K2", K2.size(), n);
  rt::check_extent("TUBE_STRESS_SERIES F", F.size(), n);
  rt::check_extent("TUBE_STRESS_SERIES SEQ", SEQ.size(), n);
  const double di = D - 2.0 * T;
  // The ring area is computed once outside the loop; it depends only on D and T.
  const double area = PI_OVER_4_R4 * (D * D - di * di);
  for (int i = 1; i <= N; ++i) {
    const double k1 = at(K1, i), k2 = at(K2, i);
    const double axial = at(F, i) / area;
    // Bending stress is E times the curvature magnitude times the outer radius.
    const double bending = D * 0.5 * E * std::sqrt(k1 * k1 + k2 * k2);
    SEQ[static_cast<std::size_t>(i - 1)] = TUBE_MAX_EQUIV_STRESS(PINT, PEXT, D, T, axial, bending);
  }
}

void HELIX_MAX_STRESS_SERIES(int N, double S1, double S2, std::span<const double> A1, std::span<const double> A2,
                             std::span<const double> A3, std::span<const double> A4, std::span<const double> A5,
                             double S3, double S4, double S5, std::span<double> OUT) {
  if (N < 1) return;
  const auto n = static_cast<std::size_t>(N);
  rt::check_extent("HELIX_MAX_STRESS_SERIES A1", A1.size(), n);
  rt::check_extent("HELIX_MAX_STRESS_SERIES A2", A2.size(), n);
  rt::check_extent("HELIX_MAX_STRESS_SERIES A3", A3.size(), n);
  rt::check_extent("HELIX_MAX_STRESS_SERIES A4", A4.size(), n);
  rt::check_extent("HELIX_MAX_STRESS_SERIES A5", A5.size(), n);
  rt::check_extent("HELIX_MAX_STRESS_SERIES OUT", OUT.size(), n);
  for (int i = 1; i <= N; ++i) {
    const double x = at(A4, i) / S1;
    const double y = (at(A1, i) + at(A5, i)) / S2;
    const double sax = (at(A2, i) + at(A3, i)) * S3 / S4;
    const double sb = S5 * 0.5 * magnitude(x, y);
    // Equals |sax| + |sb|: the fibre on the side where the two stresses add, e.g. sax = -20 and sb
    // = 50 give max(30, 70) = 70.
    OUT[static_cast<std::size_t>(i - 1)] = std::max(std::fabs(sax + sb), std::fabs(sax - sb));
  }
}
