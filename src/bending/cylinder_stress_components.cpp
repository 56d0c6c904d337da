// cylinder_stress_components.cpp - CYLINDER_STRESS_COMPONENTS, its load
// case and the orthotropic bending routine; the tables themselves are the
// cylinder stress tables of the cross section with the bending term added
// (see cylinder_stress_components.h).
#include "bending/cylinder_stress_components.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/cylinder_stress_tables.h"
#include "crosssection/layer_stress_kernels.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&CYLINDER_STRESS_COMPONENTS),
                             void (*)(std::span<const double>, int, int, int, int&)>);

namespace {

const std::string kRule(55, '-');

// The bending step's listing: one empty line around the header blocks, the
// title above every layer's table, and the thin table's column line two
// columns right of its row.
constexpr CylinderTableLayout kBendingLayout{1, 1, true, "(5X,8(2X,A))", "(5X,A,E10.4)"};

}  // namespace

void ORTHO_CYLINDER_BENDING(double RI, double RO, double R, double PHI, double THETA, double E11, double E22,
                            double E33, double G23, double P12, double P13, double P23, std::span<const double> U,
                            double K, std::span<double> SIGG, std::span<double> EPSG, std::span<double> SIGL,
                            std::span<double> EPSL) {
  ortho_ply_stress(RI, RO, R, THETA, E11, E22, E33, G23, P12, P13, P23, U, AxialBending{K, PHI}, SIGG, EPSG, SIGL,
                   EPSL);
}

void AXSYBEND_CYLINDER(double T, double M, double K, double PHI, int MODE, int IPRINT, int& ISTAT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // 1. Nothing to show.
  if (MODE == RunControl::NO_CYLINDER_STRESS || cs.NLAYER == cs.NHELIX_LAYER) return;

  // 2. The load header.
  empty_lines(IPRINT, 2);
  rt::write(IPRINT, "(5X,A)", kRule);
  rt::write(IPRINT, "(5X,A,E12.6)", "Effective axial force............: ", T);
  rt::write(IPRINT, "(5X,A,E12.6)", "Torsional moment.................: ", M);
  rt::write(IPRINT, "(5X,A,E12.6)", "Curvature .......................: ", K);
  rt::write(IPRINT, "(5X,A,E12.6)", "Angular bending stress location..: ", RAD_TO_DEG_R8(PHI));
  rt::write(IPRINT, "(5X,A)", kRule);
  empty_lines(IPRINT, 1);

  // 3. The stored system for this tension and torque.
  const std::size_t ndof = static_cast<std::size_t>(std::max(AXSY_SOLUTION.NDOF, 0));
  std::vector<double> x(ndof, 0.0), fcont(static_cast<std::size_t>(std::max(cs.NLAYER, 1)), 0.0);
  AXSYRESP(T, M, x, fcont, ISTAT, IPRINT);
  if (ISTAT != 0) {
    ISTAT = -1;
    error_header(IPRINT, "AXSYBEND_CYLINDER");
    return;
  }

  // 4. The sections of the mode: mode 1 the cylinder layers (unless the
  // composite plies are the only ones) and the composite pipes, any other
  // mode the composite pipes.
  const AxialBending bending{K, PHI};
  if (MODE == RunControl::CYLINDER_LAYERS && cylinder_layer_section_shown())
    cylinder_layer_tables(IPRINT, x, kBendingLayout, bending);
  if (cs.NCOMPOSITE_PIPE > 0) composite_pipe_tables(IPRINT, x, kBendingLayout, bending);
  ISTAT = 0;
}

void CYLINDER_STRESS_COMPONENTS(std::span<const double> LOADS, int N, int MODE, int IPRINT, int& ISTAT) {
  // 1. Nothing to do.
  if (MODE == RunControl::NO_CYLINDER_STRESS || N < 1) return;

  // 2. The header of both modes.
  const std::string rule(55, '-');
  empty_lines(IPRINT, 3);
  rt::write(IPRINT, "(5X,A)", rule);
  rt::write(IPRINT, "(5X,A)", "--- Cylinder stress/strain components -----------------");
  rt::write(IPRINT, "(5X,A)", rule);
  empty_lines(IPRINT, 1);

  // 3. The cases in order; a load table shorter than its count is refused.
  if (LOADS.size() < 4 * static_cast<std::size_t>(N)) {
    error_header(IPRINT, "CYLINDER_STRESS_COMPONENTS");
    rt::write(IPRINT, "(5X,A,I8)", "Number of load cases beyond the load table: ", N);
    ISTAT = -1;
    return;
  }
  const rt::Mat<const double> loads(LOADS.data(), 4, LOADS.size() / 4);
  int istat = 0;
  for (int i = 1; i <= N; ++i) {
    AXSYBEND_CYLINDER(loads(1, i), loads(2, i), loads(3, i), loads(4, i), MODE, IPRINT, istat);
    if (istat != 0) {
      ISTAT = -1;
      error_header(IPRINT, "CYLINDER_STRESS_COMPONENTS");
      return;
    }
  }
  // 4. Done.
  ISTAT = 0;
}
