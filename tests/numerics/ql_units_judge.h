// ql_units_judge.h - QL judged on a class of random problems, each solved
// as given and after exact changes of its units, against its exact
// reference (ql_exact_reference.h).
//
// A change of units multiplies the unknowns, the rows and the objective by
// powers of two: the new unknown y(i) = 2^k(i) x(i) (k to +-20), row j
// times 2^r(j) (r to +-13), the objective times 2^o (o to +-27), drawn per
// problem from its own seed.  Every datum moves by a power of two, so the
// problem is the same to the last bit (checked: the data scaled back are
// the data); only a last diagonal element of C that QL would raise (below
// 1e-15) would make it another problem, and the draw keeps that element
// at 2^-40 or more.  Each problem is solved as given, with its unknowns,
// its rows, its objective and all three scaled (five solves).
//
// What is judged, per solve:
// - a problem with one minimiser: a point reported solved (IFAIL 0) is
//   wrong when, scaled back, some unknown lies farther from the exact
//   point than 16 (N + 1) times its sensitivity (the first-order move of
//   the exact point under a change of every datum by one unit in its last
//   place, ql_exact_reference.h) plus two units in the last place of the
//   exact value, or of the unknown's size where the value is smaller.  QL's
//   own check admits a backward error of 4 (N + 1) units in stationarity
//   and 8 (N + 1) in a row, so a point it rightly certifies lies within
//   8 (N + 1) sensitivities, to first order; the factor 2 above that covers
//   the second order and the rounding of the reference.  A problem whose
//   sensitivity exceeds 1e-6 of an unknown (of its value, or of 1e-3 of
//   its size where the value is smaller) has no answer double precision
//   can be held to: it is counted apart as ill-posed, and only its wrong
//   points and its verdicts count;
// - a problem whose minimisers fill an affine set (singular C, D in its
//   range): a point reported solved is wrong when C x + D misses zero by
//   more than 16 (N + 1) units in the last place of |C||x| + |D|, unknown
//   by unknown;
// - a well-posed problem with a minimum is never "no minimum" (IFAIL 7);
//   one without a minimum must give IFAIL 7; an infeasible one must not
//   give IFAIL 0;
// - the verdict must not depend on the units: the same IFAIL as given and
//   in every unit system;
// - and two points reported solved must be the same point: scaled back,
//   within 4 units in the last place of the larger value (or, for a value
//   below its noise, of the noise: the sensitivity of that unknown, or
//   eps times its size where the minimisers are not unique).  The problem
//   is the same to the last bit, so a solver that works on it in units
//   of its own (powers of two chosen from the data) returns the same bits
//   in every unit system; 4 units leave room for the last roundings of a
//   computation that follows the units in its order of operations, and
//   nothing more.
//
// Each class prints its counts, its refusals by problem and unit system
// with IFAIL and QL's message (all of them where they are 20 or fewer,
// else the first six), and the first few wrong points, changed verdicts
// and points apart.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "numerics/ql_exact_reference.h"
#include "numerics/ql_solver.h"
#include "numerics/ql_test_support.h"

namespace ql_judge {

using ql_exact::Reference;
using ql_test::QlRun;
using ql_test::Qp;
using ql_test::Random;

enum class Expect { Point, Stationary, NoMinimum, Infeasible };

// A problem built by a generator: what it must give, the guess of the
// active set of its minimiser (numbered as U) and the size of each unknown
// in its own units.
struct Built {
  Qp p;
  Expect expect = Expect::Point;
  std::vector<int> active;
  std::vector<double> size;
};

// A unit system: the exponents of the unknowns, the rows and the objective.
struct Units {
  std::vector<int> unknowns, rows;
  int objective = 0;
};

// P in the units S: y(i) = 2^k(i) x(i), row j times 2^r(j), objective times 2^o.
inline Qp in_units(const Qp& p, const Units& s) {
  Qp q = p;
  const auto k = [&s](int i) { return s.unknowns.empty() ? 0 : s.unknowns[static_cast<std::size_t>(i)]; };
  const auto r = [&s](int j) { return s.rows.empty() ? 0 : s.rows[static_cast<std::size_t>(j)]; };
  for (int i = 0; i < p.n; ++i)
    for (int j = 0; j < p.n; ++j) {
      const std::size_t at = static_cast<std::size_t>(i + j * p.n);
      q.C[at] = std::ldexp(p.C[at], s.objective - k(i) - k(j));
    }
  for (int i = 0; i < p.n; ++i) {
    q.D[static_cast<std::size_t>(i)] = std::ldexp(p.D[static_cast<std::size_t>(i)], s.objective - k(i));
    q.XL[static_cast<std::size_t>(i)] = std::ldexp(p.XL[static_cast<std::size_t>(i)], k(i));
    q.XU[static_cast<std::size_t>(i)] = std::ldexp(p.XU[static_cast<std::size_t>(i)], k(i));
  }
  for (int j = 0; j < p.m; ++j) {
    q.B[static_cast<std::size_t>(j)] = std::ldexp(p.B[static_cast<std::size_t>(j)], r(j));
    for (int i = 0; i < p.n; ++i) {
      const std::size_t at = static_cast<std::size_t>(j + i * p.m);
      q.A[at] = std::ldexp(p.A[at], r(j) - k(i));
    }
  }
  return q;
}

// The point Y of the units S in the units of the problem as given.
inline std::vector<double> back_from(const std::vector<double>& y, const Units& s) {
  std::vector<double> x = y;
  if (!s.unknowns.empty())
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::ldexp(y[i], -s.unknowns[i]);
  return x;
}

// Whether Q in the units S is P to the last bit.
inline bool same_problem(const Qp& p, const Qp& q, const Units& s) {
  Units back = s;
  for (int& v : back.unknowns) v = -v;
  for (int& v : back.rows) v = -v;
  back.objective = -s.objective;
  const Qp r = in_units(q, back);
  return r.C == p.C && r.D == p.D && r.A == p.A && r.B == p.B && r.XL == p.XL && r.XU == p.XU;
}

// The units of a problem drawn from RND: unknowns 2^(-20 .. 20), rows
// 2^(-13 .. 13), objective 2^(-27 .. 27); the last unknown's exponent
// lowered until its diagonal element stays at 2^-40 or more.
inline Units draw_units(const Qp& p, Random& rnd) {
  Units s;
  for (int i = 0; i < p.n; ++i) s.unknowns.push_back(rnd.below(41) - 20);
  for (int j = 0; j < p.m; ++j) s.rows.push_back(rnd.below(27) - 13);
  s.objective = rnd.below(55) - 27;
  const double cnn = std::fabs(p.c(p.n, p.n));
  int& kn = s.unknowns.back();
  while (cnn != 0.0 && std::ldexp(cnn, s.objective - 2 * kn) < 0x1.0p-40) --kn;
  return s;
}

// P in the driver format of the offline oracle: "N M ME 1", then C by
// columns, D, A by columns, B, XL and XU, a line each, to 17 digits.
inline std::string driver_format(const Qp& p) {
  std::string t = std::to_string(p.n) + " " + std::to_string(p.m) + " " + std::to_string(p.me) + " 1\n";
  for (const std::vector<double>* v : {&p.C, &p.D, &p.A, &p.B, &p.XL, &p.XU}) {
    for (std::size_t i = 0; i < v->size(); ++i) {
      char b[32];
      std::snprintf(b, sizeof b, "%.17g", (*v)[i]);
      t += (i ? " " : "") + std::string(b);
    }
    t += "\n";
  }
  return t;
}

// QL's message lines for P, trimmed and joined.
inline std::string ql_message(const Qp& p) {
  const auto lines = test_support::unit_lines([&](int unit) { ql_test::run_ql(p, unit, 10); });
  std::string text;
  for (const std::string& line : lines) {
    const std::size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos) continue;
    if (!text.empty()) text += " | ";
    text += line.substr(b);
  }
  return text;
}

inline constexpr int kVariants = 5;
inline const char* const kVariantNames[kVariants] = {"as given", "unknowns x 2^k", "rows x 2^r", "objective x 2^o",
                                                     "all three"};

struct VariantCounts {
  int solved = 0, refused = 0, refused_ill = 0, wrong = 0, changed = 0, apart = 0, other = 0, no_minimum = 0;
  double worst = 0.0;  // the largest error ratio of a right point
};

struct ClassResult {
  std::string name;
  Expect expect = Expect::Point;
  int problems = 0, ill_posed = 0, redrawn = 0;
  VariantCounts v[kVariants];
  std::vector<std::string> refusals, notes;
  int refusals_all = 0;
};

// What a class is: its name, the seed of its problems, how many, their
// generator and the variants solved (all five, or as given and all three).
struct ClassPlan {
  const char* name;
  std::uint64_t seed;
  int count;
  std::function<Built(Random&)> make;
  bool all_variants = true;
};

// The seed of problem INDEX of the class of seed CLASS_SEED: each problem
// is drawn from its own sequence.
inline std::uint64_t problem_seed(std::uint64_t class_seed, int index) {
  return class_seed * 1000003ULL + static_cast<std::uint64_t>(index);
}

// Checks the exact reference of B (from its generator's guess of the
// active set) against the point X found offline in rational arithmetic
// (the nearest doubles): within a unit in the last place of each value,
// or the reference's own accuracy where the value is 0.
inline void expect_reference_is(const Built& b, const std::vector<double>& x, const std::string& what) {
  const Reference ref = ql_exact::exact_minimiser(b.p, b.active);
  ASSERT_TRUE(ref.ok) << what;
  ASSERT_EQ(ref.x.size(), x.size()) << what;
  for (std::size_t i = 0; i < x.size(); ++i)
    EXPECT_LE(std::fabs(static_cast<double>(ref.x[i]) - x[i]), std::max(ql_exact::ulp_of(x[i]), ref.floor))
        << what << ", x(" << i + 1 << ") = " << static_cast<double>(ref.x[i]) << " against " << x[i];
}

inline std::string fmt(const char* f, double a) {
  char b[64];
  std::snprintf(b, sizeof b, f, a);
  return b;
}

// Solves the class and counts its verdicts (see the header).
inline ClassResult judge_class(const ClassPlan& plan) {
  ClassResult res;
  res.name = plan.name;
  for (int index = 0; res.problems < plan.count; ++index) {
    const std::uint64_t seed = problem_seed(plan.seed, index);
    Random rnd(seed);
    const Built b = plan.make(rnd);
    res.expect = b.expect;
    const Qp& p = b.p;
    const int n = p.n;
    if (std::fabs(p.c(n, n)) < 1e-14) {
      ADD_FAILURE() << plan.name << ": problem " << index << " has C(N,N) = " << p.c(n, n)
                    << ", which QL would raise: not the same problem in other units";
      return res;
    }
    Reference ref;
    bool well_posed = true;
    std::vector<double> size = b.size;
    if (b.expect == Expect::Point) {
      ref = ql_exact::exact_minimiser(p, b.active);
      if (!ref.ok) {
        ++res.redrawn;
        continue;
      }
      if (size.empty()) {
        double big = 0.0;
        for (const auto v : ref.x) big = std::max(big, std::fabs(static_cast<double>(v)));
        size.assign(static_cast<std::size_t>(n), big);
      }
      for (int i = 0; i < n; ++i) {
        const double xi = std::fabs(static_cast<double>(ref.x[static_cast<std::size_t>(i)]));
        if (ref.sens[static_cast<std::size_t>(i)] > 1e-6 * std::max(xi, 1e-3 * size[static_cast<std::size_t>(i)]))
          well_posed = false;
      }
    }
    ++res.problems;
    if (!well_posed) ++res.ill_posed;

    Random scale_rnd(seed ^ 0x5ca1ab1e5eedULL);
    const Units all = draw_units(p, scale_rnd);
    Units variants[kVariants];
    variants[1].unknowns = all.unknowns;
    variants[2].rows = all.rows;
    variants[3].objective = all.objective;
    variants[4] = all;

    int ifail0 = -99;
    std::vector<double> x0;
    const double factor = 16.0 * (n + 1);
    for (int v = 0; v < kVariants; ++v) {
      if (!plan.all_variants && v != 0 && v != 4) continue;
      VariantCounts& c = res.v[v];
      const Qp q = in_units(p, variants[v]);
      if (v != 0 && !same_problem(p, q, variants[v])) {
        ADD_FAILURE() << plan.name << ": problem " << index << " is not exact in " << kVariantNames[v];
        continue;
      }
      const QlRun r = ql_test::run_ql(q);
      const std::vector<double> x = back_from(r.x, variants[v]);
      const std::string where = std::string(plan.name) + ", problem " + std::to_string(index) + ", " + kVariantNames[v];
      if (v == 0) {
        ifail0 = r.ifail;
        x0 = x;
      } else if (r.ifail != ifail0) {
        ++c.changed;
        if (res.notes.size() < 8)
          res.notes.push_back("verdict changed: " + where + ": IFAIL " + std::to_string(ifail0) + " as given, " +
                              std::to_string(r.ifail) + " here: " + ql_message(q));
      }
      switch (b.expect) {
        case Expect::Point:
        case Expect::Stationary: {
          if (r.ifail != 0) {
            if (!well_posed) {
              ++c.refused_ill;
              break;
            }
            ++c.refused;
            if (r.ifail == QL_NO_MINIMUM) ++c.no_minimum;
            if (res.refusals.size() < 20)
              res.refusals.push_back(where + ": IFAIL " + std::to_string(r.ifail) + ": " + ql_message(q));
            ++res.refusals_all;
            break;
          }
          ++c.solved;
          double ratio = 0.0;
          int worst = 0;
          if (b.expect == Expect::Point)
            ratio = ql_exact::error_ratio(ref, x, size, factor, &worst);
          else
            ratio = ql_exact::stationarity_units(p, x) / factor;
          if (ratio > 1.0) {
            ++c.wrong;
            if (res.notes.size() < 8) {
              std::string line =
                  "wrong point: " + where + ": IFAIL 0, error " + fmt("%.3g", ratio) + " times the allowed";
              if (b.expect == Expect::Point)
                line += ", x(" + std::to_string(worst + 1) + ") = " + fmt("%.17g", x[static_cast<std::size_t>(worst)]) +
                        " against " + fmt("%.17g", static_cast<double>(ref.x[static_cast<std::size_t>(worst)])) +
                        ", sensitivity " + fmt("%.3g", ref.sens[static_cast<std::size_t>(worst)]);
              res.notes.push_back(line);
            }
          } else {
            c.worst = std::max(c.worst, ratio);
          }
          if (v != 0 && ifail0 == 0) {
            for (int i = 0; i < n; ++i) {
              const std::size_t iz = static_cast<std::size_t>(i);
              const double noise =
                  b.expect == Expect::Point ? std::max(ref.sens[iz], ref.floor) : ql_exact::kEps * size[iz];
              const double unit = std::max(ql_exact::ulp_of(std::max(std::fabs(x[iz]), std::fabs(x0[iz]))), noise);
              if (std::fabs(x[iz] - x0[iz]) > 4.0 * unit) {
                ++c.apart;
                if (res.notes.size() < 8)
                  res.notes.push_back("point apart: " + where + ": x(" + std::to_string(i + 1) +
                                      ") = " + fmt("%.17g", x[iz]) + " against " + fmt("%.17g", x0[iz]) +
                                      " as given, " + fmt("%.3g", std::fabs(x[iz] - x0[iz]) / unit) + " units");
                break;
              }
            }
          }
          break;
        }
        case Expect::NoMinimum:
          if (r.ifail == 0) {
            ++c.wrong;
            if (res.notes.size() < 8) res.notes.push_back("solved without a minimum: " + where);
          } else if (r.ifail != QL_NO_MINIMUM) {
            ++c.other;
            if (res.refusals.size() < 20)
              res.refusals.push_back(where + ": IFAIL " + std::to_string(r.ifail) + " (7 expected): " + ql_message(q));
            ++res.refusals_all;
          } else {
            ++c.refused;
          }
          break;
        case Expect::Infeasible:
          if (r.ifail == 0) {
            ++c.wrong;
            if (res.notes.size() < 8) res.notes.push_back("infeasible solved: " + where);
          } else {
            ++c.refused;
          }
          break;
      }
    }
  }
  return res;
}

inline void print_result(const ClassResult& r) {
  std::printf("%s: %d problems", r.name.c_str(), r.problems);
  if (r.expect == Expect::Point) std::printf(" (%d ill-posed, counted apart)", r.ill_posed);
  if (r.redrawn) std::printf(" (%d drawn again: no reference)", r.redrawn);
  std::printf("\n");
  for (int v = 0; v < kVariants; ++v) {
    const VariantCounts& c = r.v[v];
    if (c.solved + c.refused + c.refused_ill + c.wrong + c.other == 0 && v != 0) continue;
    switch (r.expect) {
      case Expect::Point:
      case Expect::Stationary:
        std::printf(
            "  %-16s %5d solved %4d refused (%d of them IFAIL 7) %3d wrong; %d ill-posed refused apart;"
            " worst right point %.2g of the allowed",
            kVariantNames[v], c.solved, c.refused, c.no_minimum, c.wrong, c.refused_ill, c.worst);
        break;
      case Expect::NoMinimum:
        std::printf("  %-16s %5d no minimum %4d other refusals %3d solved", kVariantNames[v], c.refused, c.other,
                    c.wrong);
        break;
      case Expect::Infeasible:
        std::printf("  %-16s %5d refused %3d solved", kVariantNames[v], c.refused, c.wrong);
        break;
    }
    if (v != 0) std::printf("; %d verdicts changed, %d points apart", c.changed, c.apart);
    std::printf("\n");
  }
  const std::size_t shown = r.refusals_all <= 20 ? r.refusals.size() : 6;
  for (std::size_t k = 0; k < shown && k < r.refusals.size(); ++k)
    std::printf("  refused: %s\n", r.refusals[k].c_str());
  if (static_cast<std::size_t>(r.refusals_all) > shown)
    std::printf("  ... and %zu more refusals\n", r.refusals_all - shown);
  for (const std::string& s : r.notes) std::printf("  %s\n", s.c_str());
  std::fflush(stdout);
}

// The verdicts every class must meet (see the header): 0 wrong points,
// at most 1 % of the well-posed problems refused and none of them as
// having no minimum, IFAIL 7 for every problem without a minimum, the same
// verdict and point in every unit system.  One failure per class, a line per unit system that misses.
inline void expect_class_met(const ClassResult& r) {
  std::string misses;
  const int well_posed = r.problems - r.ill_posed;
  for (int v = 0; v < kVariants; ++v) {
    const VariantCounts& c = r.v[v];
    std::string line;
    const auto add = [&line](const std::string& s) { line += (line.empty() ? "" : ", ") + s; };
    switch (r.expect) {
      case Expect::Point:
      case Expect::Stationary:
        if (c.wrong) add(std::to_string(c.wrong) + " wrong points");
        if (100 * c.refused > well_posed)
          add(std::to_string(c.refused) + " of " + std::to_string(well_posed) +
              " well-posed problems refused (at most 1 %)");
        if (c.no_minimum) add(std::to_string(c.no_minimum) + " of them called \"no minimum\" (IFAIL 7)");
        break;
      case Expect::NoMinimum:
        if (c.wrong) add(std::to_string(c.wrong) + " problems without a minimum solved");
        if (c.other) add(std::to_string(c.other) + " refused with another IFAIL than 7");
        break;
      case Expect::Infeasible:
        if (c.wrong) add(std::to_string(c.wrong) + " infeasible problems solved");
        break;
    }
    if (c.changed) add(std::to_string(c.changed) + " verdicts changed with the units");
    if (c.apart) add(std::to_string(c.apart) + " points apart from the one as given");
    if (!line.empty()) misses += std::string("\n  ") + kVariantNames[v] + ": " + line;
  }
  if (!misses.empty()) ADD_FAILURE() << r.name << ":" << misses;
}

inline void judge(const ClassPlan& plan) {
  const ClassResult r = judge_class(plan);
  print_result(r);
  expect_class_met(r);
}

}  // namespace ql_judge
