// tabulation_test_support.h - helpers of the tabulation tests: the golden
// files of this folder, a listing captured from a routine, capacity-curve
// file texts written with full precision, and the elliptical capacity curve
// whose utilisation has a closed form.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/captured_output.h"
#include "frame/golden_files.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace tabtest {

inline test_support::GoldenText golden_text(const std::string& name) {
  return test_support::golden_file("tabulation", name);
}

inline test_support::GoldenLines golden_lines(const std::string& name) {
  return test_support::golden_file_lines("tabulation", name);
}

// A value as text that reads back to the same double.
inline std::string exact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// A capacity curve: NT tension levels (effective and true tension) and NU
// usage factors, ALLOWABLE(i, k) by columns.
struct Curve {
  std::vector<double> usage, effective, true_tension, allowable;
  int nt() const { return static_cast<int>(effective.size()); }
  int nu() const { return static_cast<int>(usage.size()); }
  double b(int i, int k) const { return allowable[static_cast<std::size_t>((k - 1) * nt() + (i - 1))]; }
};

// The file form with full-precision values, free format.
inline std::string curve_file_text(const Curve& c) {
  std::string t = "**\n** Number of tension levels\n ";
  t += std::to_string(c.nt());
  t += "\n** Number of usage factors\n ";
  t += std::to_string(c.nu());
  t += "\n**\n";
  for (double u : c.usage) {
    t += ' ';
    t += exact(u);
  }
  t += "\n**\n";
  for (int i = 1; i <= c.nt(); ++i) {
    t += "   ";
    t += exact(c.effective[static_cast<std::size_t>(i - 1)]);
    t += ' ';
    t += exact(c.true_tension[static_cast<std::size_t>(i - 1)]);
    for (int k = 1; k <= c.nu(); ++k) {
      t += ' ';
      t += exact(c.b(i, k));
    }
    t += '\n';
  }
  return t;
}

// Usage factor u allows the curvatures and tensions of the quarter ellipse
// (T/TC)^2 + (kappa/KC)^2 = u^2.  The tension grid holds u TC of every usage
// factor, and the largest usage factor reaches the largest tension, so that
// every tabulated point of curve u lies at normalised radius u/umax: the
// utilisation of any point (kappa, T) is sqrt((T/TC)^2 + (kappa/KC)^2).
inline constexpr double kTC = 1000.0;
inline constexpr double kKC = 0.1;

inline Curve ellipse_curve(double true_offset) {
  Curve c;
  c.usage = {0.5, 0.75, 1.0};
  c.effective = {0.0, 250.0, 500.0, 750.0, 1000.0};
  for (double t : c.effective) c.true_tension.push_back(t + true_offset);
  for (double u : c.usage)
    for (double t : c.effective) c.allowable.push_back(kKC * std::sqrt(std::fmax(0.0, u * u - (t / kTC) * (t / kTC))));
  return c;
}

inline double ellipse_utilisation(double kappa, double tension) {
  return std::sqrt((tension / kTC) * (tension / kTC) + (kappa / kKC) * (kappa / kKC));
}

}  // namespace tabtest
