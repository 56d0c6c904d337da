// The runs that docs/mechanics.md quotes, run again: every line of a
// "listing" block of the page must be a line of the listing of its run (of
// an "output NAME" block, a line of the file NAME of its run), in the
// page's order, so that a change of the program that changes a quoted
// number fails here and the page is corrected with it.  The run of a block
// is the example named after "listing" (after the file name), or the main
// input of the nearest "inp" block above it, run in a folder holding the
// examples' topic files and the "file NAME" blocks of the page above it.
// The formulas of the page are then checked against the quoted numbers:
// each expected value comes from the page's closed forms and the inputs of
// the quoted run, never from another output of the program than the ones
// the formula itself takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "frame/scratch_folder.h"
#include "program/quoted_runs.h"

namespace {

using page_runs::kInterface;
using page_runs::kListing;
using page_runs::kSource;
using page_runs::output_of;
using page_runs::quoted_runs;
using page_runs::QuotedRun;
using page_runs::words;

const double kPi = 3.14159265358979323846;

std::string page() { return read_file(kSource + "/docs/mechanics.md"); }

// The value after the label LABEL on the first line of LINES that begins
// with it.
double quoted_value(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& l : lines)
    if (l.rfind(label, 0) == 0) return std::strtod(l.c_str() + label.size(), nullptr);
  ADD_FAILURE() << "no quoted line begins with \"" << label << "\"";
  return 0.0;
}

// The numbers of TEXT when every word of it is one, else nothing.
std::vector<double> numbers(const std::string& text) {
  std::vector<double> values;
  for (const std::string& w : words(text)) {
    char* end = nullptr;
    values.push_back(std::strtod(w.c_str(), &end));
    if (end != w.c_str() + w.size()) return {};
  }
  return values;
}

// The numbers after PREFIX of every quoted line that begins with it.
std::vector<std::vector<double>> rows(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::vector<double>> found;
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) found.push_back(numbers(l.substr(prefix.size())));
  return found;
}

// The numbers of every quoted line that holds numbers only.
std::vector<std::vector<double>> number_rows(const std::vector<std::string>& lines) {
  std::vector<std::vector<double>> found;
  for (const std::string& l : lines)
    if (std::vector<double> v = numbers(l); !v.empty()) found.push_back(v);
  return found;
}

bool quotes(const QuotedRun& run, const std::string& prefix) {
  for (const std::string& l : run.lines)
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

// The first block that quotes OUTPUT of a run of INPUT_NAME, with a line
// beginning with PREFIX.
const QuotedRun* run_of(const std::vector<QuotedRun>& runs, const std::string& input_name,
                        const std::string& prefix = "", const std::string& output = kListing) {
  for (const QuotedRun& r : runs)
    if (r.input_name == input_name && r.output == output && quotes(r, prefix)) return &r;
  ADD_FAILURE() << "the page quotes no " << output << " of " << input_name << " with \"" << prefix << "\"";
  return nullptr;
}

// The first block that quotes OUTPUT of a run whose main input holds
// NEEDLE, with a line beginning with PREFIX.
const QuotedRun* run_with(const std::vector<QuotedRun>& runs, const std::string& needle,
                          const std::string& output = kListing, const std::string& prefix = "") {
  for (const QuotedRun& r : runs)
    if (r.main_input.find(needle) != std::string::npos && r.output == output && quotes(r, prefix)) return &r;
  ADD_FAILURE() << "the page quotes no " << output << " of a run with \"" << needle << "\"";
  return nullptr;
}

// A printed value of DIGITS significant digits: within one unit of its
// last digit.
void expect_printed(double printed, double exact, int digits = 6) {
  const double unit = std::pow(10.0, std::floor(std::log10(std::abs(exact))) + 1.0 - digits);
  EXPECT_NEAR(printed, exact, unit) << "closed form " << exact;
}

double rad(double deg) { return deg * kPi / 180.0; }

// The tendon of the tendon pipe's layer 2 (tendon_pipe.csd): a 5 mm round
// steel wire laid at 35 degrees on the inner radius 0.110.
struct Wire {
  double e = 2.1e11;
  double alpha = rad(35.0);
  double r = 0.110 + 0.005 / 2.0;
  double area = kPi / 4.0 * 0.005 * 0.005;
  double s() const { return std::sin(alpha); }
  double c() const { return std::cos(alpha); }
  // tsa: E times the element strain of the axisymmetric solution.
  double axial_stress(double u, double eps, double phi) const {
    return e * (c() * c() * eps + s() * c() * r * phi + s() * s() * u / r);
  }
  // tsb1: E X3 times the change of the helix curvature sin^2(a)/R.
  double axisymmetric_bending(double x3, double u, double eps, double phi) const {
    const double dk = (s() * s() * std::cos(2.0 * alpha) * u - 2.0 * s() * s() * c() * c() * r * eps +
                       2.0 * s() * c() * c() * c() * r * r * phi) /
                      (r * r);
    return e * x3 * dk;
  }
  // tsb2 at psi, the position seen from the curvature direction.
  double local_bending(double kappa, double psi, double x2, double x3) const {
    return e * kappa * (x2 * c() * (1.0 + s() * s()) * std::cos(psi) - x3 * std::pow(c(), 4) * std::sin(psi));
  }
  // tsf while the element sticks.
  double stick_friction(double kappa, double psi) const { return -e * c() * c() * r * kappa * std::sin(psi); }
  // The friction cap: the friction Q along the element from the neutral
  // axis to the position, over the area.
  double friction_cap(double q, double psi) const {
    double p = std::fmod(psi, 2.0 * kPi);
    if (p < 0.0) p += 2.0 * kPi;
    const double folded = p <= kPi / 2.0 ? p : p <= kPi ? kPi - p : p <= 1.5 * kPi ? p - kPi : 2.0 * kPi - p;
    return q * r * folded / (area * std::abs(s()));
  }
};

// The axisymmetric state of the tendon layer 2 that LINES quote: its
// radial displacement, the axial strain and the twist of the pipe.
struct TendonState {
  double u = 0.0, eps = 0.0, phi = 0.0;
};
TendonState tendon_state(const std::vector<std::string>& lines) {
  TendonState state;
  const auto displacement = rows(lines, "         2      Veduvil tendon");
  if (displacement.empty() || displacement[0].empty()) {
    ADD_FAILURE() << "no quoted radial displacement of layer 2";
    return state;
  }
  state.u = displacement[0][0];
  state.eps = quoted_value(lines, "     Axial displacement.................: ");
  state.phi = quoted_value(lines, "     Torsional displacement.............: ");
  return state;
}

TEST(MechanicsPage, QuotedLinesComeFromTheirRuns) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  // The worked check alone quotes six runs; a page without them has lost
  // its blocks or its block marks.
  ASSERT_GE(runs.size(), 6u);
  for (const QuotedRun& run : runs) {
    SCOPED_TRACE("block at line " + std::to_string(run.page_line) + " (" + run.input_name + ", " + run.output + ")");
    ASSERT_FALSE(run.main_input.empty()) << "no main input above the block";
    ASSERT_FALSE(run.lines.empty());
    page_runs::expect_quoted_lines_in(run, output_of(run));
  }
}

// The pair of the worked check: 100 round wires of 5 mm, E = 2.1E11, laid
// at +35 degrees on the pitch radius 0.1125 and at -35 degrees on 0.1175,
// their radius held by the core.  Per layer the stiffness terms of a unit
// length of pipe are k_ee = nEA cos^3 a, k_ep = nEA sin a cos^2 a R and
// k_pp = nEA sin^2 a cos a R^2.
TEST(MechanicsPage, TendonPairStiffnessAgreesWithTheHandCalculation) {
  const double nea = 100.0 * 2.1e11 * kPi / 4.0 * 0.005 * 0.005;
  double kee = 0.0, kep = 0.0, kpp = 0.0;
  for (const auto& [deg, r] : {std::pair{35.0, 0.1125}, std::pair{-35.0, 0.1175}}) {
    const double a = rad(deg), s = std::sin(a), c = std::cos(a);
    kee += nea * c * c * c;
    kep += nea * s * c * c * r;
    kpp += nea * s * s * c * r * r;
  }
  const std::string text = page();
  const std::vector<QuotedRun> runs = quoted_runs(text);
  const QuotedRun* held = run_of(runs, "tendon_pair_twist_held.inp");
  const QuotedRun* free = run_of(runs, "tendon_pair_twist_free.inp");
  ASSERT_TRUE(held != nullptr && free != nullptr);

  // The hand calculation's cos^3 35 degrees, to its six digits.
  const std::string cube = "1.96350E-5 m²,  cos³35° = ";
  const std::size_t at = text.find(cube);
  ASSERT_NE(at, std::string::npos);
  expect_printed(std::strtod(text.c_str() + at + cube.size(), nullptr), std::pow(std::cos(rad(35.0)), 3));

  // Both runs pull with 1 MN and no pressure: the strain is the tension
  // over the stiffness, the held twist's torque k_ep times the strain, the
  // free twist -k_ep/k_pp times it.
  const double tension = 1.0e6;
  const std::string stiffness = "     Axial stiffness ...................: ";
  const std::string strain = "     Axial displacement.................: ";
  const double free_stiffness = kee - kep * kep / kpp;
  expect_printed(quoted_value(held->lines, stiffness), kee);
  expect_printed(quoted_value(held->lines, strain), tension / kee);
  expect_printed(quoted_value(held->lines, "     Torsional reaction moment..: "), kep * tension / kee);
  expect_printed(quoted_value(free->lines, stiffness), free_stiffness);
  expect_printed(quoted_value(free->lines, strain), tension / free_stiffness);
  expect_printed(quoted_value(free->lines, "     Torsional displacement.............: "),
                 -kep / kpp * tension / free_stiffness);
}

// The tendon pipe with and without its 1 MN: each tendon layer's share of
// the tension over n E A cos^3 a is 1 + tan^2 a du/(R de) + tan a R dphi/de,
// the increments of the layer's axial force, radial displacement, axial
// strain and twist between the two runs.
TEST(MechanicsPage, TendonLayerSharesFollowTheElementStrain) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const std::string layer3 = "         3      Veduvil tendon";
  const QuotedRun* loaded = run_of(runs, "tendon_pipe_solver3.inp", layer3);
  // The pressure alone: no tension.
  const QuotedRun* pressure =
      run_with(runs, "tendon_pipe.csd\nAXI-SYMMETRICAL LOADS\n0.0  0.0\n", kListing, layer3);
  ASSERT_TRUE(loaded != nullptr && pressure != nullptr);
  const std::string strain = "     Axial displacement.................: ";
  const std::string twist = "     Torsional displacement.............: ";
  const double de = quoted_value(loaded->lines, strain) - quoted_value(pressure->lines, strain);
  const double dphi = quoted_value(loaded->lines, twist) - quoted_value(pressure->lines, twist);
  const double nea = 100.0 * 2.1e11 * kPi / 4.0 * 0.005 * 0.005;
  struct Layer {
    const char* prefix;
    double deg, r;
  };
  for (const Layer& layer : {Layer{"         2      Veduvil tendon", 35.0, 0.1125},
                             Layer{"         3      Veduvil tendon", -35.0, 0.1175}}) {
    SCOPED_TRACE(layer.prefix);
    // Each layer has two rows: radial displacement and load, then axial
    // force, torsional moment and radial force.
    const auto with = rows(loaded->lines, layer.prefix), without = rows(pressure->lines, layer.prefix);
    ASSERT_EQ(with.size(), 2u);
    ASSERT_EQ(without.size(), 2u);
    const double du = with[0][0] - without[0][0];
    const double share = (with[1][0] - without[1][0]) / de / (nea * std::pow(std::cos(rad(layer.deg)), 3));
    const double t = std::tan(rad(layer.deg));
    EXPECT_NEAR(share, 1.0 + t * t * du / (layer.r * de) + t * layer.r * dphi / de, 1e-5);
  }
}

// The thick steel pipe held in length is in plane strain: its axial stress
// is nu (sr + st), so it carries 2 nu times the end-cap force and the held
// ends -(1 - 2 nu) times it.
TEST(MechanicsPage, HeldLengthReactionIsTheLayerForceLessTheEndCap) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* held = run_with(runs, "thick_steel_pipe.csd");
  ASSERT_TRUE(held != nullptr);
  const double nu = 0.3;
  const double end_cap = kPi * (25.0e6 * 0.10 * 0.10 - 2.0e6 * 0.12 * 0.12);
  expect_printed(quoted_value(held->lines, "     End-cap force,hydrostatic pressure.: "), end_cap);
  expect_printed(quoted_value(held->lines, "     True axial force (Tt)..............: "), end_cap);
  expect_printed(quoted_value(held->lines, "     Axial reaction force ......: "), -(1.0 - 2.0 * nu) * end_cap);
  const auto layer = rows(held->lines, "         1      Thick cylinder");
  ASSERT_EQ(layer.size(), 1u);
  ASSERT_FALSE(layer[0].empty());
  expect_printed(layer[0][0], 2.0 * nu * end_cap);
}

// The 10 x 4 mm flat wire of the flexible pipe: area w t, tangential second
// moment w t^3/12, radial t w^3/12, torsional (1 - 0.6 t/w) w t^3/3 and the
// perimeter 2 (w + t).
TEST(MechanicsPage, SectionPropertiesOfAFlatWire) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* run = run_of(runs, "flexible_pipe.inp");
  ASSERT_TRUE(run != nullptr);
  const double w = 0.010, t = 0.004;
  expect_printed(quoted_value(run->lines, "     Width of rectangular helix element........: "), w);
  expect_printed(quoted_value(run->lines, "     Thickness of rectangular helix element....: "), t);
  expect_printed(quoted_value(run->lines, "     Cross sectional area......................: "), w * t);
  expect_printed(quoted_value(run->lines, "     Tangential (bi-normal) 2nd moment of area.: "), w * t * t * t / 12.0);
  expect_printed(quoted_value(run->lines, "     Radial (normal) 2nd moment of area .......: "), t * w * w * w / 12.0);
  expect_printed(quoted_value(run->lines, "     Torsional 2nd moment of area..............: "),
                 (1.0 - 0.6 * t / w) * w * t * t * t / 3.0);
  expect_printed(quoted_value(run->lines, "     External surface area.....................: "), 2.0 * (w + t));
}

// The tendon pipe with its round wire given as a RESULTING component of the
// same EA, EI and GJ, bent as the round wire below: E = G = 1, so every
// stress of the bending analysis is the element's strain, the round wire's
// stress over its E, and the friction stress the friction force along the
// element over EA.
TEST(MechanicsPage, ResultingComponentStressesAreStrains) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* run = run_with(runs, "tendon_pipe_resulting.csd");
  ASSERT_TRUE(run != nullptr);
  const Wire wire;  // the round wire of the same stiffnesses
  const double ea = 4.12334e6, kappa = 0.002, direction = rad(30.0), x2 = 0.0015, x3 = 0.002;
  EXPECT_EQ(quoted_value(run->lines, "     Axial stiffness, EA ......................: "), ea);
  EXPECT_EQ(quoted_value(run->lines, "     Stress capacity...........................: "), 0.0025);
  const auto [u, eps, phi] = tendon_state(run->lines);
  // The forces table only: the axisymmetric axial stress table leaves the
  // component out.
  const auto response = rows(run->lines, "         2      Tendon wire 5 mm");
  ASSERT_EQ(response.size(), 1u);
  ASSERT_EQ(response[0].size(), 4u);
  const double friction = response[0][3];

  const auto tsa = rows(run->lines, "       tsa ");
  const auto tsb1 = rows(run->lines, "       tsb1 ");
  const auto tsb2 = rows(run->lines, "       tsb2 ");
  const auto tsf = rows(run->lines, "       tsf ");
  ASSERT_TRUE(tsa.size() == 1u && tsb1.size() == 1u && tsb2.size() == 1u && tsf.size() == 1u);
  for (const double v : tsa[0]) expect_printed(v, wire.axial_stress(u, eps, phi) / wire.e, 4);
  for (const double v : tsb1[0]) expect_printed(v, wire.axisymmetric_bending(x3, u, eps, phi) / wire.e, 4);
  const double psi = -direction;  // position 0
  const double bending = std::abs(wire.local_bending(kappa, psi, x2, x3)) / wire.e;
  expect_printed(tsb2[0][0], -bending, 4);
  expect_printed(tsb2[0][1], bending, 4);
  // The cap over EA: the friction along the element over its "area".
  const auto cap = [&](double p) { return wire.friction_cap(friction, p) * wire.area / ea; };
  const double stick = std::abs(wire.stick_friction(kappa, psi)) / wire.e;
  ASSERT_LT(cap(psi), stick);  // it slips at position 0
  expect_printed(tsf[0][0], -cap(psi), 4);
  expect_printed(tsf[0][1], cap(psi), 4);
  // Position 120, 90 degrees from the direction: below the cap it sticks.
  std::vector<std::vector<double>> table;
  for (const std::vector<double>& r : number_rows(run->lines))
    if (r.size() == 3) table.push_back(r);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0][0], 120.0);
  expect_printed(table[0][1], cap(kPi / 2.0), 4);
  expect_printed(table[0][2], std::abs(wire.stick_friction(kappa, kPi / 2.0)) / wire.e, 4);
}

// The tendon pipe bent up to 0.004 1/m: the cylinders' E pi/4 (ro^4 - ri^4),
// each tendon layer's stick part n/2 E A R^2 cos^3 a, and the stiffness over
// curvature: the full slip stiffness plus each layer's stick part times the
// arc-cosine factor of its slip, a tangent value.  The program draws each
// layer's factor through 100 points and interpolates between them, which
// moves a point of the curve by up to 4.4e-4 of the layer's stick part
// just past its slip onset, and by a few parts in 1e5 of it elsewhere.
TEST(MechanicsPage, CrossSectionBendingStiffnessOverCurvatureIsATangent) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* tables = run_with(runs, "BENDING ANALYSIS\n0.004");
  const QuotedRun* curve = run_with(runs, "BENDING ANALYSIS\n0.004", kInterface);
  ASSERT_TRUE(tables != nullptr && curve != nullptr);

  const double pipe = 2.1e11 * kPi / 4.0 * (std::pow(0.11, 4) - std::pow(0.10, 4));
  const double sheath = 1.0e9 * kPi / 4.0 * (std::pow(0.128, 4) - std::pow(0.120, 4));
  const auto pipe_row = rows(tables->lines, "         1      Steel pipe");
  const auto sheath_row = rows(tables->lines, "         4      Outer sheath PE");
  ASSERT_FALSE(pipe_row.empty() || pipe_row[0].empty() || sheath_row.empty() || sheath_row[0].empty());
  expect_printed(pipe_row[0][0], pipe);
  expect_printed(sheath_row[0][0], sheath);

  // Layer rows: stick, slip, initial and full slip curvature, friction.
  struct Slip {
    double stick, initial;
  };
  std::vector<Slip> layers;
  const double nea = 50.0 * 2.1e11 * kPi / 4.0 * 0.005 * 0.005;
  for (const auto& [prefix, r] : {std::pair{"         2      Tendon wire 5 mm", 0.1125},
                                  std::pair{"         3      Tendon wire 5 mm", 0.1175}}) {
    const auto row = rows(tables->lines, prefix);
    ASSERT_EQ(row.size(), 1u);
    ASSERT_EQ(row[0].size(), 5u);
    expect_printed(row[0][0], nea * r * r * std::pow(std::cos(rad(35.0)), 3));
    EXPECT_EQ(row[0][1], 0.0);
    expect_printed(row[0][3], kPi / 2.0 * row[0][2]);
    layers.push_back({row[0][0], row[0][2]});
  }
  const double full_slip = pipe + sheath;
  expect_printed(quoted_value(tables->lines, "     Full slip cross-sectional bending stiffness....: "), full_slip);
  expect_printed(quoted_value(tables->lines, "     Full stick cross-sectional bending stiffness...: "),
                 full_slip + layers[0].stick + layers[1].stick);

  const auto tangent = [&](double kappa) {
    double ei = full_slip;
    for (const Slip& l : layers) {
      if (kappa <= l.initial) {
        ei += l.stick;
      } else if (kappa <= kPi / 2.0 * l.initial) {
        const double t = 1.78360 * std::acos(l.initial / kappa);
        ei += l.stick * (1.0 - 2.0 / kPi * (t - std::sin(2.0 * t) / 2.0));
      }
    }
    return ei;
  };
  const auto points = number_rows(curve->lines);
  ASSERT_GE(points.size(), 4u);
  for (const std::vector<double>& p : points) {
    SCOPED_TRACE("curvature " + std::to_string(p[0]));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[1], tangent(p[0]), 5e-6 * p[1]);
  }
}

// The pitch layer of the flexible pipe (pitch 0.0205): the zeta wire
// (0.014 x 0.0062, pitch radius 0.0991) and the locking clip (0.006 x
// 0.003, 0.0975) bend at the layer's lay angle, that of their mean pitch
// radius, and at the mean inner radius of the two: each one's stick part
// n/2 E A R^2 cos^3 a (the printed stick less slip bending stiffness) and
// initial slip curvature, friction / (E A sin a cos^2 a), with that angle.
TEST(MechanicsPage, PitchLayerBendsAtTheLayersLayAngle) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* run = run_with(runs, "flexible_pipe.csd\nAXI-SYMMETRICAL LOADS\n0.5E6  0.0\nBENDING ANALYSIS");
  ASSERT_TRUE(run != nullptr);
  const double pitch = 0.0205, e = 2.07e11;
  const auto lay_angle = [&](double rp) { return std::atan(2.0 * kPi * rp / pitch); };
  const double layer = lay_angle(0.5 * (0.0991 + 0.0975));
  const double inner = 0.5 * ((0.0991 - 0.0031) + (0.0975 - 0.0015));
  expect_printed(quoted_value(run->lines, "     Average helix lay angle (deg).............: "), layer * 180.0 / kPi);
  const auto own = rows(run->lines, "     Element lay angle (deg) ..................: ");
  ASSERT_EQ(own.size(), 2u);
  expect_printed(own[0][0], lay_angle(0.0991) * 180.0 / kPi);
  expect_printed(own[1][0], lay_angle(0.0975) * 180.0 / kPi);

  struct Profile {
    const char* row;
    double width, radial;
  };
  for (const Profile& p : {Profile{"         2      Zeta wire", 0.014, 0.0062},
                           Profile{"         2      Locking clip", 0.006, 0.003}}) {
    SCOPED_TRACE(p.row);
    const auto row = rows(run->lines, p.row);
    ASSERT_EQ(row.size(), 1u);
    ASSERT_EQ(row[0].size(), 5u);
    const double ea = e * p.width * p.radial, r = inner + 0.5 * p.radial;
    // A unit of the sixth digit of a printed V.
    const auto unit = [](double v) { return std::pow(10.0, std::floor(std::log10(std::abs(v))) - 5.0); };
    // Two printed values apart: within a unit of the larger's last digit.
    const double stick = 0.5 * ea * r * r * std::pow(std::cos(layer), 3);
    EXPECT_NEAR(row[0][0] - row[0][1], stick, unit(row[0][0]));
    // From the friction as printed, which is off by up to half a unit.
    const double friction = row[0][4];
    const double slip = friction / (ea * std::sin(layer) * std::cos(layer) * std::cos(layer));
    EXPECT_NEAR(row[0][2], slip, 0.5 * unit(slip) + slip * 0.5 * unit(friction) / friction);
  }
}

// The tendon of layer 2 bent to +-0.002 1/m in the direction 30 degrees, at
// the positions 0, 60, 120 and 180 degrees and the section point
// (0.0015, 0.002): the axisymmetric columns from the layer's displacements,
// the amplitudes of the local bending stress, and the friction stress at
// the cap or below it.
TEST(MechanicsPage, HelixBendingColumnsFollowTheirFormulas) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* run =
      run_with(runs, "tendon_pipe.csd\nAXI-SYMMETRICAL LOADS\n1.0E6  0.0\nHELIX ELEMENT BENDING ANALYSIS\n2  1\n180.0");
  ASSERT_TRUE(run != nullptr);
  const Wire wire;
  const double kappa = 0.002, direction = rad(30.0), x2 = 0.0015, x3 = 0.002;
  const auto [u, eps, phi] = tendon_state(run->lines);
  // The helix element response: forces and friction, then stresses.
  const auto response = rows(run->lines, "         2      Tendon wire 5 mm");
  ASSERT_EQ(response.size(), 2u);
  ASSERT_EQ(response[0].size(), 4u);
  ASSERT_EQ(response[1].size(), 2u);
  const double friction = response[0][3];
  expect_printed(response[1][0], wire.axial_stress(u, eps, phi));

  const auto tsa = rows(run->lines, "       tsa ");
  const auto tsb1 = rows(run->lines, "       tsb1 ");
  ASSERT_EQ(tsa.size(), 1u);
  ASSERT_EQ(tsb1.size(), 1u);
  for (const double v : tsa[0]) expect_printed(v, wire.axial_stress(u, eps, phi), 4);
  for (const double v : tsb1[0]) expect_printed(v, wire.axisymmetric_bending(x3, u, eps, phi), 4);

  const auto tsb2 = rows(run->lines, "       tsb2 ");
  const auto tsf = rows(run->lines, "       tsf ");
  std::vector<std::vector<double>> table;  // position, cap, largest friction stress
  for (const std::vector<double>& r : number_rows(run->lines))
    if (r.size() == 3) table.push_back(r);
  const double positions[] = {0.0, 60.0, 120.0, 180.0};
  ASSERT_EQ(tsb2.size(), 4u);
  ASSERT_EQ(tsf.size(), 4u);
  ASSERT_EQ(table.size(), 4u);
  bool sticks = false, slips = false;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("position " + std::to_string(positions[i]));
    const double psi = rad(positions[i]) - direction;
    const double bending = std::abs(wire.local_bending(kappa, psi, x2, x3));
    expect_printed(tsb2[i][0], -bending, 4);
    expect_printed(tsb2[i][1], bending, 4);
    const double cap = wire.friction_cap(friction, psi);
    const double stick = std::abs(wire.stick_friction(kappa, psi));
    expect_printed(table[i][0], positions[i], 4);
    expect_printed(table[i][1], cap, 4);
    expect_printed(table[i][2], std::min(cap, stick), 4);
    expect_printed(tsf[i][0], -std::min(cap, stick), 4);
    expect_printed(tsf[i][1], std::min(cap, stick), 4);
    (stick < cap ? sticks : slips) = true;
  }
  EXPECT_TRUE(sticks && slips) << "the run shows an element that sticks and one that slips";
}

// The tendon at position 90, where psi = 90 degrees and the cap is
// q pi R / (2 A sin a), under the steps of tension_steps.txt: slipping, its
// friction stress is the cap of each step's own friction q (the TFRIC
// column), also where the curvature is held; it holds the stick stress
// since the last reversal where the cap is above that; at the reversal it
// unloads from the cap of the step before (force method) or of its own
// step (curvature method).
TEST(MechanicsPage, FrictionStressFollowsTheCapOfEachStepsTension) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const std::string steps_file = "2  1\n90.0  0.0  0.0\ntension_steps.txt";
  const QuotedRun* force = run_with(runs, "TIMESERIES ANALYSIS\n" + steps_file, "ts_bending_stress.dat");
  const QuotedRun* curvature = run_with(runs, "CURVATURE METHOD\n" + steps_file, "ts_bending_stress.dat");
  ASSERT_TRUE(force != nullptr && curvature != nullptr);
  const Wire wire;
  const double psi = kPi / 2.0;
  const auto cap = [&](const std::vector<double>& step) { return wire.friction_cap(step[9], psi); };
  const auto stick = [&](double dk) { return std::abs(wire.stick_friction(dk, psi)); };

  const auto steps = number_rows(force->lines);  // time, Te, ky, kz, tsa, tsb1, tsb2, tsf, total, q, k
  ASSERT_EQ(steps.size(), 6u);
  for (const std::vector<double>& step : steps) ASSERT_EQ(step.size(), 11u);
  // t = 1 to 3 at 0.004 1/m: slipping at the cap of 1, 0.5 and 1.5 MN.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("time " + std::to_string(steps[i][0]));
    EXPECT_EQ(steps[i][2], 0.004);
    ASSERT_GT(stick(steps[i][2]), cap(steps[i]));
    expect_printed(steps[i][7], -cap(steps[i]));
  }
  EXPECT_LT(steps[1][9], steps[0][9]);
  EXPECT_GT(steps[2][9], steps[0][9]);
  // t = 4, 2 MN: the cap above the stick stress since the start.
  ASSERT_LT(stick(steps[3][2]), cap(steps[3]));
  expect_printed(steps[3][7], -stick(steps[3][2]));
  // t = 5, bent on: the cap again.
  ASSERT_GT(stick(steps[4][2]), cap(steps[4]));
  expect_printed(steps[4][7], -cap(steps[4]));
  // t = 6, bent back: from the cap of t = 5, within the cap of t = 6.  A
  // difference of two terms: the six printed digits of q leave it a few
  // parts in a million of the cap.
  const double back = -cap(steps[4]) + stick(steps[4][2] - steps[5][2]);
  ASSERT_LT(std::abs(back), cap(steps[5]));
  EXPECT_NEAR(steps[5][7], back, 1e-5 * cap(steps[4]));

  const auto last = number_rows(curvature->lines);
  ASSERT_EQ(last.size(), 2u);
  ASSERT_TRUE(last[0].size() == 11u && last[1].size() == 11u);
  expect_printed(last[0][7], -cap(last[0]));
  const double own = -cap(last[1]) + stick(last[0][2] - last[1][2]);
  EXPECT_NEAR(last[1][7], own, 1e-5 * cap(last[1]));
  // The two methods part here by the change of the cap, 1.5 to 1 MN.
  EXPECT_GT(std::abs(own - back), 0.1 * std::abs(back));
}

// The same tendon at position 0, one step under a Y-curvature, one under a
// Z-curvature: the first leaves it on the neutral axis (the X2 part of the
// bending stress only), the second stretches it.
TEST(MechanicsPage, TimeSeriesStepsShowWhereEachCurvatureComponentActs) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* steps = run_with(runs, "curvature_steps.txt", "ts_bending_stress.dat");
  const QuotedRun* loaded = run_of(runs, "tendon_pipe_solver3.inp", "         2      Veduvil tendon");
  ASSERT_TRUE(steps != nullptr && loaded != nullptr);
  // The axisymmetric state at 1 MN, from the example's listing.
  const auto [u, eps, phi] = tendon_state(loaded->lines);

  const Wire wire;
  const double position = 0.0, x2 = 0.0015, x3 = 0.002;
  const auto points = number_rows(steps->lines);
  ASSERT_EQ(points.size(), 2u);
  for (const std::vector<double>& p : points) {
    ASSERT_EQ(p.size(), 11u);
    SCOPED_TRACE("time " + std::to_string(p[0]));
    const double ky = p[2], kz = p[3];
    const double kappa = std::hypot(ky, kz), psi = position - std::atan2(kz, ky);
    EXPECT_EQ(p[1], 1.0e6);  // the step's effective tension
    expect_printed(p[4], wire.axial_stress(u, eps, phi));
    expect_printed(p[5], wire.axisymmetric_bending(x3, u, eps, phi));
    expect_printed(p[6], wire.local_bending(kappa, psi, x2, x3));
    if (kz == 0.0) {
      EXPECT_EQ(p[7], 0.0);
    } else {
      expect_printed(p[7], wire.stick_friction(kappa, psi));
    }
    expect_printed(p[8], p[4] + p[5] + p[6] + p[7]);
    expect_printed(p[10], kappa);
  }
}

// The steel pipe of the stress tabulation example at 1 MN: the von Mises
// stress of its rows is the largest of those of (radial, hoop, axial
// +- E kappa r) at the inner and at the outer wall, from the wall stresses
// of its axisymmetric table, without their shear.
TEST(MechanicsPage, CylinderVonMisesTakesBothWallsAndBothSidesOfTheBend) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* run = run_of(runs, "tendon_pipe_stress_tabulation.inp", "     Inner wall");
  ASSERT_TRUE(run != nullptr);
  const double e = 2.1e11, ri = 0.100, ro = 0.110;
  const auto inner = rows(run->lines, "     Inner wall");
  const auto outer = rows(run->lines, "     Outer wall");
  ASSERT_TRUE(inner.size() == 1u && outer.size() == 1u);
  ASSERT_TRUE(inner[0].size() == 8u && outer[0].size() == 8u);
  const auto von_mises = [](double sr, double sh, double sa) {
    return std::sqrt(0.5 * ((sr - sh) * (sr - sh) + (sh - sa) * (sh - sa) + (sa - sr) * (sa - sr)));
  };
  const auto table = number_rows(run->lines);  // curvature, then five tension levels
  ASSERT_EQ(table.size(), 2u);
  bool bent = false;
  for (const std::vector<double>& row : table) {
    ASSERT_EQ(row.size(), 6u);
    SCOPED_TRACE("curvature " + std::to_string(row[0]));
    double largest = 0.0;
    for (const double side : {1.0, -1.0}) {
      for (const auto& [wall, r] : {std::pair{inner[0], ri}, std::pair{outer[0], ro}})
        largest = std::max(largest, von_mises(wall[0], wall[1], wall[2] + side * e * row[0] * r));
    }
    expect_printed(row[3], largest, 4);  // the third level is 1 MN
    bent = bent || row[0] > 0.0;
  }
  EXPECT_TRUE(bent) << "the check shows a row of a bent pipe";
}

// One histogram bin of curvature 0 to 0.001 1/m in the direction 30
// degrees at 1 MN: the stuck tendon's stress at the helix position b runs
// from its axial stress to that less E cos^2 a R k sin(b - 30 degrees); the
// steel pipe's at the hot spot a from its axial stress to that plus
// E r k sin(a + 30 degrees).  The tension series is the effective tension:
// with a constant 1 MN the tendon's stress at position 0 is the axial
// stress of the axisymmetric run under Te = 1 MN.
TEST(MechanicsPage, FatigueStressFollowsThePositionAndTheEffectiveTension) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* example = run_of(runs, "tendon_pipe_fatigue.inp");
  const QuotedRun* axisymmetric = run_of(runs, "tendon_pipe_solver3.inp", "     Effective axial force (Te)");
  const QuotedRun* helix = run_with(runs, "tendon_wire.dat");
  const QuotedRun* cylinder = run_with(runs, "steel_pipe.dat");
  ASSERT_TRUE(example != nullptr && axisymmetric != nullptr && helix != nullptr && cylinder != nullptr);

  const double stress_unit = 1.0e-6;  // the default stress conversion factor
  const auto sx = rows(axisymmetric->lines, "         2      Tendon wire 5 mm");
  ASSERT_EQ(sx.size(), 1u);
  ASSERT_EQ(sx[0].size(), 2u);
  expect_printed(quoted_value(axisymmetric->lines, "     Effective axial force (Te).........: "), 1.0e6);
  expect_printed(quoted_value(example->lines, "     Mean value....................: "), 1.0e6);
  const auto means = rows(example->lines, "     Mean value....................: ");
  ASSERT_EQ(means.size(), 2u);
  expect_printed(means[1][0], sx[0][0] * stress_unit);

  // The stress range of each location, with its angle.
  struct Range {
    double angle, min, max;
  };
  const auto ranges = [](const std::vector<std::string>& lines, const std::string& location) {
    std::vector<Range> found;
    for (const std::string& l : lines) {
      if (l.rfind(location, 0) == 0) found.push_back({std::strtod(l.c_str() + location.size(), nullptr), 0.0, 0.0});
      if (found.empty()) continue;
      if (l.rfind("     Min value", 0) == 0) found.back().min = std::strtod(l.c_str() + l.find(':') + 1, nullptr);
      if (l.rfind("     Max value", 0) == 0) found.back().max = std::strtod(l.c_str() + l.find(':') + 1, nullptr);
    }
    return found;
  };
  const Wire wire;
  const double kappa = 0.001, direction = 30.0;
  const std::vector<Range> positions = ranges(helix->lines, "     Helix location (deg)..........: ");
  ASSERT_EQ(positions.size(), 4u);
  for (const Range& p : positions) {
    SCOPED_TRACE("helix position " + std::to_string(p.angle));
    const double axial = sx[0][0] * stress_unit;
    const double bent = axial + wire.stick_friction(kappa, rad(p.angle - direction)) * stress_unit;
    expect_printed(p.min, std::min(axial, bent));
    expect_printed(p.max, std::max(axial, bent));
  }
  const std::vector<Range> hot_spots = ranges(cylinder->lines, "     Hotspot location (deg)........: ");
  ASSERT_EQ(hot_spots.size(), 4u);
  const double axial = hot_spots[0].min;  // Z-curvature only stretches the hot spot at 0 degrees
  for (const Range& h : hot_spots) {
    SCOPED_TRACE("hot spot " + std::to_string(h.angle));
    const double bent = axial + 2.1e11 * 0.11 * kappa * std::sin(rad(h.angle + direction)) * stress_unit;
    expect_printed(h.min, std::min(axial, bent));
    expect_printed(h.max, std::max(axial, bent));
  }
}

// The value after LABEL on the first quoted line that begins with it after
// the line HEADING.
double value_after(const std::vector<std::string>& lines, const std::string& heading, const std::string& label) {
  bool seen = false;
  for (const std::string& l : lines) {
    if (l == heading) seen = true;
    if (seen && l.rfind(label, 0) == 0) return std::strtod(l.c_str() + label.size(), nullptr);
  }
  ADD_FAILURE() << "no quoted line \"" << label << "\" after \"" << heading << "\"";
  return 0.0;
}

// The tendon pipe fatigue example at position 90 and its variants: the
// damage of the nominal ranges times SF against the curve log a = 14,
// m = 3 of tendon_pipe_sn_curves.dat over the counted duration, the life
// over one year, and the mean stress corrections of the ranges and means
// times SF (SMTS or SMYS 500 MPa).
TEST(MechanicsPage, FatigueDamageFollowsTheStressFactorAndTheMeanStressCorrection) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const std::string cycles = "     Nominal cycle statistics";
  const std::string means = "     Nominal cycle mean statistics";
  const std::string mean = "     Mean value....................: ";
  const std::string life = "     Fatigue life estimate (RFC)...: ";
  const QuotedRun* example = run_of(runs, "tendon_pipe_fatigue.inp", cycles);
  const QuotedRun* sfd = run_of(runs, "tendon_pipe_fatigue.inp", "", "tendon_pipe_response.sfd");
  const QuotedRun* scf = run_with(runs, "tendon_wire_scf.dat");
  const QuotedRun* goodman = run_with(runs, "tendon_wire_goodman.dat");
  const QuotedRun* gerber = run_with(runs, "tendon_wire_gerber.dat");
  const QuotedRun* soderberg = run_with(runs, "tendon_wire_soderberg.dat");
  const QuotedRun* goodman_scf = run_with(runs, "tendon_wire_goodman_scf.dat");
  ASSERT_TRUE(example && sfd && scf && goodman && gerber && soderberg && goodman_scf);

  const double year = 31536000.0, a = 1.0e14, m = 3.0, su = 500.0;
  const double range = value_after(example->lines, cycles, mean);
  const double n = quoted_value(example->lines, "     Number of cycles..............: ");
  ASSERT_EQ(sfd->lines.size(), 3u);
  const double counted = std::strtod(sfd->lines[0].c_str(), nullptr);
  // The range's six printed digits enter cubed: the rate agrees to a few
  // parts in a million.
  const double rate = n * std::pow(range, m) / a / counted;
  EXPECT_NEAR(std::strtod(sfd->lines[2].c_str(), nullptr), rate, 5e-6 * rate);
  expect_printed(quoted_value(example->lines, life), 1.0 / (year * rate));
  // The other lives are ratios to this one.
  const double nominal_life = quoted_value(example->lines, life);

  // SF times the range: the nominal range prints the same, the life is SF^m
  // times shorter.
  const double sf = quoted_value(scf->lines, "     Resulting stress correction factor SF ..: ");
  EXPECT_EQ(sf, 2.0);
  EXPECT_EQ(value_after(scf->lines, cycles, mean), range);
  expect_printed(quoted_value(scf->lines, life), nominal_life / std::pow(sf, m));

  // The corrections: the range divided by c of r = SF sigma_m / S_u.
  const double sigma_m = value_after(goodman->lines, means, mean);
  EXPECT_EQ(value_after(goodman->lines, cycles, mean), range);
  const double r = sigma_m / su;
  expect_printed(quoted_value(goodman->lines, life), nominal_life * std::pow(1.0 - r, m));
  expect_printed(quoted_value(gerber->lines, life), nominal_life * std::pow(1.0 - r * r, m));
  expect_printed(quoted_value(soderberg->lines, life), nominal_life * std::pow(1.0 - r, m));
  EXPECT_EQ(value_after(goodman_scf->lines, means, mean), sigma_m);
  const double r2 = sf * sigma_m / su;
  expect_printed(quoted_value(goodman_scf->lines, life), nominal_life / std::pow(sf, m) * std::pow(1.0 - r2, m));
}

// The periods over N dt, the counted duration over (N - 1) dt; a standard
// deviation over n - 1; the noise of a position on the neutral axis, one
// unit of the last place of single precision at the mean stress.
TEST(MechanicsPage, FatigueDurationsDeviationsAndNoiseFollowTheirRules) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const std::string tz = "     Mean up-crossing period, Tz ..: ";
  const QuotedRun* periods = run_of(runs, "tendon_pipe_fatigue.inp", tz);
  const QuotedRun* sfd = run_of(runs, "tendon_pipe_fatigue.inp", "", "tendon_pipe_response.sfd");
  const QuotedRun* curvature = run_of(runs, "tendon_pipe_fatigue.inp", "     Y-curvature :");
  const QuotedRun* neutral = run_with(runs, "tendon_wire_z.dat");
  ASSERT_TRUE(periods && sfd && curvature && neutral);

  const double steps = quoted_value(periods->lines, "     No. of time steps ..............: ");
  const double dt = quoted_value(periods->lines, "     Time step ......................: ");
  const auto tzs = rows(periods->lines, tz);
  ASSERT_EQ(tzs.size(), 2u);
  expect_printed(tzs[0][0], steps * dt);        // a constant stress: the divisor 1
  expect_printed(tzs[1][0], steps * dt / 5.0);  // 5 up-crossings
  expect_printed(quoted_value(periods->lines, "     Mean cycle period.............: "), steps * dt / 5.0);
  EXPECT_EQ(std::strtod(sfd->lines[0].c_str(), nullptr), (steps - 1.0) * dt);

  // The sine of amplitude 0.02, 40 samples a period, 201 samples.
  double squares = 0.0;
  for (int i = 0; i < 201; ++i) squares += std::pow(0.02 * std::sin(2.0 * kPi * i / 40.0), 2);
  expect_printed(quoted_value(curvature->lines, "     Standard deviation............: "), std::sqrt(squares / 200.0));

  // Position 270 in single precision (three quarters of the
  // single-precision 2 pi, formed in single precision), and the spacing of
  // single-precision numbers at 97.19 (between 64 and 128: 2^-17). The
  // element sticks there up to the friction stress of its distance from
  // the neutral axis, less than one spacing: the rounded series moves by
  // one spacing at most, and every cycle is one spacing.
  const Wire wire;
  const float two_pi = static_cast<float>(2.0 * kPi);
  const double three_quarters = static_cast<double>(3.0f * two_pi / 4.0f);
  const double stick = wire.e * wire.c() * wire.c() * wire.r * 0.02 * std::abs(std::cos(three_quarters)) * 1.0e-6;
  const double spacing = std::ldexp(1.0, -17);
  EXPECT_GT(stick, 0.25 * spacing);
  EXPECT_LT(stick, spacing);
  expect_printed(value_after(neutral->lines, "     Nominal cycle statistics", "     Mean value....................: "),
                 spacing);
  EXPECT_LT(quoted_value(neutral->lines, "     Standard deviation............: "), spacing);
}

// The flexible pipe long-term example at the critical location of load
// case 1: the damage rates of conditions 2 and 3 weighted by the
// probabilities 0.3 and 0.1 of the conditions file and by one year.
TEST(MechanicsPage, LongTermTablesFollowTheirFormulas) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* second = run_of(runs, "flexible_pipe_long_term.inp", "", "flexible_pipe_sea_state_2.sfd");
  const QuotedRun* third = run_of(runs, "flexible_pipe_long_term.inp", "", "flexible_pipe_sea_state_3.sfd");
  const QuotedRun* accumulated = run_of(runs, "flexible_pipe_long_term.inp", "", "accumulated_fatigue_damage.sfd");
  const QuotedRun* tables = run_of(runs, "flexible_pipe_long_term.inp", "     Accumulated Fatigue Damage :");
  ASSERT_TRUE(second && third && accumulated && tables);
  const double year = 31536000.0;
  const double d2 = 0.3 * year * numbers(second->lines[1])[0];
  const double d3 = 0.1 * year * numbers(third->lines[1])[0];
  const double damage = d2 + d3;
  const auto table = number_rows(tables->lines);
  ASSERT_EQ(table.size(), 5u);  // damage, life, three contributions
  expect_printed(table[0][1], damage, 4);
  expect_printed(table[1][1], 1.0 / damage, 4);
  EXPECT_EQ(table[2][1], 0.0);
  expect_printed(table[3][1], 100.0 * d2 / damage, 4);
  expect_printed(table[4][1], 100.0 * d3 / damage, 4);
  expect_printed(numbers(accumulated->lines[1])[0], damage / year, 8);
}

// The damage of one cycle of the range S on the curve "B1 in air" of
// flexible_pipe_sn_curves.dat: log a = 15.117 and m = 4 down to 1E7
// cycles, m = 5 beyond.
double b1_cycle_damage(double s) {
  const double a = std::pow(10.0, 15.117), n_knee = 1.0e7;
  const double s_knee = std::pow(a / n_knee, 0.25);
  return s >= s_knee ? std::pow(s, 4.0) / a : std::pow(s / s_knee, 5.0) / n_knee;
}

// The histogram example: the bins of 550000 and 50000 cycles a year of
// flexible_pipe_histogram.dat, turned into 1000 steps of T/100, T a year
// over the 3000000 cycles of all bins, count their 10 cycles at the
// critical location over 999 steps; weighted by their probabilities over
// a year, each bin does 1000/999 times the damage of its cycles, and the
// accumulated distribution holds 1000/999 of them.
TEST(MechanicsPage, HistogramBinCountsAsAThousandOverNineHundredNinetyNineOfItsCycles) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const std::string example = "flexible_pipe_histogram.inp";
  const std::string mean = "     Mean value....................: ";
  const QuotedRun* conversion = run_of(runs, example, "     Time step  ");
  const QuotedRun* log2 = run_of(runs, example, "", "Cycle_Class2.log");
  const QuotedRun* log3 = run_of(runs, example, "", "Cycle_Class3.log");
  const QuotedRun* sfd2 = run_of(runs, example, "", "Cycle_Class2.sfd");
  const QuotedRun* sfd3 = run_of(runs, example, "", "Cycle_Class3.sfd");
  const QuotedRun* results = run_of(runs, example, "", "fatigue_analysis_results.lis");
  ASSERT_TRUE(conversion && log2 && log3 && sfd2 && sfd3 && results);

  const double year = 31536000.0, all = 3.0e6, period = year / all;
  EXPECT_EQ(quoted_value(conversion->lines, "     Total number of cycles (all bins)...: "), all);
  expect_printed(quoted_value(conversion->lines, "     Average cycle period................: "), period);
  const double steps = quoted_value(conversion->lines, "     Number of time steps................: ");
  const double dt = quoted_value(conversion->lines, "     Time step  .........................: ");
  EXPECT_EQ(steps, 1000.0);
  expect_printed(dt, period / 100.0);
  expect_printed(quoted_value(conversion->lines, "     Lenght of timeseries................: "), steps * dt);

  struct Bin {
    double cycles;  // a year
    const QuotedRun* log;
    const QuotedRun* sfd;
  };
  double damage = 0.0;
  for (const Bin& bin : {Bin{550000.0, log2, sfd2}, Bin{50000.0, log3, sfd3}}) {
    SCOPED_TRACE(bin.cycles);
    ASSERT_EQ(bin.sfd->lines.size(), 3u);
    const double range = value_after(bin.log->lines, "     Nominal cycle statistics", mean);
    const double counted = quoted_value(bin.log->lines, "     Number of cycles..............: ");
    const double duration = std::strtod(bin.sfd->lines[0].c_str(), nullptr);
    const double rate = std::strtod(bin.sfd->lines[2].c_str(), nullptr);
    EXPECT_EQ(counted, 10.0);
    expect_printed(duration, (steps - 1.0) * period / 100.0, 8);
    // The range's six printed digits enter to the fifth power.
    EXPECT_NEAR(rate, counted * b1_cycle_damage(range) / duration, 1e-5 * rate);
    const double bin_damage = bin.cycles / all * year * rate;
    EXPECT_NEAR(bin_damage, bin.cycles * 1000.0 / 999.0 * b1_cycle_damage(range), 1e-5 * bin_damage);
    damage += bin_damage;
  }
  // The accumulated distribution: the two classes the bins fill hold 1000/999
  // of their cycles; the life of the individual cycles is that of the damage.
  const auto classes = number_rows(results->lines);
  ASSERT_EQ(classes.size(), 2u);
  expect_printed(classes[0][2], 550000.0 * 1000.0 / 999.0);
  expect_printed(classes[1][2], 50000.0 * 1000.0 / 999.0);
  expect_printed(quoted_value(results->lines, "     Fatigue life  (all individual cycles ).......... : "), 1.0 / damage);
}

// The same location's accumulated distribution: the damage of a class is
// its count times the damage of one cycle of its midpoint range (SF = 1),
// not of the ranges counted into it; the total adds the classes.
TEST(MechanicsPage, ClassDamageIsTakenAtTheClassMidpoint) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* results = run_of(runs, "flexible_pipe_histogram.inp", "", "fatigue_analysis_results.lis");
  const QuotedRun* log3 = run_of(runs, "flexible_pipe_histogram.inp", "", "Cycle_Class3.log");
  ASSERT_TRUE(results && log3);
  const auto classes = number_rows(results->lines);  // lower, upper, cycles, damage
  ASSERT_EQ(classes.size(), 2u);
  double total = 0.0;
  for (const std::vector<double>& c : classes) {
    ASSERT_EQ(c.size(), 4u);
    SCOPED_TRACE("class " + std::to_string(c[0]) + " to " + std::to_string(c[1]));
    expect_printed(c[3], c[2] * b1_cycle_damage(0.5 * (c[0] + c[1])));
    total += c[3];
  }
  // The 95.4306 MPa cycles of bin 3 lie in the upper class, below its
  // midpoint: taken at their own range they would do less.
  const double range = value_after(log3->lines, "     Nominal cycle statistics", "     Mean value....................: ");
  ASSERT_TRUE(range > classes[1][0] && range < classes[1][1]);
  EXPECT_GT(classes[1][3], 1.05 * classes[1][2] * b1_cycle_damage(range));
  const double printed_total = quoted_value(results->lines, "     Total fatigue damage (from cycle distribution).. : ");
  expect_printed(printed_total, total);
  expect_printed(quoted_value(results->lines, "     Fatigue life  (from cycle distribution)......... : "), 1.0 / printed_total);
}

// The worked check of the modal damping: one mode at three nodes, its
// normalised slope 0.1, 0, -0.1 and curvature 0, -0.01, 0, under 100 kN,
// EI = 1.0E7, EIS = 4.0E6, slip curvature 1.0E-3, four amplitudes up to
// 1.2 times the diameter 0.25.  Per level the bilinear law's secant
// bending energy, the tension energy, the loop area and their ratio.
TEST(MechanicsPage, ModalDampingFollowsTheHysteresisLoop) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* run = run_with(runs, "MODAL DAMPING\nthree_nodes.dat", "modal_damping.lis");
  ASSERT_TRUE(run != nullptr);
  const double ei = 1.0e7, eis = 4.0e6, ks = 1.0e-3, tension = 1.0e5, diameter = 0.25;
  const double slopes[] = {0.1, 0.0, -0.1}, curvatures[] = {0.0, -0.01, 0.0};
  std::vector<std::vector<double>> ratios, energies;
  for (const std::vector<double>& r : number_rows(run->lines)) (r.size() == 2 ? ratios : energies).push_back(r);
  ASSERT_EQ(ratios.size(), 4u);
  ASSERT_EQ(energies.size(), 4u);
  bool stick = false, slip = false;
  for (int k = 1; k <= 4; ++k) {
    const double a = k * 1.2 * diameter / 4.0;
    SCOPED_TRACE("amplitude " + std::to_string(a));
    double ub = 0.0, ut = 0.0, d = 0.0;
    for (int j = 0; j < 3; ++j) {
      const double kk = std::abs(curvatures[j] * a), q = std::abs(slopes[j] * a);
      const double m = kk <= ks ? ei * kk : ei * ks + eis * (kk - ks);
      ub += 0.5 * m * kk;
      ut += 0.5 * tension * q * q;
      if (kk > ks) d += 4.0 * (ei - eis) * ks * (kk - ks);
    }
    const std::vector<double>& ratio = ratios[static_cast<std::size_t>(k - 1)];
    const std::vector<double>& energy = energies[static_cast<std::size_t>(k - 1)];
    expect_printed(ratio[0], a / diameter);
    expect_printed(energy[0], a / diameter);
    expect_printed(energy[2], ut);
    expect_printed(energy[3], ub);
    if (d == 0.0) {
      EXPECT_EQ(energy[1], 0.0);
      EXPECT_EQ(ratio[1], 0.0);
    } else {
      expect_printed(energy[1], d);
      expect_printed(ratio[1], d / (4.0 * kPi * (ub + ut)));
    }
    (d == 0.0 ? stick : slip) = true;
  }
  EXPECT_TRUE(stick && slip) << "the check shows a level in stick and levels that slip";
}

// The friction stress table of the tendon bent in the direction 0 at nine
// positions: at 180 degrees the cap is 0, and the computed friction stress
// is the cap of the angle by which the direction of the negative half
// cycle, pi in double precision, and the position, four steps of the
// single-precision 2 pi / 8, differ.
TEST(MechanicsPage, FrictionAtTheNeutralAxisIsTheCapOfTheRoundedAngle) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* run = run_with(runs, "360.0  9  0.0  0.01  0.0015  0.002");
  ASSERT_TRUE(run != nullptr);
  std::vector<std::vector<double>> table;  // position, cap, largest friction stress
  for (const std::vector<double>& r : number_rows(run->lines))
    if (r.size() == 3) table.push_back(r);
  ASSERT_EQ(table.size(), 4u);
  const Wire wire;
  const double friction = 2470.69;  // the available friction at 1 MN (section 6.2's run)
  const double pi_single = static_cast<double>(static_cast<float>(kPi));
  EXPECT_EQ(table[2][0], 180.0);
  EXPECT_EQ(table[2][1], 0.0);
  expect_printed(table[2][2], friction * wire.r * (pi_single - kPi) / (wire.area * std::abs(wire.s())), 4);
  expect_printed(table[1][1], wire.friction_cap(friction, kPi / 2.0), 4);
}

// The bitumen summary of the example: "C/T", "(C/T)*(R**2/EA)", EA, and
// per position SSMAX, the largest full-stick friction stress, and SFMAX,
// the largest friction stress of the element whose slip Z the layer holds
// by C dZ/dt + K Z = (EA/G) (U - Z), G = (R/sin a)^2, U the slip of full
// slip.  The equation is integrated here by the trapezoidal rule in 4000
// sub-steps per time step, U linear over each step, from rest; the angle
// from the curvature direction is wrapped with the single-precision 2 pi
// as the page says.
TEST(MechanicsPage, BitumenSummaryFollowsTheLayerEquation) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const QuotedRun* run = run_of(runs, "tendon_pipe_bitumen_bending.inp", "     C/T");
  ASSERT_TRUE(run != nullptr);
  const Wire wire;
  const double k = 1.0e8, c = 1.0e8, period = 10.0, dt = period / 20.0, amplitude = 0.01, theta = rad(30.0);
  const double ea = wire.e * wire.area;
  expect_printed(quoted_value(run->lines, "     EA - Axial stiffness .................: "), ea);
  expect_printed(quoted_value(run->lines, "     C/T........... .......................: "), c / period);
  expect_printed(quoted_value(run->lines, "     (C/T)*(R**2/EA).......................: "),
                 c / period * wire.r * wire.r / ea);

  std::vector<std::vector<double>> table;  // position, SSMAX, SFMAX, ratio
  for (const std::vector<double>& r : number_rows(run->lines))
    if (r.size() == 4) table.push_back(r);
  ASSERT_EQ(table.size(), 3u);
  const double g = std::pow(wire.r / wire.s(), 2.0), kr = k * g / ea, cr = c * g / ea;
  const double two_pi_single = static_cast<double>(static_cast<float>(2.0 * kPi));
  const double omega = two_pi_single / period;  // the single-precision 2 pi over the period
  const int sub = 4000;
  for (const std::vector<double>& row : table) {
    SCOPED_TRACE(row[0]);
    double psi = rad(row[0]) - theta;
    if (psi < 0.0) psi += two_pi_single;
    double ssmax = -1e300, sfmax = -1e300, z = 0.0, u_prev = 0.0;
    for (int i = 0; i < 40; ++i) {
      const double kappa = amplitude * std::sin(omega * i * dt);
      const double u = wire.r * wire.r * wire.c() * wire.c() * kappa / wire.s();
      if (i > 0) {
        const double h = dt / sub;
        for (int j = 0; j < sub; ++j) {
          const double u0 = u_prev + (u - u_prev) * j / sub, u1 = u_prev + (u - u_prev) * (j + 1) / sub;
          // cr dZ/dt = U - (1 + kr) Z, trapezoidal.
          z = (z * (cr / h - 0.5 * (1.0 + kr)) + 0.5 * (u0 + u1)) / (cr / h + 0.5 * (1.0 + kr));
        }
      }
      u_prev = u;
      ssmax = std::max(ssmax, wire.stick_friction(kappa, psi));
      sfmax = std::max(sfmax, wire.e * wire.s() / wire.r * (z - u) * std::sin(psi));
    }
    expect_printed(row[1], ssmax);
    expect_printed(row[2], sfmax);
    expect_printed(row[3], sfmax / ssmax);
  }
}

// The contact layers of section 10: rods of d = 10 mm (E 2 GPa, nu 0.4)
// between a stiff core and a soft sheath under 1 MPa. Six rods standing
// apart, free across themselves, are squeezed by d (1 - nu^2) sigma_r/E,
// sigma_r = (f23/N) d/A their mean radial stress from their share of the
// sheath's push; twelve rods side by side, held at their sides in plane
// strain, press on each other with nu/(1 - nu) f23/N. Both estimates leave
// out the rods' small axial strain and the ring's curvature: within 2 and
// 3 per cent.
TEST(MechanicsPage, ContactLayerRodsFollowThePlaneEstimates) {
  const std::vector<QuotedRun> runs = quoted_runs(page());
  const double d = 0.01, e = 2.0e9, nu = 0.4, area = kPi * d * d / 4.0;
  struct Read {
    double squeeze = 0.0, f23 = 0.0, ring = 0.0;
  };
  const auto read = [](const QuotedRun& run) {
    Read r;
    const auto inner = rows(run.lines, "         2      Veduvil contact");
    const auto plain = number_rows(run.lines);
    const auto iface = rows(run.lines, "      2  -  3");
    const auto ring = rows(run.lines, " icons=           1  ccforc(i)=");
    EXPECT_FALSE(inner.empty());  // the displacements' line first
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(iface.size(), 1u);
    EXPECT_EQ(ring.size(), 1u);
    if (inner.empty() || inner[0].empty() || plain.empty() || iface.size() != 1 || iface[0].empty() ||
        ring.size() != 1 || ring[0].empty())
      return r;
    r.squeeze = plain[0][0] - inner[0][0];  // outer minus inner radial displacement
    r.f23 = iface[0][0];
    r.ring = ring[0][0];
    return r;
  };
  const QuotedRun* apart = run_with(runs, "rods_apart.csd");
  const QuotedRun* held = run_with(runs, "rods_side_by_side.csd");
  ASSERT_TRUE(apart != nullptr && held != nullptr);
  const Read a = read(*apart), h = read(*held);
  const double squeeze = -d * (1.0 - nu * nu) * (a.f23 / 6.0) * d / area / e;
  EXPECT_NEAR(a.squeeze, squeeze, 0.02 * std::abs(squeeze));
  EXPECT_EQ(a.ring, 0.0);
  const double side = nu / (1.0 - nu) * h.f23 / 12.0;
  EXPECT_NEAR(h.ring, side, 0.03 * side);
}

}  // namespace
