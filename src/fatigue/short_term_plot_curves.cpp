// short_term_plot_curves.cpp - the debug stress plot blocks of one
// short-term fatigue result location (see short_term_plot_curves.h).
#include "fatigue/short_term_plot_curves.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "bending/helix_stress_series.h"
#include "frame/plot_file.h"
#include "frame/shared_helpers.h"
#include "numerics/angles.h"
#include "runtime/runtime.h"

namespace {

// Element I of a series of HELIX_STRESS_SERIES; 0 beyond the series (the
// series are allocated only while a helix analysis runs).
double at(const rt::Array1<double>& a, std::ptrdiff_t i) {
  return i >= 1 && static_cast<std::size_t>(i) <= a.size() ? a(i) : 0.0;
}

struct Plot {
  int unit;
  int n;
  float deg;  // the helix position in degrees
  int ihot;

  std::size_t count() const { return n > 0 ? static_cast<std::size_t>(n) : 0; }

  void text(std::string_view t) const { PLOT_LIST_TEXT(unit, t); }
  void texts(std::initializer_list<std::string_view> ts) const {
    for (std::string_view t : ts) text(t);
  }
  // One curve: the count line, then the x and the y values.
  void curve(std::span<const float> x, std::span<const float> y) const {
    rt::write_list(unit, n);
    rt::write_list(unit, x.first(count()));
    rt::write_list(unit, y.first(count()));
  }
  void position_line() const { rt::write_list(unit, "Helix position :", deg, "ihot=", ihot, " *."); }
  void angle_line() const { rt::write_list(unit, deg, " *."); }
};

}  // namespace

void ST_FPROS_PLOT(int N, std::span<const float> TIME, int IPLOT, int IAXI, int IHOT, float PHI, int ICURV,
                   std::span<const float> Y, std::span<const float> Z, std::span<const float> SAX,
                   std::span<const float> SBA, std::span<const float> SB2, std::span<const float> SF) {
  const Plot p{IPLOT, N, RAD_TO_DEG(PHI), IHOT};
  const std::size_t n = p.count();
  const HelixStressSeries& h = HELIX_STRESS_SERIES;
  std::vector<float> work(n);

  // 1. Axisymmetric stress components.
  if (IAXI == 1) {
    p.text(" *.");
    PLOT_CONTROL_TEXT(IPLOT, "3 3 7");
    p.curve(TIME, SAX);
    p.curve(TIME, SBA);
    for (std::size_t i = 0; i < n; ++i) work[i] = SAX[i] + SBA[i];
    p.curve(TIME, work);
    p.texts(
        {" *.", "Time ", "Axi-symmetric stress", " *.", " Axial stress *.", " bending stress *.", " total stress *."});
  }

  // 2. - 4. The global curvatures.
  if (ICURV == 1) {
    p.text("Y-curvature *.");
    PLOT_CONTROL_TEXT(IPLOT, "1 1 3");
    p.curve(TIME, Y);
    p.texts({" *.", "Time ", "Y-curvature *."});
    p.text("Z-curvature *.");
    PLOT_CONTROL_TEXT(IPLOT, "1 1 3");
    p.curve(TIME, Z);
    p.texts({" *.", "Time ", "Z-curvature *."});
    p.text("Y/Z-curvature *.");
    PLOT_CONTROL_TEXT(IPLOT, "1 1 3");
    p.curve(Y, Z);
    p.texts({" *.", "Y-curvature *.", "Z-curvature *."});
  }

  // 5. - 6. The resultant curvature, alone and with its components.
  std::vector<float> kr(n);
  for (std::size_t i = 0; i < n; ++i) kr[i] = static_cast<float>(at(h.KR, static_cast<std::ptrdiff_t>(i) + 1));
  p.text("curvature *.");
  PLOT_CONTROL_TEXT(IPLOT, "1 1 3");
  p.curve(TIME, kr);
  p.position_line();
  p.texts({"Time ", "Curvature *."});
  p.text("*.");
  PLOT_CONTROL_TEXT(IPLOT, "3 3 7");
  p.curve(TIME, Y);
  p.curve(TIME, Z);
  p.curve(TIME, kr);
  p.position_line();
  p.texts({"Time ", "Curvature *.", " *.", "Cy *.", "Cz *.", "Rcurv *."});

  // 7. The curvature direction in degrees.
  for (std::size_t i = 0; i < n; ++i)
    work[i] = static_cast<float>(RAD_TO_DEG_R8(at(h.KDIR, static_cast<std::ptrdiff_t>(i) + 1)));
  p.text("curvature axis *.");
  PLOT_CONTROL_TEXT(IPLOT, "1 1 3");
  p.curve(TIME, work);
  p.position_line();
  p.texts({"Time ", "Curvature axis (deg) *."});

  // 8. - 10. Friction and local bending stress.
  const auto block = [&](std::span<const float> x, std::span<const float> y, std::string_view xlabel,
                         std::string_view ylabel) {
    p.angle_line();
    PLOT_CONTROL_TEXT(IPLOT, "1 1 3");
    p.curve(x, y);
    p.position_line();
    p.texts({xlabel, ylabel});
  };
  block(TIME, SF, "Time ", "SF - Friction stress");
  block(kr, SF, "Curvature ", "SF - Friction stress");
  block(TIME, SB2, "Time ", "SB2 - Local Bending stress");

  // 11. - 12. The total helix stress.
  for (std::size_t i = 0; i < n; ++i) work[i] = ((SAX[i] + SBA[i]) + SB2[i]) + SF[i];
  block(TIME, work, "Time ", "Total helix stress");
  block(kr, work, "Curvature ", "Total helix stress");
}
