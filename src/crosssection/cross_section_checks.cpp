// cross_section_checks.cpp - helix pitch and lay angle, pitch radius of a
// layer of touching helix elements, and the admissibility checks of
// orthotropic material constants (see cross_section_checks.h).
#include "crosssection/cross_section_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/words.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

namespace {

// A single-precision constant widened to double.
constexpr double PITCH_ZERO = static_cast<double>(1.0e-10f);  // 1.000000013351432e-10

// Constants of CLPIRAD (which takes the double-precision 2 pi, where
// PITCH_FROM_ANGLE and ANGLE_FROM_PITCH take the single-precision one) and
// of PITCH_FROM_ANGLE; the scan step is pi/178 in double precision.
constexpr double SCAN_STEP = PI_R8 / 178.0;
static_assert(SCAN_STEP == 0.017649396930279736);
constexpr double CLPIRAD_TOL = static_cast<double>(1.0e-12f);  // 9.999999960041972e-13
constexpr double TAN_ZERO = 1.0e-10;

constexpr int SCAN_STEPS = 89;
constexpr int MAX_HALVINGS = 100;

struct ContactFit {
  double pitch;  // |PITCH|
  int nhel;
  double rhel;
};

// f(X) = contact radius - radius of the helix of the pitch at lay angle X;
// Y receives the contact radius.
double contact_misfit(const ContactFit& c, double x, double& y) {
  y = CONTACT_LAYER_RADIUS(x, c.nhel, c.rhel);
  return y - std::tan(x) * c.pitch / TWO_PI_R8;
}

// The last lay angle of CLPIRAD's scan (88 pi/178), reached by the scan's
// own steps.
double last_scan_angle() {
  double x = 0.0;
  for (int i = 2; i <= SCAN_STEPS; ++i) x = x + SCAN_STEP;
  return x;
}

// The sine of the lay angle at which NHEL circles of radius RHEL, laid at
// the pitch P > 0, take 1 + ALONG_PIPE_TOLERANCE of the pitch along the
// pipe: n d / ((1 + tolerance) P).
double along_pitch_sine(double p, int nhel, double rhel) {
  return 2.0 * static_cast<double>(nhel) * rhel / ((1.0 + ALONG_PIPE_TOLERANCE) * p);
}

// The radii of layer L: the average radii of a helix layer's elements, the
// radii of a cylinder layer.
void layer_radii(int L, double& inner, double& outer) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (layer_kind(m.LAYER_TYPE(L)).helix_layer) {
    inner = m.LAYER_GEOMETRY(LG_INNER_RADIUS, L);
    outer = m.LAYER_GEOMETRY(LG_OUTER_RADIUS, L);
  } else {
    inner = m.CYLINDER_DATA(CY_INNER_RADIUS, L);
    outer = m.CYLINDER_DATA(CY_OUTER_RADIUS, L);
  }
}

// The width across its lay direction that one element of component C
// takes on the circumference; 0 where the profile does not give it.
double element_width(int c) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  // A section measured from its outline gives it: the diameter, the outer
  // diameter of a pipe, the width of a rectangle.
  const ComponentKindRow& kind = component_kind(m.COMP_TYPE(c));
  return section_from_outline(kind) && !kind.contact ? m.COMP_RECORD(HC_TANGENTIAL_DIM, c) : 0.0;
}

// The share of the circumference that the elements of helix layer L
// need side by side across their lay direction: the sum over its slots of
// n w / (2 pi R cos(alpha)).  For round elements this is also their share
// of the pitch along the pipe, n d / (|P| sin(alpha)).
double width_fraction(int L) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  double fraction = 0.0;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k) {
    const double w = element_width(m.SLOT_COMP(k, L));
    if (!(w > 0.0)) continue;
    const double available = TWO_PI_R8 * m.SLOT_PITCH_RADIUS(k, L) * std::cos(m.SLOT_LAY_ANGLE(k, L));
    if (!(available > 0.0)) continue;  // no circumference: the layer checks report it
    fraction = fraction + static_cast<double>(m.SLOT_NELEM(k, L)) * w / available;
  }
  return fraction;
}

// What the elements of helix layer L need: ACROSS, the share of the
// circumference at their pitch radius; ALONG, for a ring stiffness layer
// of round elements, their share of the pitch along the pipe (0 for other
// layers, whose widths side by side are the one measure).
struct Coverage {
  double across = 0.0;
  double along = 0.0;
};

Coverage coverage(int L) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  if (layer_kind(m.LAYER_TYPE(L)).ring && ALL_ELEMENTS_ROUND(L)) {
    // The circles that the reader's search for the touching radius takes:
    // a layer placed there, or given that radius, covers the circumference
    // exactly, where n w / (2 pi R cos(alpha)) can say 103 % (ten rods at
    // a lay angle of 76 degrees).  Near the hoop direction their spacing
    // along the pipe decides.
    const double r = m.LAYER_GEOMETRY(LG_PITCH_RADIUS, L);
    if (!(r > 0.0)) return {};  // no circumference: the layer checks report it
    return {ROUND_TOUCHING_RADIUS(m.LAYER_GEOMETRY(LG_LAY_ANGLE, L), m.LAYER_NELEM(L),
                                  0.5 * m.LAYER_GEOMETRY(LG_RADIAL_DIM, L)) / r,
            width_fraction(L)};
  }
  return {width_fraction(L), 0.0};
}

// Round elements overlap along the pipe: their share of the pitch exceeds
// 1 by more than the tolerance of the two plane models, and exceeds the
// share across the pipe by as much (where it does not, the two models agree
// and the warning of the circumference says it).
bool overlap_along(const Coverage& c) {
  const double limit = (1.0 + ALONG_PIPE_TOLERANCE) * (1.0 + GEOMETRY_TOLERANCE);
  return c.along > limit && c.along > limit * c.across;
}

void warning_header(int unit) {
  rt::write(unit, "(A)", "");
  rt::write(unit, "(5X,A)", "** Warning in routine READ_CROSS_SECTION **");
}

// A layer of inner radius INNER lies partly inside the layer below it,
// whose outer radius is BELOW_OUTER: radii that agree to within the
// tolerance touch.
bool inside_layer_below(double inner, double below_outer) {
  return below_outer - inner > GEOMETRY_TOLERANCE * std::fabs(below_outer);
}

void overlap_warning(int unit, int L, double inner, double below_outer) {
  warning_header(unit);
  rt::write(unit, "(5X,A)", "Layer lies partly inside the layer below it");
  rt::write(unit, "(5X,A,I5)", "Layer number.................: ", L);
  rt::write(unit, "(5X,A,E12.6)", "Inner radius.................: ", inner);
  rt::write(unit, "(5X,A,I5)", "Layer below..................: ", L - 1);
  // The radius a user types back as the inner radius: as printed, it
  // lies on the side the check takes.
  rt::write(unit, "(5X,A,A)", "Outer radius of layer below..: ",
            LIMIT_TEXT(below_outer, "(E12.6)", 1, [&](double r) { return !inside_layer_below(r, below_outer); }));
  rt::write(unit, "(5X,A,E12.6)", "Overlap......................: ", below_outer - inner);
  rt::write(unit, "(A)", "");
}

// A share in per cent: beyond the fixed field (elements of an absurd
// width) in exponent form.
void per_cent_line(int unit, const char* label, double fraction) {
  const double per_cent = 100.0 * fraction;
  rt::write(unit, per_cent < 1.0e6 ? "(5X,A,F10.1)" : "(5X,A,E12.6)", label, per_cent);
}

void coverage_warning(int unit, int L, double fraction) {
  warning_header(unit);
  rt::write(unit, "(5X,A)", "Helix elements need more than the circumference of their layer");
  rt::write(unit, "(5X,A,I5)", "Layer number.................: ", L);
  per_cent_line(unit, "Circumference covered (%)....: ", fraction);
  rt::write(unit, "(A)", "");
}

void along_warning(int unit, int L, double fraction) {
  warning_header(unit);
  rt::write(unit, "(5X,A)", "Round helix elements overlap their neighbours along the pipe");
  rt::write(unit, "(5X,A,I5)", "Layer number.................: ", L);
  per_cent_line(unit, "Pitch covered (%)............: ", fraction);
  rt::write(unit, "(A)", "");
}

}  // namespace

void CHECK_LAYER_GEOMETRY(int IPRINT, int ISCR, int& NWARN) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  NWARN = 0;
  const auto report = [&](auto&& write) {
    if (ISCR > 0) write(ISCR);
    write(IPRINT);
    ++NWARN;
  };
  for (int L = 1; L <= m.NLAYER; ++L) {
    if (L >= 2) {
      double inner = 0.0, outer = 0.0, below_inner = 0.0, below_outer = 0.0;
      layer_radii(L, inner, outer);
      layer_radii(L - 1, below_inner, below_outer);
      if (inside_layer_below(inner, below_outer))
        report([&](int unit) { overlap_warning(unit, L, inner, below_outer); });
    }
    const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(L));
    if (kind.helix_entries || kind.ring) {
      const Coverage c = coverage(L);
      if (c.across > 1.0 + GEOMETRY_TOLERANCE) report([&](int unit) { coverage_warning(unit, L, c.across); });
      if (overlap_along(c)) report([&](int unit) { along_warning(unit, L, c.along); });
    }
  }
}

bool ALL_ELEMENTS_ROUND(int L) {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  for (int k = 1; k <= m.LAYER_NSLOT(L); ++k)
    if (component_kind(m.COMP_TYPE(m.SLOT_COMP(k, L))).outline != ComponentOutline::Round) return false;
  return true;
}

double PITCH_FROM_ANGLE(double ALPHA, double R) {
  const double t = std::tan(std::fabs(ALPHA));
  if (t > TAN_ZERO) return TWO_PI_R4 * R / t;
  return 1.0e10;
}

double ANGLE_FROM_PITCH(double PITCH, double R) {
  if (std::fabs(PITCH) <= PITCH_ZERO) return HALF_PI_R4;
  const double a = std::atan(TWO_PI_R4 * R / std::fabs(PITCH));
  return PITCH < 0.0 ? -a : a;
}

void CLPIRAD_REPORT(double PITCH, int NHEL, double RHEL, std::string_view LAYER, int IPRINT) {
  if (IPRINT < 1) return;
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", "** Error in subroutine CLPIRAD **");
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A,A)", "No solution found for pitch radius of ", std::string(LAYER));
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A,E10.4)", "PITCH - Helix pitch lenght.................: ", PITCH);
  rt::write(IPRINT, "(5X,A,E10.4)", "RHEL  - Radius of helix elements...........: ", RHEL);
  rt::write(IPRINT, "(5X,A,I3)", "NHEL  - Number of helix elements in layer..: ", NHEL);
}

double SHORTEST_CONTACT_PITCH(int NHEL, double RHEL) {
  const double x = last_scan_angle();
  return TWO_PI_R8 * CONTACT_LAYER_RADIUS(x, NHEL, RHEL) / std::tan(x);
}

double ROUND_TOUCHING_RADIUS(double ALPHA, int NHEL, double RHEL) {
  if (NHEL < 3) return 0.0;
  const double q = 1.0 / (std::tan(PI_R8 / static_cast<double>(NHEL)) * std::cos(ALPHA));
  return RHEL * std::sqrt(q * q + 1.0);
}

void ROUND_LAYER_RADIUS(double PITCH, int NHEL, double RHEL, double& ANGLE, double& RPITCH, int& ISTAT) {
  CLPIRAD(PITCH, NHEL, RHEL, ANGLE, RPITCH, 0, ISTAT);
  if (ISTAT != 0) return;
  // The sine of the lay angle at which the elements fill the pitch along
  // the pipe, up to the tolerance; the radius grows with the angle at a
  // given pitch, so the larger angle is the radius that fits both.
  const double s = along_pitch_sine(std::fabs(PITCH), NHEL, RHEL);
  if (!(s <= std::sin(last_scan_angle()))) {
    ISTAT = -1;
    return;
  }
  const double a = std::asin(s);
  if (a > std::fabs(ANGLE)) {
    ANGLE = PITCH < 0.0 ? -a : a;
    RPITCH = std::fabs(PITCH) * std::tan(a) / TWO_PI_R8;
  }
}

double SHORTEST_TOUCHING_PITCH(int NHEL, double RHEL) {
  const double along =
      2.0 * static_cast<double>(NHEL) * RHEL / ((1.0 + ALONG_PIPE_TOLERANCE) * std::sin(last_scan_angle()));
  return std::max(SHORTEST_CONTACT_PITCH(NHEL, RHEL), along);
}

std::string SHORTEST_TOUCHING_PITCH_TEXT(int NHEL, double RHEL) {
  return LIMIT_TEXT(SHORTEST_TOUCHING_PITCH(NHEL, RHEL), "(E10.4)", 1, [&](double pitch) {
    double angle = 0.0, rpitch = 0.0;
    int istat = 0;
    ROUND_LAYER_RADIUS(pitch, NHEL, RHEL, angle, rpitch, istat);
    return istat == 0;
  });
}

std::string SHORTEST_CONTACT_PITCH_TEXT(int NHEL, double RHEL) {
  return LIMIT_TEXT(SHORTEST_CONTACT_PITCH(NHEL, RHEL), "(E10.4)", 1, [&](double pitch) {
    double angle = 0.0, rpitch = 0.0;
    int istat = 0;
    CLPIRAD(pitch, NHEL, RHEL, angle, rpitch, 0, istat);
    return istat == 0;
  });
}

double CONTACT_LAYER_RADIUS(double ALPHA, int NHEL, double RHEL) {
  if (NHEL < 3) return 0.0;
  const double q = std::tan(HALF_PI_R4 - PI_R4 / static_cast<double>(NHEL)) / std::cos(ALPHA);
  return RHEL * std::sqrt(q * q + 1.0);
}

void CLPIRAD(double PITCH, int NHEL, double RHEL, double& ANGLE, double& RPITCH, int IPRINT, int& ISTAT) {
  if (NHEL <= 2) {
    ANGLE = 0.0;
    RPITCH = RHEL;
    ISTAT = -1;
    CLPIRAD_REPORT(PITCH, NHEL, RHEL, "contact layer", IPRINT);
    return;
  }
  const ContactFit c{std::fabs(PITCH), NHEL, RHEL};
  bool found = false;
  double solution = 0.0;
  double x = 0.0, xprev = 0.0, fprev = 0.0;
  for (int i = 1; i <= SCAN_STEPS && !found; ++i) {
    double y = 0.0;
    const double f = contact_misfit(c, x, y);
    RPITCH = y;
    if (std::fabs(f / y) <= CLPIRAD_TOL) {
      found = true;
      solution = x;
      break;
    }
    if (i >= 2 && fprev * f <= 0.0) {
      // Bisection of the bracket [xprev, x].
      double a = xprev, fa = fprev, b = x;
      for (int h = 1; h <= MAX_HALVINGS; ++h) {
        const double m = (a + b) * 0.5;
        double ym = 0.0;
        const double fm = contact_misfit(c, m, ym);
        RPITCH = ym;
        if (std::fabs(fm / ym) <= CLPIRAD_TOL || std::fabs(a - b) <= CLPIRAD_TOL) {
          found = true;
          solution = m;
          break;
        }
        if (fa * fm <= 0.0) {
          b = m;
        } else {
          a = m;
          fa = fm;
        }
      }
      break;  // a bracket was searched: found, or no solution
    }
    xprev = x;
    fprev = f;
    x = x + SCAN_STEP;
  }
  if (!found) {
    ISTAT = -1;
    CLPIRAD_REPORT(PITCH, NHEL, RHEL, "contact layer", IPRINT);
    return;
  }
  ANGLE = PITCH < 0.0 ? -solution : solution;
  ISTAT = 0;
}

void MPROP_CHECK4(double E11, double E22, double E33, double G23, double P12, double P13, double P23, int IPRINT,
                  int& ISTAT) {
  if (!(E11 > 0.0) || !(E22 > 0.0) || !(E33 > 0.0) || !(G23 > 0.0)) {
    ISTAT = -1;
    if (IPRINT >= 1) {
      rt::write(IPRINT, "(A)", "");
      rt::write(IPRINT, "(5X,A)", "** Error in Routine MPROP_CHECK4 **");
      rt::write(IPRINT, "(A)", "");
      rt::write(IPRINT, "(5X,A)", "Negative material modulus specified");
      rt::write(IPRINT, "(A)", "");
      rt::write(IPRINT, "(5X,A,E10.4)", "E-modulus, E11..........: ", E11);
      rt::write(IPRINT, "(5X,A,E10.4)", "E-modulus, E22..........: ", E22);
      rt::write(IPRINT, "(5X,A,E10.4)", "E-modulus, E33..........: ", E33);
      rt::write(IPRINT, "(5X,A,E10.4)", "Shear modulus, G23......: ", G23);
    }
    return;
  }
  int istat = 0;
  MPROP_CHECK(E11, E22, E33, P12, P13, P23, IPRINT, istat);
  if (istat != 0) {
    ISTAT = -1;
    if (IPRINT >= 1) {
      rt::write(IPRINT, "(A)", "");
      rt::write(IPRINT, "(5X,A)", "** Error in Routine MPROP_CHECK4 **");
    }
    return;
  }
  ISTAT = 0;
}

void MPROP_CHECK(double E11, double E22, double E33, double P12, double P13, double P23, int IPRINT, int& ISTAT) {
  double p21 = 0.0, p31 = 0.0, p32 = 0.0;
  std::string failed;
  if (std::fabs(P12) >= std::sqrt(E11 / E22)) {
    failed = "ABS(P12) .GE. SQRT(E11/E22)";
  } else if (std::fabs(P13) >= std::sqrt(E11 / E33)) {
    failed = "ABS(P13) .GE. SQRT(E11/E33)";
  } else if (std::fabs(P23) >= std::sqrt(E22 / E33)) {
    failed = "ABS(P23) .GE. SQRT(E22/E33)";
  } else {
    p21 = P12 * E22 / E11;
    p31 = P13 * E33 / E11;
    p32 = P23 * E33 / E22;
    const double d = (1.0 - P12 * p21 - P23 * p32) + (-p31 - 2.0 * p21 * p32) * P13;
    // A determinant that is not positive (or not a number) is rejected.
    if (!(d > 0.0)) failed = "1.-P12*P21-P13*P31-P23*P32-2.*P21*P32*P13 .LE. 0";
  }
  if (failed.empty()) {
    ISTAT = 0;
    return;
  }
  ISTAT = -1;
  if (IPRINT < 1) return;
  const int u = IPRINT;
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "** Error in Routine MPROP_CHECK **");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "Un-physical material properties specified, see theory manual");
  rt::write(u, "(A)", "");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", failed);
  rt::write(u, "(A)", "");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "Specified material properties");
  rt::write(u, "(5X,A)", "-----------------------------");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A,E10.4)", "E-modulus, E11..........: ", E11);
  rt::write(u, "(5X,A,E10.4)", "E-modulus, E22..........: ", E22);
  rt::write(u, "(5X,A,E10.4)", "E-modulus, E33..........: ", E33);
  rt::write(u, "(5X,A,E10.4)", "Poissons number, P12....: ", P12);
  rt::write(u, "(5X,A,E10.4)", "Poissons number, P13....: ", P13);
  rt::write(u, "(5X,A,E10.4)", "Poissons number, P23....: ", P23);
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A)", "Derived material properties");
  rt::write(u, "(5X,A)", "---------------------------");
  rt::write(u, "(A)", "");
  rt::write(u, "(5X,A,E10.4)", "P21 = P12*E22/E11.......: ", p21);
  rt::write(u, "(5X,A,E10.4)", "P31 = P13*E33/E11.......: ", p31);
  rt::write(u, "(5X,A,E10.4)", "P32 = P23*E33/E22.......: ", p32);
}
