// gauss_legendre.cpp - the Gauss-Legendre table of orders 2 to 64.
//
// The table (2,079 point-weight pairs) is computed once, on the first call:
// the roots of the Legendre polynomials by Newton's method in extended
// precision, the weights as 2 / ((1 - x^2) P'(x)^2), each value then rounded
// to the nearest single-precision number. The exact values of every order
// lie far enough from a single-precision rounding boundary (at least 1e-12
// relative) that an extended-precision computation rounds to the same
// numbers as the exact rule. A call afterwards only clamps the order and
// copies 2*N values.
#include "numerics/gauss_legendre.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>

#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

constexpr int MIN_ORDER = 2;
constexpr int MAX_ORDER = 64;
// Pairs of all orders 2 .. 64.
constexpr int TABLE_SIZE = MAX_ORDER * (MAX_ORDER + 1) / 2 - 1;

// Legendre polynomial of degree n and its derivative at x.
void legendre(int n, long double x, long double& p, long double& dp) {
  long double p0 = 1.0L;
  long double p1 = x;
  for (int j = 1; j < n; ++j) {
    const long double p2 = (static_cast<long double>(2 * j + 1) * x * p1 - static_cast<long double>(j) * p0) /
                           static_cast<long double>(j + 1);
    p0 = p1;
    p1 = p2;
  }
  p = p1;
  dp = static_cast<long double>(n) * (x * p1 - p0) / (x * x - 1.0L);
}

// A positive root of order n with its weight, both rounded to single
// precision and widened.
struct Node {
  double x;
  double w;
};

Node node_at(int n, long double x) {
  long double p = 0, dp = 0;
  legendre(n, x, p, dp);
  const long double w = 2.0L / ((1.0L - x * x) * dp * dp);
  return {static_cast<double>(static_cast<float>(x)), static_cast<double>(static_cast<float>(w))};
}

// The root of order n near the initial estimate x0, by Newton's method.
long double newton_root(int n, long double x0) {
  long double x = x0;
  for (int it = 0; it < 100; ++it) {
    long double p = 0, dp = 0;
    legendre(n, x, p, dp);
    const long double dx = p / dp;
    x -= dx;
    if (std::fabs(dx) <= 1e-19L * std::fabs(x)) break;
  }
  return x;
}

struct Table {
  std::array<double, TABLE_SIZE> x{};
  std::array<double, TABLE_SIZE> w{};
  std::array<int, MAX_ORDER + 1> first{};  // first(n): offset of order n

  Table() {
    int offset = 0;
    for (int n = MIN_ORDER; n <= MAX_ORDER; ++n) {
      first[static_cast<std::size_t>(n)] = offset;
      fill_order(n, offset);
      offset += n;
    }
    assert(offset == TABLE_SIZE);  // TABLE_SIZE is the sum of the orders: x and w are filled exactly
  }

  void fill_order(int n, int offset) {
    const int m = n / 2;  // number of positive points
    // pos[i], i = 1 .. m: the positive points by increasing magnitude.
    std::array<Node, MAX_ORDER / 2 + 1> pos{};
    for (int i = 1; i <= m; ++i) {
      // Root i counted from +1 downwards; its rank among the positive
      // points counted upwards is m + 1 - i.
      const long double x0 = std::cos(PI_LD * (static_cast<long double>(i) - 0.25L) / (static_cast<long double>(n) + 0.5L));
      pos[static_cast<std::size_t>(m + 1 - i)] = node_at(n, newton_root(n, x0));
    }
    Node centre{0.0, 0.0};
    if (n % 2 == 1) centre = node_at(n, 0.0L);

    // Array order: a list of signed ranks, 0 for the centre point.
    std::array<int, MAX_ORDER> rank{};
    int k = 0;
    if (n == 6) {
      for (int r : {+2, -2, -1, +1, -3, +3}) rank[static_cast<std::size_t>(k++)] = r;
    } else if (n == 7) {
      for (int r : {0, +1, -1, -2, +2, -3, +3}) rank[static_cast<std::size_t>(k++)] = r;
    } else if (n == 9) {
      for (int r : {0, -3, +3, -4, +4, -1, +1, -2, +2}) rank[static_cast<std::size_t>(k++)] = r;
    } else {
      if (n % 2 == 1) rank[static_cast<std::size_t>(k++)] = 0;
      for (int i = 1; i <= m; ++i) {
        rank[static_cast<std::size_t>(k++)] = -i;
        rank[static_cast<std::size_t>(k++)] = +i;
      }
    }
    assert(k == n);  // each list above has n ranks (n <= MAX_ORDER, the size of rank)
    for (int j = 0; j < n; ++j) {
      const int r = rank[static_cast<std::size_t>(j)];
      const Node& nd = (r == 0) ? centre : pos[static_cast<std::size_t>(r < 0 ? -r : r)];
      const std::size_t at = static_cast<std::size_t>(offset + j);
      x[at] = (r < 0) ? -nd.x : nd.x;
      w[at] = nd.w;
    }
  }
};

const Table& table() {
  static const Table t;
  return t;
}

}  // namespace

void GAUSS_LEGENDRE_TABLE(int& N, std::span<double> X, std::span<double> W) {
  N = std::clamp(N, MIN_ORDER, MAX_ORDER);
  rt::check_extent("GAUSS_LEGENDRE_TABLE X", X.size(), static_cast<std::size_t>(N));
  rt::check_extent("GAUSS_LEGENDRE_TABLE W", W.size(), static_cast<std::size_t>(N));
  const Table& t = table();
  const std::size_t first = static_cast<std::size_t>(t.first[static_cast<std::size_t>(N)]);
  // Never write past the caller's arrays, whatever their size.
  const std::size_t nx = std::min(static_cast<std::size_t>(N), X.size());
  const std::size_t nw = std::min(static_cast<std::size_t>(N), W.size());
  for (std::size_t i = 0; i < nx; ++i) X[i] = t.x[first + i];
  for (std::size_t i = 0; i < nw; ++i) W[i] = t.w[first + i];
}
