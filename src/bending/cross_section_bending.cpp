// cross_section_bending.cpp - CRS_BENDING, the cross-section bending
// analysis: stiffness tables, moment-curvature curve, plots and the
// result-interface block (see cross_section_bending.h).
#include "bending/cross_section_bending.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bending/layer_moment_curvature.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/axsy_store.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/helix_contact_force.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/run_control.h"
#include "numerics/array_helpers.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&CRS_BENDING), void (*)(std::span<const double>, std::span<const double>,
                                                               double, int, int, int&, int)>);

namespace {

constexpr std::string_view kRoutine = "CRS_BENDING";
// The smallest initial slip curvature that counts for the close-up plots.
constexpr double CLOSE_UP_KS = 1.0e-12;
// The close-up runs 20 % beyond its full slip curvature.
constexpr double CLOSE_UP_END = static_cast<double>(1.2f);
// Curve points per helix entry.
constexpr int POINTS_PER_ENTRY = 100;

static_assert(CLOSE_UP_END == 1.2000000476837158);

std::size_t at(int i) { return static_cast<std::size_t>(i - 1); }

// One row of the helix entry table and its results.
struct Entry {
  int comp = 0, nelem = 0, layer = 0, slot = 0;
  double stick = 0.0, slip = 0.0, ks = 0.0, fric = 0.0;
};

// Everything the tables, plots and the result block print.
struct Results {
  std::vector<Entry> entries;
  std::vector<double> ei, lstick, lslip;  // per layer
  std::vector<std::string> desc;          // per layer, 200 characters
  double hstick = 0.0, hslip = 0.0, cyl = 0.0, fullslip = 0.0, fullstick = 0.0;
  std::vector<double> stick, ks;  // per helix entry, for the curve
  int npts = 0;
  std::vector<double> k, s, m;  // the cross-section curve
};

// EMPTIES empty lines, the title and its rule behind five blanks, one empty
// line.
void title_block(int unit, int empties, std::string_view title) {
  empty_lines(unit, empties);
  rt::write(unit, "(5X,A)", title);
  rt::write(unit, "(5X,A)", std::string(rt::len_trim(title), '-'));
  empty_lines(unit, 1);
}

// The helix entries in layer and slot order (tendon, beam and pitch layers) and
// the layer descriptions.
void build_tables(Results& r) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  r.desc.assign(static_cast<std::size_t>(nl), std::string(ID_LENGTH, ' '));
  r.ei.assign(static_cast<std::size_t>(nl), 0.0);
  r.lstick.assign(static_cast<std::size_t>(nl), 0.0);
  r.lslip.assign(static_cast<std::size_t>(nl), 0.0);
  for (int L = 1; L <= nl; ++L) {
    if (layer_kind(cs.LAYER_TYPE(L)).helix_entries) {
      const int nslot = std::clamp(cs.LAYER_NSLOT(L), 0, MAX_SLOTS);
      for (int s = 1; s <= nslot; ++s) {
        Entry e;
        e.comp = cs.SLOT_COMP(s, L);
        e.nelem = cs.SLOT_NELEM(s, L);
        e.layer = L;
        e.slot = s;
        r.entries.push_back(e);
      }
      if (cs.LAYER_NSLOT(L) == 1 && cs.SLOT_COMP(1, L) >= 1 && cs.SLOT_COMP(1, L) <= MAX_COMPONENTS)
        rt::assign(r.desc[at(L)], cs.COMP_ID(cs.SLOT_COMP(1, L)));
      else
        rt::assign(r.desc[at(L)], "Multi-component helix layer");
    } else {
      rt::assign(r.desc[at(L)], cs.LAYER_ID(L));
    }
  }
}

// Stiffness, slip curvature and friction of every helix entry, the cylinder
// layers, the totals and the curve. False when a component of an entry is
// not one of the model's.
bool compute(Results& r, std::span<const double> FCONT, std::span<const double> X, double KMAX) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  for (Entry& e : r.entries) {
    if (e.comp < 1 || e.comp > cs.NCOMP) return false;
    const auto rec = [&](int v) { return cs.COMP_RECORD(v, e.comp); };
    const double d = rec(HC_RADIAL_DIM), a = rec(HC_AREA), it = rec(HC_I_TANGENTIAL), ir = rec(HC_I_RADIAL);
    const double j = rec(HC_I_TORSION), em = rec(HC_E), g = rec(HC_G);
    const double alpha = cs.LAYER_GEOMETRY(LG_LAY_ANGLE, e.layer);
    const double ri = cs.LAYER_GEOMETRY(LG_INNER_RADIUS, e.layer);
    const double radius = (d + ri + ri) * 0.5;
    const double ea = a * em;
    double fin = 0.0, fout = 0.0;
    HELIX_CONTACT_FORCE(e.layer, e.slot, FCONT, X, e.fric, fin, fout);
    e.ks = CRITICAL_SLIP_CURVATURE(alpha, e.fric, ea);
    const double ca = std::cos(alpha), sa = std::sin(alpha);
    const double n = static_cast<double>(e.nelem);
    e.stick = ea * 0.5 * n * radius * radius * ca * ca * ca;
    e.slip = layer_kind(cs.LAYER_TYPE(e.layer)).bending_elements ? (n * 0.5) * ((ir + it * ca * ca) * em + j * g * sa * sa) : 0.0;
    r.hstick += e.stick;
    r.hslip += e.slip;
    r.lstick[at(e.layer)] += e.stick + e.slip;
    r.lslip[at(e.layer)] += e.slip;
  }
  for (int L = 1; L <= nl; ++L) {
    if (layer_kind(cs.LAYER_TYPE(L)).isotropic) {
      const double ri = cs.CYLINDER_DATA(CY_INNER_RADIUS, L), ro = cs.CYLINDER_DATA(CY_OUTER_RADIUS, L);
      const double ri2 = ri * ri, ro2 = ro * ro;
      r.ei[at(L)] = cs.CYLINDER_DATA(CY_E, L) * PI_OVER_4_R4 * (ro2 * ro2 - ri2 * ri2);  // EI = E pi/4 (RO^4 - RI^4)
    }
    r.cyl += r.ei[at(L)];
    r.lstick[at(L)] = r.ei[at(L)] + r.lstick[at(L)];
    r.lslip[at(L)] = r.ei[at(L)] + r.lslip[at(L)];
  }
  r.fullslip = r.hslip + r.cyl;
  r.fullstick = r.fullslip + r.hstick;

  const int nc = static_cast<int>(r.entries.size());
  r.npts = POINTS_PER_ENTRY * nc;
  r.k.assign(static_cast<std::size_t>(r.npts), 0.0);
  r.s.assign(static_cast<std::size_t>(r.npts), 0.0);
  r.m.assign(static_cast<std::size_t>(r.npts), 0.0);
  r.stick.assign(static_cast<std::size_t>(nc), 0.0);
  r.ks.assign(static_cast<std::size_t>(nc), 0.0);
  for (int f = 1; f <= nc; ++f) {
    r.stick[at(f)] = r.entries[at(f)].stick;
    r.ks[at(f)] = r.entries[at(f)].ks;
  }
  LAYER_MOMENT_CURVATURE(nc, r.stick, r.ks, r.fullslip, KMAX, r.npts, r.k, r.s, r.m);
  return true;
}

// True when every number the tables and plots show is finite; an initial
// slip curvature of +infinity (an element that never slips) is a value.
bool results_finite(const Results& r) {
  const auto finite = [](const std::vector<double>& v) { return all_finite(v); };
  for (const Entry& e : r.entries)
    if (!std::isfinite(e.stick) || !std::isfinite(e.slip) || !std::isfinite(e.fric) || std::isnan(e.ks) ||
        (std::isinf(e.ks) && e.ks < 0.0))
      return false;
  return finite(r.ei) && finite(r.lstick) && finite(r.lslip) && std::isfinite(r.fullstick) &&
         std::isfinite(r.fullslip) && finite(r.k) && finite(r.s) && finite(r.m);
}

void plot_block(int iplot, std::string_view name, std::span<const double> x, std::span<const double> y,
                std::string_view title, std::string_view xlabel, std::string_view ylabel) {
  PLOT_LIST_TEXT(iplot, name);
  PLOT_CONTROL_TEXT(iplot, "1  1  3");
  PLOT_CURVE_R8(iplot, static_cast<int>(x.size()), x, y);
  PLOT_LIST_TEXT(iplot, title);
  PLOT_LIST_TEXT(iplot, xlabel);
  PLOT_LIST_TEXT(iplot, ylabel);
}

// The two curve plots and, when the second smallest slip curvature leaves
// more than three curve points below its full slip curvature, the two
// close-ups up to 1.2 times that curvature. The end point of the close-ups
// comes from the helix entries' curves at that curvature: the curve's grid
// may end below it (it stops at KMAX, or its last point 1.01 KMAX runs
// back below the one before), and a line through the grid's last points
// would carry the stiffness of entries that have slipped by then.
void write_plots(const Results& r, int iplot) {
  plot_block(iplot, " Cross sectional bend stiffness", r.k, r.s, " Cross sectional bend stiffness*.", " Curvature*.",
             " Bend stiffness*.");
  plot_block(iplot, " Cross sectional bending performance", r.k, r.m, " Cross sectional bending performance*.",
             " Curvature*.", " Bending moment*.");

  std::vector<double> d;
  for (const Entry& e : r.entries)
    if (e.ks > CLOSE_UP_KS && std::isfinite(e.ks)) d.push_back(e.ks);
  if (d.size() < 2) return;
  SORT_R8(static_cast<int>(d.size()), d);
  const double kc = FULL_SLIP_RATIO * d[1];
  int p = 0;
  if (r.npts > 0 && kc >= r.k[0])
    while (p < r.npts && r.k[at(p + 1)] <= kc) ++p;
  if (p <= 3) return;
  const double ke = CLOSE_UP_END * kc;
  double se = 0.0, me = 0.0;
  SECTION_STIFFNESS_MOMENT(static_cast<int>(r.entries.size()), r.stick, r.ks, r.fullslip, 1,
                           std::span<const double>(&ke, 1), std::span<double>(&se, 1), std::span<double>(&me, 1));
  std::vector<double> kx(r.k.begin(), r.k.begin() + p), sy(r.s.begin(), r.s.begin() + p),
      my(r.m.begin(), r.m.begin() + p);
  kx.push_back(ke);
  sy.push_back(se);
  my.push_back(me);
  plot_block(iplot, " Close-up, Cross sectional bend stiffness", kx, sy, " Cross sectional bend stiffness*.",
             " Curvature*.", " Bend stiffness*.");
  plot_block(iplot, " Close-up,Cross sectional bending performance", kx, my,
             " Cross sectional bending performance*.", " Curvature*.", " Bending moment*.");
}

constexpr const char* kHeader5 = "(5X,A6,5X,A30,10(5X,A14))";
constexpr const char* kRow = "(6X,I4,6X,A30,10(5X,E12.6,2X))";
// A helix row whose element never slips: the two slip curvatures as text.
constexpr const char* kNoSlipRow = "(6X,I4,6X,A30,2(5X,E12.6,2X),2(5X,A12,2X),5X,E12.6,2X)";
constexpr const char* kSum = "(5X,A41,10(5X,E12.6,2X))";

// The analysis header of the listing and of the result block.
void write_header(int unit) {
  const std::string rule(53, '-');
  empty_lines(unit, 4);
  rt::write(unit, "(5X,A)", rule);
  rt::write(unit, "(5X,A)", "---- CROSS SECTIONAL BENDING ANALYSIS  --------------");
  rt::write(unit, "(5X,A)", rule);
  empty_lines(unit, 2);
}

void write_cylinder_table(int unit, const Results& r) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  title_block(unit, 2, "Bending stiffness - Cylinder layers");
  rt::write(unit, kHeader5, "Layer ", "Layer type                     ", "Bending       ");
  rt::write(unit, kHeader5, "number ", std::string(30, ' '), "stiffness     ");
  blank_line(unit);
  for (int L = 1; L <= cs.NLAYER; ++L)
    if (layer_kind(cs.LAYER_TYPE(L)).cylinder) rt::write(unit, kRow, L, cs.LAYER_ID(L), r.ei[at(L)]);
  blank_line(unit);
  rt::write(unit, kSum, "Sum of all layers             ", r.cyl);
}

void write_contact_table(int unit, std::span<const double> FCONT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int nl = cs.NLAYER;
  title_block(unit, 2, "Contact force/friction coefficients of veduvil layers");
  rt::write(unit, "(5X,A6,10(2X,A12))", "Layer ", "Inner fric. ", "Outer fric.", "Inner cont.  ", "Outer cont.  ");
  rt::write(unit, "(5X,A6,10(2X,A12))", "number ", "coeff.      ", "coeff.     ", "force        ", "force       ");
  blank_line(unit);
  for (int L = 1; L <= nl; ++L) {
    if (!layer_kind(cs.LAYER_TYPE(L)).helix_entries) continue;
    const double inner = L == 1 ? 0.0 : FCONT[at(L - 1)];
    const double outer = L == nl ? 0.0 : FCONT[at(L)];
    rt::write(unit, "(6X,I4,10(2X,E12.6))", L, cs.LAYER_FRICTION(1, L), cs.LAYER_FRICTION(2, L), inner, outer);
  }
}

void write_helix_table(int unit, const Results& r) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  title_block(unit, 2, "Bending stiffness - Veduvil components");
  rt::write(unit, kHeader5, "Layer ", "Helix component               ", "Stick bending ", "Slip bending  ",
            "Initial slip  ", "Full slip     ", "Avaliable   ");
  rt::write(unit, kHeader5, "number", std::string(19, ' '), "stiffness     ", "stiffness     ", "curvature     ",
            "curvature     ", "friction    ");
  blank_line(unit);
  for (const Entry& e : r.entries) {
    if (std::isinf(e.ks))
      rt::write(unit, kNoSlipRow, e.layer, cs.COMP_ID(e.comp), e.stick + e.slip, e.slip, NO_SLIP_TEXT, NO_SLIP_TEXT,
                e.fric);
    else
      rt::write(unit, kRow, e.layer, cs.COMP_ID(e.comp), e.stick + e.slip, e.slip, e.ks, FULL_SLIP_RATIO * e.ks, e.fric);
  }
  blank_line(unit);
  rt::write(unit, kSum, "Sum of all components         ", r.hstick + r.hslip, r.hslip);
}

// The all-layers and the relative tables; RESULT_BLOCK selects the header
// of the all-layers table as the result-interface file has it.
void write_layer_tables(int unit, const Results& r, bool result_block) {
  const int nl = CROSS_SECTION_MODEL.NLAYER;
  title_block(unit, 2, "Bending stiffness - All layers");
  rt::write(unit, kHeader5, "Layer ", "Layer description             ", "Stick bending ", "Slip bending  ");
  rt::write(unit, kHeader5, "number", std::string(30, ' '), "stiffness     ",
            result_block ? " stiffness     " : "stiffness     ");
  blank_line(unit);
  for (int L = 1; L <= nl; ++L) rt::write(unit, kRow, L, r.desc[at(L)], r.lstick[at(L)], r.lslip[at(L)]);
  blank_line(unit);
  rt::write(unit, kSum, "Sum of all layers             ", r.fullstick, r.fullslip);

  // Shares of the totals; a total of 0 (nothing bends) gives shares of 0.
  const auto share = [](double part, double total) { return total != 0.0 ? part / total * 100.0 : 0.0; };
  title_block(unit, 2, "Bending stiffness - relative contributions (%)");
  rt::write(unit, kHeader5, "Layer ", "Layer description             ", "Stick bending ", "Slip bending  ");
  rt::write(unit, kHeader5, std::string(6, ' '), std::string(19, ' '), "Stiffness     ", "Stiffness     ");
  blank_line(unit);
  for (int L = 1; L <= nl; ++L)
    rt::write(unit, kRow, L, r.desc[at(L)], share(r.lstick[at(L)], r.fullstick), share(r.lslip[at(L)], r.fullslip));
}

void write_properties(int unit, const Results& r) {
  title_block(unit, 2, "Cross-sectional bending stiffness properties ");
  rt::write(unit, "(5X,A,E12.6)", "Helix bending stiffness, Axial, Stick..........: ", r.hstick);
  rt::write(unit, "(5X,A,E12.6)", "Helix bending stiffness, bending,Stick and slip: ", r.hslip);
  rt::write(unit, "(5X,A,E12.6)", "Cylinder layer bending stiffness ..............: ", r.cyl);
  rt::write(unit, "(5X,A,E12.6)", "Full stick cross-sectional bending stiffness...: ", r.fullstick);
  rt::write(unit, "(5X,A,E12.6)", "Full slip cross-sectional bending stiffness....: ", r.fullslip);
}

void write_result_block(int unit, const Results& r) {
  write_header(unit);
  write_cylinder_table(unit, r);
  write_helix_table(unit, r);
  write_layer_tables(unit, r, true);
  write_properties(unit, r);
  title_block(unit, 2, "Cross-sectional bending performance");
  rt::write(unit, "(3X,10(2X,A12))", " Curvature ", "bend stiffness");
  blank_line(unit);
  for (int j = 1; j <= r.npts; ++j) rt::write(unit, "(3X,10(2X,E12.6))", r.k[at(j)], r.s[at(j)]);
}

void error_lines(int iprint, std::string_view detail) {
  rt::write(iprint, "(/5X,A/5X,A)", "** Error in routine " + std::string(kRoutine) + " **", detail);
}

}  // namespace

void CRS_BENDING(std::span<const double> FCONT, std::span<const double> X, double KMAX, int ITEST, int IPLOT,
                 int& ISTAT, int IPRINT) {
  // The contact-force table is printed on every run, whatever the TEST
  // PRINT flag says.
  (void)ITEST;
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;

  // The stored system and its solution must be there and cover the cross
  // section.
  AXSY_STORE_REQUIRE(kRoutine, IPRINT, ISTAT);
  if (ISTAT != 0) return;
  const std::size_t nl = static_cast<std::size_t>(std::max(cs.NLAYER, 0));
  if (FCONT.size() < std::max<std::size_t>(nl, 1) || X.size() < static_cast<std::size_t>(AXSY_SOLUTION.NDOF)) {
    error_lines(IPRINT, "The contact forces or the solution do not cover the stored axi-symmetrical system");
    ISTAT = -1;
    return;
  }

  Results r;
  build_tables(r);
  if (!compute(r, FCONT, X, KMAX)) {
    error_lines(IPRINT, "A helix layer refers to a component that does not exist");
    ISTAT = -1;
    return;
  }
  if (!results_finite(r)) {
    error_lines(IPRINT, "A bending stiffness or curvature is not a finite number");
    CROSS_SECTION_INPUT_LINES(IPRINT, "The results come from:", {}, {RUN_CONTROL.KMAX_LINE});
    ISTAT = -1;
    return;
  }

  if (IPLOT > 0) write_plots(r, IPLOT);

  write_header(IPRINT);
  write_cylinder_table(IPRINT, r);
  write_contact_table(IPRINT, FCONT);
  write_helix_table(IPRINT, r);
  write_layer_tables(IPRINT, r, false);
  write_properties(IPRINT, r);

  if (RUN_CONTROL.RESULT_UNIT > 0) write_result_block(RUN_CONTROL.RESULT_UNIT, r);
  ISTAT = 0;
}
