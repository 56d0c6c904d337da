// scale_invariance_run_test.cpp - whole runs of tavrin on cross sections
// whose answer must not depend on the unit of length, on the scale of the
// moduli or on the scale of the loads, nor on the solver: a helix layer laid
// almost straight that lifts off and carries nothing, a composite pipe with
// a soft outer ply under a large compression, a thin soft cylinder under a
// large twist and a lone tendon layer that is a mechanism.  A sweep through
// random sections of near-straight helix layers between cylinders and of
// composite pipes with soft plies among stiff ones runs each section in m
// and in mm, with its moduli and with its loads scaled, with both solvers,
// and compares the runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "crosssection/axsy_test_support.h"
#include "crosssection/run_comparison_test_support.h"
#include "frame/case_printing.h"
#include "frame/tavrin_process.h"

namespace {

using test_cases::PrintTo;

// The runs, their printed results and the comparison of two runs.
using namespace rcmp;

constexpr double kPi = 3.14159265358979323846;

const char* unit_name(int u) { return u == 1 ? "mm" : "m"; }

// ---- numbers written in either unit system, at any scale -------------------

// What a number of an input is: a length, a modulus, or a load (a pressure,
// a force or a moment); angles and Poisson ratios are written as text.
enum class Dim { Length, Modulus, Pressure, Force, Moment };

// How a run writes the numbers of its input: in m, N and Pa or in mm, N and
// MPa, every modulus times MODULUS and every load times LOAD, each factor
// a whole number times a power of ten, so that every number is written
// exactly.
struct Variant {
  bool mm = false;
  long long modulus_count = 1;
  int modulus_exponent = 0;
  long long load_count = 1;
  int load_exponent = 0;
  double modulus() const { return static_cast<double>(modulus_count) * std::pow(10.0, modulus_exponent); }
  double load() const { return static_cast<double>(load_count) * std::pow(10.0, load_exponent); }
  std::string name() const {
    return std::string(mm ? "mm" : "m") + ", moduli x " + std::to_string(modulus_count) + "E" +
           std::to_string(modulus_exponent) + ", loads x " + std::to_string(load_count) + "E" +
           std::to_string(load_exponent);
  }
  // The change from the numbers of run A to those of this run.
  Scale from(const Variant& a) const {
    return {mm == a.mm ? 1.0 : (mm ? 1e3 : 1e-3), modulus() / a.modulus(), load() / a.load()};
  }
  // The length of one metre in this run's unit.
  double metre() const { return mm ? 1e3 : 1.0; }
};

// COUNT times ten to EXPONENT in m, N and Pa.
struct Number {
  long long count;
  int exponent;
  Dim dim;
};

std::string text(const Number& n, const Variant& v) {
  long long count = n.count;
  int exponent = n.exponent;
  const auto scaled = [&](long long c, int e) {
    count *= c;
    exponent += e;
  };
  switch (n.dim) {
    case Dim::Length: exponent += v.mm ? 3 : 0; break;
    case Dim::Modulus:
      scaled(v.modulus_count, v.modulus_exponent);
      exponent -= v.mm ? 6 : 0;
      break;
    case Dim::Pressure:
      scaled(v.load_count, v.load_exponent);
      exponent -= v.mm ? 6 : 0;
      break;
    case Dim::Force: scaled(v.load_count, v.load_exponent); break;
    case Dim::Moment:
      scaled(v.load_count, v.load_exponent);
      exponent += v.mm ? 3 : 0;
      break;
  }
  return std::to_string(count) + "E" + std::to_string(exponent);
}

double in_si(const Number& n) { return static_cast<double>(n.count) * std::pow(10.0, n.exponent); }

// A value of dimension DIM rounded to DIGITS significant digits.
Number significant(double v, int digits, Dim dim) {
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(v)))) - digits + 1;
  return {std::llround(v / std::pow(10.0, e)), e, dim};
}
Number micrometres(long long n) { return {n, -6, Dim::Length}; }

// The text of an input (a cross-section file or load groups) whose numbers
// are written for a variant; each number after a blank.
class Input {
 public:
  Input& operator<<(const std::string& literal) {
    parts_.push_back({literal, std::nullopt});
    return *this;
  }
  Input& operator<<(const Number& n) {
    parts_.push_back({"", n});
    return *this;
  }
  Input& operator<<(const Input& other) {
    parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
    return *this;
  }
  std::string text(const Variant& v) const {
    std::string out;
    for (const Part& p : parts_) out += p.number ? " " + ::text(*p.number, v) : p.literal;
    return out;
  }

 private:
  struct Part {
    std::string literal;
    std::optional<Number> number;
  };
  std::vector<Part> parts_;
};

// ---- a helix layer laid almost straight that lifts off ---------------------

// A liner under a small outside pressure, flat steel wires at 16 degrees
// and polymer fibres laid at 0.01 degrees: the end cap of the pressure
// compresses the pipe, the wire and fibre layers lift off (both contacts
// open) and the fibre layer carries nothing.  Its radial stiffness of its own,
// n E A sin^4(alpha) / R^2, is about 3.5e-15 N/mm^2 in mm and MPa: the
// size of an absolute shift of the diagonal, which would make the layer
// carry load.  In mm, MPa and in m, Pa; with and without the fibre layer.
constexpr const char* kLiftedLayerMm =
    "HELIX COMPONENT\nFlat steel\nRECTANGULAR  42.4  0.83  2.1E5  8.08E4\n"
    "HELIX COMPONENT\nPolymer fibre\nCIRCULAR  1.0  3.0E3  1.15E3\n"
    "THICK CYLINDER LAYER\nLiner\n  499.7  1.0  10.0  0.415\n  0.0  1.0E-3\n"
    "HELIX BEAM LAYER\n  500.7  16.0\n  1\n  60  Flat steel\n  0.1  0.1\n";
constexpr const char* kLiftedLayerSi =
    "HELIX COMPONENT\nFlat steel\nRECTANGULAR  0.0424  0.00083  2.1E11  8.08E10\n"
    "HELIX COMPONENT\nPolymer fibre\nCIRCULAR  0.001  3.0E9  1.15E9\n"
    "THICK CYLINDER LAYER\nLiner\n  0.4997  0.001  1.0E7  0.415\n  0.0  1.0E3\n"
    "HELIX BEAM LAYER\n  0.5007  16.0\n  1\n  60  Flat steel\n  0.1  0.1\n";
constexpr const char* kFibreLayerMm = "HELIX TENDON LAYER\n  501.53  0.01\n  1\n  408  Polymer fibre\n  0.1  0.1\n";
constexpr const char* kFibreLayerSi = "HELIX TENDON LAYER\n  0.50153  0.01\n  1\n  408  Polymer fibre\n  0.1  0.1\n";

// The values of the section that the fibre layer does not change: the
// displacements of the liner and the beam layer, the axial displacement and
// the twist, the first interface, the forces of the liner and the beam
// layer and their sum, the beam layer's wire forces and stress, and the
// liner's stresses and strains.
std::vector<Value> without_fibre_layer(const std::vector<std::string>& listing) {
  std::vector<Value> out;
  const auto row = [&](const std::string& title, std::size_t index, std::size_t count, int digits,
                       const std::vector<std::pair<int, Quantity>>& columns) {
    const std::vector<std::vector<double>> rows = table(listing, title, count);
    for (std::size_t k = 0; k < columns.size(); ++k)
      out.push_back({index < rows.size() ? rows[index][k] : std::nan(""), columns[k].first, columns[k].second,
                     digits});
  };
  using enum Quantity;
  for (std::size_t i = 0; i < 3; ++i) row("Resulting loads and displacements", i, 2, 6, {{1, Displacement}});
  out.push_back({axt::value_after(listing, "Axial displacement.................: "), 0, Displacement, 6});
  out.push_back({axt::value_after(listing, "Torsional displacement.............: "), -1, Displacement, 6});
  row("Constraints and internal reaction forces", 0, 2, 6, {{-1, Force}, {-2, Force}});
  for (std::size_t i = 0; i < 2; ++i) row("Layer reaction forces", i, 3, 6, {{0, Force}, {1, Force}, {-1, Force}});
  const std::vector<double> sum =
      axt::numbers(listing[static_cast<std::size_t>(axt::find_line(listing, "Sum of all layers"))]);
  constexpr int kSumPower[] = {0, 1, -1};  // axial force, torsional moment, radial force
  for (std::size_t k = 0; k < 3; ++k) out.push_back({k < sum.size() ? sum[k] : std::nan(""), kSumPower[k], Force, 6});
  row("Helix component forces", 0, 4, 6, {{0, Force}, {-1, Force}, {-1, Force}, {-1, Force}});
  row("Helix axial stress", 0, 2, 6, {{-2, Force}, {-2, PerForce}});
  for (const char* wall : {"     Inner wall", "     Mid wall", "     Outer wall"}) {
    const std::vector<double> v = axt::numbers(listing[static_cast<std::size_t>(axt::find_line(listing, wall))]);
    for (std::size_t k = 0; k < v.size(); ++k) out.push_back({v[k], k < 4 ? -2 : 0, k < 4 ? Force : Displacement, 4});
  }
  return out;
}

// Both solvers, in m and in mm, end normally with the axial displacement
// and the twist of the pipe without the fibre layer (-.113625E-02 and
// -.500165E-02 per m); the four runs agree with each other, and the values
// that the fibre layer does not touch are those of the pipe without it.
TEST(LiftedNearStraightLayer, CarriesNothingInEitherUnitSystem) {
  const char* with[2] = {kLiftedLayerSi, kLiftedLayerMm};
  const char* fibre[2] = {kFibreLayerSi, kFibreLayerMm};
  const double radius[2] = {0.50253, 502.53};  // the outer radius
  std::vector<Value> values[2][2];  // [unit][solver]
  for (int u = 0; u < 2; ++u)
    for (int solver = 2; solver <= 3; ++solver) {
      SCOPED_TRACE(std::string(unit_name(u)) + ", solver " + std::to_string(solver));
      const RunOutput r = run(std::string(with[u]) + fibre[u] + "END\n", solver, "", "0 0");
      ASSERT_EQ(r.status, kNormal);
      EXPECT_TRUE(axt::close_rel(axt::value_after(r.listing, "Axial displacement.................: "), -0.113625e-2));
      EXPECT_TRUE(axt::close_rel(axt::value_after(r.listing, "Torsional displacement.............: "),
                                 -0.500165e-2 / (u == 1 ? 1e3 : 1.0)));
      values[u][solver - 2] = results(r.listing);
      const RunOutput b = run(std::string(with[u]) + "END\n", solver, "", "0 0");
      ASSERT_EQ(b.status, kNormal);
      EXPECT_TRUE(same_results(without_fibre_layer(b.listing), without_fibre_layer(r.listing), kSameUnits, radius[u],
                               1e-3, kSweepZero))
          << "with against without the fibre layer";
    }
  for (int u = 0; u < 2; ++u)
    EXPECT_TRUE(same_results(values[u][0], values[u][1], kSameUnits, radius[u], 1e-3, kSweepZero))
        << unit_name(u) << ": solver 2 against solver 3";
  for (int solver = 0; solver < 2; ++solver)
    EXPECT_TRUE(same_results(values[0][solver], values[1][solver], kToMm, radius[0], 1e-3, kSweepZero))
        << "solver " << solver + 2 << ": m against mm";
}

// ---- a composite pipe with a soft outer ply ------------------------------

// A single ply and a pair of stiff crosswound plies under four pairs of
// plies of E 10 MPa, 100 MN of compression and a small torque: the soft
// plies' stiffness is eight orders below the others'.  In mm and MPa and in
// m and Pa.
constexpr const char* kSoftPlyPipe[2] = {
    "COMPOSITE PIPE\n  0.5004595  3\n"
    "SINGLE PLY\n  0.006865  0.0  14561.06E6  14561.06E6  89500.64E6  6004.673E6  0.3588  0.01247  0.01995\n"
    "DOUBLE CROSSWOUND PLIES\n  0.0099965  0.0  186170.06E6  186176.16E6  186170.06E6  84782.78E6  0.09792  0.09792  "
    "0.09792\n  1\n"
    "DOUBLE CROSSWOUND PLIES\n  0.00039077  0.0  10.000726E6  10.000726E6  10.000726E6  4.183715E6  0.1952  0.1952  "
    "0.1952\n  4\n  0.0  0.0\nEND\n",
    "COMPOSITE PIPE\n  500.4595  3\n"
    "SINGLE PLY\n  6.865  0.0  14561.06  14561.06  89500.64  6004.673  0.3588  0.01247  0.01995\n"
    "DOUBLE CROSSWOUND PLIES\n  9.9965  0.0  186170.06  186176.16  186170.06  84782.78  0.09792  0.09792  0.09792\n"
    "  1\n"
    "DOUBLE CROSSWOUND PLIES\n  0.39077  0.0  10.000726  10.000726  10.000726  4.183715  0.1952  0.1952  0.1952\n"
    "  4\n  0.0  0.0\nEND\n"};
constexpr const char* kSoftPlyLoads[2] = {"AXI-SYMMETRICAL LOADS\n -1.0E8  1.0\n",
                                          "AXI-SYMMETRICAL LOADS\n -1.0E8  1000.0\n"};

// Both solvers, in m and in mm, end normally with an axial displacement of
// -.712049E-02, and the unit systems agree.  The soft plies pull away from
// the stiff ones: the standard solver lets them open, the extended solver
// keeps them bonded (their interfaces in tension), so that the two agree on
// the strain and the twist of the pipe, not on the plies' radial
// displacements.
TEST(SoftOuterPly, CompressedPipeInEitherUnitSystem) {
  const double radius[2] = {0.530444, 530.444};  // the outer radius
  const double strain = 7e-3;
  std::vector<Value> values[2][2];  // [unit][solver]
  for (int u = 0; u < 2; ++u) {
    double twist[2] = {};
    for (int solver = 2; solver <= 3; ++solver) {
      SCOPED_TRACE(std::string(unit_name(u)) + ", solver " + std::to_string(solver));
      const RunOutput r = run(kSoftPlyPipe[u], solver, kSoftPlyLoads[u], "0 0");
      ASSERT_EQ(r.status, kNormal);
      EXPECT_TRUE(axt::close_rel(axt::value_after(r.listing, "Axial displacement.................: "), -0.712049e-2));
      twist[solver - 2] = axt::value_after(r.listing, "Torsional displacement.............: ");
      values[u][solver - 2] = results(r.listing);
      EXPECT_EQ(interface_in_tension(r.listing), solver == 3);
    }
    EXPECT_TRUE(axt::close_rel(twist[0], twist[1], 1e-6)) << unit_name(u);
  }
  for (int solver = 0; solver < 2; ++solver)
    EXPECT_TRUE(same_results(values[0][solver], values[1][solver], kToMm, radius[0], strain, kSweepZero))
        << "solver " << solver + 2 << ": m against mm";
}

// ---- the verdict on a mechanism does not depend on the units --------------

// The variants of an input that must give one verdict: as given in m and
// in mm, with the moduli times 1e-3 and with the loads times 1e3.
const Variant kVerdictVariants[] = {{false}, {true}, {false, 1, -3}, {true, 1, -3},
                                    {false, 1, 0, 1, 3}, {true, 1, 0, 1, 3}};

// A thin cylinder (r 10 mm, t 1 mm, E 10 MPa, nu 0.3) under 200 MPa inside
// and a torque of 3e5 N m: a genuine twist of some 1e7 rad/m, far beyond the
// natural size of the other dofs, that a fixed bound on the dofs took for a
// mechanism after a change of the moduli or of the loads.
Input soft_tube() {
  Input in;
  in << "THIN CYLINDER LAYER\nTube\n" << micrometres(10000) << micrometres(1000) << Number{1, 7, Dim::Modulus}
     << " 0.3\n" << Number{2, 8, Dim::Pressure} << Number{0, 0, Dim::Pressure} << "\nEND\n";
  return in;
}
Input soft_tube_loads() {
  Input in;
  in << "AXI-SYMMETRICAL LOADS\n" << Number{0, 0, Dim::Force} << Number{3, 5, Dim::Moment} << "\n";
  return in;
}

// A single tendon layer with nothing inside it, its twist held, under
// 0.1 MN: the layer can stretch by drawing in without end.
Input lone_tendon_layer() {
  Input in;
  in << "HELIX COMPONENT\nWire\nCIRCULAR" << micrometres(5000) << Number{21, 10, Dim::Modulus}
     << Number{81, 9, Dim::Modulus} << "\nHELIX TENDON LAYER\n" << micrometres(110000)
     << " 35.0\n 1\n 100 Wire\n 0.1 0.1\nEND\n";
  return in;
}
Input lone_tendon_loads() {
  Input in;
  in << "AXI-SYMMETRICAL LOADS\n" << Number{1, 5, Dim::Force} << Number{0, 0, Dim::Moment} << "\n";
  return in;
}

class MechanismVerdict : public ::testing::TestWithParam<int> {};

// Every variant of the soft tube ends normally with the numbers of the
// first scaled as the units, moduli and loads are.
TEST_P(MechanismVerdict, LargeGenuineTwistIsSolved) {
  const int solver = GetParam();
  const Variant& base = kVerdictVariants[0];
  std::vector<Value> first;
  for (const Variant& v : kVerdictVariants) {
    SCOPED_TRACE(v.name());
    const RunOutput r = run(soft_tube().text(v), solver, soft_tube_loads().text(v), "0 0");
    ASSERT_EQ(r.status, kNormal);
    const std::vector<Value> values = results(r.listing);
    if (&v == &base) {
      first = values;
      EXPECT_GT(std::fabs(axt::value_after(r.listing, "Torsional displacement.............: ")), 1e6);
      continue;
    }
    EXPECT_TRUE(same_results(first, values, v.from(base), 0.011, 1e-3, kSweepZero));
  }
}

// Every variant of the lone tendon layer is refused as a mechanism.
TEST_P(MechanismVerdict, MechanismIsRefused) {
  const int solver = GetParam();
  for (const Variant& v : kVerdictVariants) {
    SCOPED_TRACE(v.name());
    const RunOutput r = run(lone_tendon_layer().text(v), solver, lone_tendon_loads().text(v), "0 1");
    EXPECT_NE(r.status, kNormal);
    EXPECT_GE(axt::find_line(r.listing, axt::kMechanismLine), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(ScaleInvariance, MechanismVerdict, ::testing::Values(2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Solver" + std::to_string(info.param);
                         });

// ---- sweep: near-straight helix layers and soft plies ---------------------

// A random section with its loads and boundary conditions.
struct ScaleSection {
  Input csd, loads;
  std::string bc, kinds;
  double radius_m = 0.0;  // the outer radius
  double strain = 0.0;    // the size of the strain of the loads
  bool plies = false;     // a composite pipe (bonded plies with solver 3 only)
};

class ScaleSweepGenerator {
 public:
  explicit ScaleSweepGenerator(Random& rnd) : rnd_(rnd) {}

  ScaleSection make() {
    ScaleSection s;
    Input components, layers;
    r_ = rnd_.between(50000, 300000);  // the inner radius in micrometres
    ea_ = 0.0;
    max_pressure_ = 0.0;
    s.plies = rnd_.chance(0.5);
    if (s.plies) {
      s.kinds = soft_plies(layers);
    } else {
      s.kinds = straight_wires(components, layers);
    }
    s.csd << components << layers << "END\n";
    s.radius_m = static_cast<double>(r_) * 1e-6;
    static const char* const kBc[] = {"1 0", "0 1", "1 1"};
    s.bc = rnd_.chance(0.5) ? "0 0" : kBc[rnd_.between(0, 2)];
    const auto load = [&](Dim dim, int max_exponent) {
      if (!rnd_.chance(0.7)) return Number{0, 0, dim};
      const long long count = (rnd_.chance(0.5) ? 1 : -1) * rnd_.between(1, 999);
      return Number{count, rnd_.between(0, max_exponent), dim};
    };
    const Number tension = load(Dim::Force, 5), torque = load(Dim::Moment, 3);
    s.loads << "AXI-SYMMETRICAL LOADS\n" << tension << torque << "\n";
    s.strain = load_strain(in_si(tension), in_si(torque), max_pressure_, s.radius_m, ea_);
    return s;
  }

 private:
  Random& rnd_;
  long long r_ = 0;  // the current radius, micrometres
  double ea_ = 0.0;  // the sum of E A of the layers, N
  double max_pressure_ = 0.0;
  int component_ = 0;

  // A pressure of 0.1 to 30 MPa with probability P, else none.
  Number pressure(double p) {
    if (!rnd_.chance(p)) return {0, 0, Dim::Pressure};
    const long long n = rnd_.between(1, 300);
    max_pressure_ = std::max(max_pressure_, static_cast<double>(n) * 1e5);
    return {n, 5, Dim::Pressure};
  }
  std::string poisson() { return " 0." + std::to_string(rnd_.between(2000, 4500)); }
  void add_ea(double e, long long t) {
    ea_ += e * 2.0 * kPi * static_cast<double>(r_) * 1e-6 * static_cast<double>(t) * 1e-6;
  }

  // A thick or thin isotropic cylinder of E 0.3 to 250 GPa.
  void cylinder(Input& layers, const char* name, const Number& inside, const Number& outside) {
    const bool thick = rnd_.chance(0.6);
    const long long t = thick ? rnd_.between(3000, 30000) : rnd_.between(500, 3000);
    const Number e = significant(std::pow(10.0, rnd_.uniform(8.5, 11.4)), 4, Dim::Modulus);
    layers << (thick ? "THICK CYLINDER LAYER\n" : "THIN CYLINDER LAYER\n") << name << "\n" << micrometres(r_)
           << micrometres(t) << e << poisson() << "\n" << inside << outside << "\n";
    add_ea(in_si(e), t);
    r_ += t;
  }

  // A tendon or beam layer of round or flat steel wires or polymer fibres
  // laid at DEGREES of either sense, filling 60 to 95 % of the
  // circumference.
  void helix(Input& components, Input& layers, double degrees) {
    long long t = rnd_.between(1000, 8000);
    t -= t % 2;  // so that the pitch radius r + t / 2 is a whole micrometre
    const bool round = rnd_.chance(0.5), fibre = rnd_.chance(0.3);
    const long long w = round ? t : t * rnd_.between(2, 6);
    const std::string name = (fibre ? "Fibre " : "Wire ") + std::to_string(++component_);
    const Number e = fibre ? Number{3, 9, Dim::Modulus} : Number{207, 9, Dim::Modulus};
    components << "HELIX COMPONENT\n" << name << "\n" << (round ? "CIRCULAR" : "RECTANGULAR");
    if (!round) components << micrometres(w);
    components << micrometres(t) << e << (fibre ? Number{115, 7, Dim::Modulus} : Number{796, 8, Dim::Modulus})
               << "\n";
    const double alpha = (rnd_.chance(0.5) ? 1.0 : -1.0) * degrees;
    const double rp = (static_cast<double>(r_) + 0.5 * static_cast<double>(t)) * 1e-6;
    const int n = std::max(1, static_cast<int>(rnd_.uniform(0.6, 0.95) * 2.0 * kPi * rp *
                                               std::cos(alpha * kPi / 180.0) / (static_cast<double>(w) * 1e-6)));
    char angle[32];
    std::snprintf(angle, sizeof angle, " %.6g", alpha);
    layers << (rnd_.chance(0.5) ? "HELIX TENDON LAYER\n" : "HELIX BEAM LAYER\n") << micrometres(r_) << angle
           << "\n 1\n " << std::to_string(n) << " " << name << "\n 0.1 0.1\n";
    const double area = round ? 0.25 * kPi * static_cast<double>(t * t) : static_cast<double>(w * t);
    ea_ += n * in_si(e) * area * 1e-12;
    r_ += t;
  }

  // A liner, now and then wires at 15 to 80 degrees, one or two layers laid
  // at 0.001 to 1 degree, and a sheath or nothing outside them; the
  // pressures lift the near-straight layers off or press them on.
  std::string straight_wires(Input& components, Input& layers) {
    const bool sheath = rnd_.chance(0.6);
    cylinder(layers, "Liner", pressure(0.5), pressure(sheath ? 0.0 : 0.5));
    std::string kinds = "liner";
    if (rnd_.chance(0.5)) {
      helix(components, layers, rnd_.uniform(15.0, 80.0));
      kinds += ", wires";
    }
    for (int k = rnd_.between(1, 2); k > 0; --k) {
      helix(components, layers, std::pow(10.0, rnd_.uniform(-3.0, 0.0)));
      kinds += ", near-straight wires";
    }
    if (sheath) {
      cylinder(layers, "Sheath", {0, 0, Dim::Pressure}, pressure(0.6));
      kinds += ", sheath";
    }
    return kinds;
  }

  // The moduli of a ply after its angle (E11 E22 E33 G23 P12 P13 P23): a
  // soft isotropic ply of E 1 to 1000 MPa, or a stiff one, isotropic of E
  // 10 to 250 GPa or fibre-reinforced; returns its largest modulus.
  double ply_material(Input& layers, bool soft) {
    if (!soft && rnd_.chance(0.5)) {
      const Number e1 = significant(1.0e10 * rnd_.uniform(0.8, 1.2), 4, Dim::Modulus);
      const Number e3 = significant(1.35e11 * rnd_.uniform(0.8, 1.2), 4, Dim::Modulus);
      layers << e1 << e1 << e3 << significant(3.5e9 * rnd_.uniform(0.8, 1.2), 4, Dim::Modulus)
             << " 0.45 0.022 0.022\n";
      return in_si(e3);
    }
    const Number e = significant(std::pow(10.0, soft ? rnd_.uniform(6.0, 9.0) : rnd_.uniform(10.0, 11.4)), 6,
                                 Dim::Modulus);
    const std::string nu = poisson();
    layers << e << e << e << significant(in_si(e) / (2.0 * (1.0 + std::stod(nu))), 10, Dim::Modulus) << nu << nu
           << nu << "\n";
    return in_si(e);
  }

  // Now and then a liner, then a composite pipe of 1 to 20 plies, single
  // or in crosswound pairs, at least one specification of them soft.
  std::string soft_plies(Input& layers) {
    std::string kinds;
    const bool liner = rnd_.chance(0.3);
    if (liner) {
      cylinder(layers, "Liner", pressure(0.5), {0, 0, Dim::Pressure});
      kinds = "liner, ";
    }
    const int plies = rnd_.between(1, 20);
    std::vector<int> pairs;  // per specification: its crosswound pairs, 0 for a single ply
    for (int left = plies; left > 0;) {
      const int m = left >= 2 && rnd_.chance(0.5) ? rnd_.between(1, std::min(4, left / 2)) : 0;
      pairs.push_back(m);
      left -= m == 0 ? 1 : 2 * m;
    }
    const int soft = rnd_.between(0, static_cast<int>(pairs.size()) - 1);
    layers << "COMPOSITE PIPE\n" << micrometres(r_) << " " << std::to_string(pairs.size()) << "\n";
    const Number inside = pressure(liner ? 0.0 : 0.5);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      const long long t = rnd_.between(300, 10000);
      char angle[16];
      std::snprintf(angle, sizeof angle, " %.2f", rnd_.uniform(-89.0, 89.0));
      layers << (pairs[k] > 0 ? "DOUBLE CROSSWOUND PLIES\n" : "SINGLE PLY\n") << micrometres(t) << angle;
      const double e = ply_material(layers, static_cast<int>(k) == soft || rnd_.chance(0.3));
      if (pairs[k] > 0) layers << " " + std::to_string(pairs[k]) + "\n";
      const long long total = pairs[k] > 0 ? 2 * pairs[k] * t : t;
      add_ea(e, total);
      r_ += total;
    }
    layers << inside << pressure(0.5) << "\n";
    return kinds + "composite pipe of " + std::to_string(plies) + " plies";
  }
};

// Counts of a sweep.
struct ScaleSweepCounts {
  int sections = 0, wire_sections = 0, wire_sections_lifted = 0, runs = 0, errors = 0, mechanisms = 0;
  int solver_pairs = 0, solvers_differ = 0, bonded_plies_in_tension = 0;
  int unit_pairs = 0, units_differ = 0, moduli_pairs = 0, moduli_differ = 0, load_pairs = 0, loads_differ = 0;
};

// A factor of 1, 2, 3, 5 or 7 times a power of ten from 1e-6 to 1e6.
void random_factor(Random& rnd, long long& count, int& exponent) {
  static constexpr long long kCounts[] = {1, 2, 3, 5, 7};
  count = kCounts[rnd.between(0, 4)];
  exponent = rnd.between(-6, 6);
}

// Two runs agree to the printed digits: every value, with the floor of
// values zero to rounding that the largest of its kind sets, and again
// without the radial displacements, whose largest (that of a layer laid
// almost straight that lifts off, up to 1e9 times the strain) would set the
// floor of the strains and the twist.
testing::AssertionResult agree(const std::vector<Value>& a, const std::vector<Value>& b, const Scale& scale,
                               double radius, double strain) {
  testing::AssertionResult all = same_results(a, b, scale, radius, strain, kSweepZero);
  if (!all) return all;
  std::vector<Value> a_rest, b_rest;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!a[k].displacement() || a[k].length_power != 1) {
      a_rest.push_back(a[k]);
      b_rest.push_back(b[k]);
    }
  testing::AssertionResult rest = same_results(a_rest, b_rest, scale, radius, strain, kSweepZero);
  if (!rest) rest << " (without the radial displacements)";
  return rest;
}

// An interface of the section carries nothing: a layer has lifted off
// its neighbour.
bool open_contact(const std::vector<std::string>& listing) {
  for (const std::vector<double>& row : table(listing, "Constraints and internal reaction forces", 2))
    if (row[0] == 0.0) return true;
  return false;
}

// SECTIONS random sections from SEED, each run in m and in mm, with its
// moduli scaled and with its loads scaled (each in m or in mm), with both
// solvers: every run ends normally, the solvers agree (unless ply
// interfaces carry tension), and so do the unit systems and the scaled
// runs with their base, after the scale.
ScaleSweepCounts sweep_scales(std::uint64_t seed, int sections) {
  Random rnd(seed);
  ScaleSweepGenerator generator(rnd);
  ScaleSweepCounts c;
  for (int k = 0; k < sections; ++k) {
    const ScaleSection s = generator.make();
    ++c.sections;
    Variant v[4] = {{false}, {true}, {rnd.chance(0.5)}, {rnd.chance(0.5)}};
    random_factor(rnd, v[2].modulus_count, v[2].modulus_exponent);
    random_factor(rnd, v[3].load_count, v[3].load_exponent);
    SCOPED_TRACE(testing::Message() << "section " << k << " (" << s.kinds << "), boundary conditions " << s.bc
                                    << "\n" << s.csd.text(v[1]) << s.loads.text(v[1]));
    std::vector<Value> values[4][2];  // [variant][solver]
    bool normal[4][2] = {}, tension = false, lifted = false;
    for (int i = 0; i < 4; ++i)
      for (int solver = 2; solver <= 3; ++solver) {
        const RunOutput r = run(s.csd.text(v[i]), solver, s.loads.text(v[i]), s.bc);
        ++c.runs;
        normal[i][solver - 2] = r.status == kNormal;
        if (normal[i][solver - 2]) {
          values[i][solver - 2] = results(r.listing);
          if (i == 0 && solver == 3 && !s.plies) lifted = open_contact(r.listing);
          if (solver == 3 && s.plies) tension = tension || interface_in_tension(r.listing);
          continue;
        }
        ++(axt::find_line(r.listing, axt::kMechanismLine) >= 0 ? c.mechanisms : c.errors);
        ADD_FAILURE() << v[i].name() << ", solver " << solver << ": not normal";
      }
    c.wire_sections += s.plies ? 0 : 1;
    c.wire_sections_lifted += lifted ? 1 : 0;
    const auto compare = [&](int i, int j, int solver_i, int solver_j, int& pairs, int& differ, const char* what) {
      if (!normal[i][solver_i] || !normal[j][solver_j]) return;
      ++pairs;
      const testing::AssertionResult same =
          agree(values[i][solver_i], values[j][solver_j], v[j].from(v[i]), s.radius_m * v[i].metre(),
                s.strain * v[i].load() / v[i].modulus());
      EXPECT_TRUE(same) << what << ": " << v[i].name() << ", solver " << solver_i + 2 << " against "
                        << v[j].name() << ", solver " << solver_j + 2;
      if (!same) ++differ;
    };
    for (int i = 0; i < 4; ++i) {
      if (tension && normal[i][0] && normal[i][1]) {
        ++c.bonded_plies_in_tension;
        continue;
      }
      compare(i, i, 0, 1, c.solver_pairs, c.solvers_differ, "solver 2 against 3");
    }
    for (int solver = 0; solver < 2; ++solver) {
      compare(0, 1, solver, solver, c.unit_pairs, c.units_differ, "m against mm");
      compare(v[2].mm ? 1 : 0, 2, solver, solver, c.moduli_pairs, c.moduli_differ, "moduli scaled");
      compare(v[3].mm ? 1 : 0, 3, solver, solver, c.load_pairs, c.loads_differ, "loads scaled");
    }
  }
  std::printf("%d sections (%d of wires, %d of them with a contact open), %d runs: %d not normal, %d mechanisms; "
              "solver 2 against 3: %d of %d pairs differ (%d pairs with bonded plies in tension left out); m against "
              "mm: %d of %d pairs differ; moduli scaled: %d of %d pairs differ; loads scaled: %d of %d pairs differ\n",
              c.sections, c.wire_sections, c.wire_sections_lifted, c.runs, c.errors, c.mechanisms, c.solvers_differ,
              c.solver_pairs, c.bonded_plies_in_tension, c.units_differ, c.unit_pairs, c.moduli_differ, c.moduli_pairs,
              c.loads_differ, c.load_pairs);
  return c;
}

void expect_clean(const ScaleSweepCounts& c) {
  EXPECT_EQ(c.errors, 0);
  EXPECT_EQ(c.mechanisms, 0);  // every section is restrained by a cylinder or its plies
  EXPECT_EQ(c.solvers_differ, 0);
  EXPECT_EQ(c.units_differ, 0);
  EXPECT_EQ(c.moduli_differ, 0);
  EXPECT_EQ(c.loads_differ, 0);
}

// Half the sections hold a liner, wires now and then, one or two helix
// layers laid at 0.001 to 1 degree (tendon or beam, steel or polymer
// fibre) and a sheath or nothing outside; half a composite pipe of 1 to 20
// plies with soft plies (E 1 to 1000 MPa) among stiff ones, now and then on
// a liner; each under tension, torque and pressures, each present or not,
// of either sense, with the ends free or held.
TEST(ScaleInvarianceSweep, StraightWiresAndSoftPliesBothSolvers) { expect_clean(sweep_scales(20261215, 40)); }

// The same, longer: run with --gtest_also_run_disabled_tests
// --gtest_filter='*ScaleInvarianceSweep*'.
TEST(ScaleInvarianceSweep, DISABLED_LongRun) { expect_clean(sweep_scales(20261216, 1000)); }

}  // namespace
