// angles.cpp - degree conversions, angle reduction, angle differences,
// quadrants and polar form.
#include "numerics/angles.h"

#include <cmath>

#include "numerics/pi_constants.h"

namespace {

// The reduction of WRAP_ANGLE_PI on the remainder r.
template <class T>
T reduce_to_pi(T r, T pi, T two_pi) {
  // fmod keeps the sign of the angle and gives a remainder below 2pi in magnitude, so one
  // subtraction or addition brings it into -pi..pi; for a = 5, fmod(5, 2pi) = 5 > pi gives 5 -
  // 6.2832 = -1.2832.
  if (r > pi) r = r - two_pi;
  if (r < -pi) r = r + two_pi;
  return r;
}

}  // namespace

float DEG_TO_RAD(float a) { return a * DEG_TO_RAD_FACTOR_F; }

float RAD_TO_DEG(float a) { return a * RAD_TO_DEG_FACTOR_F; }

double WRAP_ANGLE_2PI_R8(double a) {
  // An angle already within -pi..pi skips the fmod and goes straight to the sign step; for a = -7,
  // fmod gives -0.7168, which stays, and adding 2pi gives 5.5664.
  if (std::fabs(a) > PI_R4) a = reduce_to_pi(std::fmod(a, TWO_PI_R4), PI_R4, TWO_PI_R4);
  if (a < 0.0) a = a + TWO_PI_R4;
  return a;
}

float WRAP_ANGLE_2PI(float a) {
  if (std::fabs(a) > PI_F) a = reduce_to_pi(std::fmod(a, TWO_PI_F), PI_F, TWO_PI_F);
  if (a < 0.0f) a = a + TWO_PI_F;
  return a;
}

void TO_POLAR(double x, double y, double& r, double& theta) {
  // The early return also gives theta 0 for signed zeros, where atan2(+0, -0) would return pi.
  if (x == 0.0 && y == 0.0) {
    r = 0.0;
    theta = 0.0;
    return;
  }
  r = std::sqrt(x * x + y * y);
  theta = std::atan2(y, x);
}

float WRAP_ANGLE_PI(float a) { return reduce_to_pi(std::fmod(a, TWO_PI_F), PI_F, TWO_PI_F); }

double WRAP_ANGLE_PI_R8(double a) { return reduce_to_pi(std::fmod(a, TWO_PI_R4), PI_R4, TWO_PI_R4); }

void ALIGN_ANGLE_SIGNS(float& a, float& b) {
  // The product is negative only for strictly opposite signs; a zero angle never moves the other
  // one.
  if (a * b < 0.0f) {
    if (a < 0.0f) {
      a = a + TWO_PI_F;
    } else {
      b = b + TWO_PI_F;
    }
  }
}

void ALIGN_ANGLE_SIGNS_R8(double& a, double& b) {
  if (a * b < 0.0) {
    if (a < 0.0) {
      a = a + TWO_PI_R4;
    } else {
      b = b + TWO_PI_R4;
    }
  }
}

float ANGLE_DIFFERENCE(float a, float b) {
  // For a = 3 and b = -3, b becomes 3.2832 and the difference -0.2832 needs no wrap.
  ALIGN_ANGLE_SIGNS(a, b);
  return WRAP_ANGLE_PI(a - b);
}

double ANGLE_DIFFERENCE_R8(double a, double b) {
  ALIGN_ANGLE_SIGNS_R8(a, b);
  return WRAP_ANGLE_PI_R8(a - b);
}

int ANGLE_QUADRANT(float a) {
  const float w = WRAP_ANGLE_2PI(a);
  if (w < HALF_PI_F) return 1;
  if (w < PI_F) return 2;
  if (w < THREE_HALF_PI_F) return 3;
  return 4;
}

int ANGLE_QUADRANT_R8(double a) {
  const double w = WRAP_ANGLE_2PI_R8(a);
  if (w < HALF_PI_R4) return 1;
  if (w < PI_R4) return 2;
  if (w < THREE_HALF_PI_R4) return 3;
  return 4;
}
