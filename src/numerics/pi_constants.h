// pi_constants.h - the values of pi and its multiples that the program
// computes with, one named constant per value.
//
// Most routines take pi in single precision, also where they compute in
// double: the _F constants are those single-precision values, the _R4
// constants the same values widened to double (never the double-precision
// pi). Three routines use the true double-precision value (the _R8
// constants) and the Gauss-Legendre tables the long double one. The
// static_asserts below pin each constant to the exact value the results
// depend on.
#pragma once

// ---- single precision --------------------------------------------------------
inline constexpr float PI_F = 3.14159265358979f;
inline constexpr float TWO_PI_F = 6.28318530717959f;
inline constexpr float HALF_PI_F = 1.57079632679490f;
// 3pi/2 rounded to single precision.
inline constexpr float THREE_HALF_PI_F = 4.71238898038469f;
inline constexpr float FOUR_PI_F = 12.5663706143592f;
// Degrees to radians and back: pi/180 and 180/pi rounded to single precision.
inline constexpr float DEG_TO_RAD_FACTOR_F = 0.0174532925199433f;
inline constexpr float RAD_TO_DEG_FACTOR_F = 57.2957795130823f;

// ---- single precision widened to double --------------------------------------
inline constexpr double PI_R4 = static_cast<double>(PI_F);
inline constexpr double TWO_PI_R4 = static_cast<double>(TWO_PI_F);
inline constexpr double HALF_PI_R4 = static_cast<double>(HALF_PI_F);
// Three times the single-precision pi/2, formed in double precision (not
// THREE_HALF_PI_F widened).
inline constexpr double THREE_HALF_PI_R4 = 3.0 * HALF_PI_R4;
inline constexpr double PI_OVER_4_R4 = static_cast<double>(0.785398163397448f);
inline constexpr double PI_OVER_64_R4 = static_cast<double>(0.0490873852123405f);
inline constexpr double TWO_PI_SQUARED_R4 = TWO_PI_R4 * TWO_PI_R4;

// ---- double precision ---------------------------------------------------------
inline constexpr double PI_R8 = 3.141592653589793;
inline constexpr double TWO_PI_R8 = 6.283185307179586;
inline constexpr double HALF_PI_R8 = 1.5707963267948966;

// ---- long double ----------------------------------------------------------------
inline constexpr long double PI_LD = 3.14159265358979323846264338327950288L;

static_assert(static_cast<double>(PI_F) == 3.1415927410125732 && static_cast<double>(TWO_PI_F) == 6.2831854820251465 &&
              static_cast<double>(HALF_PI_F) == 1.5707963705062866 &&
              static_cast<double>(THREE_HALF_PI_F) == 4.71238899230957 &&
              static_cast<double>(FOUR_PI_F) == 12.566370964050293);
static_assert(TWO_PI_F == 2.0f * PI_F && HALF_PI_F == PI_F / 2.0f && FOUR_PI_F == 4.0f * PI_F);
static_assert(static_cast<double>(DEG_TO_RAD_FACTOR_F) == 0.01745329238474369 &&
              static_cast<double>(RAD_TO_DEG_FACTOR_F) == 57.295780181884766);
static_assert(THREE_HALF_PI_R4 == 4.71238911151886 && PI_OVER_4_R4 == 0.7853981852531433 &&
              PI_OVER_64_R4 == 0.04908738657832146 && TWO_PI_SQUARED_R4 == 39.47841980153157);
static_assert(PI_OVER_4_R4 == PI_R4 / 4.0 && PI_OVER_64_R4 == PI_R4 / 64.0);
static_assert(TWO_PI_R8 == 2.0 * PI_R8 && HALF_PI_R8 == PI_R8 / 2.0 && PI_R8 == static_cast<double>(PI_LD));
