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
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "fatigue/fatigue_counts.h"
#include "fatigue/fatigue_input_listing.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/frequency_filter.h"
#include "fatigue/hotspot_stress_pipeline.h"
#include "fatigue/sn_library.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "numerics/array_helpers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

static_assert(std::is_same_v<decltype(&HELIX_FATIGUE), void (*)(const std::string&, std::string&, int, int&)>,
              "HELIX_FATIGUE must keep the signature of the main program's entry table");

namespace {

constexpr int kScratchUnit = 80;
constexpr int kSeriesUnit = 81;
constexpr int kKeyUnit = 82;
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

void error_lines(int iprint, std::string_view detail, std::string_view more = {}) {
  rt::write(iprint, "(/5X,A)", "** Error in routine HELIX_FATIGUE**");
  if (!detail.empty()) rt::write(iprint, "(5X,A)", detail);
  if (!more.empty()) rt::write(iprint, "(5X,A)", more);
}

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

}  // namespace

void HELIX_FATIGUE(const std::string& RESP, std::string& NAME, int IPRINT, int& ISTAT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const Cleanup cleanup;
  int istat = 0;
  ISTAT = -1;
  const auto fail = [&](std::string_view detail = {}, std::string_view more = {}) {
    error_lines(IPRINT, detail, more);
    ISTAT = -1;
  };

  // 1. Banner.
  const std::string dashes(52, '-');
  rt::write(IPRINT, "(A/A)", "", "");
  rt::write(IPRINT, "(5X,A)", dashes);
  rt::write(IPRINT, "(5X,A)", "-----   SHORT-TERM HELIX FATIGUE ANALYSIS     ------");
  rt::write(IPRINT, "(5X,A)", dashes);
  rt::write(IPRINT, "(A/A)", "", "");

  // 2. - 4. Names.
  if (rt::is_blank(RESP)) return fail("No global response file specified");
  if (rt::is_blank(NAME)) {
    if (NAME.empty())
      NAME = RESP;
    else
      NAME = NAME_FIELD(RESP, NAME.size());
  }
  // Re-solving needs the axisymmetric system of this run; without one no
  // file is opened (the scratch file would replace a file of its name).
  const bool tabulated = p.AXSY_RESPONSE_SOURCE == 2;
  if (!tabulated && !AXSY_SOLUTION.SYSTEM_BUILT) return fail("No axi-symmetrical system has been built in this run");

  const std::string prefix(rt::trim(RESP));
  store.key_file = NAME_FIELD(prefix + ".key", kNameLength);
  store.series_file = NAME_FIELD(prefix + ".ts", kNameLength);
  ADD_FOLDER_PATH(store.key_file);

  // 5. The series names of the key file.
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(kKeyUnit, rt::trim(store.key_file), old) != 0) return fail("Open error of global response key file");
  int nkeys = 0, nread = 0;
  NATLIN(kKeyUnit, nkeys, nread, -1, istat);
  if (istat != 0) return fail("Error reading global response key file");
  if (nkeys <= 0) return fail("Empty global response data file");
  std::vector<std::string> keys;
  try {
    keys.assign(sz(nkeys), std::string(FATIGUE_ID_LENGTH, ' '));
  } catch (const std::bad_alloc&) {
    return fail("Error reading global response key file");
  }
  int nstored = 0;
  if (rt::rewind(kKeyUnit) != 0) return fail("Error reading global response key file");
  RATLIN(kKeyUnit, keys, nstored, nread, -1, istat);
  if (istat != 0) return fail("Error reading global response key file");
  rt::close(kKeyUnit);

  // 6. The series file; N its record length.
  ADD_FOLDER_PATH(store.series_file);
  int n = 0;
  OPEN_EXDAF2(rt::trim(store.series_file), kSeriesUnit, n, IPRINT, istat);
  if (istat != 0) return fail("Open error of global response timeseries file");
  if (n <= 2) return fail("Empty global response data file");
  CHECK_TIME_SERIES_HEADER(rt::trim(store.series_file), kSeriesUnit, n, IPRINT, istat);
  if (istat != 0) return fail("Error reading global response timeseries file");
  // The time steps solved into the scratch file at a time (see step 14),
  // or interpolated in the response table at a time.
  const int nlayer = m.NLAYER;
  const int record_bytes =
      RUN_CONTROL.RECORD_UNIT * 2 * (std::max(nlayer - 1, 1) + std::max(AXSY_SOLUTION.NDOF, 0));
  const int block = tabulated ? kTabulatedBlock : std::max(kScratchBlockBytes / std::max(record_bytes, 1) - 1, 1);
  const bool helix_model = p.STRESS_CALCULATION_METHOD == 1;
  Reads reads;
  reads.pressure = p.CONTACT_PRESSURE_FATIGUE_LOADING == 1;
  reads.local = helix_model && p.LOCAL_HELIX_RESPONSE_EXPORT == 1;
  reads.means = p.MEAN_STRESS_CORRECTION == 1;
  reads.friction = helix_model && p.FRICTION_STRESS_MODEL > 0;
  reads.components =
      helix_model && (p.FATIGUE_STRESS_EXPORT == 2 || p.DEBUG_PLOT_COUNT > 0 || p.STRESS_COMPONENT_STATISTICS == 2);
  reads.helix_model = helix_model;
  reads.resultant = helix_model && (p.FATIGUE_STRESS_EXPORT == 2 || p.DEBUG_PLOT_COUNT > 0);
  Work w;
  if (!allocate(w, n, block, reads)) {
    return fail("Error reading global response timeseries file", "Array allocation error");
  }

  // 7. Time vector, time step and the analysed window.
  RRAREC(2, kSeriesUnit, w.time, n, IPRINT, istat);
  if (istat != 0) return fail("Error reading global response timeseries file");
  if (!all_finite(w.time)) {
    return fail("Error reading global response timeseries file", "Time value that is not a finite number");
  }
  CHECK_TIME_SERIES_TIMES(rt::trim(store.series_file), w.time, n, IPRINT, istat);
  if (istat != 0) return fail("Error reading global response timeseries file");
  const float dt = (w.time[sz(n) - 1] - w.time[0]) / static_cast<float>(n - 1);
  // The damage rates and the filter divide by the time step.
  if (!(dt > 0.0f)) return fail("Error reading global response timeseries file", "Time step is not positive");
  int i1 = 1, i2 = n, nw = n;
  TIME_WINDOW_RANGE(w.time, n, p.TIME_WINDOW_LOWER, p.TIME_WINDOW_UPPER, p.TIME_WINDOW, i1, i2, nw);

  // 8. Time-series block.
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", "Time series information");
  rt::write(IPRINT, "(5X,A)", std::string(23, '-'));
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A,A)", "Generic file name ..............: ", rt::trim(RESP));
  rt::write(IPRINT, "(5X,A," + rt::int_edit(5, nw) + ")", "No. of time steps ..............: ", nw);
  rt::write(IPRINT, "(5X,A,E12.6)", "Time step ......................: ", dt);
  rt::write(IPRINT, "(5X,A,E12.6)", "Start time .....................: ", w.time[sz(i1) - 1]);
  rt::write(IPRINT, "(5X,A,E12.6)", "End time .......................: ", w.time[sz(i2) - 1]);

  // 9. The scratch file of the re-solved axisymmetric responses.
  if (!tabulated) {
    store.scratch_file = NAME_FIELD("axisymmetrical_response.dat", kNameLength);
    ADD_FOLDER_PATH(store.scratch_file);
    rt::OpenOptions scratch;
    scratch.status = rt::OpenStatus::Replace;
    scratch.access = rt::Access::Direct;
    scratch.form = rt::Form::Unformatted;
    scratch.recl_bytes = record_bytes;
    scratch.own_file = true;  // deleted when the analysis ends
    if (rt::open(kScratchUnit, rt::trim(store.scratch_file), scratch) != 0) {
      return fail("Open error of axi-symmetrical response file");
    }
  }

  // 10. The element.
  const int layer = c.ELEMENT_LAYER, slot = c.ELEMENT_SLOT;
  const bool cylinder = p.STRESS_CALCULATION_METHOD < 1 && p.CYLINDER_ELEMENT > 0;
  constexpr std::string_view inconsistent = "Error, iconsistent data structure";
  if (layer < 1 || layer > nlayer || layer > MAX_LAYERS) return fail(inconsistent);
  if (p.HOTSPOT_COUNT <= 0) return fail("No hotspots specified");
  double area = 0.0, modulus = 0.0;
  int beam = 0;
  const LayerKindRow& kind = layer_kind(m.LAYER_TYPE(layer));
  if (p.STRESS_CALCULATION_METHOD >= 1) {
    if (!kind.helix_entries || slot < 1 || slot > m.LAYER_NSLOT(layer) || slot > MAX_SLOTS) return fail(inconsistent);
    const int comp = m.SLOT_COMP(slot, layer);
    if (comp < 1 || comp > MAX_COMPONENTS) return fail(inconsistent);
    if (m.COMP_TYPE(comp) == 5 && p.HELIX_FATIGUE_STRESS_SPECIFICATION == 0) {
      return fail("Fatigue stress not specified for RESULTING helix element");
    }
    area = m.COMP_RECORD(HC_AREA, comp);
    modulus = m.COMP_RECORD(HC_E, comp);
    beam = kind.bending_elements ? 1 : 0;
  } else if (cylinder) {
    if (!kind.isotropic) return fail(inconsistent);
    modulus = m.CYLINDER_DATA(CY_E, layer);
  } else {
    // Neither a helix element nor a cylinder layer: no stress rule applies.
    return fail(inconsistent);
  }
  const int curve = c.SN_CURVE_INDEX;
  if (curve < 1 || curve > SN_LIBRARY.CURVE_COUNT || curve > MAX_SN_CURVES || p.HOTSPOT_COUNT > FATIGUE_MAX_HOTSPOTS ||
      p.POSITION_COUNT < 1 || p.POSITION_COUNT > FATIGUE_MAX_POSITIONS) {
    return fail(inconsistent);
  }

  // 11. The shared series that the run reads (the available friction for
  // the helix model's friction stress, the hot spot's axisymmetric bending
  // for the stress components, the friction stress of the helix model, the
  // curvature resultant and direction for the extended export and the
  // debug plot), the stress correction factor and the curve.
  unsigned series = HSS_SAX | HSS_SB;
  if (reads.friction) series |= HSS_FRIC;
  if (reads.components) series |= HSS_SBA;
  if (reads.helix_model) series |= HSS_SF;
  if (reads.resultant) series |= HSS_KR | HSS_KDIR;
  HELIX_STRESS_SERIES_ALLOCATE_ONLY(n, series, istat);
  if (istat != 0) return fail("Error reading global response timeseries file", "Array allocation error");
  const float sf = p.SCF * p.TCF;

  // 12. The fatigue input and the hot spots on the listing; a low pass
  // filter longer than the record is not applied.
  PRINT_FATIGUE_INPUT_ENTRY(IPRINT);
  hotspot_table(IPRINT);
  if (LOW_PASS_EXCEEDS_RECORD(p.FILTER_TYPE, p.FILTER_PERIOD, nw, dt)) {
    rt::write(IPRINT, "(/5X,A/5X,A/)", "** Warning in HELIX_FATIGUE **",
              "Low pass filtering period exceeds the record, no filtering");
  }

  HotspotPipeline pipe;
  pipe.NW = nw;
  pipe.DT = dt;
  pipe.TIME = w.time.subspan(sz(i1) - 1);
  pipe.Y8 = w.y8;
  pipe.Z8 = w.z8;
  pipe.Y = w.y;
  pipe.Z = w.z;
  pipe.T = w.t;
  pipe.SBA = w.sba;
  pipe.FC = w.fc;
  pipe.A = area;
  pipe.E = modulus;
  pipe.BEAM = beam;
  pipe.SF = sf;
  pipe.ICUT = SN_LIBRARY.CUT_OFF(curve);
  pipe.KSN = SN_LIBRARY.KSN(curve);
  pipe.P = SN_CURVE_PARAMETERS(curve);
  pipe.K2L = w.k2l;
  pipe.K3L = w.k3l;
  pipe.SB1 = w.sb1;
  pipe.SB2 = w.sb2;
  pipe.SS = w.ss;
  pipe.R = w.r;
  pipe.M = w.m;
  pipe.RS = w.rs;
  pipe.MS = w.ms;
  pipe.NAME = &NAME;
  pipe.IPRINT = IPRINT;

  // The window of series ID, times FACTOR, into OUT (read whole into it,
  // then moved to its start); false after the error lines.
  const auto read_window = [&](const std::string& id, float factor, std::span<float> out) {
    ZRTSDAF(keys, nkeys, id, n, kSeriesUnit, out, istat, IPRINT);
    if (istat != 0) {
      fail("Error reading global response timeseries file");
      return false;
    }
    for (int i = 1; i <= nw; ++i) out[sz(i) - 1] = factor * out[sz(i1 + i - 1) - 1];
    if (!all_finite(out.first(sz(nw)))) {
      fail("Error reading global response timeseries file",
           "Value that is not a finite number in series : " + std::string(rt::trim(id)));
      return false;
    }
    return true;
  };

  // 13. The load cases.  The levels solved in one case (and the tensions
  // and contact pressures that come again in the next) are solved once:
  // the stored system does not change while the analysis runs.  The
  // memory of solved levels starts empty in each analysis; the memory it
  // takes stays from analysis to analysis.
  const bool pressure = p.CONTACT_PRESSURE_FATIGUE_LOADING == 1;
  AxsyLevelMemory& known = store.known;
  AXSY_LEVEL_MEMORY_CLEAR(known);
  for (int k = 1; k <= c.LOAD_CASE_COUNT; ++k) {
    const std::string rule(55, '-');
    rt::write(IPRINT, "(A/A)", "", "");
    rt::write(IPRINT, "(5X,A)", rule);
    rt::write(IPRINT, "(5X,A,I6,A)", "------- Analysis Case no : ", k, "  --------------------");
    rt::write(IPRINT, "(5X,A)", rule);
    rt::write(IPRINT, "(A)", "");

    // 13.2 The case's series in the window.
    if (!read_window(c.Y_CURVATURE_ID(k), p.CURVATURE_CONVERSION_FACTOR, w.y)) return;
    if (!read_window(c.Z_CURVATURE_ID(k), p.CURVATURE_CONVERSION_FACTOR, w.z)) return;
    if (!read_window(c.TENSION_ID(k), p.TENSION_CONVERSION_FACTOR, w.t)) return;
    if (pressure && !read_window(c.CONTACT_PRESSURE_ID(k), 1.0f, w.pc)) return;

    // 13.3 Zero mean curvature.
    if (p.ZERO_MEAN_CURVATURE == 1) {
      for (const std::span<float> v : {w.y, w.z}) {
        float std_dev = 0.0f, mean = 0.0f;
        MEAN_AND_STD(v, nw, std_dev, mean);
        for (int i = 1; i <= nw; ++i) v[sz(i) - 1] = v[sz(i) - 1] - mean;
      }
    }

    // 13.4 Statistics.
    rt::write(IPRINT, "(A/A)", "", "");
    rt::write(IPRINT, "(5X,A)", "Global response statistics");
    rt::write(IPRINT, "(5X,A)", std::string(26, '-'));
    statistics_block(IPRINT, "Axial force :", w.t, nw);
    statistics_block(IPRINT, "Y-curvature :", w.y, nw);
    statistics_block(IPRINT, "Z-curvature :", w.z, nw);
    if (pressure) statistics_block(IPRINT, "Contact pressure :", w.pc, nw);

    // 13.5 Double-precision copies of the curvatures (the tension and the
    // contact pressure are copied a block at a time in step 14); 13.6 the
    // constant tension.
    for (std::size_t i = 0; i < sz(nw); ++i) {
      w.y8[i] = static_cast<double>(w.y[i]);
      w.z8[i] = static_cast<double>(w.z[i]);
    }
    double t0 = 0.0;
    if (p.FRICTION_STRESS_MODEL == 1) {
      if (p.CONTACT_FORCE_MODEL == 1) {
        t0 = static_cast<double>(p.SPECIFIED_AXIAL_FORCE);
      } else {
        float tmax = 0.0f;
        ARRAY_MAX(w.t, nw, tmax);
        t0 = static_cast<double>(tmax);
      }
    }

    // 14. The axisymmetric response of the case, in blocks of steps.  With
    // the re-solution the solutions of a block take records 2 .. B + 1 of
    // the scratch file and are read back before the next block writes over
    // them, so that the scratch file stays within the records its unit
    // keeps in memory (nothing of it goes to or comes from the disk) and the
    // memory it takes does not grow with the series.  Each step is solved
    // (or interpolated) on its own, so the results are those of one pass
    // over all steps; a level solved before in the analysis is written
    // from the memory of solved levels, as solving it again would give it.  The available friction and the contact force go into
    // their series when the run reads them, else into the block's own room.
    if (!tabulated && p.FRICTION_STRESS_MODEL == 1) {
      int irec = 0;
      store.tension[0] = t0;
      AXSYRESP_FILE(1, store.tension, kScratchUnit, irec, istat, IPRINT, known);
      if (istat != 0) return fail();
    }
    int first = 1;
    do {
      const int count = std::min(block, nw - first + 1);
      const std::size_t at = sz(first) - 1;
      const std::span<double> t8 = std::span<double>(w.t8).first(sz(count));
      for (std::size_t i = 0; i < t8.size(); ++i) t8[i] = static_cast<double>(w.t[at + i]);
      const std::span<double> fric = reads.friction ? h.FRIC.span().subspan(at) : std::span<double>(w.unread_fric);
      if (tabulated) {
        HELIX_TAB_ASTRESS(count, 1.0, p.FRICTION_STRESS_MODEL, t0, t8, h.SAX.span().subspan(at), w.sba.subspan(at),
                          fric, IPRINT, istat);
        if (istat != 0) return fail();
      } else {
        int irec = 1;
        if (pressure) {
          const std::span<double> pc8 = std::span<double>(w.pc8).first(sz(count));
          for (std::size_t i = 0; i < pc8.size(); ++i) pc8[i] = static_cast<double>(w.pc[at + i]);
          AXSYRESP_PRESSURE_FILE(count, t8, pc8, kScratchUnit, irec, istat, IPRINT, known);
        } else {
          AXSYRESP_FILE(count, t8, kScratchUnit, irec, istat, IPRINT, known);
        }
        if (istat != 0) return fail();
        if (cylinder) {
          CYLINDER_ASTRESS(count, layer, h.SAX.span().subspan(at), kScratchUnit, IPRINT, istat);
        } else {
          const std::span<double> fc = reads.local ? w.fc.subspan(at) : std::span<double>(w.unread_fc);
          HELIX_ASTRESS(count, 1.0, layer, slot, p.FRICTION_STRESS_MODEL, h.SAX.span().subspan(at), w.sba.subspan(at),
                        fric, fc, kScratchUnit, IPRINT, istat);
        }
        if (istat != 0) return fail();
      }
      first += block;
    } while (first <= nw);
    if (reads.local) {
      // The contact force becomes a contact pressure; a tabulated response
      // forms none, and its export holds zeros.
      const double a = static_cast<double>(p.HELIX_ELEMENT_SURFACE_AREA);
      for (std::size_t i = 0; i < sz(nw); ++i) w.fc[i] = tabulated ? 0.0 : w.fc[i] / a;
    }

    // 13.8 Helix positions and hot spots.
    for (int ip = 1; ip <= p.POSITION_COUNT; ++ip) {
      if (reads.local) {
        HELIX_POSITION_CURVATURES(pipe, ip, istat);
        if (istat != 0) return fail();
      }
      for (int ih = 1; ih <= p.HOTSPOT_COUNT; ++ih) {
        HOTSPOT_STRESS_DAMAGE(pipe, k, ip, ih, store.respid, istat);
        if (istat != 0) return fail();
      }
    }
  }

  // 15. Done.
  ISTAT = 0;
  HELIX_FATIGUE_COUNTS.TIME_STEPS = nw;
}
