// kernel_math.h - small helpers shared by the layer stiffness and stress
// kernels: the sine and cosine of one angle always come from one joint
// evaluation. (The kernels take pi and its multiples from
// numerics/pi_constants.h, in single precision widened to double.)
#pragma once

#include <cmath>

namespace kernel {

// Sine and cosine of one angle from one joint evaluation.
inline void sin_cos(double a, double& s, double& c) { ::sincos(a, &s, &c); }

}  // namespace kernel
