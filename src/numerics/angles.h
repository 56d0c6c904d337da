// angles.h - single-precision degree conversions, reduction of an angle to
// 0..2pi or -pi..pi, the difference and quadrant of angles, and the polar
// form of a point.
//
// The angle constants are those of single precision in every routine,
// double-precision ones included: 2pi = 6.2831854820251465,
// pi = 3.1415927410125732, pi/2 = 1.5707963705062866.
#pragma once

// A (degrees) * 0.01745329238474369, in single precision.
float DEG_TO_RAD(float a);
// A (radians) * 57.295780181884766, in single precision.
float RAD_TO_DEG(float a);

// A reduced into 0..2pi: an angle with |A| > pi is first brought into
// -pi..pi through its remainder modulo 2pi, then a negative angle gets 2pi.
double WRAP_ANGLE_2PI_R8(double a);
// The same with every step rounded to single precision.
float WRAP_ANGLE_2PI(float a);

// R = sqrt(X*X + Y*Y), THETA = atan2(Y, X); both 0 at the origin.
void TO_POLAR(double x, double y, double& r, double& theta);

// r = fmod(A, 2pi); r > pi gives r - 2pi; then a value below -pi gets 2pi.
float WRAP_ANGLE_PI(float a);
double WRAP_ANGLE_PI_R8(double a);

// When A and B have opposite signs, 2pi is added to the negative one.
void ALIGN_ANGLE_SIGNS(float& a, float& b);
void ALIGN_ANGLE_SIGNS_R8(double& a, double& b);

// A - B of the aligned angles (the arguments are not changed), reduced to
// -pi..pi as in WRAP_ANGLE_PI.
float ANGLE_DIFFERENCE(float a, float b);
double ANGLE_DIFFERENCE_R8(double a, double b);

// Quadrant 1..4 of WRAP_ANGLE_2PI(A): 1 below pi/2, 2 below pi, 3 below
// 3pi/2 (4.71238899230957), else 4.
int ANGLE_QUADRANT(float a);
// Double-precision twin; 3pi/2 is three times the single-precision pi/2,
// 4.71238911151886.
int ANGLE_QUADRANT_R8(double a);
