// stress_series_exports.cpp - the stress series and helix response exports,
// the stress components and the debug plot selection of the short-term
// result processing (see stress_series_exports.h).
#include "fatigue/stress_series_exports.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "bending/helix_stress_series.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "fatigue/fatigue_settings.h"
#include "fatigue/short_term_output_files.h"
#include "frame/record_files.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/words.h"
#include "numerics/array_helpers.h"
#include "numerics/statistics.h"
#include "runtime/runtime.h"

namespace {

// Zero or negative counts give 0, so the vector sizes and span lengths built from NW never wrap to
// a huge unsigned value.
std::size_t sz(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// Element I of a series of HELIX_STRESS_SERIES; 0 beyond the series (the
// series are allocated only while a helix analysis runs).
double at(const rt::Array1<double>& a, std::ptrdiff_t i) {
  // Indices are 1-based; anything outside 1..size reads as 0 rather than touching the array.
  return i >= 1 && static_cast<std::size_t>(i) <= a.size() ? a(i) : 0.0;
}

// INT_TO_TEXT writes into a 16-character blank field and reports in n how many characters it used;
// only that prefix is returned, so the digits can be joined into file names and keys without
// blanks.
std::string digits(int i) {
  std::string text(16, ' ');
  int n = 0;
  INT_TO_TEXT(i, text, n);
  return text.substr(0, static_cast<std::size_t>(n));
}

// A record holds NW values; at least two words, so that record 1 holds its
// two integers.
int record_words(int nw) { return std::max(nw, 2); }

// The bare name is taken from NAME_FIELD, the run's folder path is added to it, and surrounding
// blanks are trimmed before it is used to open a file.
std::string folder_file(const std::string& name) {
  std::string file = NAME_FIELD(name);
  ADD_FOLDER_PATH(file);
  return std::string(rt::trim(file));
}

// The data file is replaced and opened for direct unformatted access, with records of
// record_words(nw) * RECORD_UNIT bytes; the key file is opened with unknown status. When the data
// file fails to open, the key file is not opened and false is returned.
bool open_pair(const std::string& stem, int data_unit, int key_unit, int nw, int iprint) {
  rt::OpenOptions data;
  data.status = rt::OpenStatus::Replace;
  data.access = rt::Access::Direct;
  data.form = rt::Form::Unformatted;
  data.recl_bytes = record_words(nw) * RUN_CONTROL.RECORD_UNIT;
  if (!ST_FPROS_OPEN(data_unit, folder_file(stem + ".ts"), data, iprint)) return false;
  rt::OpenOptions keys;
  keys.status = rt::OpenStatus::Unknown;
  return ST_FPROS_OPEN(key_unit, folder_file(stem + ".key"), keys, iprint);
}

// Record 1 holds two 32-bit words: the record length in words and the number of the last record.
bool write_header(int unit, int nw, int last, int iprint) {
  const std::int32_t words[2] = {record_words(nw), last};
  return ST_FPROS_WRITE_RECORD(unit, 1, std::span<const std::int32_t>(words), iprint);
}

// One series: the next record and the next key line.
void write_series(int data_unit, int key_unit, int& record, std::span<const float> x, int nw, std::string_view key,
                  int iprint) {
  // The record counter moves on and the key line is written only after the record is written, so
  // the n-th key line after "time" names data record n + 2. The series is cut to NW values or to
  // x's length, whichever is smaller.
  if (!ST_FPROS_WRITE_RECORD(data_unit, record + 1, x.first(std::min(sz(nw), x.size())), iprint)) return;
  record += 1;
  WRITE_KEY_LINE(key_unit, key);
}

// Both the data unit and the key unit must be open; the writers check this before each series.
bool stress_file_open() { return rt::is_open(ST_STRESS_DATA_UNIT) && rt::is_open(ST_STRESS_KEY_UNIT); }
bool helix_file_open() { return rt::is_open(ST_HELIX_DATA_UNIT) && rt::is_open(ST_HELIX_KEY_UNIT); }

// The area and modulus of the analysed helix element, and whether its layer
// kind gives its elements a bending stress (0 and false when the element is
// not one of the model).
struct Element {
  double area = 0.0, modulus = 0.0;
  bool bending = false;
};
// The layer is checked before its kind is read, then the slot and component; any failed check
// returns what has been filled so far. An out-of-range slot or component still leaves bending set
// from the layer kind.
Element element() {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  const int layer = FATIGUE_LOAD_CASES.ELEMENT_LAYER, slot = FATIGUE_LOAD_CASES.ELEMENT_SLOT;
  Element e;
  if (layer < 1 || layer > m.NLAYER || layer > MAX_LAYERS) return e;
  e.bending = layer_kind(m.LAYER_TYPE(layer)).bending_stress;
  if (slot < 1 || slot > MAX_SLOTS) return e;
  const int comp = m.SLOT_COMP(slot, layer);
  if (comp < 1 || comp > MAX_COMPONENTS) return e;
  e.area = m.COMP_RECORD(HC_AREA, comp);
  e.modulus = m.COMP_RECORD(HC_E, comp);
  return e;
}

// With no samples, the minimum and maximum are printed as 0, whatever ARRAY_MIN_MAX_INDEX left in
// them.
void statistics_row(int iprint, std::string_view label, std::span<const float> x, int nw) {
  float std_dev = 0.0f, mean = 0.0f, xmin = 0.0f, xmax = 0.0f;
  int imin = 0, imax = 0;
  MEAN_AND_STD(x, nw, std_dev, mean);
  ARRAY_MIN_MAX_INDEX(x, nw, xmin, imin, xmax, imax);
  if (nw < 1) xmin = xmax = 0.0f;
  rt::write(iprint, "(5X,A20,4(2X,E12.6))", label, mean, std_dev, xmin, xmax);
}

}  // namespace

// Record 2 of each data file holds the time vector and the first key line is "time", so the record
// counters start at 2. The stress file gets its record 1 only at close. The helix file gets an
// estimated header at once, with last record 3 * load cases * positions + 1 (2 cases and 3
// positions give 19); close rewrites it with the true count.
bool OPEN_STRESS_SERIES_FILES(const std::string& NAME, int NW, std::span<const float> TIME, int IPRINT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  ShortTermFileState& st = SHORT_TERM_FILE_STATE;
  const std::string stem(rt::trim(NAME));
  if (p.FATIGUE_STRESS_EXPORT >= FatigueParameters::STRESS_SERIES_EXPORT) {
    if (!open_pair(stem + "_stress", ST_STRESS_DATA_UNIT, ST_STRESS_KEY_UNIT, NW, IPRINT)) return false;
    if (!ST_FPROS_WRITE_RECORD(ST_STRESS_DATA_UNIT, 2, TIME.first(std::min(sz(NW), TIME.size())), IPRINT))
      return false;
    rt::write_list(ST_STRESS_KEY_UNIT, "time");
    st.STRESS_FILE_RECORD = 2;
  }
  // The same two conditions decide in CLOSE_STRESS_SERIES_FILES whether the helix pair is closed.
  if (p.LOCAL_HELIX_RESPONSE_EXPORT == FatigueParameters::LOCAL_HELIX_RESPONSE_STORED && p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL) {
    const std::string id(rt::trim(p.HELIX_RESPONSE_FILE_ID));
    if (!open_pair(stem + "_" + id, ST_HELIX_DATA_UNIT, ST_HELIX_KEY_UNIT, NW, IPRINT)) return false;
    if (!write_header(ST_HELIX_DATA_UNIT, NW, 3 * FATIGUE_LOAD_CASES.LOAD_CASE_COUNT * p.POSITION_COUNT + 1, IPRINT) ||
        !ST_FPROS_WRITE_RECORD(ST_HELIX_DATA_UNIT, 2, TIME.first(std::min(sz(NW), TIME.size())), IPRINT))
      return false;
    rt::write_list(ST_HELIX_KEY_UNIT, "time");
    st.HELIX_RESPONSE_FILE_RECORD = 2;
  }
  return true;
}

// Rows 1 to 3 of each DEBUG_PLOT_LIST column hold a load case, a position and a hot spot, stored
// as floats and compared exactly. The first matching column i gives the file NAME_pf<i>.plo. Its
// index is returned even when the open fails; OPENED tells the two apart. Without a match, or with
// fewer than three rows, the result is 0.
int SELECT_DEBUG_PLOT(const std::string& NAME, int ICASE, int IPOS, int IHS, bool& OPENED, int IPRINT) {
  FatigueParameters& p = FATIGUE_PARAMETERS;
  OPENED = false;
  // DEBUG_PLOT_COUNT is capped by the column count, so a larger count cannot index past the list.
  const int n = std::min(p.DEBUG_PLOT_COUNT, static_cast<int>(p.DEBUG_PLOT_LIST.cols()));
  if (p.DEBUG_PLOT_LIST.rows() < 3) return 0;
  for (int i = 1; i <= n; ++i) {
    if (p.DEBUG_PLOT_LIST(1, i) == static_cast<float>(ICASE) && p.DEBUG_PLOT_LIST(2, i) == static_cast<float>(IPOS) &&
        p.DEBUG_PLOT_LIST(3, i) == static_cast<float>(IHS)) {
      rt::OpenOptions options;
      options.status = rt::OpenStatus::Unknown;
      OPENED = ST_FPROS_OPEN(ST_DEBUG_PLOT_UNIT, folder_file(std::string(rt::trim(NAME)) + "_pf" + digits(i) + ".plo"),
                             options, IPRINT);
      return i;
    }
  }
  return 0;
}

// The series are numbered across cases and positions: with POSITION_COUNT 3, ICASE 2 and IPOS 1, k
// = 4 and every key begins with "case" and the digits of 4. Nothing is written unless both helix
// units are open.
void WRITE_HELIX_RESPONSE_SERIES(int NW, int ICASE, int IPOS, std::span<const double> K2L, std::span<const double> K3L,
                                 std::span<const double> FC, int IPRINT) {
  if (!helix_file_open()) return;
  const HelixStressSeries& h = HELIX_STRESS_SERIES;
  ShortTermFileState& st = SHORT_TERM_FILE_STATE;
  const int k = (ICASE - 1) * FATIGUE_PARAMETERS.POSITION_COUNT + IPOS;
  const std::string stem = "case" + digits(k);
  const double area = element().area;
  std::vector<float> x(sz(NW));
  // Every series goes through the one buffer x, so each fill must come before its put, and the
  // statistics below see the last fill.
  const auto put = [&](std::string_view suffix) {
    write_series(ST_HELIX_DATA_UNIT, ST_HELIX_KEY_UNIT, st.HELIX_RESPONSE_FILE_RECORD, x, NW,
                 stem + std::string(suffix), IPRINT);
  };
  // K2L, K3L and FC are read up to NW values, so each must hold at least NW.
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(K2L[i]);
  put("_hcurv2");
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(K3L[i]);
  put("_hcurv3");
  for (std::size_t i = 0; i < x.size(); ++i) {
    const auto j = static_cast<std::ptrdiff_t>(i) + 1;
    // The helix axial force is the element area times the sum of the axial and friction stress
    // samples; beyond the allocated series both stresses read as 0.
    x[i] = static_cast<float>(area * (at(h.SAX, j) + at(h.SF, j)));
  }
  put("_haxf");
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(FC[i]);
  put("_ecpress");
  // After the four puts, x holds the contact pressure FC; its statistics are printed only at
  // position 1.
  if (IPOS == 1) {
    rt::write(IPRINT, "(A/A)", "", "");
    rt::write(IPRINT, "(5X,A)", "Helix contact pressure statistics ");
    rt::write(IPRINT, "(5X,A)", std::string(33, '-'));
    rt::write(IPRINT, "(A)", "");
    PRINT_SERIES_STATS(x, NW, IPRINT);
  }
}

void STRESS_COMPONENT_SERIES(int NW, std::span<const float> SS, const StressComponents& C, int IPRINT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const HelixStressSeries& h = HELIX_STRESS_SERIES;
  const Element e = element();
  const double s = static_cast<double>(p.STRESS_CONVERSION_FACTOR);
  const double ratio = p.AXIAL_STRESS_TENSION_RATIO, emod = p.MODULUS_OF_ELASTICITY;
  // Specification 1 turns the axial and friction values into stresses through the element area and
  // the tension ratio. Specification 2 scales them by the ratio of the given modulus to the
  // element's modulus. Any other value applies the conversion factor alone. As an example,
  // specification 2 with s = 1, emod 210000, element modulus 200000 and v = 0.5 gives 0.525.
  const int spec = p.HELIX_FATIGUE_STRESS_SPECIFICATION;
  // The axial and friction stresses (force-like in specification 1) and the
  // two bending stresses, each scaled as its rule asks.
  const auto axial_rule = [&](double v) {
    if (spec == 1) return ((s * e.area) * ratio) * v;
    if (spec == 2) return ((s * emod) * v) / e.modulus;
    return s * v;
  };
  const auto bending_rule = [&](double v) {
    if (spec == 1 || spec == 2) return ((s * emod) * v) / e.modulus;
    return s * v;
  };
  for (int i = 1; i <= NW; ++i) {
    const std::size_t k = sz(i) - 1;
    C.AXIAL[k] = static_cast<float>(axial_rule(at(h.SAX, i)));
    C.FRICTION[k] = static_cast<float>(axial_rule(at(h.SF, i)));
    C.AXI_BENDING[k] = static_cast<float>(bending_rule(at(h.SBA, i)));
    C.BENDING[k] = static_cast<float>(bending_rule(at(h.SB, i)));
  }
  // The component arrays are filled whatever this setting is; only the printed table depends on
  // it.
  if (p.STRESS_COMPONENT_STATISTICS != FatigueParameters::COMPONENT_STATISTICS) return;
  rt::write(IPRINT, "(A/A)", "", "");
  rt::write(IPRINT, "(5X,A)", "Nominal fatigue stress component statistics ");
  rt::write(IPRINT, "(5X,A)", std::string(43, '-'));
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A20,4(2X,A12))", "Stress component    ", "    mean    ", "  standard  ", "   minimun  ",
            "   maximum  ");
  rt::write(IPRINT, "(5X,A20,4(2X,A12))", std::string(20, ' '), "    value   ", "  deviation ", "   value    ",
            "   value    ");
  rt::write(IPRINT, "(A/A)", "", "");
  statistics_row(IPRINT, "Total stress        ", SS, NW);
  // A tendon's elements carry no bending stress.
  const bool bending = e.bending;
  if (bending) statistics_row(IPRINT, "Bending stress      ", C.BENDING, NW);
  statistics_row(IPRINT, "Friction stress     ", C.FRICTION, NW);
  statistics_row(IPRINT, "Axi - tensile stress", C.AXIAL, NW);
  if (bending) statistics_row(IPRINT, "Axi - bending stress", C.AXI_BENDING, NW);
}

void WRITE_LOCATION_SERIES(int NW, int ICASE, int IPOS, int IHS, const std::string& RESPID, std::span<const float> SS,
                           std::span<const float> Y, std::span<const float> Z, std::span<const float> T,
                           const StressComponents& C, int IPRINT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const FatigueLoadCases& c = FATIGUE_LOAD_CASES;
  if (p.FATIGUE_STRESS_EXPORT < FatigueParameters::STRESS_SERIES_EXPORT || !stress_file_open()) return;
  const HelixStressSeries& h = HELIX_STRESS_SERIES;
  int& record = SHORT_TERM_FILE_STATE.STRESS_FILE_RECORD;
  const auto put = [&](std::span<const float> x, std::string_view key) {
    write_series(ST_STRESS_DATA_UNIT, ST_STRESS_KEY_UNIT, record, x, NW, key, IPRINT);
  };
  const bool helix = p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL;
  // At the first position and first hot spot of a load case, extended export also writes the load
  // case's own series once: the helix curvature and its axis in degrees, then the Y and Z
  // curvature and tension series under their input identifiers.
  if (p.FATIGUE_STRESS_EXPORT == FatigueParameters::EXTENDED_STRESS_EXPORT && IPOS == 1 && IHS == 1) {
    if (helix) {
      std::vector<float> x(sz(NW));
      for (int i = 1; i <= NW; ++i) x[sz(i) - 1] = static_cast<float>(at(h.KR, i));
      put(x, "case" + digits(ICASE) + "_resulting_curvature");
      for (int i = 1; i <= NW; ++i) x[sz(i) - 1] = static_cast<float>(RAD_TO_DEG_R8(at(h.KDIR, i)));
      put(x, "case" + digits(ICASE) + "_curvature_axis");
    }
    put(Y, c.Y_CURVATURE_ID(ICASE));
    put(Z, c.Z_CURVATURE_ID(ICASE));
    put(T, c.TENSION_ID(ICASE));
  }
  const std::string id(rt::trim(RESPID));
  // Every location writes its total fatigue stress, keyed by the trimmed response identifier; the
  // four components follow only for extended export with the helix model.
  put(SS, id + "_fatigue_stress");
  if (p.FATIGUE_STRESS_EXPORT == FatigueParameters::EXTENDED_STRESS_EXPORT && helix) {
    put(C.FRICTION, id + "_friction_stress");
    put(C.BENDING, id + "_bending_stress");
    put(C.AXIAL, id + "_axi_tensile_stress");
    put(C.AXI_BENDING, id + "_axi_bending_stress");
  }
}

// Each data file's header is rewritten with its final record counter, so a reader learns the true
// number of records. The key file gets its end marker, "end" for stress and "END" for helix, only
// when that header write succeeds. Both units are closed even when it fails.
void CLOSE_STRESS_SERIES_FILES(int NW, int IPRINT) {
  const FatigueParameters& p = FATIGUE_PARAMETERS;
  const ShortTermFileState& st = SHORT_TERM_FILE_STATE;
  if (p.FATIGUE_STRESS_EXPORT >= FatigueParameters::STRESS_SERIES_EXPORT) {
    if (stress_file_open() && write_header(ST_STRESS_DATA_UNIT, NW, st.STRESS_FILE_RECORD, IPRINT)) {
      rt::write(ST_STRESS_KEY_UNIT, "(A)", "end");
    }
    ST_FPROS_CLOSE(ST_STRESS_DATA_UNIT, IPRINT);
    ST_FPROS_CLOSE(ST_STRESS_KEY_UNIT, IPRINT);
  }
  if (p.LOCAL_HELIX_RESPONSE_EXPORT == FatigueParameters::LOCAL_HELIX_RESPONSE_STORED && p.STRESS_CALCULATION_METHOD == FatigueParameters::HELIX_MODEL) {
    if (helix_file_open() && write_header(ST_HELIX_DATA_UNIT, NW, st.HELIX_RESPONSE_FILE_RECORD, IPRINT)) {
      rt::write(ST_HELIX_KEY_UNIT, "(A)", "END");
    }
    ST_FPROS_CLOSE(ST_HELIX_DATA_UNIT, IPRINT);
    ST_FPROS_CLOSE(ST_HELIX_KEY_UNIT, IPRINT);
  }
}
