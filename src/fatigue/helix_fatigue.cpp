// helix_fatigue.cpp - HELIX_FATIGUE, the short-term helix fatigue analysis
// of one element under one global response series set (see
// helix_fatigue.h).
#include "fatigue/helix_fatigue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bending/axisymmetric_stress_cases.h"
#include "bending/helix_stress_series.h"
#include "crosssection/axsy_resolution.h"
#include "crosssection/axsy_solution.h"
#include "crosssection/component_kinds.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "fatigue/fatigue_counts.h"
#include "fatigue/fatigue_input_listing.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/frequency_filter.h"
#include "fatigue/hotspot_stress_pipeline.h"
#include "fatigue/sn_library.h"
#include "frame/listing_lines.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/unit_numbers.h"
#include "numerics/array_helpers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&HELIX_FATIGUE), void (*)(const std::string&, std::string&, int, int&)>,
              "HELIX_FATIGUE must keep the signature of the main program's entry table");

namespace {

constexpr int kScratchUnit = HELIX_FATIGUE_SCRATCH_UNIT;
constexpr int kSeriesUnit = HELIX_FATIGUE_SERIES_UNIT;
constexpr int kKeyUnit = HELIX_FATIGUE_KEY_UNIT;
constexpr std::size_t kNameLength = 200;
// The records of the scratch file that one block of time steps takes: well
// within the run of records a direct-access unit keeps in memory.
constexpr int kScratchBlockBytes = 256 * 1024;
// The time steps of one block of a tabulated response.
constexpr int kTabulatedBlock = 4096;

std::size_t sz(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// The file names, the result-location identifier of the hot spot in work
// and the constant tension of the friction capacity, kept for the routines
// that the analysis calls, and the memory of the levels it solves.
struct HelixFatigueStore {
  std::string key_file = std::string(kNameLength, ' ');
  std::string series_file = std::string(kNameLength, ' ');
  std::string scratch_file = std::string(kNameLength, ' ');
  std::string respid = std::string(FATIGUE_ID_LENGTH, ' ');
  std::array<double, 1> tension{};
  AxsyLevelMemory known;  // the levels solved in the analysis running
};
HelixFatigueStore store;

// Closes the files (deleting the scratch file) and frees the shared series
// on every way out.
struct Cleanup {
  ~Cleanup() {
    HELIX_STRESS_SERIES_FREE();
    rt::close(kKeyUnit);
    rt::close(kSeriesUnit);
    rt::close(kScratchUnit, true);
  }
};

// The error report of the analysis: an empty line, the header and up to two
// detail lines.
void error_lines(int iprint, std::string_view detail = {}, std::string_view more = {}) {
  error_header_text(iprint, "** Error in routine HELIX_FATIGUE**");
  if (!detail.empty()) rt::write(iprint, "(5X,A)", detail);
  if (!more.empty()) rt::write(iprint, "(5X,A)", more);
}

// The same for a step that stops the analysis: false after the lines.
bool failed(int iprint, std::string_view detail = {}, std::string_view more = {}) {
  error_lines(iprint, detail, more);
  return false;
}

constexpr std::string_view kKeyReadError = "Error reading global response key file";
constexpr std::string_view kSeriesReadError = "Error reading global response timeseries file";

// What the run's options read, and so which series get room.
struct Reads {
  bool pressure = false;      // the contact pressure series (contact pressure loading)
  bool local = false;         // the local curvatures and the contact force (local helix response export)
  bool means = false;         // the cycle means (mean stress correction)
  bool friction = false;      // the available friction (helix model with a friction stress)
  bool components = false;    // the axisymmetric bending at the hot spot (stress components)
  bool helix_model = false;   // the friction stress (helix model)
  bool resultant = false;     // the curvature resultant and direction (extended export, debug plot)
};

// The working arrays of one call, N entries each, in one block that is not
// cleared: every array is written before it is read (the contact force of
// a tabulated response, which nothing forms, is cleared where it is read).
// Only the arrays that the run's options read have room; the others are
// empty.  A block of time steps has its own small arrays: the tension and
// contact pressure handed to the re-solution, and room for what the
// axisymmetric response forms but nothing reads.
struct Work {
  std::unique_ptr<std::byte[]> block;
  std::span<float> time, y, z, t, pc;
  std::span<double> y8, z8, sba, fc;
  std::span<double> k2l, k3l, sb1, sb2;
  std::span<float> ss, r, m, rs, ms;
  std::vector<double> t8, pc8, unread_fc, unread_fric;
};

bool allocate(Work& w, int n, int block, const Reads& reads) {
  const std::size_t count = sz(n);
  const std::pair<std::span<double>*, bool> doubles[] = {
      {&w.y8, true},         {&w.z8, true},          {&w.sba, true},         {&w.fc, reads.local},
      {&w.k2l, reads.local}, {&w.k3l, reads.local}, {&w.sb1, reads.local}, {&w.sb2, reads.local}};
  const std::pair<std::span<float>*, bool> floats[] = {
      {&w.time, true}, {&w.y, true},  {&w.z, true},           {&w.t, true},  {&w.pc, reads.pressure},
      {&w.ss, true},   {&w.r, true},  {&w.m, reads.means},    {&w.rs, true}, {&w.ms, reads.means}};
  std::size_t bytes = 0;
  for (const auto& [v, wanted] : doubles) bytes += wanted ? count * sizeof(double) : 0;
  for (const auto& [v, wanted] : floats) bytes += wanted ? count * sizeof(float) : 0;
  const std::size_t steps = sz(block);
  try {
    w.block = std::make_unique_for_overwrite<std::byte[]>(bytes);
    w.t8.resize(steps);
    if (reads.pressure) w.pc8.resize(steps);
    if (!reads.local) w.unread_fc.resize(steps);
    if (!reads.friction) w.unread_fric.resize(steps);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Doubles first, so that every array starts aligned for its type.
  std::byte* at = w.block.get();
  for (const auto& [v, wanted] : doubles) {
    if (!wanted) continue;
    *v = std::span<double>(reinterpret_cast<double*>(at), count);
    at += count * sizeof(double);
  }
  for (const auto& [v, wanted] : floats) {
    if (!wanted) continue;
    *v = std::span<float>(reinterpret_cast<float*>(at), count);
    at += count * sizeof(float);
  }
  return true;
}

// The hot-spot table of the listing.
void hotspot_table(int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A)", "Hotspots for fatigue damage calculation");
  rt::write(iprint, "(5X,A)", std::string(39, '-'));
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(3X,3(2X,A10))", "Hotspot   ", "Hotspot   ", "Hotspot   ");
  rt::write(iprint, "(3X,3(2X,A10))", "number    ", "X2-coord  ", "X3-coord  ");
  rt::write_list(iprint, " ");
  for (int i = 1; i <= p.HOTSPOT_COUNT; ++i) {
    rt::write(iprint, "(5X,I3,7X,2(2X,E10.4))", i, p.HOTSPOT_X2[sz(i) - 1], p.HOTSPOT_X3[sz(i) - 1]);
  }
}

void statistics_block(int iprint, std::string_view title, std::span<const float> x, int nw) {
  rt::write(iprint, "(/5X,A/)", title);
  PRINT_SERIES_STATS(x, nw, iprint);
}

// The banner of the analysis on the listing.
void banner(int iprint) {
  const std::string dashes(52, '-');
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A)", dashes);
  rt::write(iprint, "(5X,A)", "-----   SHORT-TERM HELIX FATIGUE ANALYSIS     ------");
  rt::write(iprint, "(5X,A)", dashes);
  rt::write(iprint, "(A/A)", "", "");
}

// A blank generic name becomes RESP, cut to the caller's length.
void default_name(const std::string& resp, std::string& name) {
  if (!rt::is_blank(name)) return;
  if (name.empty())
    name = resp;
  else
    name = NAME_FIELD(resp, name.size());
}

// The global response pair "<RESP>.key" / "<RESP>.ts": the series
// identifiers of the key file, and N, the record length of the series
// file, which stays open on its unit.
struct ResponseSeries {
  std::vector<std::string> keys;
  int nkeys = 0;
  int n = 0;
};

// Reads the series identifiers of the key file.  False after the error
// lines.
bool read_series_keys(const std::string& resp, ResponseSeries& s, int iprint) {
  const std::string prefix(rt::trim(resp));
  store.key_file = NAME_FIELD(prefix + ".key", kNameLength);
  store.series_file = NAME_FIELD(prefix + ".ts", kNameLength);
  ADD_FOLDER_PATH(store.key_file);
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(kKeyUnit, rt::trim(store.key_file), old) != 0) {
    failed(iprint, "Open error of global response key file", "File name.....: " + std::string(rt::trim(store.key_file)));
    reason_line(iprint, rt::open_failure_reason());
    return false;
  }
  int istat = 0, nread = 0;
  NATLIN(kKeyUnit, s.nkeys, nread, iprint, istat);
  if (istat != 0) return failed(iprint, kKeyReadError);
  if (s.nkeys <= 0) {
    failed(iprint, "Empty global response data file");
    EMPTY_KEY_FILE_LINES(store.key_file, nread, iprint);
    return false;
  }
  try {
    s.keys.assign(sz(s.nkeys), std::string(FATIGUE_ID_LENGTH, ' '));
  } catch (const std::bad_alloc&) {
    return failed(iprint, kKeyReadError);
  }
  int nstored = 0;
  if (rt::rewind(kKeyUnit) != 0) return failed(iprint, kKeyReadError);
  RATLIN(kKeyUnit, s.keys, nstored, nread, iprint, istat);
  if (istat != 0) return failed(iprint, kKeyReadError);
  rt::close(kKeyUnit);
  return true;
}

// Opens the series file and checks its header; N its record length.  False
// after the error lines.
bool open_series_file(ResponseSeries& s, int iprint) {
  ADD_FOLDER_PATH(store.series_file);
  int istat = 0;
  OPEN_EXDAF2(rt::trim(store.series_file), kSeriesUnit, s.n, iprint, istat);
  if (istat != 0) return failed(iprint, "Open error of global response timeseries file");
  if (s.n <= 2) {
    failed(iprint, "Empty global response data file");
    SHORT_SERIES_FILE_LINES(store.series_file, s.n, iprint);
    return false;
  }
  CHECK_TIME_SERIES_HEADER(rt::trim(store.series_file), kSeriesUnit, s.n, iprint, istat);
  if (istat != 0) return failed(iprint, kSeriesReadError);
  return true;
}

// After a failure to read the global response pair RESP that the main
// input names (GLOBAL RESPONSE FILE): the line of the main input that
// names it.  A pair of which a file cannot be read at all (missing, no
// regular file) is named so by the main program after the step; a pair
// whose files can be read but hold no usable series (an empty file, too
// few time steps, a header or times that are wrong) is named here.  The
// pair of a short-term condition is named by the long-term analysis.
void response_pair_origin_lines(const std::string& resp, int iprint) {
  const RunControl& rc = RUN_CONTROL;
  if (rc.DIRECT_RESPONSE != Switch::ON) return;
  const std::string prefix(rt::trim(resp));
  std::string key = NAME_FIELD(prefix + ".key", kNameLength);
  std::string series = NAME_FIELD(prefix + ".ts", kNameLength);
  ADD_FOLDER_PATH(key);
  ADD_FOLDER_PATH(series);
  if (file_unreadable(key) || file_unreadable(series)) return;
  named_file_lines(iprint, "", rc.MAIN_INPUT_NAME, rc.CONDITIONS_LINE, {});
}

// The bytes of one record of the scratch file: the solution of one step.
int scratch_record_bytes() {
  return RUN_CONTROL.RECORD_UNIT * 2 *
         (std::max(CROSS_SECTION_MODEL.NLAYER - 1, 1) + std::max(AXSY_SOLUTION.NDOF, 0));
}

// The time steps solved into the scratch file at a time (see
// axisymmetric_response), or interpolated in the response table at a time.
int steps_per_block(bool tabulated, int record_bytes) {
  return tabulated ? kTabulatedBlock : std::max(kScratchBlockBytes / std::max(record_bytes, 1) - 1, 1);
}

Reads run_reads(const FatigueParameters& p) {
  const bool helix_model = p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL;
  Reads reads;
  reads.pressure = p.CONTACT_PRESSURE_FATIGUE_LOADING == FatigueParameters::CONTACT_PRESSURE_LOADING;
  reads.local = helix_model && p.LOCAL_HELIX_RESPONSE_EXPORT == FatigueParameters::LOCAL_HELIX_RESPONSE_STORED;
  reads.means = p.MEAN_STRESS_CORRECTION == FatigueParameters::MEAN_STRESS_CORRECTED;
  reads.friction = helix_model && p.FRICTION_STRESS_MODEL > FatigueParameters::NO_FRICTION;
  reads.components =
      helix_model && (p.FATIGUE_STRESS_EXPORT == FatigueParameters::EXTENDED_STRESS_EXPORT || p.DEBUG_PLOT_COUNT > 0 ||
                      p.STRESS_COMPONENT_STATISTICS == FatigueParameters::COMPONENT_STATISTICS);
  reads.helix_model = helix_model;
  reads.resultant =
      helix_model && (p.FATIGUE_STRESS_EXPORT == FatigueParameters::EXTENDED_STRESS_EXPORT || p.DEBUG_PLOT_COUNT > 0);
  return reads;
}

// The analysed window of the series: steps I1 .. I2, NW of them, and the
// time step.
struct Window {
  int i1 = 1, i2 = 1, nw = 1;
  float dt = 0.0f;
};

// Reads the time vector into TIME, and forms the time step and the
// analysed window.  False after the error lines.
bool read_times(const ResponseSeries& s, std::span<float> time, Window& win, int iprint) {
  const int n = s.n;
  int istat = 0;
  RRAREC(2, kSeriesUnit, time, n, iprint, istat);
  if (istat != 0) return failed(iprint, kSeriesReadError);
  if (const int bad = FIRST_NON_FINITE(time, n); bad > 0) {
    failed(iprint, kSeriesReadError, "Time value that is not a finite number");
    NON_FINITE_VALUE_LINES(iprint, store.series_file, bad);
    return false;
  }
  CHECK_TIME_SERIES_TIMES(rt::trim(store.series_file), time, n, iprint, istat);
  if (istat != 0) return failed(iprint, kSeriesReadError);
  win.dt = (time[sz(n) - 1] - time[0]) / static_cast<float>(n - 1);
  // The damage rates and the filter divide by the time step.
  if (!(win.dt > 0.0f)) return failed(iprint, kSeriesReadError, "Time step is not positive");
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  win.i1 = 1;
  win.i2 = n;
  win.nw = n;
  TIME_WINDOW_RANGE(time, n, p.TIME_WINDOW_LOWER, p.TIME_WINDOW_UPPER, p.TIME_WINDOW, win.i1, win.i2, win.nw);
  return true;
}

// The time-series block of the listing.
void time_series_block(int iprint, const std::string& resp, std::span<const float> time, const Window& win) {
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", "Time series information");
  rt::write(iprint, "(5X,A)", std::string(23, '-'));
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A,A)", "Generic file name ..............: ", rt::trim(resp));
  rt::write(iprint, "(5X,A," + rt::int_edit(5, win.nw) + ")", "No. of time steps ..............: ", win.nw);
  rt::write(iprint, "(5X,A,E12.6)", "Time step ......................: ", win.dt);
  rt::write(iprint, "(5X,A,E12.6)", "Start time .....................: ", time[sz(win.i1) - 1]);
  rt::write(iprint, "(5X,A,E12.6)", "End time .......................: ", time[sz(win.i2) - 1]);
}

// Opens the scratch file of the re-solved axisymmetric responses, deleted
// when the analysis ends.  False after the error lines.
bool open_scratch_file(int record_bytes, int iprint) {
  store.scratch_file = NAME_FIELD("axisymmetrical_response.dat", kNameLength);
  ADD_FOLDER_PATH(store.scratch_file);
  rt::OpenOptions scratch;
  scratch.status = rt::OpenStatus::Replace;
  scratch.access = rt::Access::Direct;
  scratch.form = rt::Form::Unformatted;
  scratch.recl_bytes = record_bytes;
  scratch.own_file = true;
  if (rt::open(kScratchUnit, rt::trim(store.scratch_file), scratch) != 0) {
    failed(iprint, "Open error of axi-symmetrical response file",
           "File name.....: " + std::string(rt::trim(store.scratch_file)));
    reason_line(iprint, rt::open_failure_reason());
    return false;
  }
  return true;
}

// The analysed element: its layer and slot, whether it is a cylinder layer,
// the area and modulus of its stresses, whether its layer bends as beams,
// and its SN curve.
struct Element {
  int layer = 0, slot = 0;
  bool cylinder = false;
  double area = 0.0, modulus = 0.0;
  bool beam = false;
  int curve = 0;
};

// The element of the load cases, checked against the cross section and the
// SN library.  False after the error lines.
bool analysed_element(Element& e, int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  const int layer = c.ELEMENT_LAYER, slot = c.ELEMENT_SLOT;
  e.layer = layer;
  e.slot = slot;
  e.cylinder = p.STRESS_CALCULATION_METHOD < FatigueParameters::HELIX_MODEL && p.CYLINDER_ELEMENT == FatigueParameters::CYLINDER_LAYER_ELEMENT;
  constexpr std::string_view inconsistent = "Error, iconsistent data structure";
  if (layer < 1 || layer > m.NLAYER || layer > MAX_LAYERS) return failed(iprint, inconsistent);
  if (p.HOTSPOT_COUNT <= 0) return failed(iprint, "No hotspots specified");
  const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(layer));
  if (p.STRESS_CALCULATION_METHOD >= FatigueParameters::HELIX_MODEL) {
    if (!kind.helix_entries || slot < 1 || slot > m.LAYER_NSLOT(layer) || slot > MAX_SLOTS) {
      return failed(iprint, inconsistent);
    }
    const int comp = m.SLOT_COMP(slot, layer);
    if (comp < 1 || comp > MAX_COMPONENTS) return failed(iprint, inconsistent);
    if (component_kind(m.COMP_TYPE(comp)).given_stiffness &&
        p.HELIX_FATIGUE_STRESS_SPECIFICATION == FatigueParameters::NO_STRESS_SPECIFICATION) {
      // The element of the fatigue input is of a kind the cross section
      // gives no stresses for: the element's line, and what the fatigue
      // input lacks.
      failed(iprint, "Fatigue stress not specified for RESULTING helix element");
      rt::write(iprint, "(5X,A,A)", "Helix component identifier....: ", rt::trim(m.COMP_ID(comp)));
      file_name_line(iprint, c.INPUT_FILE);
      line_number_line(iprint, c.ELEMENT_LINE);
      rt::write(iprint, "(5X,A)", "Give HELIX FATIGUE STRESS SPECIFICATION in the fatigue input for this component");
      return false;
    }
    e.area = m.COMP_RECORD(HC_AREA, comp);
    e.modulus = m.COMP_RECORD(HC_E, comp);
    e.beam = kind.bending_elements;
  } else if (e.cylinder) {
    if (!kind.isotropic) return failed(iprint, inconsistent);
    e.modulus = m.CYLINDER_DATA(CY_E, layer);
  } else {
    // Neither a helix element nor a cylinder layer: no stress rule applies.
    return failed(iprint, inconsistent);
  }
  e.curve = c.SN_CURVE_INDEX;
  if (e.curve < 1 || e.curve > SN_LIBRARY.CURVE_COUNT || e.curve > MAX_SN_CURVES ||
      p.HOTSPOT_COUNT > FATIGUE_MAX_HOTSPOTS || p.POSITION_COUNT < 1 || p.POSITION_COUNT > FATIGUE_MAX_POSITIONS) {
    return failed(iprint, inconsistent);
  }
  return true;
}

// The shared series that the run reads, N entries each: the available
// friction for the helix model's friction stress, the hot spot's
// axisymmetric bending for the stress components, the friction stress of
// the helix model, the curvature resultant and direction for the extended
// export and the debug plot.  False after the error lines.
bool allocate_shared_series(const Reads& reads, int n, int iprint) {
  unsigned series = HSS_SAX | HSS_SB;
  if (reads.friction) series |= HSS_FRIC;
  if (reads.components) series |= HSS_SBA;
  if (reads.helix_model) series |= HSS_SF;
  if (reads.resultant) series |= HSS_KR | HSS_KDIR;
  int istat = 0;
  HELIX_STRESS_SERIES_ALLOCATE_ONLY(n, series, istat);
  if (istat != 0) return failed(iprint, kSeriesReadError, "Array allocation error");
  return true;
}

// The fatigue input and the hot spots on the listing; a low pass filter
// longer than the record is not applied, and the listing says so.
void input_listing(int iprint, const Window& win) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  PRINT_FATIGUE_INPUT_ENTRY(iprint);
  hotspot_table(iprint);
  if (LOW_PASS_EXCEEDS_RECORD(p.FILTER_TYPE, p.FILTER_PERIOD, win.nw, win.dt)) {
    error_header_text(iprint, "** Warning in HELIX_FATIGUE **");
    rt::write(iprint, "(5X,A/)", "Low pass filtering period exceeds the record, no filtering");
  }
}

// What the hot-spot pipeline works on: the case's series in the window,
// the element, its curve and the work arrays.
HotspotPipeline hotspot_pipeline(const Work& w, const Window& win, const Element& e, std::string& name, int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  HotspotPipeline pipe;
  pipe.NW = win.nw;
  pipe.DT = win.dt;
  pipe.TIME = w.time.subspan(sz(win.i1) - 1);
  pipe.Y8 = w.y8;
  pipe.Z8 = w.z8;
  pipe.Y = w.y;
  pipe.Z = w.z;
  pipe.T = w.t;
  pipe.SBA = w.sba;
  pipe.FC = w.fc;
  pipe.A = e.area;
  pipe.E = e.modulus;
  pipe.BEAM = e.beam;
  pipe.SF = p.SCF * p.TCF;
  pipe.ICUT = SN_LIBRARY.CUT_OFF(e.curve);
  pipe.KSN = SN_LIBRARY.KSN(e.curve);
  pipe.P = SN_CURVE_PARAMETERS(e.curve);
  pipe.K2L = w.k2l;
  pipe.K3L = w.k3l;
  pipe.SB1 = w.sb1;
  pipe.SB2 = w.sb2;
  pipe.SS = w.ss;
  pipe.R = w.r;
  pipe.M = w.m;
  pipe.RS = w.rs;
  pipe.MS = w.ms;
  pipe.NAME = &name;
  pipe.IPRINT = iprint;
  return pipe;
}

// The heading of load case K on the listing.
void case_heading(int iprint, int k) {
  const std::string rule(55, '-');
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A)", rule);
  rt::write(iprint, "(5X,A,I6,A)", "------- Analysis Case no : ", k, "  --------------------");
  rt::write(iprint, "(5X,A)", rule);
  rt::write(iprint, "(A)", "");
}

// The load case K and the fatigue input line LINE that named a series
// that cannot be read.
void series_origin_lines(int iprint, int k, int line) {
  rt::write(iprint, "(5X,A,I6)", "Load case.....: ", k);
  if (line <= 0) return;
  file_name_line(iprint, FATIGUE_LOAD_CASES.INPUT_FILE);
  line_number_line(iprint, line);
}

// The window of series ID, times FACTOR, into OUT (read whole into it,
// then moved to its start); ID is named by load case K on fatigue input
// line LINE.  False after the error lines.
bool read_window(const ResponseSeries& s, const Window& win, const std::string& id, int k, int line, float factor,
                 std::span<float> out, int iprint) {
  int istat = 0;
  ZRTSDAF(s.keys, s.nkeys, id, s.n, kSeriesUnit, out, istat, iprint);
  if (istat != 0) {
    failed(iprint, kSeriesReadError);
    KEY_LINE_BEYOND_SERIES_LINES(store.key_file, kKeyUnit, s.keys, s.nkeys, id, kSeriesUnit, iprint);
    series_origin_lines(iprint, k, line);
    return false;
  }
  for (int i = 1; i <= win.nw; ++i) out[sz(i) - 1] = factor * out[sz(win.i1 + i - 1) - 1];
  if (const int j = FIRST_NON_FINITE(out, win.nw); j != 0) {
    failed(iprint, kSeriesReadError, "Value that is not a finite number in series : " + std::string(rt::trim(id)));
    NON_FINITE_VALUE_LINES(iprint, store.series_file, win.i1 + j - 1);
    return false;
  }
  return true;
}

// The curvature, tension and (with contact pressure loading) contact
// pressure series of load case K in the window, scaled.  False after the
// error lines.
bool read_case_series(const ResponseSeries& s, const Window& win, int k, bool pressure, Work& w, int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const float curvature = p.CURVATURE_CONVERSION_FACTOR;
  return read_window(s, win, c.Y_CURVATURE_ID(k), k, c.Y_CURVATURE_LINE(k), curvature, w.y, iprint) &&
         read_window(s, win, c.Z_CURVATURE_ID(k), k, c.Z_CURVATURE_LINE(k), curvature, w.z, iprint) &&
         read_window(s, win, c.TENSION_ID(k), k, c.TENSION_LINE(k), p.TENSION_CONVERSION_FACTOR, w.t, iprint) &&
         (!pressure ||
          read_window(s, win, c.CONTACT_PRESSURE_ID(k), k, c.CONTACT_PRESSURE_LINE(k), 1.0f, w.pc, iprint));
}

// Both curvature series less their means.
void zero_mean_curvatures(Work& w, int nw) {
  for (const std::span<float> v : {w.y, w.z}) {
    float std_dev = 0.0f, mean = 0.0f;
    MEAN_AND_STD(v, nw, std_dev, mean);
    for (int i = 1; i <= nw; ++i) v[sz(i) - 1] = v[sz(i) - 1] - mean;
  }
}

// The global response statistics of a load case on the listing.
void global_response_statistics(int iprint, const Work& w, int nw, bool pressure) {
  rt::write(iprint, "(A/A)", "", "");
  rt::write(iprint, "(5X,A)", "Global response statistics");
  rt::write(iprint, "(5X,A)", std::string(26, '-'));
  statistics_block(iprint, "Axial force :", w.t, nw);
  statistics_block(iprint, "Y-curvature :", w.y, nw);
  statistics_block(iprint, "Z-curvature :", w.z, nw);
  if (pressure) statistics_block(iprint, "Contact pressure :", w.pc, nw);
}

// Double-precision copies of the curvatures (the tension and the contact
// pressure are copied a block at a time in axisymmetric_response).
void double_curvatures(Work& w, int nw) {
  for (std::size_t i = 0; i < sz(nw); ++i) {
    w.y8[i] = static_cast<double>(w.y[i]);
    w.z8[i] = static_cast<double>(w.z[i]);
  }
}

// The constant tension of the constant-force friction model: the specified
// axial force or the largest tension of the case; 0 for the other models.
double constant_tension(std::span<const float> t, int nw) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  if (p.FRICTION_STRESS_MODEL != FatigueParameters::CONSTANT_AXIAL_FORCE) return 0.0;
  if (p.CONTACT_FORCE_MODEL == FatigueParameters::SPECIFIED_AXIAL_FORCE_MODEL) {
    return static_cast<double>(p.SPECIFIED_AXIAL_FORCE);
  }
  float tmax = 0.0f;
  ARRAY_MAX(t, nw, tmax);
  return static_cast<double>(tmax);
}

// Where the axisymmetric response of a step comes from, and how many steps
// one block takes.
struct ResponseBlocks {
  bool tabulated = false;  // interpolated in the response table, else re-solved
  int block = 1;
};

// The axisymmetric stresses of the case's NW steps (and, when the run reads
// them, the available friction and the contact force), in blocks of steps.
// With the re-solution the solutions of a block take records 2 .. B + 1 of
// the scratch file and are read back before the next block writes over
// them, so that the scratch file stays within the records its unit keeps in
// memory (nothing of it goes to or comes from the disk) and the memory it
// takes does not grow with the series; the constant tension T0 of the
// constant-force friction model takes record 1.  Each step is solved (or
// interpolated) on its own, so the results are those of one pass over all
// steps; a level solved before in the analysis is written from the memory
// of solved levels KNOWN, as solving it again would give it.  The
// available friction and the contact force go into their series when the
// run reads them, else into the block's own room.  False after the error
// lines.
bool axisymmetric_response(const ResponseBlocks& source, const Element& e, const Reads& reads, double t0, int nw,
                           Work& w, AxsyLevelMemory& known, int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const bool tabulated = source.tabulated;
  const int block = source.block;
  int istat = 0;
  if (!tabulated && p.FRICTION_STRESS_MODEL == FatigueParameters::CONSTANT_AXIAL_FORCE) {
    int irec = 0;
    store.tension[0] = t0;
    AXSYRESP_FILE(1, store.tension, kScratchUnit, irec, istat, iprint, known);
    if (istat != 0) return failed(iprint);
  }
  int first = 1;
  do {
    const int count = std::min(block, nw - first + 1);
    const std::size_t at = sz(first) - 1;
    const std::span<double> t8 = std::span<double>(w.t8).first(sz(count));
    for (std::size_t i = 0; i < t8.size(); ++i) t8[i] = static_cast<double>(w.t[at + i]);
    const std::span<double> fric = reads.friction ? h.FRIC.span().subspan(at) : std::span<double>(w.unread_fric);
    if (tabulated) {
      HELIX_TAB_ASTRESS(count, 1.0, p.FRICTION_STRESS_MODEL, t0, t8, h.SAX.span().subspan(at), w.sba.subspan(at), fric,
                        iprint, istat);
      if (istat != 0) return failed(iprint);
    } else {
      int irec = 1;
      if (reads.pressure) {
        const std::span<double> pc8 = std::span<double>(w.pc8).first(sz(count));
        for (std::size_t i = 0; i < pc8.size(); ++i) pc8[i] = static_cast<double>(w.pc[at + i]);
        AXSYRESP_PRESSURE_FILE(count, t8, pc8, kScratchUnit, irec, istat, iprint, known);
      } else {
        AXSYRESP_FILE(count, t8, kScratchUnit, irec, istat, iprint, known);
      }
      if (istat != 0) return failed(iprint);
      if (e.cylinder) {
        CYLINDER_ASTRESS(count, e.layer, h.SAX.span().subspan(at), kScratchUnit, iprint, istat);
      } else {
        const std::span<double> fc = reads.local ? w.fc.subspan(at) : std::span<double>(w.unread_fc);
        HELIX_ASTRESS(count, 1.0, e.layer, e.slot, p.FRICTION_STRESS_MODEL, h.SAX.span().subspan(at),
                      w.sba.subspan(at), fric, fc, kScratchUnit, iprint, istat);
      }
      if (istat != 0) return failed(iprint);
    }
    first += block;
  } while (first <= nw);
  return true;
}

// The contact force becomes a contact pressure; a tabulated response forms
// none, and its export holds zeros.
void contact_pressures(Work& w, int nw, bool tabulated) {
  const double a = static_cast<double>(FATIGUE_PARAMETERS.HELIX_ELEMENT_SURFACE_AREA);
  for (std::size_t i = 0; i < sz(nw); ++i) w.fc[i] = tabulated ? 0.0 : w.fc[i] / a;
}

// The stress series of the analysis that vary but gave no cycle: their
// number, and the first one's identifier and reason.
struct Uncounted {
  int count = 0;
  std::string first_respid;
  UncountedSeries first;
};

// The stress series, cycles and damage of every helix position and hot
// spot of load case K (with the local helix response export, the local
// curvatures of each position first); the series without a cycle are
// added to NONE.  False after the error lines.
bool hotspot_damage(const HotspotPipeline& pipe, int k, bool local, Uncounted& none, int iprint) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  int istat = 0;
  for (int ip = 1; ip <= p.POSITION_COUNT; ++ip) {
    if (local) {
      HELIX_POSITION_CURVATURES(pipe, ip, istat);
      if (istat != 0) return failed(iprint);
    }
    for (int ih = 1; ih <= p.HOTSPOT_COUNT; ++ih) {
      UncountedSeries why;
      HOTSPOT_STRESS_DAMAGE(pipe, k, ip, ih, store.respid, why, istat);
      if (istat < 0) return failed(iprint);
      if (istat > 0 && none.count++ == 0) {
        none.first_respid = std::string(rt::trim(store.respid));
        none.first = why;
      }
    }
  }
  return true;
}

// The warning that ends an analysis in which series that vary gave no
// cycle: their damage of 0 and unlimited life come from the want of
// cycles, not from the stress.
void uncounted_warning(const Uncounted& none, int iprint) {
  error_header_text(iprint, "** Warning in routine HELIX_FATIGUE **");
  rt::write(iprint, "(5X,A," + rt::int_edit(5, none.count) + ")", "Stress series that vary without a counted cycle: ",
            none.count);
  rt::write(iprint, "(5X,A)", "Their damage is 0 and their life unlimited for want of counted cycles");
  rt::write(iprint, "(5X,A,A)", "First series..................: ", none.first_respid);
  UNCOUNTED_SERIES_REASON(iprint, none.first);
}

}  // namespace

void HELIX_FATIGUE(const std::string& RESP, std::string& NAME, int IPRINT, int& ISTAT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const Cleanup cleanup;
  ISTAT = -1;

  banner(IPRINT);
  if (rt::is_blank(RESP)) return error_lines(IPRINT, "No global response file specified");
  default_name(RESP, NAME);
  // Re-solving needs the axisymmetric system of this run; without one no
  // file is opened (the scratch file would replace a file of its name).
  const bool tabulated = p.AXSY_RESPONSE_SOURCE == FatigueParameters::INTERPOLATE_RESPONSE_TABLE;
  if (!tabulated && !AXSY_SOLUTION.SYSTEM_BUILT) {
    // The main input switched the analysis off, and the fatigue input gives
    // no response table in its place.
    error_lines(IPRINT, "No axi-symmetrical system has been built in this run");
    rt::write(IPRINT, "(5X,A)", "The main input switches the axisymmetric analysis off");
    file_name_line(IPRINT, RUN_CONTROL.MAIN_INPUT_NAME);
    rt::write(IPRINT, "(5X,A)", "The fatigue input gives no axisymmetric response table to interpolate in");
    file_name_line(IPRINT, FATIGUE_LOAD_CASES.INPUT_FILE);
    return;
  }

  // The global response pair and the work arrays.
  ResponseSeries series;
  if (!read_series_keys(RESP, series, IPRINT) || !open_series_file(series, IPRINT))
    return response_pair_origin_lines(RESP, IPRINT);
  const int record_bytes = scratch_record_bytes();
  const ResponseBlocks source{tabulated, steps_per_block(tabulated, record_bytes)};
  const Reads reads = run_reads(p);
  Work w;
  if (!allocate(w, series.n, source.block, reads)) return error_lines(IPRINT, kSeriesReadError, "Array allocation error");

  // The times and the window, the scratch file, the element and its series.
  Window win;
  if (!read_times(series, w.time, win, IPRINT)) return response_pair_origin_lines(RESP, IPRINT);
  time_series_block(IPRINT, RESP, w.time, win);
  if (!tabulated && !open_scratch_file(record_bytes, IPRINT)) return;
  Element element;
  if (!analysed_element(element, IPRINT)) return;
  if (!allocate_shared_series(reads, series.n, IPRINT)) return;
  input_listing(IPRINT, win);
  const HotspotPipeline pipe = hotspot_pipeline(w, win, element, NAME, IPRINT);

  // The load cases.  The levels solved in one case (and the tensions and
  // contact pressures that come again in the next) are solved once: the
  // stored system does not change while the analysis runs.  The memory of
  // solved levels starts empty in each analysis; the memory it takes stays
  // from analysis to analysis.
  AxsyLevelMemory& known = store.known;
  AXSY_LEVEL_MEMORY_CLEAR(known);
  const int nw = win.nw;
  Uncounted none;
  for (int k = 1; k <= FATIGUE_LOAD_CASES.LOAD_CASE_COUNT; ++k) {
    case_heading(IPRINT, k);
    if (!read_case_series(series, win, k, reads.pressure, w, IPRINT)) return;
    if (p.ZERO_MEAN_CURVATURE == FatigueParameters::CURVATURE_MEAN_REMOVED) zero_mean_curvatures(w, nw);
    global_response_statistics(IPRINT, w, nw, reads.pressure);
    double_curvatures(w, nw);
    const double t0 = constant_tension(w.t, nw);
    if (!axisymmetric_response(source, element, reads, t0, nw, w, known, IPRINT)) return;
    if (reads.local) contact_pressures(w, nw, tabulated);
    if (!hotspot_damage(pipe, k, reads.local, none, IPRINT)) return;
  }

  ISTAT = 0;
  if (none.count > 0) {
    uncounted_warning(none, IPRINT);
    ISTAT = 1;
  }
  HELIX_FATIGUE_COUNTS.TIME_STEPS = nw;
}
