// matrix_helpers.cpp - matrix products, quadratic and bilinear forms and
// element-wise vector operations of the numerical library.
#include "numerics/matrix_helpers.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "runtime/runtime.h"

namespace {

int usable(int n, std::size_t size) {
  if (n <= 0) return n;
  return static_cast<std::size_t>(n) > size ? static_cast<int>(size) : n;
}

// Turns a count into a size_t extent, with anything below 1 as 0, so the conversion cannot wrap to
// a huge size.
std::size_t dim(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// C(i,k) = sum over j of A(i,j) B(j,k), accumulated in T from zero.
template <class T>
void matrix_product(std::span<const T> a_, std::span<const T> b_, std::span<T> c_, int l, int m, int n) {
  // Only L < 1 or N < 1 skips the call; with M < 1 the inner loop is empty and each C(i,k) is
  // written as 0. Each matrix is viewed by columns with its own row count: A and C with L rows, B
  // with M.
  if (l < 1 || n < 1) return;
  const rt::Mat<const T> a(a_, dim(l));
  const rt::Mat<const T> b(b_, dim(m));
  const rt::Mat<T> c(c_, dim(l));
  for (int i = 1; i <= l; ++i) {
    for (int k = 1; k <= n; ++k) {
      T sum = T(0);
      for (int j = 1; j <= m; ++j) sum += a(i, j) * b(j, k);
      c(i, k) = sum;
    }
  }
}

}  // namespace

void MATRIX_PRODUCT_R8(std::span<const double> A, std::span<const double> B, std::span<double> C, int L, int M,
                       int N) {
  matrix_product(A, B, C, L, M, N);
}

void MATRIX_PRODUCT(std::span<const float> A, std::span<const float> B, std::span<float> C, int L, int M, int N) {
  matrix_product(A, B, C, L, M, N);
}

float BILINEAR_FORM(std::span<const float> C, std::span<const float> G1, std::span<const float> G2, int K) {
  if (K < 1) return 0.0f;
  const rt::Mat<const float> c(C, dim(K));
  const rt::Vec<const float> g1(G1), g2(G2);
  double s = 0.0;
  for (int i = 1; i <= K; ++i) {
    double t = 0.0;
    // Each product C(i,j) G2(j) is rounded to single precision before it is widened and added, and
    // G1(i) multiplies the double inner sum, so only the final result is rounded again.
    for (int j = 1; j <= K; ++j) t += static_cast<double>(c(i, j) * g2(j));
    s += static_cast<double>(g1(i)) * t;
  }
  return static_cast<float>(s);
}

// G serves as both vectors, so the quadratic form rounds exactly as the bilinear one.
float QUADRATIC_FORM(std::span<const float> C, std::span<const float> G, int K) { return BILINEAR_FORM(C, G, G, K); }

void MATRIX_ADD(int M, int N, std::span<const float> A, std::span<const float> B, std::span<float> C) {
  if (M < 1 || N < 1) return;
  const rt::Mat<const float> a(A, dim(M)), b(B, dim(M));
  const rt::Mat<float> c(C, dim(M));
  // Columns outer, rows inner, so A, B and C are walked down their stored columns.
  for (int j = 1; j <= N; ++j)
    for (int i = 1; i <= M; ++i) c(i, j) = a(i, j) + b(i, j);
}

void MATRIX_ABS_SUMS(std::span<const float> A, int N, std::span<float> RS, std::span<float> CS) {
  if (N < 1) return;
  const rt::Mat<const float> a(A, dim(N));
  const rt::Vec<float> rs(RS), cs(CS);
  for (int i = 1; i <= N; ++i) {
    float row = 0.0f, col = 0.0f;
    for (int j = 1; j <= N; ++j) {
      // The diagonal is left out; one pass forms row i and column i together, each summed in
      // single precision over ascending j.
      if (j == i) continue;
      row += std::fabs(a(i, j));
      col += std::fabs(a(j, i));
    }
    rs(i) = row;
    cs(i) = col;
  }
}

void MATRIX_DIAGONAL(std::span<const float> A, int N, std::span<float> D) {
  if (N < 1) return;
  const rt::Mat<const float> a(A, dim(N));
  const rt::Vec<float> d(D);
  for (int i = 1; i <= N; ++i) d(i) = std::bit_cast<float>(std::bit_cast<std::uint32_t>(a(i, i)));
}

void VECTOR_SCALE(std::span<float> X, int N, float S) {
  N = usable(N, X.size());
  // dim only converts the index here; i runs from 0 upward, so it never clamps.
  for (int i = 0; i < N; ++i) X[dim(i)] = X[dim(i)] * S;
}

void VECTOR_ABS(std::span<float> X, int N) {
  N = usable(N, X.size());
  // Masking the sign bit alone: -2.5 becomes 2.5, -0 becomes +0, and a NaN keeps its payload with
  // the sign cleared.
  for (int i = 0; i < N; ++i) X[dim(i)] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(X[dim(i)]) & 0x7fffffffu);
}

void VECTOR_AXPY(int N, std::span<float> X, std::span<const float> Y, float S) {
  // The count is cut to the shorter of X and Y, so the longer array's tail is left unchanged.
  N = usable(usable(N, X.size()), Y.size());
  for (int i = 0; i < N; ++i) X[dim(i)] = Y[dim(i)] * S + X[dim(i)];
}

void VECTOR_AXPY_TO(int N, std::span<const float> X, std::span<const float> Y, float S, std::span<float> Z) {
  N = usable(usable(usable(N, X.size()), Y.size()), Z.size());
  for (int i = 0; i < N; ++i) Z[dim(i)] = Y[dim(i)] * S + X[dim(i)];
}

void VECTOR_ADD(int N, std::span<float> X, std::span<const float> Y) {
  N = usable(usable(N, X.size()), Y.size());
  for (int i = 0; i < N; ++i) X[dim(i)] = X[dim(i)] + Y[dim(i)];
}

void VECTOR_SUB(int N, std::span<float> X, std::span<const float> Y) {
  N = usable(usable(N, X.size()), Y.size());
  for (int i = 0; i < N; ++i) X[dim(i)] = X[dim(i)] - Y[dim(i)];
}

float VECTOR_DOT(std::span<const float> X, std::span<const float> Y, int N) {
  N = usable(usable(N, X.size()), Y.size());
  double sum = 0.0;
  for (int i = 0; i < N; ++i) sum += static_cast<double>(X[dim(i)] * Y[dim(i)]);
  return static_cast<float>(sum);
}

void VECTOR_SHIFT(int N, std::span<float> X, float S) {
  N = usable(N, X.size());
  for (int i = 0; i < N; ++i) X[dim(i)] = X[dim(i)] + S;
}

void VECTOR_AFFINE(std::span<float> X, int N, float A, float B) {
  N = usable(N, X.size());
  for (int i = 0; i < N; ++i) X[dim(i)] = X[dim(i)] * A + B;
}
