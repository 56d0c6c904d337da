// array_helpers.h - small array routines of the numerical library: extremes
// of a series (with or without their positions, of the values or of their
// magnitudes), insertion sorts in place and index sorts, copies,
// conversions, fills, permutations, reading or setting one element, and
// the test that a series holds only finite values.
//
// Counts are the routines' N arguments; a count larger than an array is cut
// to the array's size, and nothing is written for a count below 1 (the
// extremes of an empty series are NaN with position 0).  Extremes use
// strict comparisons, so the first position of the minimum and of the
// maximum is reported.  Sorts are stable: equal values keep their order.
// Two-dimensional arrays are stored by columns with leading dimension LD.
// The element-access routines make no bounds test of their own.
#pragma once

#include <span>

// ---- extremes ---------------------------------------------------------------
void ARRAY_MIN_MAX(std::span<const float> X, int N, float& XMIN, float& XMAX);
void ARRAY_MIN_MAX_R8(std::span<const double> X, int N, double& XMIN, double& XMAX);
void ARRAY_MAX(std::span<const float> X, int N, float& XMAX);
void ARRAY_MAX_R8(std::span<const double> X, int N, double& XMAX);
void ARRAY_ABS_MAX(std::span<const float> X, int N, float& AMAX);
void ARRAY_MIN_MAX_INDEX(std::span<const float> X, int N, float& XMIN, int& IMIN, float& XMAX, int& IMAX);
void ARRAY_MIN_MAX_INDEX_R8(std::span<const double> X, int N, double& XMIN, int& IMIN, double& XMAX, int& IMAX);
// The scan of ARRAY_MIN_MAX_INDEX on |X(i)|.
void ABS_MIN_MAX_INDEX(std::span<const float> X, int N, float& AMIN, int& IMIN, float& AMAX, int& IMAX);
void ABS_MIN_MAX_INDEX_R8(std::span<const double> X, int N, double& AMIN, int& IMIN, double& AMAX, int& IMAX);
void ABS_MAX_INDEX(std::span<const float> X, int N, float& AMAX, int& IMAX);
void ABS_MAX_INDEX_R8(std::span<const double> X, int N, double& AMAX, int& IMAX);
// Over the first NROW(j) values of each column j = 1 .. NCOL; nothing is
// written when no value is scanned.
void COLUMNS_MIN_MAX(std::span<const float> X, int LD, int NCOL, std::span<const int> NROW, float& XMIN,
                     float& XMAX);
void COLUMNS_MIN_MAX_R8(std::span<const double> X, int LD, int NCOL, std::span<const int> NROW, double& XMIN,
                        double& XMAX);
// Row IROW over columns 1 .. NCOL; both 0 when NCOL < 1, LD < 1 or IROW
// outside 1 .. LD.
void ROW_MIN_MAX(std::span<const float> A, int LD, int NCOL, int IROW, float& XMIN, float& XMAX);
void ROW_MIN_MAX_R8(std::span<const double> A, int LD, int NCOL, int IROW, double& XMIN, double& XMAX);
// IDX(1..M) = the positions i, ascending, with LO <= X(i) <= HI.
void INDICES_IN_BAND(std::span<const float> X, int N, float LO, float HI, std::span<int> IDX, int& M);
void INDICES_IN_BAND_R8(std::span<const double> X, int N, double LO, double HI, std::span<int> IDX, int& M);
// Bounding box of N points P(3, N) = (x, y, z); nothing for N <= 0.
void POINT_BOUNDS(std::span<const float> P, int N, float& XMIN, float& XMAX, float& YMIN, float& YMAX,
                  float& ZMIN, float& ZMAX);
void POINT_BOUNDS_B(std::span<const double> P, int N, float& XMIN, float& XMAX, float& YMIN, float& YMAX,
                    float& ZMIN, float& ZMAX);

// ---- finite values -----------------------------------------------------------
// True when no value is NaN or infinite (also for an empty series).
bool all_finite(std::span<const float> x);
bool all_finite(std::span<const double> x);

// ---- sorting ----------------------------------------------------------------
void SORT_R8(int N, std::span<double> X);
void SORT_R4(int N, std::span<float> X);
void BUBBLE_SORT(int N, std::span<float> X);
// X(IDX(1)) <= X(IDX(2)) <= ... ; X is not moved.
void INDEX_SORT(int N, std::span<const float> X, std::span<int> IDX);
// The positions of the M largest values, by ascending value.
void PARTIAL_INDEX_SORT(int N, std::span<const float> X, int M, std::span<int> IDX);
// X sorted ascending (as INDEX_SORT orders it), the companions reordered
// alike; the permutation is left in IDX, W is work space of N values.
void SORT_TWO_BY_FIRST(int N, std::span<float> X, std::span<float> Y, std::span<float> Z, std::span<int> IDX,
                       std::span<float> W);
void SORT_THREE_BY_FIRST(int N, std::span<float> X, std::span<float> Y, std::span<float> Z, std::span<float> U,
                         std::span<int> IDX, std::span<float> W);

// ---- copies, conversions, fills, permutations ------------------------------
void PERMUTE_R4(std::span<const float> X, std::span<float> Y, int N, std::span<const int> IDX);  // Y(i) = X(IDX(i))
void PERMUTE_R8(std::span<const double> X, std::span<double> Y, int N, std::span<const int> IDX);
void COPY_R4(std::span<const float> X, std::span<float> Y, int N);
void COPY_R8(std::span<const double> X, std::span<double> Y, int N);
void COPY_R8_B(std::span<const double> X, std::span<double> Y, int N);
void COPY_INT(std::span<const int> IX, std::span<int> IY, int N);
void R4_TO_R8(std::span<const float> X, std::span<double> Y, int N);
void R8_TO_R4(std::span<const double> X, std::span<float> Y, int N);
void ZERO_R8(std::span<double> X, int N);
void ZERO_R8_B(std::span<double> X, int N);
void FILL_INT(std::span<int> IA, int N, int IV);
void FILL_INT_B(std::span<int> IA, int N, int IV);
void INDEX_VECTOR(int N, std::span<int> IDX);  // IDX(i) = i

// ---- element access (1-based) -------------------------------------------------
float GET_REAL_1D(std::span<const float> X, int I);
float GET_REAL_2D(std::span<const float> X, int LD, int I, int J);
float GET_REAL_3D(std::span<const float> X, int LD1, int LD2, int I, int J, int K);
double GET_REAL8_1D(std::span<const double> X, int I);
double GET_REAL8_2D(std::span<const double> X, int LD, int I, int J);
int GET_INT_1D(std::span<const int> IA, int I);
int GET_INT_2D(std::span<const int> IA, int LD, int I, int J);
void SET_INT_1D(std::span<int> IA, int IV, int I);  // IA(I) = IV
void SET_INT_1D_B(std::span<int> IA, int IV, int I);
void SET_INT_2D(std::span<int> IA, int LD, int IV, int I, int J);
