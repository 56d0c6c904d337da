// kernel_math.h - constants and small helpers shared by the layer stiffness
// and stress kernels.
//
// The kernels use the single-precision values of pi and its multiples,
// widened to double, so that their matrices carry exactly these constants.
// The sine and cosine of one angle always come from one joint evaluation.
#pragma once

#include <cmath>

namespace kernel {

inline constexpr double PI = static_cast<double>(3.14159265358979f);          // 3.1415927410125732
inline constexpr double TWO_PI = static_cast<double>(6.28318530717959f);      // 6.2831854820251465
inline constexpr double TWO_PI_SQUARED = TWO_PI * TWO_PI;                     // 39.47841980153157
inline constexpr double PI_OVER_4 = static_cast<double>(0.785398163397448f);  // 0.7853981852531433
inline constexpr double PI_OVER_64 = static_cast<double>(0.0490873852123405f);  // 0.04908738657832146

static_assert(PI == 3.1415927410125732 && TWO_PI == 6.2831854820251465 && TWO_PI_SQUARED == 39.47841980153157 &&
              PI_OVER_4 == 0.7853981852531433 && PI_OVER_64 == 0.04908738657832146);

// Sine and cosine of one angle from one joint evaluation.
inline void sin_cos(double a, double& s, double& c) { ::sincos(a, &s, &c); }

}  // namespace kernel
