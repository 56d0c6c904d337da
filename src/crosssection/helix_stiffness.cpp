// helix_stiffness.cpp - stiffness of one helix element and the ring
// stiffness kernels (see helix_stiffness.h).
#include "crosssection/helix_stiffness.h"

#include <array>
#include <cmath>

#include "crosssection/kernel_math.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

// The distinct entries of one rank-one term of the full matrix: the others
// follow from K(i,2) = -K(i,3), K(i,4) = -K(i,5) (a rigid axial shift or
// rotation of the unit piece costs nothing) and symmetry.
struct Term {
  double v11, v13, v15, v33, v35, v55;
};

// Powers and trigonometric values of one angle: sin and cos from one joint
// evaluation; tan, cos 2a and sin 4a from their own angles.
struct Trig {
  double s, c, t, c2, s4;
  double s2, s3, s4p, s6;  // sin^2, sin^3, sin^4, sin^6
  double cc, c3, c4, c5;   // cos^2 .. cos^5
};

Trig trig(double alpha) {
  Trig g{};
  kernel::sin_cos(alpha, g.s, g.c);
  g.t = std::tan(alpha);
  g.c2 = std::cos(2.0 * alpha);
  g.s4 = std::sin(4.0 * alpha);
  g.s2 = g.s * g.s;
  g.s3 = g.s2 * g.s;
  g.s4p = g.s2 * g.s2;
  g.s6 = g.s3 * g.s3;
  g.cc = g.c * g.c;
  g.c3 = g.cc * g.c;
  g.c4 = g.cc * g.cc;
  g.c5 = g.c4 * g.c;
  return g;
}

Term axial_term(double R, const Trig& g, double EA) {
  const double r2 = R * R;
  Term p{};
  p.v11 = g.t * g.s3 * EA / r2;
  p.v13 = g.c * EA * g.s2 / R;
  p.v15 = g.s3 * EA;
  p.v33 = g.c3 * EA;
  p.v35 = g.s * g.cc * R * EA;
  p.v55 = EA * r2 * g.c * g.s2;
  return p;
}

Term bending_term(double R, const Trig& g, double EI) {
  const double r2 = R * R;
  const double r3 = r2 * R;
  const double r4 = r2 * r2;
  Term p{};
  p.v11 = g.c2 * g.c2 * EI * g.s3 * g.t / r4;
  p.v13 = -(2.0 * EI * g.c * g.c2 * g.s4p / r3);
  p.v15 = 2.0 * EI * g.cc * g.c2 * g.s3 / r2;
  p.v33 = 4.0 * EI * g.c3 * g.s4p / r2;
  p.v35 = -(4.0 * EI * g.c4 * g.s3 / R);
  p.v55 = 4.0 * EI * g.c5 * g.s2;
  return p;
}

Term twist_term(double R, const Trig& g, double GJ) {
  const double r2 = R * R;
  const double r3 = r2 * R;
  const double r4 = r2 * r2;
  Term p{};
  p.v11 = 4.0 * GJ * g.c * g.s6 / r4;
  p.v13 = GJ * g.s3 * g.s4 / (2.0 * r3);
  p.v15 = -(2.0 * GJ * g.cc * g.c2 * g.s3 / r2);
  p.v33 = GJ * (g.s4 * g.s4) / (16.0 * g.c * r2);
  p.v35 = -(GJ * g.c * g.c2 * g.s4 / (4.0 * R));
  p.v55 = GJ * g.c3 * (g.c2 * g.c2);
  return p;
}

// Writes the full 5 by 5 matrix of one part.
void fill5(const Term& p, std::span<double> K5) {
  rt::check_extent("fill5 K5", K5.size(), 25);
  rt::Mat<double> k(K5.data(), 5, 5);
  // Sign of each unknown within its class: u | w1, w2 | phi1, phi2.
  const int cls[6] = {0, 1, 3, 3, 5, 5};
  const double sgn[6] = {0, 1.0, -1.0, 1.0, -1.0, 1.0};
  auto val = [&](int a, int b) {  // entry of the classes a <= b
    if (a == 1 && b == 1) return p.v11;
    if (a == 1 && b == 3) return p.v13;
    if (a == 1 && b == 5) return p.v15;
    if (a == 3 && b == 3) return p.v33;
    if (a == 3 && b == 5) return p.v35;
    return p.v55;
  };
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 5; ++i) {
      const int a = cls[i] < cls[j] ? cls[i] : cls[j];
      const int b = cls[i] < cls[j] ? cls[j] : cls[i];
      const double v = val(a, b);
      k(i, j) = (sgn[i] * sgn[j] < 0.0) ? -v : v;
    }
}

}  // namespace

void TENDON_AXIAL_MATRIX(double R, double ALPHA, double EA, std::span<double> K5) {
  fill5(axial_term(R, trig(ALPHA), EA), K5);
}

void TENDON_BENDING_TERMS(double R, double ALPHA, double EI, std::span<double> W5) {
  fill5(bending_term(R, trig(ALPHA), EI), W5);
}

void TENDON_TWIST_TERMS(double R, double ALPHA, double GJ, std::span<double> W5) {
  fill5(twist_term(R, trig(ALPHA), GJ), W5);
}

void HELIX_ELEMENT_MATRIX(double R, double ALPHA, double EA, double GJ, double EI, int ITYPE, std::span<double> K) {
  rt::check_extent("HELIX_ELEMENT_MATRIX K", K.size(), 9);
  std::array<double, 25> k5{}, w5{};
  TENDON_AXIAL_MATRIX(R, ALPHA, EA, k5);
  if (ITYPE != TENDON_ELEMENT) {
    TENDON_BENDING_TERMS(R, ALPHA, EI, w5);
    for (int i = 0; i < 25; ++i) k5[static_cast<std::size_t>(i)] = k5[static_cast<std::size_t>(i)] + w5[static_cast<std::size_t>(i)];
    TENDON_TWIST_TERMS(R, ALPHA, GJ, w5);
    for (int i = 0; i < 25; ++i) k5[static_cast<std::size_t>(i)] = k5[static_cast<std::size_t>(i)] + w5[static_cast<std::size_t>(i)];
  }
  const rt::Mat<double> f(k5.data(), 5, 5);
  rt::Mat<double> k(K.data(), 3, 3);
  const int pick[3] = {1, 3, 5};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) k(i, j) = f(pick[i - 1], pick[j - 1]);
}

void HELIX_ELEMENT_MATRIX_3X3(double R, double ALPHA, double EA, double GJ, double EI, int ITYPE,
                              std::span<double> K) {
  rt::check_extent("HELIX_ELEMENT_MATRIX_3X3 K", K.size(), 9);
  const Trig g = trig(ALPHA);
  Term p = axial_term(R, g, EA);
  if (ITYPE != TENDON_ELEMENT) {
    const Term b = bending_term(R, g, EI);
    const Term t = twist_term(R, g, GJ);
    p.v11 = p.v11 + b.v11 + t.v11;
    p.v13 = p.v13 + b.v13 + t.v13;
    p.v15 = p.v15 + b.v15 + t.v15;
    p.v33 = p.v33 + b.v33 + t.v33;
    p.v35 = p.v35 + b.v35 + t.v35;
    p.v55 = p.v55 + b.v55 + t.v55;
  }
  rt::Mat<double> k(K.data(), 3, 3);
  k(1, 1) = p.v11;
  k(1, 2) = p.v13;
  k(2, 1) = p.v13;
  k(1, 3) = p.v15;
  k(3, 1) = p.v15;
  k(2, 2) = p.v33;
  k(2, 3) = p.v35;
  k(3, 2) = p.v35;
  k(3, 3) = p.v55;
}

double RING_RADIAL_STIFFNESS(double KR) { return KR * TWO_PI_SQUARED_R4; }

double RING_FORCE(double A, double B) { return TWO_PI_R4 * A * B; }

double SECANT(double X) { return 1.0 / std::cos(X); }
