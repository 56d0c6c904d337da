// run_control.h - the run-wide record RUN_CONTROL: settings taken from the
// command line and the main input file that routines all over the program
// read (FOLDER path, manager file units, record-length unit of direct-access
// files, ...), and the fields the main program keeps for its run sequence:
// the switches that request the analyses, the values and file names of the
// data groups of the main input file.  Also the input record of the modal
// damping assessment, MODAL_DAMPING_INPUT, which the main input fills.
//
// Integers are 4-byte, reals 8-byte unless marked single; names are
// 200 characters, blank padded, and a longer name is kept whole (never cut).  Arrays of values are 1-based in the
// documentation (T(1) is T[0] here).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/listing_lines.h"
#include "frame/unit_numbers.h"

inline constexpr int RUN_NAME_LENGTH = 200;  // the field of every file name of the record
inline constexpr int MAX_CYL_CASES = 20;      // load cases of the cylinder stress components
inline constexpr int MAX_TAB_GRID = 200;      // tensions and curvatures of the stress tabulation
inline constexpr int MAX_USAGE_FACTORS = 10;  // usage factors of the stress tabulation
// Counts of the main input's data groups without a table of their own, each
// far beyond engineering use; a larger count is a read error of the main
// input ("Limit exceeded").
inline constexpr int MAX_BENDING_POSITIONS = 100;        // helix positions of the helix element bending analyses
inline constexpr int MAX_BITUMEN_STEPS = 10000;          // time steps NTPER x NPER of the bitumen bending analysis
inline constexpr int MAX_TAB_POSITIONS = 1000;           // helix positions of the stress tabulation
inline constexpr int MAX_RESPONSE_TAB_LEVELS = 100000;   // tension levels of the axisymmetric response tabulation
inline constexpr int MD_MAX_POINTS = 1000000;            // evaluation points and amplitude levels of the modal damping

// The value of an on/off switch of the records (an analysis requested,
// a listing printed, a file given).
struct Switch {
  enum : int { OFF = 0, ON = 1 };
};

// METHOD of the helix element bending analyses: the formulation of the
// stick/slip friction stress.
struct StickSlip {
  enum : int { CURVATURE_FORMULATION = 1, FORCE_FORMULATION = 2 };
};

// HELIX ELEMENT BENDING ANALYSIS.
struct HelixBendingValues {
  int LAYER = 0, ISLOT = 0;  // layer and component-type slot
  double PRANGE = 0.0;       // range of helix positions, radians (given in degrees)
  int NPOS = 0;              // number of positions
  double KDIR = 0.0;         // curvature direction, radians (given in degrees)
  double KAMP = 0.0;         // curvature amplitude
  double X2 = 0.0, X3 = 0.0; // section point
  int METHOD = StickSlip::FORCE_FORMULATION;  // StickSlip
  int IBUNDLE = Switch::OFF;  // ON: bundle stress calculation
  double B1 = 0.0, B2 = 0.0; // bundle values
  int ELEMENT_LINE = 0;      // the main input line of LAYER and ISLOT
  int POSITION_LINE = 0;     // the main input line of PRANGE, NPOS, KDIR, KAMP, X2 and X3
};

// HELIX ELEMENT BENDING TIMESERIES ANALYSIS.
struct TsBendingValues {
  int LAYER = 0, ISLOT = 0;
  int ELEMENT_LINE = 0;      // the main input line of LAYER and ISLOT
  double PHI = 0.0;          // helix position, radians (given in degrees)
  double X2 = 0.0, X3 = 0.0;
  int POSITION_LINE = 0;     // the main input line of PHI, X2 and X3
  int METHOD = StickSlip::FORCE_FORMULATION;  // StickSlip
  std::string TS_NAME = std::string(RUN_NAME_LENGTH, ' ');  // curvature time-series file
  int NAME_LINE = 0;         // the main input line of TS_NAME
};

// HELIX ELEMENT BITUMEN BENDING ANALYSIS.
struct BitumenBendingValues {
  int LAYER = 0, ISLOT = 0;
  int ELEMENT_LINE = 0;      // the main input line of LAYER and ISLOT
  double PRANGE = 0.0;       // radians (given in degrees)
  int NPOS = 0;
  double KDIR = 0.0;         // radians (given in degrees)
  double KAMP = 0.0;
  double X2 = 0.0, X3 = 0.0;
  double TPER = 0.0;         // period
  int NTPER = 0;             // steps per period
  int NPER = 0;              // number of periods
  double BK = 0.0, BC = 0.0; // bitumen constants
  int POSITION_LINE = 0;     // the main input line of PRANGE, NPOS, KDIR, KAMP, X2 and X3
  int PERIOD_LINE = 0;       // the main input line of TPER, NTPER, NPER, BK and BC
};

// STRESS TABULATION.  T1, T2 and CK1, CK2 are the first and last values of
// the grids as read (a value line with fewer values keeps them).
struct StressTabulationValues {
  int NT = 0;
  double T1 = 0.0, T2 = 0.0;
  std::array<double, MAX_TAB_GRID> T{};   // tension grid
  int NK = 0;
  double CK1 = 0.0, CK2 = 0.0;
  std::array<double, MAX_TAB_GRID> CK{};  // curvature grid
  int NPOS = 0;                           // number of helix positions
  int NU = 0;                             // number of usage factors
  std::array<double, MAX_USAGE_FACTORS> U{};
  // The main input lines of the counts NT, NK, NPOS and NU (with the grid
  // ends of NT and NK), and of the usage factors.
  int NT_LINE = 0, NK_LINE = 0, NPOS_LINE = 0, NU_LINE = 0, U_LINE = 0;
};

// AXI-SYMMETRICAL RESPONSE TABULATION.
struct ResponseTabulationValues {
  int LAYER = 0, ISLOT = 0;
  int ELEMENT_LINE = 0;           // the main input line of LAYER and ISLOT
  double TMIN = 0.0, TMAX = 0.0;  // first and last effective tension
  int NT = 0;                     // number of tension levels
  int LEVEL_LINE = 0;             // the main input line of TMIN, TMAX and NT
};

struct RunControl {
  // Read by routines all over the system.
  // PROGRESS_LEVEL: how much the run tells its console while it works.
  enum : int { BATCH = 0, INTERACTIVE = 1, INTERACTIVE_SINGLE_FATIGUE = 2 };
  int PROGRESS_LEVEL = BATCH;
  int STATUS_UNIT = STATUS_FILE_UNIT;  // manager status file
  int RESULT_UNIT = RESULT_FILE_UNIT;  // manager result-interface file; > 0: analyses append blocks
  int CONTACT_FORCE_MODEL = 1;  // HELIX CONTACT FORCE MODEL
  std::string FOLDER = std::string(RUN_NAME_LENGTH, ' ');  // FOLDER path of the topic files
  int RECORD_UNIT = 4;          // bytes per record-length word of direct-access files
  int RESULT_DATABASE = Switch::OFF;  // ON: RESULT DATABASE requested

  // Held by the main program.
  // ISEP: whether a topic reader has a file of its own, whose unrecognised
  // identifier lines it reports, or shares the main input and skips them.
  enum : int { SHARED_INPUT_FILE = 0, SEPARATE_INPUT_FILE = 1 };
  int ISEP = SEPARATE_INPUT_FILE;
  int UNRECOGNISED_COUNT = 0;   // reported unrecognised identifier lines
  std::string MAIN_INPUT_NAME = std::string(RUN_NAME_LENGTH, ' ');  // main input file without its folder

  int READ_XSEC = Switch::ON;  // CROSS SECTION DATA (OFF after "NONE")
  std::string XSEC_NAME = std::string(RUN_NAME_LENGTH, ' ');
  // The main input lines of the file names below (XSEC_NAME ...
  // EXTREME_INPUT_NAME),
  // for the reports that name a file: 0 when no line of the main input
  // gave the name.
  int XSEC_LINE = 0;
  std::array<int, 3> IBC{0, 0, 0};  // BOUNDARY CONDITIONS: axial, torsional, (always 0)
  int ILOAD = 0;                // 1 when AXI-SYMMETRICAL LOADS was given
  double TEFF = 0.0;            // effective tension
  double TORQ = 0.0;            // torsional moment
  // The main input lines of the values of BOUNDARY CONDITIONS, of
  // AXI-SYMMETRICAL LOADS and of BENDING ANALYSIS (0 while not given).
  int IBC_LINE = 0, LOADS_LINE = 0, KMAX_LINE = 0;
  int SOLVER_LINE = 0;          // the main input line of AXI-SYMMETRICAL SOLVER's value
  int DO_AXSY = Switch::ON;  // axisymmetric analysis requested
  // SOLVER: the axisymmetric solver of the run.
  enum : int { STANDARD_SOLVER = 2, EXTENDED_SOLVER = 3 };
  int SOLVER = EXTENDED_SOLVER;  // STANDARD_SOLVER runs TORVEX2, EXTENDED_SOLVER TORVEX3
  int DO_BENDING = Switch::OFF;  // cross-section bending analysis
  double KMAX = static_cast<double>(0.001f);  // largest curvature of the bending analysis

  // CYL_MODE: the stress components asked for (MODE of CYLINDER_STRESS_COMPONENTS).
  enum : int { NO_CYLINDER_STRESS = 0, CYLINDER_LAYERS = 1, COMPOSITE_PIPES = 2 };
  int CYL_MODE = NO_CYLINDER_STRESS;
  int CYL_NCASE = 0;            // number of load cases
  // Per load case (column): effective axial force, torsional moment,
  // curvature, angular location (radians); 4 x 20, column-major.
  std::array<double, 4 * MAX_CYL_CASES> CYL_CASES{};
  std::array<int, MAX_CYL_CASES> CYL_CASE_LINE{};  // the main input line of each load case

  int DO_HELIX_BENDING = Switch::OFF;
  HelixBendingValues HELIX_BENDING_DATA;
  int DO_TS_BENDING = Switch::OFF;
  TsBendingValues TS_BENDING_DATA;
  int DO_BITUMEN = Switch::OFF;
  BitumenBendingValues BITUMEN_DATA;
  int DO_TABULATION = Switch::OFF;
  StressTabulationValues TABULATION_DATA;
  int DO_MODAL = Switch::OFF;
  std::string EIGENMODE_NAME = std::string(RUN_NAME_LENGTH, ' ');
  int EIGENMODE_LINE = 0;
  int DO_RESPONSE_TAB = Switch::OFF;
  ResponseTabulationValues RESPONSE_TAB_DATA;

  int DO_FATIGUE = Switch::OFF;
  std::string FATIGUE_INPUT_NAME = std::string(RUN_NAME_LENGTH, ' ');
  std::string SN_LIBRARY_NAME = std::string(RUN_NAME_LENGTH, ' ');
  std::string CONDITIONS_NAME = std::string(RUN_NAME_LENGTH, ' ');
  std::string GLOBAL_RESPONSE_NAME = std::string(RUN_NAME_LENGTH, ' ');
  int DIRECT_RESPONSE = Switch::OFF;  // ON: the conditions line named a GLOBAL RESPONSE FILE
  int FATIGUE_INPUT_LINE = 0, SN_LIBRARY_LINE = 0, CONDITIONS_LINE = 0;  // CONDITIONS_LINE also of GLOBAL_RESPONSE_NAME

  int DO_HISTOGRAM = Switch::OFF;
  std::string HISTOGRAM_NAME = std::string(RUN_NAME_LENGTH, ' ');
  int HISTOGRAM_LINE = 0;
  int DO_EXTREME = Switch::OFF;
  std::string EXTREME_INPUT_NAME = std::string(RUN_NAME_LENGTH, ' ');
  int EXTREME_INPUT_LINE = 0;

  int ITEST = 0;                // TEST PRINT
  int ISTIF = 0;                // PRINT LAYER STIFFNESS
  int DATA_CHECK = Switch::OFF;  // DATA CHECK, NO CALCULATION
};

extern RunControl RUN_CONTROL;

// After a step's report of a value that the main input gave: "File
// name.....: " with MAIN_INPUT_NAME and "Line number...: " NLINE, the line
// of the main input that holds the value (the *_LINE fields above), each
// after five blanks; nothing when NLINE is 0 (the value came from no line
// of the main input).
void MAIN_INPUT_LINE_LINES(int iprint, int nline);

// The main input and its lines LINES, as one of the inputs that a value
// or result comes from (input_files_lines, frame/listing_lines.h).
InputLines MAIN_INPUT_AT(std::vector<int> lines);

inline constexpr int MD_MAX = 50;  // entries of each list of the modal damping input

// MODAL DAMPING, MODAL DAMPING PLOT and PRINT MODES; reals single precision.
struct ModalDampingInput {
  int MD_NODES = 0;             // node lines per mode when > 1
  float MD_PAR1 = 0.0f, MD_PAR2 = 0.0f;
  int MD_NTAB = 0;              // entries of the slip-curvature table
  std::array<float, MD_MAX> MD_TENSION{};
  std::array<float, MD_MAX> MD_SLIP_CURVATURE{};
  int MD_NAMP = 0;              // number of amplitude levels
  float MD_AMP1 = 0.0f, MD_AMP2 = 0.0f;
  int MD_NPLOT = 0;             // modes to plot
  std::array<int, MD_MAX> MD_PLOT_MODES{};
  int MD_PRINT1 = Switch::OFF, MD_PRINT2 = Switch::OFF;
  // The main input lines that gave the values, for the messages of the
  // assessment (0 while not read): the levels, the two stiffnesses, the
  // table count, its tensions and slip curvatures, the amplitude line.
  int NODES_LINE = 0, STIFFNESS_LINE = 0, TABLE_LINE = 0, TENSION_LINE = 0, SLIP_LINE = 0, AMPLITUDE_LINE = 0;
};

extern ModalDampingInput MODAL_DAMPING_INPUT;
