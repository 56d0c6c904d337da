// ql_exact_points_test.cpp - small problems that QL must solve to their
// exact point: equality rows whose coefficients of 1e-11 .. 1e-6 place
// unknowns that the other rows leave free (and a row whose small
// coefficients meet stiffnesses of 2e16 and 0), and linear objectives on a
// box, held by a bound with no stiffness at all.
//
// The problems are given in the driver format ("N M ME HB", C by columns,
// D, A by columns, B, XL, XU).  Their exact points were found offline in
// rational arithmetic (oracle/ql_rational_minimiser.py, with C's last
// diagonal element raised to 1e-15 where QL raises it) and are written here
// as the nearest doubles, with the active set the oracle found.  A point
// reported solved must lie within 16 (N + 1) sensitivities of the exact one
// plus two units in its last place (the rule of ql_units_judge.h; the
// sensitivity from ql_exact_reference.h, whose own point must be the
// oracle's to a unit in the last place).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "frame/case_printing.h"
#include "numerics/ql_exact_reference.h"
#include "numerics/ql_units_judge.h"

namespace {

using ql_test::Qp;
using test_cases::PrintTo;

// A problem in the driver format: whitespace-separated numbers, "inf",
// "-inf" and "-0" among them.
Qp from_driver_format(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> v;
  std::string word;
  while (in >> word) v.push_back(std::strtod(word.c_str(), nullptr));
  Qp p;
  p.n = static_cast<int>(v[0]);
  p.m = static_cast<int>(v[1]);
  p.me = static_cast<int>(v[2]);
  std::size_t at = 4;
  const auto take = [&](std::vector<double>& into, int count) {
    into.assign(v.begin() + static_cast<std::ptrdiff_t>(at),
                v.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(count)));
    at += static_cast<std::size_t>(count);
  };
  take(p.C, p.n * p.n);
  take(p.D, p.n);
  take(p.A, p.m * p.n);
  take(p.B, p.m);
  take(p.XL, p.n);
  take(p.XU, p.n);
  EXPECT_EQ(at, v.size()) << "numbers left over";
  return p;
}

struct ExactCase {
  const char* name;
  const char* problem;      // driver format
  std::vector<double> x;    // the exact point, nearest doubles
  std::vector<int> active;  // its active set, numbered as U
};

std::vector<ExactCase> exact_cases() {
  return {
      // Row 2 places x3 by a coefficient of -1.6e-11: the pins' terms
      // miss by 2e-11 of 0.04.
      {"RowPlacingAFreeUnknownBy1p6eMinus11",
       "3 2 2 1\n"
       "3.5490363557938602 1.6002221266567653 0.4662287465744559 1.6002221266567653 10.017233559793869 "
       "0.511317680926612 0.4662287465744559 0.511317680926612 4.837879975263699\n"
       "11.978699698737653 14.735169551918192 -5.697003199581562\n"
       "0.22489389697646778 0.08261409399178903 0.0 0.0 0.0 -1.5747162353111794e-11\n"
       "-0.10288032134873845 -0.037792775380981636\n"
       "-10000000000.0 -10000000000.0 -10000000000.0\n"
       "10000000000.0 10000000000.0 10000000000.0\n",
       {0.4574615973660839, -1.6136021822515374, 1.3624019588471075},
       {1, 2}},
      // Four equality rows of coefficients down to 3.8e-10 fix the point.
      {"FourEqualityRowsOfSmallCoefficients",
       "4 4 4 1\n"
       "11.54 8.01 7.178 2.511 8.01 11.43 2.92 1.086 7.178 2.92 19.24 3.187 2.511 1.086 3.187 6.669\n"
       "10.45 23.72 -19.48 19.73\n"
       "0 0 3.592e-09 3.828e-10 0.05399 0 0 -1.157 0 0 -4.957e-06 0 0 0.2612 -0.04814 -0.4\n"
       "7.526e-08 -0 1.143e-06 -1.613e-06\n"
       "-inf -inf -inf -inf\n"
       "inf inf inf inf\n",
       {0.4862737265292327, -1.3939618447860713e-06, 0.23093538334187874, 0.0},
       {1, 2, 3, 4}},
      // C = diag(2.1e16, 1.5e-3, 0): both equalities active, every
      // inequality slack; x2 = 2.7e5 is placed by the rows.
      {"StiffnessesOf2e16AndNoneUnderTwoEqualities",
       "3 5 2 1\n"
       "2.115e+16 0 0 0 0.001474 0 0 0 0\n"
       "2.659e+12 -40.84 8.793e+11\n"
       "1141 -9458 -3925 5.803e+05 3.88e+06 -4.488e-08 -1.626e-06 4.122e-06 3.183e-05 0.004604 -842.3 -3496 "
       "1.113e+04 -5.563e+05 4.092e+07\n"
       "-0.0249 -0.2108 1.981 -25.46 2724\n"
       "-inf -inf -inf\n"
       "inf inf inf\n",
       {-3.527207454487036e-05, 273102.41554316593, -9.189394926424597e-05},
       {1, 2}},
      // min 1e-11 x on [-1e4, 1e4].  QL raises C = 0 to 1e-15, which puts
      // the minimiser of the problem it solves at -1e-11/1e-15, a unit in
      // the last place inside the bound -1e4 that holds the linear one.
      {"LinearObjectiveOf1eMinus11OnABox", "1 0 0 1\n0\n1e-11\n\n\n-1e4\n1e4\n", {-9999.999999999998}, {}},
      // The same with D = 1e-10: the bound holds it.
      {"LinearObjectiveOf1eMinus10OnABox", "1 0 0 1\n0\n1e-10\n\n\n-1e4\n1e4\n", {-10000.0}, {1}},
      // C = diag(1, 0), D = (1, 1e-11) on the box +-1e4: x1 by its
      // stiffness, x2 by its bound (inside it by a unit, as above).
      {"StiffAndLinearUnknownOnABox",
       "2 0 0 1\n1 0 0 0\n1 1e-11\n\n\n-1e4 -1e4\n1e4 1e4\n",
       {-1.0, -9999.999999999998},
       {}},
      // C = diag(0, 1), D = (1e-11, 1), x1 + x2 + 1e6 >= 0 without
      // bounds: x1 falls until the row stops it, far beyond where the
      // shifted iteration stops (1e-11 over the shift).
      {"LinearUnknownStoppedByAFarRow", "2 1 0 1\n0 0 0 1\n1e-11 1\n1 1\n1e6\n-inf -inf\ninf inf\n",
       {-999999.0, -0.99999999999},
       {1}},
      // A chain of springs of 1152, 4.66 and 3.6e-5 that floats (C is
      // singular), held by the row x1 = x2 and by x1, x3 fixed by their
      // bounds.  The factorisation of the equilibrated C leaves a pivot
      // of -1.2e-8 of its diagonal, within the 1.4e-7 that its rounding
      // can reach, which a fixed fraction of the diagonal (1e-8) took for
      // a direction of negative curvature: refused.
      {"FloatingChainOfStiffnesses3e7Apart",
       "4 1 0 1\n"
       "1152.002685546875 -0.002685546875 -1152.0 0.0 -0.002685546875 4.658944129943848 -4.656258583068848 0.0 "
       "-1152.0 -4.656258583068848 1156.6562950611115 -3.647804260253906e-05 0.0 0.0 -3.647804260253906e-05 "
       "3.647804260253906e-05\n"
       "-688.0 -228.65589052811265 903.3746372507885 3.277324140071869e-06\n"
       "1.0 -1.0 0.0 0.0\n"
       "0.0\n"
       "0.890625 -10000000000.0 0.10546875 -10000000000.0\n"
       "0.890625 10000000000.0 0.10546875 10000000000.0\n",
       {0.890625, 0.890625, 0.10546875, 0.015625},
       {1, 6, 8}},
      // x2 has no stiffness and the row x2 = x3 ties it to the stiff x3;
      // the row's multiplier is zero.  The shifted iteration gives it the
      // shift's force on x2, and each correction of the polish takes it
      // by the accuracy of the solve towards zero, never to zero: the
      // stationarity of x2, which only that multiplier reaches, misses by
      // all of its terms at every point.  Refused.
      {"UnknownWithoutStiffnessTiedByARowOfZeroMultiplier",
       "4 2 1 1\n"
       "5.7220458984375e-05 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 299012.1875 -299008.0 0.0 0.0 -299008.0 "
       "299008.00213623047\n"
       "0.0 0.0 0.0 0.009039\n"
       "0.0 0.0 -1.0 0.0 1.0 -1.0 0.0 1.0\n"
       "0.0 1.25e-06\n"
       "-10000000000.0 -10000000000.0 -10000000000.0 -10000000000.0\n"
       "10000000000.0 10000000000.0 10000000000.0 10000000000.0\n",
       {0.0, -0.0021574665288884645, -0.0021574665288884645, -0.0021574967434348637},
       {1}},
      // x1, x2 have no stiffness; five equality rows (two of them given
      // again at another scale) hold them and the stiff x4 at zero, where
      // the iteration leaves them at 1e-31.  Those values are remainders of
      // zeros within the rounding of the point, though no force of C
      // measures them.
      {"UnknownsWithoutStiffnessHeldAtZeroByDependentRows",
       "4 5 4 1\n"
       "0.0 0.0 0.0 0.0 0.0 67616.0 -61952.0 -5664.0 0.0 -61952.0 62598.8125 -511.8125 0.0 -5664.0 -511.8125 "
       "6175.8125\n"
       "-87.93 0.0 1.107 -6.228\n"
       "0.0 0.1 1.0 0.1 0.0 0.1 -1.0 -1.0 -1.0 1.0 0.0 0.0 0.0 0.0 0.0 -1.0 0.0 0.0 0.0 -1.0\n"
       "0.0 0.0 0.0 0.0 0.0\n"
       "-10000000000.0 -10000000000.0 -10000000000.0 -10000000000.0\n"
       "10000000000.0 10000000000.0 10000000000.0 10000000000.0\n",
       {0.0, 0.0, -1.7684041530340533e-05, 0.0},
       {1, 3, 4}},
      // x2 and x3 have no stiffness, and x4 is fixed by its bounds: the
      // equality x4 = x3 ties x3 to nothing with stiffness, the row
      // x5 >= x3 ties it to the stiff x5, and x2 <= x1 + 1.2e-4 ties x2
      // to x1.  x3 takes its scale from the row it shares with x5, and x4
      // its own from the row it shares with x3; measured in its bounds
      // instead, x4 put the equality in two units, and the problem was
      // solved unscaled, refused in other units
      // (QlExactPointsInOtherUnits.ChainOfTies).
      {"ChainOfTiesFromAFixedUnknown",
       "5 3 1 1\n"
       "3.0029296875 0.0 0.0 0.0 -3.0029296875 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 "
       "-3.0029296875 0.0 0.0 0.0 3.0029296875\n"
       "-0.5692592859268188 -0.04034423828125 -164.00506591796875 -5.05743408203125 164.60960352420807\n"
       "0.0 1.0 0.0 0.0 -1.0 0.0 -1.0 0.0 -1.0 1.0 0.0 0.0 0.0 0.0 1.0\n"
       "0.0 0.0001220703125 0.0\n"
       "-10000000000.0 -10000000000.0 -10000000000.0 -0.078125 -10000000000.0\n"
       "10000000000.0 10000000000.0 10000000000.0 -0.078125 10000000000.0\n",
       {0.1248779296875, 0.125, -0.078125, -0.078125, -0.078125},
       {1, 2, 3, 12}},
      // A liner and beam wires laid at 0.001 degrees under pressure (the
      // solver 3 system of a section of the scale sweep): the tie
      // x2 >= x1 holds the wires' x2, of stiffness 1e-15, to the liner's
      // x1, of 3456, both at -7.7e-14.  In the equilibrated units their
      // scales lie 2e9 apart, and the corrections through the factors
      // left the tie missed by 1.3e-14 of its terms, beyond the check's
      // 8.9e-15: refused.
      {"TieOfAStiffAndAnAlmostFreeUnknownNearZero",
       "4 2 1 1\n"
       "3456.1819366900177 0.0 385277.22091615165 0.0 0.0 1.075531551187928e-15 0.000761280162311768 "
       "3.740457367139626e-06 385277.22091615165 0.000761280162311768 765441146.7789168 2647396.691799897 0.0 "
       "3.740457367139626e-06 2647396.691799897 4192737796113.453\n"
       "-0.0 -0.0 -0.0 -299400000.0\n"
       "0.0 -1.0 0.0 1.0 1.0 0.0 0.0 0.0\n"
       "0.0 0.0\n"
       "-24871652785.27561 -4.458526647858361e+19 -52850249.524895 -714091.8763809536\n"
       "24871652785.27561 4.458526647858361e+19 52850249.524895 714091.8763809536\n",
       {-7.728268559790404e-14, -7.728268559790404e-14, 0.0, 7.140918763809536e-05},
       {1, 2}},
      {"LinearUnknownOf1eMinus13StoppedByARowAt1e8",
       "2 1 0 1\n0 0 0 1\n1e-13 1\n1 1\n1e8\n-inf -inf\ninf inf\n",
       {-99999999.0, -0.9999999999999},
       {1}},
  };
}

class QlExactPoints : public testing::TestWithParam<ExactCase> {};

TEST_P(QlExactPoints, SolvedToTheExactPoint) {
  const ExactCase& c = GetParam();
  const Qp p = from_driver_format(c.problem);
  const ql_exact::Reference ref = ql_exact::exact_minimiser(p, c.active);
  ASSERT_TRUE(ref.ok);
  for (int i = 0; i < p.n; ++i) {
    const double r = static_cast<double>(ref.x[static_cast<std::size_t>(i)]);
    EXPECT_LE(std::fabs(r - c.x[static_cast<std::size_t>(i)]),
              std::max(ql_exact::ulp_of(c.x[static_cast<std::size_t>(i)]), ref.floor))
        << "the reference misses the rational point at x(" << i + 1 << ")";
  }
  const ql_test::QlRun r = ql_test::run_ql(p);
  ASSERT_EQ(r.ifail, 0) << ql_judge::ql_message(p);
  int worst = 0;
  const double ratio = ql_exact::error_ratio(ref, r.x, {}, 16.0 * (p.n + 1), &worst);
  EXPECT_LE(ratio, 1.0) << "x(" << worst + 1 << ") = " << r.x[static_cast<std::size_t>(worst)] << " against "
                        << c.x[static_cast<std::size_t>(worst)] << ", sensitivity "
                        << ref.sens[static_cast<std::size_t>(worst)];
}

INSTANTIATE_TEST_SUITE_P(Table, QlExactPoints, testing::ValuesIn(exact_cases()),
                         [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

// An infeasible problem (no point meets its rows and bounds: HiGHS, offline)
// of rows whose coefficients span 1e-7 .. 6e3 and a C of 9e-10 .. 6e6.  The
// iteration ends on a row it finds inconsistent, at a point that misses
// every condition by all of its terms.  Setting unknowns from the rows that
// point misses put one at 4.5e14, and the iteration sent on from there ran
// away to infinity: IFAIL 3 with X infinite, where the verdict is the
// inconsistency.
TEST(QlRefusedProblems, PointOfAnInconsistencyIsNotSetFromTheRowsItMisses) {
  const Qp p = from_driver_format(
      "9 6 3 1\n"
      "9.631996225532578e-05 3.8864623503560765e-07 0.0023917790925530712 -0.1796418998854836 "
      "-3.1538938892738475 -3.553996063895168e-05 -181.02243342742207 859.0501603019308 4.7147573600771e-08 "
      "3.8864623503560765e-07 1.1339654743555453e-08 0.0002636457848732717 0.0022646963369163924 "
      "-0.006101197493030418 1.6446744335927109e-06 0.631104387506539 18.338722083045308 "
      "8.789217388972034e-10 0.002391779092553073 0.0002636457848732717 87.82716632409604 "
      "-550.9366473978977 -214.9748736885986 0.35523177982644233 457634.0697100005 -6433614.6487111095 "
      "5.592282058184262e-05 -0.17964189988548354 0.0022646963369163924 -550.9366473978978 "
      "18877.707522003544 31386.378028747124 -1.3216097346571845 -5592902.437936382 -41491809.89797443 "
      "-0.00022311295084453738 -3.1538938892738457 -0.006101197493030418 -214.9748736885986 "
      "31386.378028747124 917510.6033585314 -1.429335344782917 17964955.93229636 -344959156.81020147 "
      "0.0009998563717387252 -3.553996063895168e-05 1.6446744335927109e-06 0.35523177982644233 "
      "-1.321609734657184 -1.429335344782917 0.005155555692270699 -1823.819995697413 1454.4349756266874 "
      "4.0735611943384495e-07 -181.02243342742196 0.6311043875065392 457634.0697100005 -5592902.437936382 "
      "17964955.932296358 -1823.8199956974124 12255818910.00496 -5108306222.116741 0.045046934081741624 "
      "859.05016030193 18.338722083045308 -6433614.6487111095 -41491809.89797445 -344959156.81020147 "
      "1454.4349756266865 -5108306222.116737 2249897063011.8237 -5.724712557068087 4.7147573600771e-08 "
      "8.789217388972034e-10 5.592282058184262e-05 -0.00022311295084453733 0.0009998563717387252 "
      "4.0735611943384495e-07 0.045046934081741624 -5.724712557068087 1.763883542325828e-10\n"
      "-0.00014478415258387667 -9.816472127419426e-05 5.423439074713372 -88.77834361539432 "
      "409.9528808171393 0.0 75501.73766766409 0.0 7.737116297706417e-06\n"
      "0.0 0.0 -91.78638636046901 99.48815561577673 -51.91787267035157 0.0 5432.015663404412 "
      "2165.1750757310515 0.0 -6080.3927449275225 4007.534630784524 0.0 -0.05772431728022753 0.0 0.0 "
      "-0.09508894550464742 -0.023392377226173912 0.0 0.0 0.0 0.004458257956024341 0.0 0.00380664463357836 "
      "0.005508189843165856 0.0007563282072855055 0.0 -0.00030444752941267717 -0.000795043410522027 0.0 "
      "-0.0006032017999407102 9.86645713178953 -1.4244067485716405 1.6028002148929699 0.0 "
      "-6.833007565795343 0.0 -1.8695772480602057e-06 0.0 0.0 0.0 9.586994212001634e-06 "
      "-3.7958226234126234e-06 0.0 0.0 0.0 4.5951282212815305e-07 0.0 0.0 0.0 0.0 0.0 -88043.93314693861 "
      "47199.64108094192 0.0\n"
      "-0.7799397760874269 0.15223486357731608 -0.9260686832406524 -0.5500345436828529 -0.4767490538817045 "
      "0.9488211303447986\n"
      "16.76412453225824 -15684.676969381986 -0.18359946908906016 0.012914660903890374 "
      "-0.0010825727567517198 -inf -inf 3.396275687041279e-07 -inf\n"
      "313.67364512969294 8256.640018736083 -0.10420270992206634 0.04251089011784545 0.00023032937761990283 "
      "inf inf 2.591511697926163e-06 inf\n");
  const ql_test::QlRun r = ql_test::run_ql(p);
  EXPECT_GT(r.ifail, 10) << ql_judge::ql_message(p);
  for (int i = 0; i < p.n; ++i) EXPECT_TRUE(std::isfinite(r.x[static_cast<std::size_t>(i)])) << "x(" << i + 1 << ")";
}

// X, a point scaled back from other units, against GIVEN, the point of
// the problem as given: every unknown within 4 units in its last place.
void expect_same_point(const std::vector<double>& x, const std::vector<double>& given) {
  for (std::size_t i = 0; i < given.size(); ++i)
    EXPECT_LE(std::fabs(x[i] - given[i]), 4 * ql_exact::ulp_of(std::max(std::fabs(x[i]), std::fabs(given[i]))))
        << "x(" << i + 1 << ") = " << x[i] << " against " << given[i];
}

// The problems whose C(N,N) QL leaves alone (the others are another
// problem in other units), in other units: unknowns, rows and objective
// times powers of two drawn from fixed seeds.  The same verdict, and the
// same point to 4 units in its last place.
TEST(QlExactPointsInOtherUnits, SameVerdictAndPoint) {
  for (const ExactCase& c : exact_cases()) {
    const Qp p = from_driver_format(c.problem);
    if (std::fabs(p.c(p.n, p.n)) < 1e-14) continue;
    SCOPED_TRACE(c.name);
    const ql_test::QlRun given = ql_test::run_ql(p);
    for (const std::uint64_t seed : {11u, 12u, 13u, 14u}) {
      ql_test::Random rnd(seed);
      const ql_judge::Units units = ql_judge::draw_units(p, rnd);
      const Qp q = ql_judge::in_units(p, units);
      ASSERT_TRUE(ql_judge::same_problem(p, q, units));
      const ql_test::QlRun r = ql_test::run_ql(q);
      SCOPED_TRACE("units of seed " + std::to_string(seed));
      EXPECT_EQ(r.ifail, given.ifail) << ql_judge::ql_message(q);
      if (r.ifail != 0 || given.ifail != 0) continue;
      expect_same_point(ql_judge::back_from(r.x, units), given.x);
    }
  }
}

// The chain of ties of ChainOfTiesFromAFixedUnknown in units where the
// unknowns, rows and objective lie 2^-13 .. 2^12 apart: the equilibrated
// problem is the same to the last bit, and so is the point scaled back.
TEST(QlExactPointsInOtherUnits, ChainOfTies) {
  const std::vector<ExactCase> cases = exact_cases();
  const auto c = std::find_if(cases.begin(), cases.end(), [](const ExactCase& e) {
    return std::string(e.name) == "ChainOfTiesFromAFixedUnknown";
  });
  ASSERT_NE(c, cases.end());
  const Qp p = from_driver_format(c->problem);
  const ql_judge::Units units{{12, 10, -2, -13, 3}, {-12, 0, -10}, -27};
  const Qp q = ql_judge::in_units(p, units);
  ASSERT_TRUE(ql_judge::same_problem(p, q, units));
  const ql_test::QlRun given = ql_test::run_ql(p);
  const ql_test::QlRun other = ql_test::run_ql(q);
  ASSERT_EQ(given.ifail, 0) << ql_judge::ql_message(p);
  ASSERT_EQ(other.ifail, 0) << ql_judge::ql_message(q);
  const std::vector<double> x = ql_judge::back_from(other.x, units);
  for (int i = 0; i < p.n; ++i)
    EXPECT_EQ(x[static_cast<std::size_t>(i)], given.x[static_cast<std::size_t>(i)]) << "x(" << i + 1 << ")";
}

// Unknowns on which C does not act and that no finite bound measures, in
// other units: one without bounds tied by a row to unknowns measured in
// their bounds (solved), one whose rows act on it alone (rows 3 and 4 ask
// x1 >= 1.95, row 5 x1 <= 0: row 5 is inconsistent), one on which nothing
// but its load acts (x8: no minimum), and an infeasible problem with
// three of them.  Each was measured in a unit of 1 in every system of
// units, and its verdict changed with the units.
struct UnitsCase {
  const char* name;
  const char* problem;  // driver format
  ql_judge::Units units;
  int ifail;
};

std::vector<UnitsCase> unmeasured_unknowns() {
  return {
      {"TiedToUnknownsMeasuredInTheirBounds",
       "5 2 2 1\n"
       "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 "
       "0.4709873824872242\n"
       "0.7982666570034791 0.7869448919243014 -0.7454333603456196 0.48436131564079465 0.17399708715691053\n"
       "0.0 0.0 0.0 -0.4726419134010307 0.0 0.8637225383751788 0.0 0.533375245015677 -0.6819177784416395 0.0\n"
       "-0.6840633183358498 0.6299517155118624\n"
       "-10000000000.0 -inf -10000000000.0 -1.6196724170253738 -inf\n"
       "10000000000.0 inf 10000000000.0 1.1719138476855218 inf\n",
       {{-9, 12, 8, -15, 7}, {6, 1}, 12},
       0},
      {"RowsOnItAlone",
       "2 6 1 1\n"
       "0.0 0.0 0.0 0.12273498955980666\n"
       "0.9027422288222522 0.0\n"
       "0.0 0.0 0.5013625329901137 12.032700791762728 -0.9726301486040976 0.0 0.194763384183132 "
       "0.009279905726184312 0.0 0.0 0.0 0.0\n"
       "-0.99380622849079 0.5925054960172389 -0.9799862723809076 -23.519670537141785 0.0 0.0\n"
       "-inf -1.847438407770631\n"
       "inf -0.8187017013990139\n",
       {{-6, 1}, {11, -10, -4, 10, 8, -3}, -26},
       QL_INCONSISTENT_CONSTRAINT + 5},
      {"NothingButItsLoad",
       "11 0 0 1\n"
       "0.06632159460245257 -0.016603945837863888 0.07142978357022486 -0.08280767680292012 0.0 0.0 "
       "-0.12558893318857375 0.0 0.12048001525371807 0.12978563243951605 0.08822525060586511 "
       "-0.01660394583786389 0.3172900309999377 -0.021827153202307933 -0.3433222241064703 "
       "-0.0014408246375264056 -0.08338624529287308 -0.15920815678984324 0.0 -0.035892425954668704 "
       "-0.47754240310123575 -0.37477344352318737 0.07142978357022486 -0.021827153202307933 "
       "0.36698308675723296 0.15429595597197246 0.0050116513299851145 0.0 -0.14488224311449135 0.0 "
       "0.4370094449178652 0.374187415501323 0.0950204921033782 -0.08280767680292012 -0.34332222410647034 "
       "0.15429595597197246 0.8188597926248723 0.1007966360013112 0.09571372608368607 0.37677236468168285 "
       "0.0 0.21665761927279265 0.5809577935046364 0.2946693338384195 0.0 -0.0014408246375264056 "
       "0.005011651329985101 0.1007966360013112 0.09469278283366689 0.0 0.008850302170478132 0.0 "
       "0.11223486465453121 0.042932553754487 0.0 0.0 -0.0833862452928731 0.0 0.09571372608368607 0.0 "
       "0.022210678173858453 0.05078134088036098 0.0 0.0 0.11754373557147868 0.09394104418279114 "
       "-0.12558893318857375 -0.15920815678984324 -0.14488224311449135 0.37677236468168285 "
       "0.008850302170478132 0.05078134088036098 0.35510190300096106 0.0 -0.22814524706403855 "
       "0.018910293710959283 0.0477154476447304 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 "
       "0.12048001525371808 -0.035892425954668704 0.4370094449178652 0.2166576192727926 0.11223486465453121 "
       "0.0 -0.22814524706403855 0.0 0.6651824406173685 0.5280189743287617 0.16027026494873595 "
       "0.12978563243951605 -0.47754240310123586 0.37418741550132295 0.5809577935046364 0.042932553754487 "
       "0.11754373557147868 0.018910293710959283 0.0 0.5280189743287618 1.0814616089291254 "
       "0.6698056158711465 0.08822525060586511 -0.3747734435231874 0.0950204921033782 0.2946693338384195 0.0 "
       "0.09394104418279114 0.04771544764473043 0.0 0.16027026494873595 0.6698056158711465 "
       "0.5146906974572253\n"
       "-0.9105776094046765 0.8452453636323078 -0.9855663034815667 -0.4157153523859216 -0.9118665997784703 "
       "-0.2247840090176032 0.0 0.9034899139428341 0.2576994430251278 -0.6250448577820151 "
       "0.19526626736666963\n"
       "-1.1255175855345465 -inf -10000000000.0 -10000000000.0 -10000000000.0 -inf -inf -inf "
       "1.9403236480831625 1.7913872420829935 -10000000000.0\n"
       "-1.0711836907741281 inf 10000000000.0 10000000000.0 10000000000.0 inf inf inf 4.668284413915583 "
       "2.42731555670505 10000000000.0\n",
       {{10, -1, 9, 16, -3, -4, -12, 13, 5, -15, -8}, {}, -4},
       QL_NO_MINIMUM},
      {"InfeasibleWithThree",
       "5 4 2 1\n"
       "1.3609770560679668 0.0 0.5727260162536768 -0.3233739866225235 -0.6949069465571561 0.0 0.0 0.0 0.0 "
       "0.0 0.5727260162536767 0.0 0.7993104913696197 0.0011647900376214925 -0.03310184553860397 "
       "-0.3233739866225235 0.0 0.0011647900376214923 0.7574069717760845 -0.22631936912069245 "
       "-0.6949069465571561 0.0 -0.03310184553860397 -0.22631936912069245 0.7955917104803708\n"
       "0.2847577030008335 0.7389597571506921 -0.5885190387625272 0.7936002356395753 0.9825402558965295\n"
       "0.0 0.0 0.0 -0.3792229197743391 0.0 0.0 0.0 0.0 0.5110827521268893 0.0 -0.5817014020120284 "
       "-0.9245723931662715 0.0 0.3697036315252402 0.09598916317655615 -0.9145008314251477 "
       "-0.44792582375509515 0.8359912564151168 0.13890644248505568 -0.32791900420526554\n"
       "-0.7842004468231436 0.38753262406411415 0.16751310312467038 -0.02727819211922511\n"
       "-10000000000.0 -inf -inf -1.712092603450635 -0.7639791491075245\n"
       "10000000000.0 inf inf -0.021857098455050572 0.4487581193539203\n",
       {{8, 16, 10, 13, -9}, {8, -9, -3, -8}, 24},
       QL_INCONSISTENT_CONSTRAINT + 13},
  };
}

TEST(QlExactPointsInOtherUnits, UnknownsThatNeitherCNorABoundMeasures) {
  for (const UnitsCase& c : unmeasured_unknowns()) {
    SCOPED_TRACE(c.name);
    const Qp p = from_driver_format(c.problem);
    const Qp q = ql_judge::in_units(p, c.units);
    ASSERT_TRUE(ql_judge::same_problem(p, q, c.units));
    const ql_test::QlRun given = ql_test::run_ql(p);
    const ql_test::QlRun other = ql_test::run_ql(q);
    EXPECT_EQ(given.ifail, c.ifail) << ql_judge::ql_message(p);
    EXPECT_EQ(other.ifail, c.ifail) << ql_judge::ql_message(q);
    if (given.ifail != 0 || other.ifail != 0) continue;
    expect_same_point(ql_judge::back_from(other.x, c.units), given.x);
  }
}

// Bounded problems that QL may refuse but must not call ones without a
// minimum; where it solves one, its objective is the minimum, found
// independently.
// - A linear objective whose unknowns without bounds a box of +-1e10 on
//   the others holds far out: HiGHS puts its minimum, -3.3563281875e10, at
//   x9 = 7.41e10.  The direction along which the shifted iteration's point
//   runs away meets the bounds of x5, x7 and x8 only at some 5e-13 of its
//   largest component: no constraint the point is moved past, but the
//   objective does not fall without end.
// - min 1/2 c x1^2 + d'x on the equality row a'x + b = 0, with C(2,2) = 0:
//   x2 has no stiffness, but the row ties it to the stiff x1.  The
//   minimiser (in rational arithmetic) is x = (1.4663437382504064e-4,
//   -6662.93996764838), and QL's point is that one to the last bit; it
//   misses stationarity by 7.3e-15 of its terms against a tolerance of
//   2.7e-15: a near miss, which is no point the shift held on a run-away
//   direction.
// - Two equality rows fix both unknowns (x = (0.08953157646027418,
//   -905027.1831500533)); x1 has no stiffness.  Their multipliers are of
//   1e22, and QL's point, that one to the last bit, misses stationarity
//   by 1e-4: but no direction is left free to run away along.
// - C of rank 1 (x6 has no stiffness); at the minimiser the bounds hold
//   x3, x4 and x6 and the equality row then fixes x1.  x2 and x5 carry no
//   load, and along them c'x falls to zero: the minimum is that of the LP
//   in x1, x3, x4, x6, -3.798397869356419 (HiGHS).  The iteration's free
//   part runs along x2 and x5, where C is flat; it takes up loads only
//   through the rounding of the factors at x1 and x4, which the active
//   constraints fix: the objective does not fall along it.
struct BoundedCase {
  const char* name;
  const char* problem;  // driver format
  double minimum;       // of the objective 1/2 x'Cx + D'x
};

std::vector<BoundedCase> bounded_cases() {
  return {
      {"ALinearObjectiveHeldFarOut",
      "9 6 1 1\n"
      "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 "
      "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 "
      "0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 "
      "0.0 0.0 0.0 0.0 0.0 0.0\n"
      "0.0 -0.25966900165103035 0.8024401802431353 0.0 -0.24453517789392665 0.0 0.14196575165763137 "
      "0.13091246782783528 -0.37464341062618645\n"
      "0.0 0.0 -0.1535871727692617 -3.686092146462281 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.9041207802754538 "
      "0.49041291470293413 0.0 0.09550830701481128 2.2921993683554707 0.0 0.0 0.7079536679458642 0.0 0.0 "
      "0.0 0.2570304909800929 0.0 0.0 -0.2740747638589016 0.0 0.0 0.0 0.0 0.0 0.4112708514028127 0.0 0.0 "
      "-0.029288098406905272 -0.7327183445585239 0.7220747472963627 0.0 0.0 0.0 0.0 0.7562543036600413 "
      "-0.3013356465991348 0.0 -0.3133921406246085 -7.521411374990604 0.0 0.5824462323816022 0.0 "
      "-0.03697727556303376 0.0 0.0 0.9157334556727523 0.0\n"
      "-0.0 0.09755651111299546 0.45635734845801457 10.95257636299235 -0.6339958801993302 "
      "0.5295432140446934\n"
      "-inf -0.2919409829923518 -10000000000.0 -inf -10000000000.0 1.4969339613442254 -10000000000.0 "
      "-10000000000.0 -inf\n"
      "inf 0.5875547674745658 10000000000.0 inf 10000000000.0 1.8408909086898233 10000000000.0 "
      "10000000000.0 inf\n",
       -33563281875.093346},
      {"ANearMissIsNoRunAway",
      "2 1 1 1\n"
      "43113610.97078394 0.0 0.0 0.0\n"
      "-6321.937372712143 -0.000707876868000576\n"
      "4.774868735700198e-06 0.00013698243313547788\n"
      "0.9127057279039374\n"
      "-inf -inf\n"
      "inf inf\n",
       4.2530344101613204},
      {"AVertexIsNoRunAway",
       "2 5 2 1\n"
       "0.0 0.0 0.0 33960344832.129505\n"
       "0.0 858899.3453175446\n"
       "-4.603530396411819 -1.3439725684116488e-09 0.0 3.73354821764722 -8.697595042707884e-09 "
       "-9.341011832995375e-16 6.544172804169324e-07 0.0 -3.531068549005556e-16 -9.683085874414651e-07\n"
       "0.41216133282815415 0.5922654280207829 0.0 0.3513324412639185 -0.5261598655023418\n"
       "-10000000000.0 -inf\n"
       "10000000000.0 inf\n",
       1.3908021174817394e+22},
      {"LoadsOnlyWhereTheActiveConstraintsFixTheUnknowns",
       "6 1 1 1\n"
       "0.06410317886045976 0.05443107826108288 -0.08746963961431413 -0.009506103664946029 "
       "-0.08065515067929957 0.0 0.05443107826108288 0.04621833633420032 -0.07427192978493892 "
       "-0.00807179116141781 -0.06848563358052631 0.0 -0.08746963961431414 -0.07427192978493892 "
       "0.11935348589985853 0.012971204805913683 0.11005502516986938 0.0 -0.009506103664946027 "
       "-0.00807179116141781 0.01297120480591368 0.0014096961881626753 0.011960658380737357 0.0 "
       "-0.08065515067929957 -0.0684856335805263 0.11005502516986937 0.011960658380737357 "
       "0.10148097873993422 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
       "0.5548634800753909 0.0 0.5017761912792857 -0.8271650724026229 0.0 0.3022229587191909\n"
       "0.4328882310400235 0.0 -0.5135515287130481 0.3740743168893068 0.0 -0.41177146247265983\n"
       "0.5783791179905455\n"
       "-inf -inf -0.9497615191318283 1.0574900244072123 -inf 1.54115324269072\n"
       "inf inf 0.18704325608121408 2.475414850107482 inf 2.200969728542966\n",
       -3.798397869356419},
  };
}

TEST(QlRefusedProblems, BoundedProblemsAreNotCalledWithoutAMinimum) {
  for (const BoundedCase& c : bounded_cases()) {
    SCOPED_TRACE(c.name);
    const Qp p = from_driver_format(c.problem);
    const ql_test::QlRun r = ql_test::run_ql(p);
    EXPECT_NE(r.ifail, QL_NO_MINIMUM) << ql_judge::ql_message(p);
    if (r.ifail != 0) continue;
    double objective = 0.0;
    for (int i = 0; i < p.n; ++i) {
      double cx = 0.0;
      for (int j = 0; j < p.n; ++j) cx += p.c(i + 1, j + 1) * r.x[static_cast<std::size_t>(j)];
      objective += (0.5 * cx + p.D[static_cast<std::size_t>(i)]) * r.x[static_cast<std::size_t>(i)];
    }
    EXPECT_NEAR(objective, c.minimum, 1e-9 * std::fabs(c.minimum));
  }
}

// A direction without stiffness that a row stops is never called one
// without a minimum: x1 has none, the stiff x2, x3 are coupled to it
// through the row x1 + 2 x2 - x3 + 3e7 >= 0, which holds the minimiser at
// x1 = -2.99999963e7.  QL moves its point past the row and takes the row
// in; the polish places the row's multiplier (2e-12, the load on x1) from
// the stationarity of the stiff unknowns, to their rounding only, and
// the point is refused as not optimal, not as without a minimum.
TEST(QlExactPoints, ADirectionARowStopsIsNoRunAway) {
  const Qp p = from_driver_format(
      "3 1 0 1\n0 0 0 0 1 0.5 0 0.5 2\n2e-12 1 -1\n1 2 -1\n3e7\n-inf -inf -inf\ninf inf inf\n");
  const ql_test::QlRun r = ql_test::run_ql(p);
  EXPECT_NE(r.ifail, QL_NO_MINIMUM) << ql_judge::ql_message(p);
  if (r.ifail == 0) {
    EXPECT_NEAR(r.x[0], -29999996.285714287, 1e-7);
  }
}

}  // namespace
