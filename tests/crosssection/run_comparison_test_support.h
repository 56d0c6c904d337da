// run_comparison_test_support.h - what the whole-run tests that compare two
// runs of one cross section share: a run of tavrin on a cross-section file
// with a solver, boundary conditions and loads; the rows of a listing
// table; the printed results of the axisymmetric analysis with the units
// of each value; the comparison of two runs to the printed digits after a
// change of the unit of length, of the scale of the moduli or of the scale
// of the loads; and the random numbers of the sweeps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "crosssection/axsy_solver_test_support.h"
#include "crosssection/axsy_test_support.h"

namespace rcmp {

using axs::kNormal;
using axs::RunOutput;

// Runs `tavrin -b run.inp` on the cross-section file `xs.csd`: the
// boundary conditions BC (default: axial end held), the given solver, LOADS
// the groups of the loads.
inline RunOutput run(const std::string& csd, int solver, const std::string& loads, const std::string& bc = "1 0") {
  return axs::run_files({{"xs.csd", csd},
                         {"run.inp", "CROSS SECTION DATA\nxs.csd\nBOUNDARY CONDITIONS\n " + bc +
                                         "\nAXI-SYMMETRICAL SOLVER\n " + std::to_string(solver) + "\n" + loads +
                                         "END\n"}},
                        "run.inp");
}

// The rows of the table under TITLE: each line from the first line with
// numbers on to the next empty line, its last COUNT numbers; a labelled
// line (with a colon) ends a table that has no rows.
inline std::vector<std::vector<double>> table(const std::vector<std::string>& lines, const std::string& title,
                                              std::size_t count) {
  std::vector<std::vector<double>> rows;
  int i = axt::find_line(lines, title);
  if (i < 0) return rows;
  for (++i; i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const std::vector<double> v = axt::numbers(line);
    if (line.find_first_not_of(' ') == std::string::npos) {
      if (!rows.empty()) break;
      continue;
    }
    if (line.find(':') != std::string::npos) break;
    if (v.size() >= count) rows.emplace_back(v.end() - static_cast<std::ptrdiff_t>(count), v.end());
  }
  return rows;
}

// The dimension of a printed value: a displacement or strain (computed
// from the solution: it scales as the loads over the moduli), a force,
// moment or stress (from the layer matrices and the multipliers: it scales
// as the loads), a stiffness (as the moduli) or a ratio of a stress to the
// axial force (neither).
enum class Quantity { Displacement, Force, Stiffness, PerForce };

// One printed value of the results, with the power of length of its unit
// (the unit of force, N, is the same in both systems) and its dimension.
struct Value {
  double v;
  int length_power;
  Quantity quantity;
  int digits;  // printed digits of the mantissa
  bool displacement() const { return quantity == Quantity::Displacement; }
};

// The results of a run that do not depend on the solver: the displacements
// and loads of the layers, the twist, the torsional stiffness, the axial
// reaction, the interface table, the layer reaction forces and their sum,
// the helix component forces and stresses, and the cylinder stresses and
// strains.
inline std::vector<Value> results(const std::vector<std::string>& l) {
  using enum Quantity;
  std::vector<Value> out;
  const auto add_table = [&](const std::string& title, const std::vector<std::pair<int, Quantity>>& columns,
                             int digits) {
    for (const std::vector<double>& row : table(l, title, columns.size()))
      for (std::size_t k = 0; k < columns.size(); ++k)
        out.push_back({row[k], columns[k].first, columns[k].second, digits});
  };
  const auto add_label = [&](const std::string& label, int length_power, Quantity quantity) {
    out.push_back({axt::value_after(l, label), length_power, quantity, 6});
  };
  add_table("Resulting loads and displacements", {{1, Displacement}, {-1, Force}}, 6);
  add_label("Torsional displacement.............: ", -1, Displacement);
  add_label("Torsional stiffness ..", 2, Stiffness);
  add_label("Axial reaction force ......: ", 0, Force);
  add_table("Constraints and internal reaction forces", {{-1, Force}, {-2, Force}}, 6);
  // Axial force, torsional moment and radial force: the three numbers after
  // the layer number (a contact or ring stiffness layer adds a fourth).
  {
    const int title = axt::find_line(l, "Layer reaction forces");
    for (int i = title < 0 ? static_cast<int>(l.size()) : title + 1; i < static_cast<int>(l.size()); ++i) {
      const std::string& line = l[static_cast<std::size_t>(i)];
      if (line.find("Sum of all layers") != std::string::npos) break;
      const std::vector<double> v = axt::numbers(line);
      if (v.size() < 4) continue;
      out.push_back({v[1], 0, Force, 6});
      out.push_back({v[2], 1, Force, 6});
      out.push_back({v[3], -1, Force, 6});
    }
  }
  const int sum = axt::find_line(l, "Sum of all layers");
  if (sum >= 0) {
    const std::vector<double> v = axt::numbers(l[static_cast<std::size_t>(sum)]);
    if (v.size() == 3) {
      out.push_back({v[0], 0, Force, 6});
      out.push_back({v[1], 1, Force, 6});
      out.push_back({v[2], -1, Force, 6});
    }
  }
  add_table("Helix component forces", {{0, Force}, {-1, Force}, {-1, Force}, {-1, Force}}, 6);
  add_table("Helix axial stress", {{-2, Force}, {-2, PerForce}}, 6);
  for (std::size_t i = 0; i < l.size(); ++i) {
    const std::string& line = l[i];
    if (line.rfind("     Inner wall", 0) != 0 && line.rfind("     Mid wall", 0) != 0 &&
        line.rfind("     Outer wall", 0) != 0)
      continue;
    const std::vector<double> v = axt::numbers(line);
    for (std::size_t k = 0; k < v.size(); ++k) out.push_back({v[k], k < 4 ? -2 : 0, k < 4 ? Force : Displacement, 4});
  }
  return out;
}

// How the second of two runs differs from the first: every length times
// LENGTH (1e3 from m to mm), every modulus times MODULUS and every load
// times LOAD.
struct Scale {
  double length = 1.0, modulus = 1.0, load = 1.0;
  // The factor of a value of the first run in the units of the second.
  double factor(const Value& v) const {
    double f = std::pow(length, v.length_power);
    switch (v.quantity) {
      case Quantity::Displacement: return f * load / modulus;
      case Quantity::Force: return f * load;
      case Quantity::Stiffness: return f * modulus;
      case Quantity::PerForce: return f;
    }
    return f;
  }
};
inline constexpr Scale kSameUnits{};
inline constexpr Scale kToMm{1e3, 1.0, 1.0};

// The size of the strain of the loads of a section of outer radius R_M and
// axial stiffness EA: the tension, the torque over the radius and the end
// cap of the largest pressure, over E A.
inline double load_strain(double tension, double torque, double pressure, double r_m, double ea) {
  return (std::fabs(tension) + std::fabs(torque) / r_m + pressure * r_m * r_m) / ea;
}

// Values below this fraction of the largest of their kind are zero to
// rounding in the sweeps: the solutions of the two solvers and of the two
// unit systems agree to rounding, and a value that is zero or nearly zero
// (the moment of a layer whose twist is held, a coupling that only the
// rounding of a layer's formulas makes) is the rounding of sums of terms
// as large as the largest of its kind; such values reach 3e-12 of the
// largest of their kind, while a held twist or axial strain that the
// solver leaves unmet in one unit system shows as differences of 2e-11 to
// 2e-9.
inline constexpr double kSweepZero = 1e-11;

// Two runs of one section agree: the same number of values, each pair
// equal, after the change SCALE from the first run to the second, to the
// rounding of their printed digits (one unit in the last digit when the
// scale is a power of ten), except values that are zero to rounding:
// below ZERO_FRACTION of the largest value of their kind in the two runs
// (the displacements as strains, divided by the outer radius R to their
// power of length, and at least the strain of the load; the other values
// times R to the negated power).
inline testing::AssertionResult same_results(const std::vector<Value>& a, const std::vector<Value>& b,
                                             const Scale& scale, double radius_m, double strain,
                                             double zero_fraction = 1e-12) {
  if (a.size() != b.size()) return testing::AssertionFailure() << a.size() << " values against " << b.size();
  double largest[2] = {0.0, strain};
  for (std::size_t k = 0; k < a.size(); ++k) {
    const double size = std::max(std::fabs(a[k].v), std::fabs(b[k].v) / scale.factor(a[k])) /
                        std::pow(radius_m, a[k].length_power);
    double& kind = largest[a[k].displacement() ? 1 : 0];
    if (std::isfinite(size)) kind = std::max(kind, size);
  }
  for (std::size_t k = 0; k < a.size(); ++k) {
    const double f = scale.factor(a[k]);
    const double x = a[k].v * f, y = b[k].v;
    if (std::isnan(x) && std::isnan(y)) continue;  // a line neither run writes
    if (!std::isfinite(x) || !std::isfinite(y)) return testing::AssertionFailure() << "value " << k << " missing";
    // One unit of the last printed digit of V, as 0.d...dE+ee prints it.
    const auto unit = [&](double v) {
      return v == 0.0 ? 0.0 : std::pow(10.0, std::floor(std::log10(std::fabs(v))) + 1.0 - a[k].digits);
    };
    // Each printed value lies within half a unit of its last digit of the
    // value it prints, and the first one's half unit is scaled with it:
    // one unit of the larger value for a power of ten.
    const double tolerance =
        std::max(unit(std::max(std::fabs(x), std::fabs(y))), 0.5 * (unit(a[k].v) * std::fabs(f) + unit(y)));
    const double zero =
        zero_fraction * largest[a[k].displacement() ? 1 : 0] * std::pow(radius_m, a[k].length_power) * f;
    if (std::fabs(x - y) > std::max(1.0000001 * tolerance, zero))
      return testing::AssertionFailure() << "value " << k << ": " << x << " against " << y;
  }
  return testing::AssertionSuccess();
}

// The ply interfaces of a composite pipe carry tension (a negative contact
// force): the extended solver keeps them bonded, the standard solver lets
// them open, and the two differ by design.
inline bool interface_in_tension(const std::vector<std::string>& listing) {
  for (const std::vector<double>& row : table(listing, "Constraints and internal reaction forces", 2))
    if (row[0] < 0.0) return true;
  return false;
}

// Uniform numbers from the standard 64-bit Mersenne twister, formed here so
// that the sequence is the same with every standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : g_(seed) {}
  double uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(g_() >> 11) * 0x1.0p-53; }
  int between(int lo, int hi) { return lo + static_cast<int>(g_() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool chance(double p) { return uniform(0.0, 1.0) < p; }

 private:
  std::mt19937_64 g_;
};

}  // namespace rcmp
