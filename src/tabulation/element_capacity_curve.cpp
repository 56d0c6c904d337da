// element_capacity_curve.cpp - a component capacity curve from a stress
// table, tested and written to the element capacity-curve scratch file (see
// element_capacity_curve.h).
#include "tabulation/element_capacity_curve.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "frame/listing_lines.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/tabulation_records.h"

namespace {

// Writes the error header and the component lines; the helix component line is left out when ISLOT
// is 0 or below, as for a cylinder layer, and LEVEL is the index of the failing tension level.
void report(int iprint, int layer, int islot, int level) {
  error_header_text(iprint, "** Error in routine ELEMENT_CAPACITY_CURVE **");
  rt::write(iprint, "(5X,A)", "Allowable curvature is not a finite number");
  rt::write(iprint, "(5X,A,I5)", "Layer number.........: ", layer);
  if (islot > 0) rt::write(iprint, "(5X,A,I5)", "Helix component number: ", islot);
  rt::write(iprint, "(5X,A,I5)", "Tension level........: ", level);
}

}  // namespace

void ELEMENT_CAPACITY_CURVE(std::span<const double> S, std::span<const double> CK, int NT, int NK, int NU,
                            std::span<const double> U_, double SCAP, int LAYER, int ISLOT, const std::string& ID,
                            int ICAP, std::span<double> ALLOW_, int IPRINT, int& ISTAT) {
  const rt::Vec<const double> u(U_);
  // ALLOW is viewed as NT rows by NU columns, and column k receives the curve for usage factor
  // u(k).
  const rt::Mat<double> allow(ALLOW_, static_cast<std::size_t>(NT));

  // Every allowable curvature is tested before anything is written.
  for (int k = 1; k <= NU; ++k) {
    // The stress level to reach: for example, u(k) = 0.5 with SCAP = 400 gives 200.
    const double level = u(k) * SCAP;
    INTERPOLATE_CURVES(CK, NT, NK, S, level, allow.column(k));
    for (int t = 1; t <= NT; ++t) {
      // The return comes before anything goes to ICAP, so a failure leaves the scratch file
      // untouched, while columns already interpolated stay in ALLOW.
      if (!std::isfinite(allow(t, k))) {
        report(IPRINT, LAYER, ISLOT, t);
        rt::write(IPRINT, "(5X,A,E12.6)", "Usage factor.........: ", u(k));
        TABULATION_INPUTS(IPRINT, "The curve comes from:");
        ISTAT = -1;
        return;
      }
    }
  }

  rt::write(ICAP, "(A," + rt::int_edit(2, LAYER) + ",A,A)", "Layer number.: ", LAYER, " Identifier.: ", rt::trim(ID));
  // One free-format record of NT values for each usage factor, in the order of U.
  for (int k = 1; k <= NU; ++k)
    rt::write_list(ICAP, std::span<const double>(allow.column(k).data(), static_cast<std::size_t>(NT)));
  ISTAT = 0;
}
