// axsy_test_support.h - helpers of the axisymmetric solver tests: a small
// builder that fills CROSS_SECTION_MODEL layer by layer as the cross-section
// reader would leave it, the capture of what a routine writes to a listing
// unit, number look-up in listing lines, whole-program runs of a main
// input with its cross-section file in a scratch folder, and the cases of
// such runs that end in a solver failure.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "frame/captured_output.h"
#include "frame/case_printing.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace axt {

using test_cases::PrintTo;

inline constexpr double DEG = 3.14159265358979323846 / 180.0;
inline constexpr double PI_SP = static_cast<double>(3.14159265358979f);  // the program's pi

// ---- model builder ----------------------------------------------------------

// Empty model and store, no result-interface file, contact force model 1.
inline void reset() {
  RESET_CROSS_SECTION_MODEL();
  AXSY_STORE_CLEAR();
  RUN_CONTROL.RESULT_UNIT = 0;
  RUN_CONTROL.CONTACT_FORCE_MODEL = 1;
}

inline int next_layer(int type) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int L = ++cs.NLAYER;
  cs.LAYER_TYPE(L) = type;
  return L;
}

// Isotropic cylinder layer of type 11, 12 or 13.
inline int cylinder(int type, double ri, double t, double e, double nu, double p1 = 0.0, double p2 = 0.0) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int L = next_layer(type);
  cs.LAYER_ID(L) = rt::fit("Cylinder " + std::to_string(L), ID_LENGTH);
  cs.CYLINDER_DATA(CY_INNER_RADIUS, L) = ri;
  cs.CYLINDER_DATA(CY_OUTER_RADIUS, L) = ri + t;
  cs.CYLINDER_DATA(CY_E, L) = e;
  cs.CYLINDER_DATA(CY_POISSON, L) = nu;
  cs.CYLINDER_DATA(CY_STRESS_CAPACITY, L) = -1.0;
  cs.LAYER_PRESSURE(1, L) = p1;
  cs.LAYER_PRESSURE(2, L) = p2;
  return L;
}

// General 3-dof (9 values) or 4-dof (16 values) cylinder, matrix by columns.
inline int general(double ri, double t, const std::vector<double>& k, double p1 = 0.0, double p2 = 0.0) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int L = next_layer(k.size() == 9 ? 21 : 22);
  cs.LAYER_ID(L) = rt::fit("General " + std::to_string(L), ID_LENGTH);
  for (std::size_t v = 0; v < k.size(); ++v) cs.GENERAL_CYL_MATRIX(static_cast<int>(v) + 1, L) = k[v];
  cs.CYLINDER_DATA(CY_INNER_RADIUS, L) = ri;
  cs.CYLINDER_DATA(CY_OUTER_RADIUS, L) = ri + t;
  cs.LAYER_PRESSURE(1, L) = p1;
  cs.LAYER_PRESSURE(2, L) = p2;
  return L;
}

// Orthotropic layer or ply (type 14); THETA in radians.
inline int ortho(double ri, double t, double theta, double e11, double e22, double e33, double g23, double p12,
                 double p13, double p23, double p1 = 0.0, double p2 = 0.0) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int L = next_layer(14);
  cs.LAYER_ID(L) = rt::fit("Ortho " + std::to_string(L), ID_LENGTH);
  const double v[] = {ri, ri + t, theta, e11, e22, e33, g23, p12, p13, p23, -1.0};
  for (int i = 1; i <= 11; ++i) cs.CYLINDER_DATA(i, L) = v[i - 1];
  cs.LAYER_PRESSURE(1, L) = p1;
  cs.LAYER_PRESSURE(2, L) = p2;
  return L;
}

// Helix component with the record values the solvers read: 1 radial
// dimension, 2 tangential dimension, 3 area, 4 and 5 second moments, 6
// torsional second moment, 7 E, 8 G.
inline int component(int type, const std::string& id, double radial, double width, double area, double inertia,
                     double torsion, double e, double g) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int c = ++cs.NCOMP;
  cs.COMP_TYPE(c) = type;
  cs.COMP_ID(c) = rt::fit(id, ID_LENGTH);
  const double v[] = {radial, width, area, inertia, inertia, torsion, e, g};
  for (int i = 1; i <= 8; ++i) cs.COMP_RECORD(i, c) = v[i - 1];
  cs.COMP_RECORD(HC_OUTER_DIAMETER, c) = radial;
  cs.COMP_RECORD(HC_STRESS_CAPACITY, c) = -1.0;
  cs.COMP_RECORD(HC_EA, c) = area * e;
  cs.COMP_RECORD(HC_GJ, c) = torsion * g;
  return c;
}

// Solid circular wire of diameter d.
inline int round_wire(const std::string& id, double d, double e, double g) {
  const double a = static_cast<double>(0.785398163397448f) * d * d;
  const double i = static_cast<double>(0.0490873852123405f) * d * d * d * d;
  return component(1, id, d, d, a, i, 2.0 * i, e, g);
}

// Helix layer of type 1, 2, 3 or 5 at inner radius RI and lay angle ALPHA
// (radians), slots (element count, component); the helix entries run on
// from the previous helix layer, as the reader numbers them.
inline int helix(int type, double ri, double alpha, const std::vector<std::pair<int, int>>& slots, double mu_in = 0.1,
                 double mu_out = 0.1) {
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  int used = 0;
  for (int L = 1; L <= cs.NLAYER; ++L)
    if (cs.LAYER_TYPE(L) >= 1 && cs.LAYER_TYPE(L) <= 5 && cs.LAYER_TYPE(L) != 4)
      used = std::max(used, cs.LAYER_FIRST_ENTRY(L) + cs.LAYER_NSLOT(L) - 1);
  const int L = next_layer(type);
  cs.LAYER_NSLOT(L) = static_cast<int>(slots.size());
  cs.LAYER_FIRST_ENTRY(L) = used + 1;
  double width = 0.0, dmax = 0.0;
  int nelem = 0;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const int s = static_cast<int>(k) + 1;
    cs.SLOT_NELEM(s, L) = slots[k].first;
    cs.SLOT_COMP(s, L) = slots[k].second;
    const double d = cs.COMP_RECORD(HC_RADIAL_DIM, slots[k].second);
    const double w = cs.COMP_RECORD(HC_TANGENTIAL_DIM, slots[k].second);
    cs.SLOT_CP_WIDTH(s, L) = w;
    cs.SLOT_INNER_RADIUS(s, L) = ri;
    cs.SLOT_PITCH_RADIUS(s, L) = ri + 0.5 * d;
    cs.SLOT_LAY_ANGLE(s, L) = alpha;
    width += slots[k].first * w;
    dmax = std::max(dmax, d);
    nelem += slots[k].first;
  }
  cs.LAYER_NELEM(L) = nelem;
  cs.LAYER_GEOMETRY(LG_LAY_ANGLE, L) = alpha;
  cs.LAYER_GEOMETRY(LG_INNER_RADIUS, L) = ri;
  cs.LAYER_GEOMETRY(LG_CP_WIDTH, L) = width;
  cs.LAYER_GEOMETRY(LG_OUTER_RADIUS, L) = ri + dmax;
  cs.LAYER_GEOMETRY(LG_PITCH_RADIUS, L) = ri + 0.5 * dmax;
  cs.LAYER_FRICTION(1, L) = mu_in;
  cs.LAYER_FRICTION(2, L) = mu_out;
  cs.CYLINDER_DATA(CY_INNER_RADIUS, L) = ri;
  cs.CYLINDER_DATA(CY_OUTER_RADIUS, L) = ri + dmax;
  ++cs.NHELIX_LAYER;
  if (type <= 3) cs.NHELIX_ENTRY += static_cast<int>(slots.size());
  return L;
}

// ---- output capture ---------------------------------------------------------

using test_support::split_lines;

inline constexpr int kListing = 77;
inline constexpr int kResult = 78;
inline constexpr int kPlot = 79;

// What body() writes to the units kListing, kResult and kPlot, each open on
// a scratch file for the call.
struct Captured {
  std::vector<std::string> listing, result, plot;
  std::string listing_text, result_text, plot_text;
};

template <class Body>
Captured capture(Body&& body) {
  ScratchFolder dir;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  EXPECT_EQ(rt::open(kListing, dir.file("listing.txt"), replace), 0);
  EXPECT_EQ(rt::open(kResult, dir.file("result.txt"), replace), 0);
  EXPECT_EQ(rt::open(kPlot, dir.file("plot.txt"), replace), 0);
  body();
  rt::close(kListing);
  rt::close(kResult);
  rt::close(kPlot);
  Captured c;
  c.listing_text = read_file(dir.file("listing.txt"));
  c.result_text = read_file(dir.file("result.txt"));
  c.plot_text = read_file(dir.file("plot.txt"));
  c.listing = split_lines(c.listing_text);
  c.result = split_lines(c.result_text);
  c.plot = split_lines(c.plot_text);
  return c;
}

// ---- listing look-up ----------------------------------------------------------

// Index of the first line (from FROM on) that contains TEXT; -1 when none.
inline int find_line(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

// The numbers of a line after its first occurrence of LABEL (all of them
// when LABEL is empty); a Fortran E field such as "-.123E+05" reads as usual,
// and so does one whose exponent has three digits and so no letter E
// ("0.123456-100").
inline std::vector<double> numbers(const std::string& line, const std::string& label = "") {
  std::size_t pos = 0;
  if (!label.empty()) {
    pos = line.find(label);
    if (pos == std::string::npos) return {};
    pos += label.size();
  }
  std::vector<double> v;
  std::istringstream in(line.substr(pos));
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const double x = std::strtod(word.c_str(), &end);
    if (end == word.c_str()) continue;
    if (*end == '\0') {
      v.push_back(x);
    } else if ((*end == '-' || *end == '+') && std::strlen(end) == 4) {
      char* tail = nullptr;
      const long exponent = std::strtol(end, &tail, 10);
      if (*tail == '\0') v.push_back(x * std::pow(10.0, static_cast<double>(exponent)));
    }
  }
  return v;
}

// The first number after LABEL on the first line holding LABEL; NaN when
// there is no such line.
inline double value_after(const std::vector<std::string>& lines, const std::string& label, int from = 0) {
  const int i = find_line(lines, label, from);
  if (i < 0) return std::nan("");
  const std::vector<double> v = numbers(lines[static_cast<std::size_t>(i)], label);
  return v.empty() ? std::nan("") : v[0];
}

// |a - b| within a relative tolerance of the printed digits.
inline ::testing::AssertionResult close_rel(double printed, double expected, double rel = 2e-6) {
  const double tol = rel * std::fabs(expected) + 1e-300;
  if (std::fabs(printed - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << printed << " differs from " << expected << " by more than " << tol;
}

// ---- whole runs that end in a solver failure ------------------------------

// A cross-section file that the solver refuses or cannot solve, the lines
// its report writes after the solver's error header, and the loads of the
// main input.
struct FailedRun {
  const char* name;
  std::string csd;
  std::vector<std::string> report;
  std::string loads = "AXI-SYMMETRICAL LOADS\n 1.0E6  0.0\n";
  int layer_line = 0;  // the line of the cross-section data that the report names (0: none)
};

// A single tendon layer with nothing inside it, its twist held, under
// 0.1 MN: a mechanism (the layer can stretch by drawing in without end).
inline const std::string kLoneTendonLayer =
    "HELIX COMPONENT\nWire\nCIRCULAR 0.005 2.1E11 8.1E10\n"
    "HELIX TENDON LAYER\n 0.11 35.0\n 1\n 100 Wire\n 0.1 0.1\nEND\n";
inline const std::string kTwistHeld = "AXI-SYMMETRICAL LOADS\n 1.0E5  0.0\nBOUNDARY CONDITIONS\n 0 1\n";
inline const std::string kMechanismLine = "     The cross section is not restrained (a mechanism)";

}  // namespace axt
