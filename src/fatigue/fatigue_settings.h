// fatigue_settings.h - the three shared records of every short-term fatigue
// analysis of the run:
//   FATIGUE_PARAMETERS  the analysed element's hot spots and helix positions,
//                       the stress model, filtering, cycle counting,
//                       mean-stress correction, conversion factors and the
//                       output options;
//   FATIGUE_LOAD_CASES  the analysed element (layer, slot, SN curve) and the
//                       response-series identifiers of each load case;
//   FATIGUE_RESULTS     the six short-term result arrays per response.
// READ_FATIGUE_INPUT fills the first two and, at the end of its data,
// completes them and allocates the third; afterwards they are read-only,
// except the result arrays, which the short-term result processing fills.
//
// Integers are 4-byte, `float` is single and `double` double precision;
// texts are blank padded to their stated length.  Fixed-room arrays are
// std::array: element i of the documentation (1-based) is [i - 1].
//
// The default member values are the values the fatigue input reader sets at
// its entry; the fields commented "zero at start" are not reset by it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "bending/axisymmetric_stress_cases.h"
#include "frame/run_control.h"
#include "runtime/runtime.h"

inline constexpr int FATIGUE_MAX_HOTSPOTS = 50;      // hot spots of the analysed element
inline constexpr int FATIGUE_MAX_POSITIONS = 50;     // helix positions
inline constexpr int FATIGUE_MAX_LOAD_CASES = 10000; // load cases
inline constexpr int FATIGUE_MAX_CLASSES = 1000;     // stress-range classes of a cycle distribution
// Counts without a table of their own, far beyond engineering use; a larger
// count is a read error of the fatigue input ("Limit exceeded").
inline constexpr int FATIGUE_MAX_DEBUG_PLOTS = 100;      // locations of DEBUG FATIGUE STRESS PLOT FILE (a plot file each)
inline constexpr int FATIGUE_MAX_TABLE_LEVELS = 100000;  // tension levels of a given or generated response table
inline constexpr int FATIGUE_ID_LENGTH = 80;         // series identifiers, file identifiers

struct FatigueParameters {
  // ---- Element, hot spots and helix positions -----------------------------
  int HELIX_ELEMENT_POSITIONS = 16;   // helix positions given by the input, 1 .. 50
  int CIRCULAR_ELEMENT_HOTSPOTS = 8;  // hot-spot angles on a circular section, 1 .. 50
  int HOTSPOT_COUNT = 0;              // hot spots of the analysed element (zero at start)
  int POSITION_COUNT = 0;             // helix positions analysed (set at end of data)
  std::array<float, FATIGUE_MAX_POSITIONS> POSITION_ANGLES{};  // radians
  std::array<float, FATIGUE_MAX_HOTSPOTS> HOTSPOT_ANGLES{};    // radians
  std::array<double, FATIGUE_MAX_HOTSPOTS> HOTSPOT_X2{};       // section coordinate along d2
  std::array<double, FATIGUE_MAX_HOTSPOTS> HOTSPOT_X3{};       // section coordinate along d1
  float SCF = 0.0f;                   // stress concentration factor (zero at start)
  float TCF = 1.0f;                   // thickness correction factor (set at end of data)

  // ---- Settings -------------------------------------------------------------
  // STRESS_CALCULATION_METHOD: how the element's stresses are computed.
  enum : int { CYLINDER_MODEL = 0, HELIX_MODEL = 1, FULL_SLIP_TUBE = 2, FULL_STICK_TUBE = 3 };
  int STRESS_CALCULATION_METHOD = HELIX_MODEL;  // FULL_SLIP_TUBE is also the equivalent tube model
  // FRICTION_STRESS_MODEL: the helix model's friction stress; the bending
  // routines take it as their friction mode (CaseFriction), so the values
  // are theirs.
  enum : int {
    NO_FRICTION = CaseFriction::NONE,
    CONSTANT_AXIAL_FORCE = CaseFriction::REFERENCE,
    INSTANTANEOUS_AXIAL_FORCE = CaseFriction::OWN
  };
  int FRICTION_STRESS_MODEL = INSTANTANEOUS_AXIAL_FORCE;  // CONSTANT_AXIAL_FORCE: stick/slip
  // CONTACT_FORCE_MODEL: the axial force of the constant-force friction model.
  enum : int { UPDATED_AXIAL_FORCE = 0, SPECIFIED_AXIAL_FORCE_MODEL = 1, MAXIMUM_AXIAL_FORCE = 2 };
  int CONTACT_FORCE_MODEL = UPDATED_AXIAL_FORCE;  // (zero at start)
  float SPECIFIED_AXIAL_FORCE = 0.0f; // axial force of SPECIFIED_AXIAL_FORCE_MODEL (zero at start)
  // STICK_SLIP_ALGORITHM: the formulation of the stick/slip friction stress
  // (StickSlip, as the helix bending analyses take it).
  enum : int {
    CURVATURE_FORMULATION = StickSlip::CURVATURE_FORMULATION,
    FORCE_FORMULATION = StickSlip::FORCE_FORMULATION
  };
  int STICK_SLIP_ALGORITHM = FORCE_FORMULATION;
  float FRICTION_STRESS_RANGE = 0.0f; // friction stress range of the equivalent tube model
  // FRICTION_STRESS_RANGE_GIVEN: whether the input gave a positive friction stress range.
  enum : int { NO_FRICTION_STRESS_RANGE = 0, FRICTION_STRESS_RANGE_SPECIFIED = 1 };
  int FRICTION_STRESS_RANGE_GIVEN = NO_FRICTION_STRESS_RANGE;
  // CYLINDER_ELEMENT: whether the analysed element is a cylinder layer.
  enum : int { NO_CYLINDER_ELEMENT = 0, CYLINDER_LAYER_ELEMENT = 1 };
  int CYLINDER_ELEMENT = NO_CYLINDER_ELEMENT;
  // AXSY_RESPONSE_SOURCE: where the axisymmetric response of a step comes from.
  enum : int { RESOLVE_RESPONSE = 1, INTERPOLATE_RESPONSE_TABLE = 2 };
  int AXSY_RESPONSE_SOURCE = RESOLVE_RESPONSE;  // INTERPOLATE_RESPONSE_TABLE: from AXSY_RESPONSE_TABLE
  // HELIX_FATIGUE_STRESS_SPECIFICATION: stresses of the helix model given by the input.
  enum : int { NO_STRESS_SPECIFICATION = 0, RATIO_DIAMETER_MODULUS = 1, TUBE_DIAMETER_MODULUS = 2 };
  int HELIX_FATIGUE_STRESS_SPECIFICATION = NO_STRESS_SPECIFICATION;  // TUBE_DIAMETER_MODULUS: tube models
  double AXIAL_STRESS_TENSION_RATIO = 0.0;     // (zero at start)
  double BENDING_STRESS_DIAMETER = 0.0;        // (zero at start)
  double MODULUS_OF_ELASTICITY = 0.0;          // (zero at start)
  // CYCLE_COUNTING_METHOD: the rainflow counts of methods 1 and 2 take three points, of 3 four.
  enum : int { THREE_POINT_RAINFLOW_1 = 1, THREE_POINT_RAINFLOW_2 = 2, FOUR_POINT_RAINFLOW = 3, NARROW_BAND = 10 };
  int CYCLE_COUNTING_METHOD = FOUR_POINT_RAINFLOW;
  // MEAN_STRESS_CORRECTION: whether a mean-stress correction was given.
  enum : int { MEAN_STRESS_NOT_CORRECTED = 0, MEAN_STRESS_CORRECTED = 1 };
  int MEAN_STRESS_CORRECTION = MEAN_STRESS_NOT_CORRECTED;
  // MEAN_STRESS_CORRECTION_METHOD
  enum : int { NO_MEAN_STRESS_CORRECTION = 0, GOODMAN = 1, GERBER = 2, SODERBERG = 3 };
  int MEAN_STRESS_CORRECTION_METHOD = NO_MEAN_STRESS_CORRECTION;
  float MEAN_STRESS_STRENGTH = 0.0f;  // SMTS (1, 2) or SMYS (3) (zero at start)
  float FATIGUE_DAMAGE_ACCUMULATION_TIME = 31536000.0f;  // seconds (one year of 365 days)
  // TIME_WINDOW: whether an analysis time window was given.
  enum : int { WHOLE_RECORD = 0, ANALYSIS_TIME_WINDOW = 1 };
  int TIME_WINDOW = WHOLE_RECORD;
  float TIME_WINDOW_LOWER = 0.0f;
  float TIME_WINDOW_UPPER = 1.0e12f;
  // FILTER_TYPE: the filter of the stress series.
  enum : int { NO_FILTER = 0, LOW_PASS = 1, HIGH_PASS = 2, BAND_PASS = 3 };
  int FILTER_TYPE = NO_FILTER;
  float FILTER_PERIOD = 0.0f;         // (zero at start)
  float BAND_PASS_PERIOD_1 = 0.0f;    // (zero at start)
  float BAND_PASS_PERIOD_2 = 0.0f;    // (zero at start)
  // ZERO_MEAN_CURVATURE: whether each curvature series loses its mean.
  enum : int { CURVATURE_MEAN_KEPT = 0, CURVATURE_MEAN_REMOVED = 1 };
  int ZERO_MEAN_CURVATURE = CURVATURE_MEAN_KEPT;
  // REMOVE_EQUAL_STRESSES: whether equal successive stresses are removed before counting.
  enum : int { EQUAL_STRESSES_KEPT = 0, EQUAL_STRESSES_REMOVED = 1 };
  int REMOVE_EQUAL_STRESSES = EQUAL_STRESSES_KEPT;
  // MEAN_CROSSING_TRUNCATION: whether the series is cut to its first and last mean crossings.
  enum : int { NO_MEAN_CROSSING_TRUNCATION = 0, MEAN_CROSSINGS_TRUNCATED = 1 };
  int MEAN_CROSSING_TRUNCATION = NO_MEAN_CROSSING_TRUNCATION;
  float ZERO_STRESS_CRITERION = 0.0f;
  float STRESS_CONVERSION_FACTOR = 1.0e-6f;
  float CURVATURE_CONVERSION_FACTOR = 1.0f;
  float TENSION_CONVERSION_FACTOR = 1.0f;
  float THICKNESS_REFERENCE_CONVERSION_FACTOR = 1.0f;

  // ---- Output options -------------------------------------------------------
  // FATIGUE_STRESS_EXPORT: what of the stress series is stored.
  enum : int { NO_STRESS_EXPORT = 0, STRESS_SERIES_EXPORT = 1, EXTENDED_STRESS_EXPORT = 2 };
  int FATIGUE_STRESS_EXPORT = NO_STRESS_EXPORT;
  // STRESS_COMPONENT_STATISTICS: statistics of the stress components.
  enum : int { NO_COMPONENT_STATISTICS = 1, COMPONENT_STATISTICS = 2 };
  int STRESS_COMPONENT_STATISTICS = NO_COMPONENT_STATISTICS;
  // CYCLE_DISTRIBUTION: whether the cycle distribution is stored.
  enum : int { NO_CYCLE_DISTRIBUTION = 0, CYCLE_DISTRIBUTION_STORED = 1 };
  int CYCLE_DISTRIBUTION = NO_CYCLE_DISTRIBUTION;
  int NUMBER_OF_CLASSES = 0;             // 1 .. 1000 (zero at start)
  // CLASS_MODE: the stress-range class limits of the cycle distribution.
  enum : int { FIXED_CLASS_LIMITS = 1, LARGEST_CYCLE_LIMITS = 2 };
  int CLASS_MODE = 0;  // FIXED_CLASS_LIMITS: 0 .. the upper limit given; LARGEST_CYCLE_LIMITS (zero at start)
  std::array<float, FATIGUE_MAX_CLASSES + 1> CLASS_LIMITS{};  // NUMBER_OF_CLASSES + 1 limits
  // SORTED_RESULT_SUMMARY: whether the life listing adds the results sorted by life.
  enum : int { NO_SORTED_SUMMARY = 0, SORTED_SUMMARY = 1 };
  int SORTED_RESULT_SUMMARY = NO_SORTED_SUMMARY;  // (zero at start)
  // LOCAL_HELIX_RESPONSE_EXPORT: whether the local helix response series are stored.
  enum : int { NO_LOCAL_HELIX_RESPONSE_EXPORT = 0, LOCAL_HELIX_RESPONSE_STORED = 1 };
  int LOCAL_HELIX_RESPONSE_EXPORT = NO_LOCAL_HELIX_RESPONSE_EXPORT;
  std::string HELIX_RESPONSE_FILE_ID = std::string(FATIGUE_ID_LENGTH, ' ');
  float HELIX_ELEMENT_SURFACE_AREA = 0.0f;  // < 0: the component's own surface area (zero at start)
  // CONTACT_PRESSURE_FATIGUE_LOADING: whether each load case has a contact pressure series.
  enum : int { NO_CONTACT_PRESSURE_LOADING = 0, CONTACT_PRESSURE_LOADING = 1 };
  int CONTACT_PRESSURE_FATIGUE_LOADING = NO_CONTACT_PRESSURE_LOADING;  // (zero at start)
  int DEBUG_PLOT_COUNT = 0;
  // (1, j) load case, (2, j) helix position, (3, j) hot spot of plotted
  // response j = 1 .. DEBUG_PLOT_COUNT (allocated when read).
  rt::Array2<float> DEBUG_PLOT_LIST;
};
extern FatigueParameters FATIGUE_PARAMETERS;

struct FatigueLoadCases {
  int LOAD_CASE_COUNT = 0;  // load cases read
  int ELEMENT_LAYER = 0;    // layer of the analysed element
  int ELEMENT_SLOT = 0;     // component-type slot of a helix element (0 for a cylinder), set at end of data
  int SN_CURVE_INDEX = 0;   // the element's curve in SN_LIBRARY, set at end of data
  // Series identifiers of load case k = 1 .. LOAD_CASE_COUNT, 80 characters.
  // The tables hold exactly the cases read: the reader empties them at its
  // entry and ADD_FATIGUE_LOAD_CASE adds one case of blank identifiers (up
  // to FATIGUE_MAX_LOAD_CASES, which the reader checks), so an identifier
  // that a case does not give reads as blanks.
  rt::Array1<std::string> Y_CURVATURE_ID;
  rt::Array1<std::string> Z_CURVATURE_ID;
  rt::Array1<std::string> TENSION_ID;
  rt::Array1<std::string> CONTACT_PRESSURE_ID;
  // Where each identifier was given, for the messages of the analysis: the
  // FOLDER-prefixed name of the fatigue input, and per load case the line
  // of each identifier (0 for one the case does not give).
  std::string INPUT_FILE;
  rt::Array1<int> Y_CURVATURE_LINE;
  rt::Array1<int> Z_CURVATURE_LINE;
  rt::Array1<int> TENSION_LINE;
  rt::Array1<int> CONTACT_PRESSURE_LINE;
  // The fatigue input lines of the element and of the values that turn its
  // series into stresses, damage and results, for the messages that refuse
  // a stress, a damage or a setting derived from them (0: not given, the
  // value is the reader's default): the element's layer line and its SCF
  // line, and the value lines of STRESS, CURVATURE and TENSION CONVERSION
  // FACTOR, HELIX FATIGUE STRESS SPECIFICATION, THICKNESS REFERENCE
  // CONVERSION FACTOR, FATIGUE DAMAGE ACCUMULATION TIME, MEAN STRESS
  // CORRECTION and CYCLE DISTRIBUTION.  The reader sets them all at its
  // entry.
  int ELEMENT_LINE = 0;
  int SCF_LINE = 0;
  int STRESS_CONVERSION_LINE = 0;
  int CURVATURE_CONVERSION_LINE = 0;
  int TENSION_CONVERSION_LINE = 0;
  int STRESS_SPECIFICATION_LINE = 0;
  int THICKNESS_REFERENCE_LINE = 0;
  int ACCUMULATION_TIME_LINE = 0;
  int MEAN_STRESS_LINE = 0;
  int CYCLE_DISTRIBUTION_LINE = 0;
};
extern FatigueLoadCases FATIGUE_LOAD_CASES;

// Empties the load-case tables: no load case.
void CLEAR_FATIGUE_LOAD_CASES();
// Adds one load case of blank identifiers; LOAD_CASE_COUNT is its number.
void ADD_FATIGUE_LOAD_CASE();

// One result array of FATIGUE_RESULTS: single precision, indexed
// (hot spot, helix position, load case) from 1, the hot spot running
// fastest (the response order of the fatigue files).
class FatigueResultArray {
 public:
  void allocate(int nhot, int npos, int ncase) {
    n1_ = nhot > 0 ? nhot : 0;
    n2_ = npos > 0 ? npos : 0;
    n3_ = ncase > 0 ? ncase : 0;
    v_.assign(static_cast<std::size_t>(n1_) * static_cast<std::size_t>(n2_) * static_cast<std::size_t>(n3_), 0.0f);
    allocated_ = true;
  }
  bool allocated() const { return allocated_; }
  float& operator()(int ihot, int ipos, int icase) {
    rt::check_index("fatigue result hot spot", ihot, static_cast<std::size_t>(n1_));
    rt::check_index("fatigue result helix position", ipos, static_cast<std::size_t>(n2_));
    rt::check_index("fatigue result load case", icase, static_cast<std::size_t>(n3_));
    return v_[static_cast<std::size_t>(ihot - 1) +
              static_cast<std::size_t>(n1_) *
                  (static_cast<std::size_t>(ipos - 1) + static_cast<std::size_t>(n2_) * static_cast<std::size_t>(icase - 1))];
  }
  int extent(int dim) const { return dim == 1 ? n1_ : dim == 2 ? n2_ : n3_; }
  std::size_t size() const { return v_.size(); }
  // All values in response order.
  std::span<float> span() { return v_; }

 private:
  std::vector<float> v_;
  int n1_ = 0, n2_ = 0, n3_ = 0;
  bool allocated_ = false;
};

struct FatigueResults {
  FatigueResultArray STRESS_MEAN;
  FatigueResultArray STRESS_STD;
  FatigueResultArray UPCROSSING_PERIOD;
  FatigueResultArray PEAK_PERIOD;
  FatigueResultArray ACCUMULATED_DAMAGE;
  FatigueResultArray FATIGUE_LIFE;
};
extern FatigueResults FATIGUE_RESULTS;

// Allocates the six arrays of FATIGUE_RESULTS, each (NHOT, NPOS, NCASE), a
// dimension below 0 taken as 0; the values are set to 0.
void ALLOCATE_FATIGUE_RESULTS(int NHOT, int NPOS, int NCASE);
