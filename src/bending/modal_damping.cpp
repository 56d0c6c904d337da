// modal_damping.cpp - MODAL_DAMPING, the modal damping assessment of the
// eigenmodes of a file, and its energy sums (see modal_damping.h).
#include "bending/modal_damping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/listing_lines.h"
#include "frame/plot_file.h"
#include "frame/program_header.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/unit_numbers.h"
#include "frame/words.h"
#include "numerics/array_helpers.h"
#include "numerics/cubic_splines.h"
#include "numerics/interpolation.h"
#include "numerics/pi_constants.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&MODAL_DAMPING), void (*)(std::string&, int, int&)>);

namespace {

// Units of the files of the assessment.
constexpr int EIGEN_UNIT = EIGENMODE_UNIT;
constexpr int SCRATCH_UNIT = MODE_SCRATCH_UNIT;
constexpr int LIST_UNIT = MODAL_DAMPING_LIST_UNIT;
constexpr int PLOT_UNIT = MODAL_DAMPING_PLOT_UNIT;
constexpr int MODE_UNIT = MODE_LIST_UNIT;

constexpr const char* kScratch = "temp_modes.dat";
// A natural end of the spline.
constexpr float NATURAL_END = 1.0e30f;
// The largest number of nodes, of evaluation points and of amplitude
// levels: beyond it the arrays would no longer fit a machine's memory
// reliably.  The main input refuses larger counts when it is read.
constexpr int MAX_POINTS = MD_MAX_POINTS;
// The most modes of an eigenmode file: a global analysis extracts tens to
// hundreds; the listings number them in four columns.
constexpr int MAX_MODES = 1000;
constexpr int LINE_LENGTH = 1000;
// The texts of the limits below name them.
static_assert(MAX_POINTS == 1000000 && MD_MAX == 50 && MAX_MODES == 1000);

std::size_t sz(int n) { return static_cast<std::size_t>(std::max(n, 0)); }

// The error header after an empty line, then an empty line and the detail
// lines, each behind five blanks.
void error_block(int iprint, std::initializer_list<std::string> details) {
  error_header_text(iprint, "** Error in routine MODAL_DAMPING **");
  empty_line(iprint);
  for (const std::string& line : details) rt::write(iprint, "(5X,A)", line);
}

// The eigenmode file being read: name, unit, line count.
struct Reader {
  std::string name;  // trimmed
  int nline = 0;
  int iprint = 0;
  std::string line = std::string(LINE_LENGTH, ' ');

  void read_error() const {
    error_block(iprint, {"Read error from eignemode file", "File name....:" + name,
                         rt::format("(A," + rt::int_edit(6, nline) + ")", "Line number..:", nline)});
  }

  // The next data line read into TARGETS; at least NEED values must be
  // given. False after the read-error lines.
  template <class... Ts>
  bool values(int need, Ts&... targets) {
    int istat = 0;
    RECOLINE(line, nline, EIGEN_UNIT, istat, iprint);
    if (istat != 0) {
      read_error();
      return false;
    }
    const rt::ListRead r = rt::read_list(rt::RealRange::Single, line, targets...);
    const std::string fault = VALUE_FAULT_TEXT(r, static_cast<std::size_t>(need));
    if (fault.empty()) return true;
    value_error(fault);
    return false;
  }

  // A line that holds readable values but a value the assessment cannot
  // use: the read-error lines and a line naming it.
  void value_error(std::string_view what) const {
    read_error();
    rt::write(iprint, "(5X,A)", what);
  }
};

// The units of the call, closed on every way out; the scratch file is
// deleted.
struct OpenFiles {
  ~OpenFiles() {
    rt::close(EIGEN_UNIT);
    rt::close(SCRATCH_UNIT, true);
    rt::close(MODE_UNIT);
    rt::close(LIST_UNIT);
    rt::close(PLOT_UNIT);
  }
};

bool open_output(int unit, const char* name, int iprint) {
  rt::OpenOptions opt;
  opt.status = rt::OpenStatus::Replace;
  const int ios = rt::open(unit, name, opt);
  if (ios == 0) return true;
  error_block(iprint, {"File open error", std::string("File name....:") + name,
                       rt::format("(A,I6)", "Error code...:", ios)});
  reason_line(iprint, rt::open_failure_reason());
  return false;
}

// The values of MODAL_DAMPING_INPUT that the assessment can use: a table
// of at least one pair with ascending tensions and slip curvatures not
// below 0, from 1 to 1000000 amplitude levels, a positive largest
// amplitude ratio and diameter, a positive stick stiffness and a slip
// stiffness from 0 up to it, at most 1000000 levels. False after the error
// lines.
bool input_usable(int iprint) {
  const ModalDampingInput& md = MODAL_DAMPING_INPUT;
  std::string problem;
  int line = 0;  // the main input line that gave the value
  auto refuse = [&](std::string text, int at) {
    problem = std::move(text);
    line = at;
  };
  if (md.MD_NTAB < 1 || md.MD_NTAB > MD_MAX) {
    refuse(rt::format("(A,I6)", "Number of slip curvature table entries must lie from 1 to 50: ", md.MD_NTAB),
           md.TABLE_LINE);
  } else {
    for (int i = 2; i <= md.MD_NTAB && problem.empty(); ++i)
      if (!(md.MD_TENSION[sz(i - 1)] > md.MD_TENSION[sz(i - 2)]))
        refuse(rt::format("(A,I6)", "Effective tensions of the slip curvature table must ascend, entry", i),
               md.TENSION_LINE);
    for (int i = 1; i <= md.MD_NTAB && problem.empty(); ++i)
      if (!(md.MD_SLIP_CURVATURE[sz(i - 1)] >= 0.0f))
        refuse(rt::format("(A,I6)", "Slip curvature of the table must not be negative, entry", i), md.SLIP_LINE);
  }
  if (problem.empty()) {
    if (md.MD_NAMP < 1) {
      refuse(rt::format("(A,I6)", "Number of amplitude levels must be at least 1: ", md.MD_NAMP), md.AMPLITUDE_LINE);
    } else if (!(md.MD_AMP1 > 0.0f)) {
      refuse(rt::format("(A,E12.6)", "Largest amplitude-to-diameter ratio must be above 0: ", md.MD_AMP1),
             md.AMPLITUDE_LINE);
    } else if (!(md.MD_AMP2 > 0.0f)) {
      refuse(rt::format("(A,E12.6)", "Diameter must be above 0: ", md.MD_AMP2), md.AMPLITUDE_LINE);
    } else if (!(md.MD_PAR1 > 0.0f)) {
      refuse(rt::format("(A,E12.6)", "Stick bending stiffness must be above 0: ", md.MD_PAR1), md.STIFFNESS_LINE);
    } else if (!(md.MD_PAR2 >= 0.0f && md.MD_PAR2 <= md.MD_PAR1)) {
      refuse(rt::format("(A,E12.6)", "Slip bending stiffness must lie from 0 to the stick stiffness: ", md.MD_PAR2),
             md.STIFFNESS_LINE);
    } else if (md.MD_NAMP > MAX_POINTS) {
      refuse(rt::format("(A,I8)", "Number of amplitude levels must not exceed 1000000: ", md.MD_NAMP),
             md.AMPLITUDE_LINE);
    } else if (md.MD_NODES > MAX_POINTS) {
      refuse(rt::format("(A,I8)", "Number of levels must not exceed 1000000: ", md.MD_NODES), md.NODES_LINE);
    }
  }
  if (problem.empty()) return true;
  error_block(iprint, {"Modal damping input that cannot be used", problem});
  // The main input's name and the line that holds the value.
  MAIN_INPUT_LINE_LINES(iprint, line);
  return false;
}

// The mode block of "modal_damping.lis" and "modes.lis".
void mode_block(int unit, int m, float period) {
  empty_line(unit);
  rt::write(unit, "(2X,A)", std::string(46, '-'));
  rt::write(unit, "(2X,A,I4)", "Eigen vector number ..............: ", m);
  rt::write(unit, "(2X,A,E12.6)", "Eigen period .....................: ", period);
  rt::write(unit, "(2X,A)", std::string(47, '-'));
  empty_line(unit);
}

// One plot block of a mode array over the length coordinate.
void mode_plot_block(int unit, int m, std::span<const float> x, std::span<const float> v, std::string_view label) {
  rt::write_list(unit, " Mode no :", m);
  PLOT_CONTROL_TEXT(unit, "1  1  3");
  PLOT_CURVE(unit, static_cast<int>(x.size()), x, v);
  rt::write_list(unit, " Mode no :", m);
  PLOT_LIST_TEXT(unit, "length coordinate*.");
  PLOT_LIST_TEXT(unit, label);
}

// Reads record REC of the scratch file into V; false after the error lines.
bool read_back(int rec, std::span<float> v, int iprint) {
  const int ios = rt::read_record(SCRATCH_UNIT, rec, v);
  if (ios == 0) return true;
  error_block(iprint, {"Read error from scratch file " + std::string(kScratch),
                       rt::format("(A,I8)", "Record number:", rec), rt::format("(A,I6)", "Error code...:", ios)});
  return false;
}

// The modes of the eigenmode file, the evaluation points and their
// effective tensions; the mode values themselves are in the scratch file.
struct Modes {
  std::string file;           // the eigenmode file as opened
  int nm = 0;                 // modes
  int n = 0;                  // evaluation points
  std::vector<float> x, t;    // length coordinate and effective tension of each point
  std::vector<float> period;  // the period of each mode
};

// Reads the eigenmode file on FILE (the FOLDER prefix added), takes the
// evaluation points and writes each mode, normalised to a largest
// displacement of 1, as three records (shape, curvature, slope) of the
// scratch file.  False after the error lines.
// The nodes of the eigenmode file: their count, the values per node (1:
// the displacement, 3: also slope and curvature) and length coordinates.
struct Nodes {
  int nn;
  int nv;
  const std::vector<float>& xn;
};

// Reads the MODES.nm modes of the eigenmode file at the nodes N and writes
// each, at the evaluation points (the nodes themselves when AS_NODES) and
// normalised to a largest displacement of 1, as three records of the
// scratch file: shape, curvature, slope.  The periods go to MODES.period.
// False after the error lines.
bool store_modes(Reader& in, const Nodes& N, bool as_nodes, Modes& modes, int IPRINT) {
  const int nn = N.nn, nv = N.nv, nm = modes.nm, n = modes.n;
  const std::vector<float>& xn = N.xn;
  const std::vector<float>& x = modes.x;
  rt::OpenOptions scratch;
  scratch.status = rt::OpenStatus::Replace;
  scratch.access = rt::Access::Direct;
  scratch.form = rt::Form::Unformatted;
  scratch.recl_bytes = n * RUN_CONTROL.RECORD_UNIT;
  scratch.own_file = true;  // deleted when the assessment ends
  if (const int ios = rt::open(SCRATCH_UNIT, kScratch, scratch); ios != 0) {
    error_block(IPRINT, {"File open error", std::string("File name....:") + kScratch,
                         rt::format("(A,I6)", "Error code...:", ios)});
    reason_line(IPRINT, rt::open_failure_reason());
    return false;
  }
  // The periods as the modes are read: a mode count beyond what the file
  // holds ends at its read error, not at an allocation of that size.
  std::vector<float>& period = modes.period;
  std::vector<float> dn(sz(nn)), sn(sz(nn)), cn(sz(nn)), y2(sz(nn));
  std::vector<float> y(sz(n)), s(sz(n)), c(sz(n));
  for (int m = 1; m <= nm; ++m) {
    float p = 0.0f;
    if (!in.values(1, p)) return false;
    period.push_back(p);
    for (int i = 1; i <= nn; ++i) {
      const std::size_t ii = sz(i - 1);
      const bool ok = nv == 3 ? in.values(3, dn[ii], sn[ii], cn[ii]) : in.values(1, dn[ii]);
      if (!ok) return false;
    }
    if (nv == 3 && as_nodes) {
      y = dn;
      s = sn;
      c = cn;
    } else if (nv == 3) {
      for (int j = 1; j <= n; ++j) {
        const std::size_t jj = sz(j - 1);
        TABLE_INTERPOLATE(xn, dn, nn, x[jj], y[jj]);
        TABLE_INTERPOLATE(xn, sn, nn, x[jj], s[jj]);
        TABLE_INTERPOLATE(xn, cn, nn, x[jj], c[jj]);
      }
    } else {
      SPLINE_SETUP(xn, dn, nn, NATURAL_END, NATURAL_END, y2);
      for (int j = 1; j <= n; ++j) {
        const std::size_t jj = sz(j - 1);
        SPLINE_EVAL(xn, dn, y2, nn, x[jj], y[jj]);
        SPLINE_SLOPE(xn, dn, y2, nn, x[jj], s[jj]);
        TABLE_INTERPOLATE(xn, y2, nn, x[jj], c[jj]);
      }
    }
    float ymax = 0.0f;
    ARRAY_ABS_MAX(y, n, ymax);
    if (!(ymax > 0.0f) || !std::isfinite(ymax)) {
      error_block(IPRINT, {"Mode shape is zero at every evaluation point", "File name....:" + in.name,
                           rt::format("(A,I6)", "Mode number..:", m)});
      return false;
    }
    for (int j = 0; j < n; ++j) {
      y[sz(j)] = y[sz(j)] / ymax;
      s[sz(j)] = s[sz(j)] / ymax;
      c[sz(j)] = c[sz(j)] / ymax;
    }
    const int r = 3 * m - 2;
    int ios = rt::write_record(SCRATCH_UNIT, r, y);
    if (ios == 0) ios = rt::write_record(SCRATCH_UNIT, r + 1, c);
    if (ios == 0) ios = rt::write_record(SCRATCH_UNIT, r + 2, s);
    if (ios != 0) {
      error_block(IPRINT, {"Write error to scratch file " + std::string(kScratch),
                           rt::format("(A,I6)", "Error code...:", ios)});
      return false;
    }
  }
  return true;
}

bool read_modes(std::string& FILE, int IPRINT, Modes& modes) {
  const ModalDampingInput& md = MODAL_DAMPING_INPUT;
  // 1. The eigenmode file, with the FOLDER prefix.
  ADD_FOLDER_PATH(FILE);
  Reader in;
  in.name = std::string(rt::trim(FILE));
  in.iprint = IPRINT;
  modes.file = in.name;
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::is_blank(FILE) || rt::open(EIGEN_UNIT, in.name, old) != 0) {
    error_header_text(IPRINT, "** Error in routine MODAL_DAMPING **");
    rt::write(IPRINT, "(/5X,A,A)", "Open error of eignemode file :", in.name);
    reason_line(IPRINT, rt::is_blank(FILE) ? std::string("no file name") : rt::open_failure_reason());
    return false;
  }
  if (!input_usable(IPRINT)) return false;

  // 2. Header and nodes.
  int nm = 0, nn = 0, nf = 0, nv = 1;
  if (!in.values(3, nm, nn, nf, nv)) return false;
  if (nm < 0) {
    in.value_error(rt::format("(A,I8)", "Number of modes must not be negative: ", nm));
    return false;
  }
  if (nm > MAX_MODES) {
    in.value_error("Limit exceeded: at most 1000 modes");
    return false;
  }
  if (nn < 2) {
    in.value_error(rt::format("(A,I8)", "Number of nodes must lie from 2 to 1000000: ", nn));
    return false;
  }
  if (nn > MAX_POINTS) {
    in.value_error("Limit exceeded: at most 1000000 nodes");
    return false;
  }
  if (nv != 3) nv = 1;
  std::vector<float> xn(sz(nn)), tn(sz(nn));
  for (int i = 1; i <= nn; ++i) {
    if (!in.values(2, xn[sz(i - 1)], tn[sz(i - 1)])) return false;
    if (i > 1 && !(xn[sz(i - 1)] > xn[sz(i - 2)])) {
      in.value_error("Length coordinates of the nodes must ascend");
      return false;
    }
  }

  // 3. Evaluation points.
  const int levels = md.MD_NODES;
  const bool as_nodes = nf == 1 && levels <= 1;
  const int n = levels > 1 ? levels : nn;
  std::vector<float>& x = modes.x;
  std::vector<float>& t = modes.t;
  x.resize(sz(n));
  t.resize(sz(n));
  if (as_nodes) {
    x = xn;
    t = tn;
  } else {
    const float dx = (xn[sz(nn - 1)] - xn[0]) / static_cast<float>(n - 1);
    for (int j = 1; j <= n; ++j) x[sz(j - 1)] = xn[0] + static_cast<float>(j - 1) * dx;
    // The last point is the last node: rounding must not carry it beyond
    // the end of the mode shape, where the spline has no slope.
    x[sz(n - 1)] = xn[sz(nn - 1)];
    for (int j = 1; j <= n; ++j) TABLE_INTERPOLATE(xn, tn, nn, x[sz(j - 1)], t[sz(j - 1)]);
  }

  // 4. The modes, normalised, into the scratch file.
  modes.nm = nm;
  modes.n = n;
  if (!store_modes(in, Nodes{nn, nv, xn}, as_nodes, modes, IPRINT)) return false;
  rt::close(EIGEN_UNIT);

  return true;
}

// The mode plot files and the mode listing, as the input asks for them,
// from the scratch file.  False after the error lines.
bool write_mode_files(const Modes& modes, int IPRINT) {
  const ModalDampingInput& md = MODAL_DAMPING_INPUT;
  const int nm = modes.nm, n = modes.n;
  const std::vector<float>& x = modes.x;
  const std::vector<float>& period = modes.period;
  std::vector<float> y(sz(n)), s(sz(n)), c(sz(n));
  // The mode plot files.
  if (md.MD_PRINT2 == Switch::ON) {
    struct PlotFile {
      const char* name;
      int offset;  // record 3m - 2 + offset
      const char* label;
    };
    const PlotFile plots[3] = {{"mode_displacement.plo", 0, "Dispalcement*."},
                               {"mode_curvature.plo", 1, "Curvature*."},
                               {"mode_slope.plo", 2, "Slope*."}};
    for (const PlotFile& p : plots) {
      if (!open_output(MODE_UNIT, p.name, IPRINT)) return false;
      for (int m = 1; m <= nm; ++m) {
        if (!read_back(3 * m - 2 + p.offset, y, IPRINT)) return false;
        mode_plot_block(MODE_UNIT, m, x, y, p.label);
      }
      rt::close(MODE_UNIT);
    }
  }

  // The mode listing.
  if (md.MD_PRINT1 == Switch::ON) {
    if (!open_output(MODE_UNIT, "modes.lis", IPRINT)) return false;
    for (int m = 1; m <= nm; ++m) {
      if (!read_back(3 * m - 2, y, IPRINT) || !read_back(3 * m - 1, c, IPRINT) || !read_back(3 * m, s, IPRINT))
        return false;
      mode_block(MODE_UNIT, m, period[sz(m - 1)]);
      rt::write(MODE_UNIT, "(2X,A8,4(2X,A12))", "Level", "Length-coord", "Mode shape", "Slope", "Curvature");
      rt::write(MODE_UNIT, "(2X,A8,4(2X,A12))", "", "", "(normalized)");
      empty_line(MODE_UNIT);
      empty_line(MODE_UNIT);
      for (int j = 1; j <= n; ++j) {
        const std::size_t jj = sz(j - 1);
        rt::write(MODE_UNIT, "(1X,I7,4X,4(2X,E12.6))", j, x[jj], y[jj], s[jj], c[jj]);
      }
    }
    rt::close(MODE_UNIT);
  }

  return true;
}

// After the report of a slip curvature (SLIP) or of the energies or the
// damping of a mode that the assessment cannot use: the inputs they come
// from, the eigenmode file and the main input's lines of the slip
// curvature table, and for the energies those of the stiffnesses, the
// amplitudes and the levels.
void derived_inputs(const Modes& modes, bool slip, int iprint) {
  const ModalDampingInput& md = MODAL_DAMPING_INPUT;
  std::vector<int> lines{md.TABLE_LINE, md.TENSION_LINE, md.SLIP_LINE};
  if (!slip) lines.insert(lines.end(), {md.NODES_LINE, md.STIFFNESS_LINE, md.AMPLITUDE_LINE});
  input_files_lines(iprint, slip ? "The slip curvature comes from:" : "The energies come from:",
                    {{modes.file, {}}, MAIN_INPUT_AT(lines)});
}

// The slip curvature at the evaluation points, from the table of the
// input.  False after the error lines: a value beyond single precision or
// below zero.
bool slip_curvatures(const Modes& modes, std::vector<float>& ks, int IPRINT) {
  const ModalDampingInput& md = MODAL_DAMPING_INPUT;
  const int n = modes.n;
  const std::vector<float>& t = modes.t;
  const int nt = md.MD_NTAB;
  ks.assign(sz(n), 0.0f);
  for (int j = 1; j <= n; ++j) {
    if (nt == 1)
      ks[sz(j - 1)] = md.MD_SLIP_CURVATURE[0];
    else
      TABLE_INTERPOLATE(std::span<const float>(md.MD_TENSION.data(), sz(nt)),
                        std::span<const float>(md.MD_SLIP_CURVATURE.data(), sz(nt)), nt, t[sz(j - 1)],
                        ks[sz(j - 1)]);
  }
  // Slip curvatures of the table far apart (one near the largest single)
  // interpolate beyond single precision: no damping follows from them.
  for (int j = 1; j <= n; ++j) {
    if (std::isfinite(ks[sz(j - 1)])) continue;
    error_block(IPRINT, {"Slip curvature from the table is beyond single precision at an evaluation point",
                         rt::format("(A,I8)", "Evaluation point.:", j),
                         rt::format("(A,E12.6)", "Effective tension:", t[sz(j - 1)])});
    derived_inputs(modes, true, IPRINT);
    return false;
  }
  // A tension beyond the table can extrapolate the slip curvature below 0,
  // where the bending energy and the dissipation of the law turn negative:
  // such a point needs a table that covers its tension.
  for (int j = 1; j <= n; ++j) {
    if (ks[sz(j - 1)] >= 0.0f) continue;
    error_block(IPRINT, {"Slip curvature from the table is negative at an evaluation point",
                         rt::format("(A,I8)", "Evaluation point.:", j),
                         rt::format("(A,E12.6)", "Effective tension:", t[sz(j - 1)]),
                         rt::format("(A,E12.6)", "Slip curvature...:", ks[sz(j - 1)]),
                         "The slip curvature table must cover this tension"});
    derived_inputs(modes, true, IPRINT);
    return false;
  }

  return true;
}

// The damping ratios and energies of every mode at the amplitude levels
// AMP (of the diameter DIA), listed on the listing's unit, and the curves of
// the modes of PLOT_LIST on the damping plot (their numbers in LEGENDS).
// False after the error lines.
bool damping_of_modes(const Modes& modes, const std::vector<float>& ks, const std::vector<float>& amp, float dia,
                      const std::vector<int>& plot_list, std::vector<int>& legends, int IPRINT) {
  const ModalDampingInput& md = MODAL_DAMPING_INPUT;
  const int nm = modes.nm, n = modes.n, na = md.MD_NAMP;
  const std::vector<float>& t = modes.t;
  const std::vector<float>& period = modes.period;
  std::vector<float> y(sz(n)), s(sz(n)), c(sz(n));
  std::vector<float> z(sz(na)), e(sz(3 * na)), ratio(sz(na + 1)), percent(sz(na + 1));
  for (int m = 1; m <= nm; ++m) {
    if (!read_back(3 * m - 2, y, IPRINT) || !read_back(3 * m - 1, c, IPRINT) || !read_back(3 * m, s, IPRINT))
      return false;
    MODAL_ENERGY_SUMS(s, c, t, md.MD_PAR1, md.MD_PAR2, ks, n, na, amp, z, e);
    for (int k = 1; k <= na; ++k) {
      const std::size_t e0 = sz(3 * (k - 1));
      const float dissipation = e[e0], tension = e[e0 + 1], bending = e[e0 + 2];
      const std::string mode_line = rt::format("(A,I6)", "Mode number..:", m);
      const std::string level_line = rt::format("(A,I6)", "Amplitude level:", k);
      if (!std::isfinite(dissipation) || !std::isfinite(tension) || !std::isfinite(bending)) {
        error_block(IPRINT, {"Energy sums beyond the single-precision range", mode_line, level_line,
                             rt::format("(A,E12.6)", "A/D - amplitude:", amp[sz(k - 1)] / dia)});
        derived_inputs(modes, false, IPRINT);
        return false;
      }
      // A compressive effective tension that takes more potential energy
      // than the bending stores leaves the mode without stiffness: there is
      // no damping ratio to speak of.
      if (tension < 0.0f && !(bending + tension > 0.0f)) {
        float lowest = 0.0f;
        for (int j = 1; j <= n; ++j) lowest = j == 1 ? t[0] : std::min(lowest, t[sz(j - 1)]);
        error_block(IPRINT, {"Potential energy of the mode is not positive", mode_line, level_line,
                             rt::format("(A,E12.6)", "Tension pot. energy.....:", tension),
                             rt::format("(A,E12.6)", "Bending pot. energy.....:", bending),
                             rt::format("(A,E12.6)", "Lowest effective tension:", lowest),
                             "The compressive effective tension exceeds what the bending stiffness carries"});
        derived_inputs(modes, false, IPRINT);
        return false;
      }
      if (!std::isfinite(z[sz(k - 1)])) {
        error_block(IPRINT, {"Modal damping ratio is not a finite number", mode_line, level_line});
        derived_inputs(modes, false, IPRINT);
        return false;
      }
    }
    mode_block(LIST_UNIT, m, period[sz(m - 1)]);
    rt::write(LIST_UNIT, "(3X,2(2X,A15))", "A/D - amplitude", "Modal damping");
    blank_line(LIST_UNIT);
    for (int k = 1; k <= na; ++k) rt::write(LIST_UNIT, "(3X,2(2X,E14.6))", amp[sz(k - 1)] / dia, z[sz(k - 1)]);
    blank_line(LIST_UNIT);
    rt::write(LIST_UNIT, "(3X,4(2X,A15))", "A/D - amplitude", " Hysteresis   ", " Tension      ", " Bending       ");
    rt::write(LIST_UNIT, "(3X,4(2X,A15))", std::string(15, ' '), " dissipation  ", " pot. energy  ",
              " pot. energy    ");
    blank_line(LIST_UNIT);
    for (int k = 1; k <= na; ++k) {
      const std::size_t e0 = sz(3 * (k - 1));
      rt::write(LIST_UNIT, "(3X,4(2X,E14.6))", amp[sz(k - 1)] / dia, e[e0], e[e0 + 1], e[e0 + 2]);
    }
    ratio[0] = 0.0f;
    percent[0] = 0.0f;
    for (int k = 1; k <= na; ++k) {
      ratio[sz(k)] = amp[sz(k - 1)] / dia;
      percent[sz(k)] = 100.0f * z[sz(k - 1)];
    }
    for (int p : plot_list) {
      if (p != m) continue;
      PLOT_CURVE(PLOT_UNIT, na + 1, ratio, percent);
      legends.push_back(m);
    }
  }

  return true;
}

// The texts and legends of the damping plot, then the shapes, slopes and
// curvatures of the plotted modes.  False after the error lines.
bool finish_damping_plot(const Modes& modes, const std::vector<int>& plot_list, const std::vector<int>& legends,
                         int IPRINT) {
  const std::vector<float>& x = modes.x;
  std::vector<float> y(sz(modes.n));
  PLOT_LIST_TEXT(PLOT_UNIT, "Modal damping ");
  PLOT_LIST_TEXT(PLOT_UNIT, "A/D ratio");
  PLOT_LIST_TEXT(PLOT_UNIT, "Modal damping ratio (% of critical)");
  PLOT_LIST_TEXT(PLOT_UNIT, "*.");
  for (int m : legends) rt::write(PLOT_UNIT, "(A,1X,I4)", "mode", m);
  const struct {
    int offset;
    const char* label;
  } groups[3] = {{0, "Dispalcement*."}, {2, "Slope*."}, {1, "Curvature*."}};
  for (const auto& g : groups) {
    for (int m : plot_list) {
      if (!read_back(3 * m - 2 + g.offset, y, IPRINT)) return false;
      mode_plot_block(PLOT_UNIT, m, x, y, g.label);
    }
  }
  return true;
}

}  // namespace

float BILINEAR_STRAIN_ENERGY(float EI, float EIS, float KS, float K) {
  // The secant energy 0.5 M K under the moment M of the bilinear law at K:
  // EI K in stick, EI KS + EIS (K - KS) beyond KS. Both give EI KS at KS,
  // so the energy runs on without a jump where slip starts.
  const float m = KS < K ? EIS * K + (EI - EIS) * KS : EI * K;
  return 0.5f * m * K;
}

float HYSTERESIS_DISSIPATION(float EI, float EIS, float KS, float K) {
  if (K <= KS) return 0.0f;
  // The loop is a parallelogram: its height is twice the moment that the
  // stick part (EI - EIS) carries once it slips, its width along the
  // curvature axis twice the slip beyond KS. The slip stiffness EIS shears
  // the loop without changing its area, so EIS = EI dissipates nothing.
  const float slip_moment = (EI - EIS) * KS;
  const float slip_travel = K - KS;
  return 4.0f * (slip_moment * slip_travel);
}

void MODAL_ENERGY_SUMS(std::span<const float> S, std::span<const float> C, std::span<const float> T, float EI,
                       float EIS, std::span<const float> KS, int N, int NA, std::span<const float> A,
                       std::span<float> Z, std::span<float> E) {
  // Fewer than two points span no length of pipe: no energy, no damping.
  if (N < 2) {
    for (int k = 1; k <= NA; ++k) {
      Z[sz(k - 1)] = 0.0f;
      for (int i = 0; i < 3; ++i) E[sz(3 * (k - 1) + i)] = 0.0f;
    }
    return;
  }
  for (int k = 1; k <= NA; ++k) {
    const float a = A[sz(k - 1)];
    float ub = 0.0f, ut = 0.0f, d = 0.0f;
    for (int j = 1; j <= N; ++j) {
      const float kk = std::fabs(C[sz(j - 1)] * a);
      const float q = std::fabs(S[sz(j - 1)] * a);
      const float ks = KS[sz(j - 1)];
      ub = ub + BILINEAR_STRAIN_ENERGY(EI, EIS, ks, kk);
      d = d + HYSTERESIS_DISSIPATION(EI, EIS, ks, kk);
      ut = ut + T[sz(j - 1)] * 0.5f * (q * q);
    }
    E[sz(3 * (k - 1))] = d;
    E[sz(3 * (k - 1) + 1)] = ut;
    E[sz(3 * (k - 1) + 2)] = ub;
    // Nothing dissipated is no damping, also where nothing is stored
    // either (a mode without slope and curvature at the points).
    Z[sz(k - 1)] = d == 0.0f ? 0.0f : d / ((ub + ut) * FOUR_PI_F);
  }
}

void MODAL_DAMPING(std::string& FILE, int IPRINT, int& ISTAT) {
  const ModalDampingInput& md = MODAL_DAMPING_INPUT;
  ISTAT = -1;
  OpenFiles files;

  // 1. The eigenmode file, its modes at the evaluation points.
  Modes modes;
  if (!read_modes(FILE, IPRINT, modes)) return;
  const int n = modes.n;
  const std::vector<float>& t = modes.t;

  // 2. The mode plot files and the mode listing.
  if (!write_mode_files(modes, IPRINT)) return;

  // 3. The plot list: mode numbers of the file only, in their order.
  std::vector<int> plot_list;
  for (int i = 1; i <= std::min(md.MD_NPLOT, MD_MAX); ++i) {
    const int m = md.MD_PLOT_MODES[sz(i - 1)];
    if (m >= 1 && m <= modes.nm) plot_list.push_back(m);
  }
  const int np = static_cast<int>(plot_list.size());

  // 4. Amplitude levels.
  const int na = md.MD_NAMP;
  const float dia = md.MD_AMP2;
  const float da = md.MD_AMP1 * dia / static_cast<float>(na);
  std::vector<float> amp(sz(na));
  for (int k = 1; k <= na; ++k) amp[sz(k - 1)] = static_cast<float>(k) * da;

  // 5. Slip curvature at the evaluation points.
  std::vector<float> ks;
  if (!slip_curvatures(modes, ks, IPRINT)) return;

  // 6. The listing and its slip curvature table.
  if (!open_output(LIST_UNIT, "modal_damping.lis", IPRINT)) return;
  WRITE_PROGRAM_HEADER(LIST_UNIT);
  empty_line(LIST_UNIT);
  rt::write(LIST_UNIT, "(5X,A)", "Slip curvature");
  rt::write(LIST_UNIT, "(5X,A)", std::string(15, '-'));
  empty_line(LIST_UNIT);
  rt::write(LIST_UNIT, "(3X,2(2X,A15))", " Effective ", "   Slip     ");
  rt::write(LIST_UNIT, "(3X,2(2X,A15))", " tension   ", "   curvature");
  blank_line(LIST_UNIT);
  for (int j = 1; j <= n; ++j) rt::write(LIST_UNIT, "(3X,2(2X,E14.6))", t[sz(j - 1)], ks[sz(j - 1)]);

  // 7. The damping plot file.
  if (np > 0) {
    if (!open_output(PLOT_UNIT, "modal_damping.plo", IPRINT)) return;
    rt::write_list(PLOT_UNIT, "  modal damping");
    PLOT_CONTROL_NUMBERS(PLOT_UNIT, np, np + 4);
  }

  // 8. Damping ratios and energies per mode.
  std::vector<int> legends;
  if (!damping_of_modes(modes, ks, amp, dia, plot_list, legends, IPRINT)) return;

  // 9. The texts and legends of the damping plot, then the shapes, slopes
  // and curvatures of the plotted modes.
  if (np > 0 && !finish_damping_plot(modes, plot_list, legends, IPRINT)) return;

  // 10. Done; the scratch file goes with the units.
  ISTAT = 0;
}
