// matrix_helpers.h - dense matrix and vector arithmetic on small arrays:
// matrix products, quadratic and bilinear forms of a single-precision
// covariance matrix, sums, absolute off-diagonal sums, the diagonal, and
// element-wise vector operations.
//
// Matrices are stored by columns with the number of rows as leading
// dimension: A(L, M) holds element (i, j) at entry (j - 1)*L + i.  A vector
// count larger than its array is cut to the array's size; nothing is
// written for a count below 1.  Sums run in ascending index order.
#pragma once

#include <span>

// C(L, N) = A(L, M) B(M, N) in double precision; C is cleared first (with
// M < 1 it becomes 0), nothing is written when L < 1 or N < 1.  C must not
// share storage with A or B.
void MATRIX_PRODUCT_R8(std::span<const double> A, std::span<const double> B, std::span<double> C, int L, int M,
                       int N);
// The same in single precision.
void MATRIX_PRODUCT(std::span<const float> A, std::span<const float> B, std::span<float> C, int L, int M, int N);

// G'CG and G1'C G2 of C(K, K): the products C(i,j)G(j) in single precision,
// summed in double precision, the result rounded to single; 0 for K < 1.
float QUADRATIC_FORM(std::span<const float> C, std::span<const float> G, int K);
float BILINEAR_FORM(std::span<const float> C, std::span<const float> G1, std::span<const float> G2, int K);

// C(M, N) = A + B element by element.
void MATRIX_ADD(int M, int N, std::span<const float> A, std::span<const float> B, std::span<float> C);
// RS(i) = sum over j != i of |A(i,j)|, CS(j) = sum over i != j of |A(i,j)|.
void MATRIX_ABS_SUMS(std::span<const float> A, int N, std::span<float> RS, std::span<float> CS);
// D(i) = A(i,i), copied bit for bit.
void MATRIX_DIAGONAL(std::span<const float> A, int N, std::span<float> D);

void VECTOR_SCALE(std::span<float> X, int N, float S);                                // X = X*S
void VECTOR_ABS(std::span<float> X, int N);                                           // sign bit cleared
void VECTOR_AXPY(int N, std::span<float> X, std::span<const float> Y, float S);       // X = Y*S + X
void VECTOR_AXPY_TO(int N, std::span<const float> X, std::span<const float> Y, float S,
                    std::span<float> Z);                                              // Z = Y*S + X
void VECTOR_ADD(int N, std::span<float> X, std::span<const float> Y);                 // X = X + Y
void VECTOR_SUB(int N, std::span<float> X, std::span<const float> Y);                 // X = X - Y
// Sum of X(i)*Y(i), each product in single precision, the sum in double,
// rounded at the end; 0 for N < 1.
float VECTOR_DOT(std::span<const float> X, std::span<const float> Y, int N);
void VECTOR_SHIFT(int N, std::span<float> X, float S);                                // X = X + S
void VECTOR_AFFINE(std::span<float> X, int N, float A, float B);                      // X = X*A + B
