// gauss_legendre_test.cpp - the Gauss-Legendre table: the order-2 and
// order-5 rules to the bit, every order 2..64 against independently
// computed single-precision rules in the table's array order, the clamp of
// the order and the untouched array tail.
#include "numerics/gauss_legendre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "numerics/gauss_legendre_reference.h"

namespace {

// Signed rank of each array position: +i / -i is the i-th positive point
// (by increasing magnitude) or its negative, 0 the centre point.
std::vector<int> array_order(int n) {
  if (n == 6) return {+2, -2, -1, +1, -3, +3};
  if (n == 7) return {0, +1, -1, -2, +2, -3, +3};
  if (n == 9) return {0, -3, +3, -4, +4, -1, +1, -2, +2};
  std::vector<int> r;
  if (n % 2 == 1) r.push_back(0);
  for (int i = 1; i <= n / 2; ++i) {
    r.push_back(-i);
    r.push_back(+i);
  }
  return r;
}

struct Rule {
  std::vector<double> x, w;  // non-negative points by increasing magnitude
};

std::map<int, Rule> reference_rules() {
  std::map<int, Rule> rules;
  for (const auto& e : GAUSS_LEGENDRE_REFERENCE) {
    rules[e.order].x.push_back(static_cast<double>(e.x));
    rules[e.order].w.push_back(static_cast<double>(e.w));
  }
  return rules;
}

TEST(GaussLegendreTable, FivePointRuleBitForBit) {
  std::vector<double> x(64, -7.0), w(64, -7.0);
  int n = 5;
  GAUSS_LEGENDRE_TABLE(n, x, w);
  EXPECT_EQ(n, 5);
  const double ex[5] = {0.0, -0.5384693145751953, 0.5384693145751953, -0.9061798453330994, 0.9061798453330994};
  const double ew[5] = {0.5688889026641846, 0.47862866520881653, 0.47862866520881653, 0.2369268834590912,
                        0.2369268834590912};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(x[i], ex[i]) << "point " << i + 1;
    EXPECT_EQ(w[i], ew[i]) << "weight " << i + 1;
  }
  EXPECT_FALSE(std::signbit(x[0]));
}

TEST(GaussLegendreTable, TwoPointRuleBitForBit) {
  std::vector<double> x(2), w(2);
  int n = 2;
  GAUSS_LEGENDRE_TABLE(n, x, w);
  EXPECT_EQ(x[0], -0.5773502588272095);
  EXPECT_EQ(x[1], 0.5773502588272095);
  EXPECT_EQ(w[0], 1.0);
  EXPECT_EQ(w[1], 1.0);
}

// Every order against the reference rules, in the table's array order.
TEST(GaussLegendreTable, AllOrdersMatchReferenceInArrayOrder) {
  const auto rules = reference_rules();
  ASSERT_EQ(rules.size(), 63u);
  for (int order = 2; order <= 64; ++order) {
    SCOPED_TRACE(order);
    const Rule& rule = rules.at(order);
    const bool odd = order % 2 == 1;
    // Reference list: centre first for odd orders, then a1 < a2 < ...
    ASSERT_EQ(rule.x.size(), static_cast<std::size_t>((order + 1) / 2));
    std::vector<double> x(64, 99.0), w(64, 99.0);
    int n = order;
    GAUSS_LEGENDRE_TABLE(n, x, w);
    ASSERT_EQ(n, order);
    const std::vector<int> ranks = array_order(order);
    double wsum = 0;
    for (int j = 0; j < order; ++j) {
      const int r = ranks[static_cast<std::size_t>(j)];
      const std::size_t at = static_cast<std::size_t>(odd ? std::abs(r) : std::abs(r) - 1);
      const double ex = r < 0 ? -rule.x[at] : rule.x[at];
      EXPECT_EQ(x[static_cast<std::size_t>(j)], ex) << "point " << j + 1;
      EXPECT_EQ(w[static_cast<std::size_t>(j)], rule.w[at]) << "weight " << j + 1;
      EXPECT_GT(w[static_cast<std::size_t>(j)], 0.0);
      wsum += w[static_cast<std::size_t>(j)];
    }
    // Single-precision weights add up to 2 within their rounding.
    EXPECT_NEAR(wsum, 2.0, order * 1.2e-7);
    if (odd) {
      EXPECT_EQ(x[0], 0.0);
    }
    for (int j = order; j < 64; ++j) EXPECT_EQ(x[static_cast<std::size_t>(j)], 99.0);
  }
}

// An order outside 2..64 is clamped and stored back; elements behind the
// order used keep their contents.
TEST(GaussLegendreTable, ClampsOrderAndLeavesTail) {
  struct Case {
    int asked, used;
  };
  const Case cases[] = {{0, 2}, {1, 2}, {-3, 2}, {65, 64}, {1000, 64}, {64, 64}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    std::vector<double> x(70, 5.5), w(70, 6.5);
    int n = c.asked;
    GAUSS_LEGENDRE_TABLE(n, x, w);
    EXPECT_EQ(n, c.used);
    for (std::size_t j = static_cast<std::size_t>(c.used); j < x.size(); ++j) {
      EXPECT_EQ(x[j], 5.5);
      EXPECT_EQ(w[j], 6.5);
    }
    EXPECT_NE(x[static_cast<std::size_t>(c.used) - 1], 5.5);
  }
  std::vector<double> x(64), w(64);
  int n = 0;
  GAUSS_LEGENDRE_TABLE(n, x, w);
  EXPECT_EQ(x[1], 0.5773502588272095);
}

// The rule integrates polynomials up to degree 2n-1 to single-precision
// accuracy: a check of the table as a quadrature, independent of the lists.
TEST(GaussLegendreTable, IntegratesPolynomials) {
  for (int order : {2, 5, 6, 7, 9, 20, 64}) {
    SCOPED_TRACE(order);
    std::vector<double> x(64), w(64);
    int n = order;
    GAUSS_LEGENDRE_TABLE(n, x, w);
    for (int p = 0; p <= 2 * order - 1 && p <= 12; ++p) {
      double s = 0;
      for (int j = 0; j < order; ++j) s += w[static_cast<std::size_t>(j)] * std::pow(x[static_cast<std::size_t>(j)], p);
      const double exact = (p % 2 == 1) ? 0.0 : 2.0 / (p + 1);
      EXPECT_NEAR(s, exact, 2e-6) << "degree " << p;
    }
  }
}

}  // namespace
