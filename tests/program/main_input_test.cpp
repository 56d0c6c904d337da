// Tests of the main input reader: every data group read into RUN_CONTROL
// and MODAL_DAMPING_INPUT, the clamped values, the warnings for unrecognised
// identifiers and the read errors that end the reading.
#include "program/main_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace {

// Unit number under which the main input is opened and from which READ_MAIN_INPUT reads; it must
// match the unit passed to rt::open below.
constexpr int kInput = 12;
// Unit number of the listing, where READ_MAIN_INPUT writes its warnings and read-error reports;
// the tests read that file back to compare its text.
constexpr int kListing = 16;

// What one READ_MAIN_INPUT call leaves behind. The tests expect istat to be the count of
// unrecognised identifiers on success, -1 on a rejected value or exceeded limit, and -2 on end of
// file. nline is the number of the last line reached.
struct InputRead {
  int istat = 0;
  // For "END\n" alone this is 1. On end of file it is one beyond the last line, so a two-line file
  // with no END reports 3.
  int nline = 0;
  // Whole text of the listing file, read after both units are closed.
  std::string listing;
};

// Reads TEXT as the main input file "main.inp" with fresh defaults.
InputRead read_input(const std::string& text) {
  // The folder lives only for this call, so the listing has to be copied into the result before
  // the function returns.
  ScratchFolder f;
  write_file(f.file("main.inp"), text);
  // RUN_CONTROL is a single shared object and the cases run one after another in one process. So
  // the defaults are set again on every read; otherwise values from the previous case would leak
  // into the next.
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  // The read-error header is expected to show this name, padded to 200 characters (see the check
  // in LinesThatCannotBeReadEndTheReading).
  RUN_CONTROL.MAIN_INPUT_NAME = rt::fit("main.inp", 200);
  SET_RUN_CONTROL_DEFAULTS();
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  rt::OpenOptions replace;
  replace.status = rt::OpenStatus::Replace;
  // Old needs the input file to exist already. Replace gives a fresh listing, so a test sees only
  // what this read wrote.
  EXPECT_EQ(rt::open(kInput, f.file("main.inp"), old), 0);
  EXPECT_EQ(rt::open(kListing, f.file("listing.log"), replace), 0);
  InputRead r;
  // nline and istat are written back through the last two arguments. STDOUT_UNIT is passed as the
  // console unit.
  READ_MAIN_INPUT(kInput, kListing, rt::STDOUT_UNIT, r.nline, r.istat);
  rt::close(kInput);
  rt::close(kListing);
  // Read only after both units are closed, so the comparison sees the listing as the reader left
  // it.
  r.listing = read_file(f.file("listing.log"));
  return r;
}

// Builds a name the way RunControl's 200-character name fields hold it, so EXPECT_EQ can compare a
// field with the text that was written.
std::string name200(const std::string& s) { return rt::fit(s, 200); }

// rc and md are read-only views of the two globals. Each check therefore sees the state left by
// the most recent read_input.
const RunControl& rc = RUN_CONTROL;
const ModalDampingInput& md = MODAL_DAMPING_INPUT;

// Degrees to radians with the single-precision pi (values computed offline).
constexpr double k10deg = 0.1745329300562541;
// EXPECT_EQ compares these exactly, so each must equal the single-precision result widened to
// double. For example, 90 degrees must be 1.5707963705062866, not the double-precision
// 1.5707963267948966.
constexpr double k30deg = 0.5235987901687622;
constexpr double k45deg = 0.7853981852531433;
constexpr double k90deg = 1.5707963705062866;
constexpr double k180deg = 3.1415927410125732;
constexpr double k360deg = 6.2831854820251465;

// An input holding only END must read cleanly: status 0, one line, an empty listing and every
// default in place.
TEST(MainInput, DefaultsWhenOnlyEndIsGiven) {
  const InputRead r = read_input("END\n");
  EXPECT_EQ(r.istat, 0);
  EXPECT_EQ(r.nline, 1);
  EXPECT_EQ(r.listing, "");
  EXPECT_EQ(rc.ISEP, 1);
  EXPECT_EQ(rc.READ_XSEC, 1);
  EXPECT_TRUE(rt::is_blank(rc.XSEC_NAME));
  EXPECT_EQ(rc.DO_AXSY, 1);
  EXPECT_EQ(rc.SOLVER, 3);
  // The sum checks all three boundary flags in one assertion; a failure does not say which flag is
  // set.
  EXPECT_EQ(rc.IBC[0] + rc.IBC[1] + rc.IBC[2], 0);
  EXPECT_EQ(rc.ILOAD, 0);
  // The default curvature limit is the single-precision 0.001 widened to double, hence the long
  // literal.
  EXPECT_EQ(rc.KMAX, 0.0010000000474974513);
  EXPECT_EQ(rc.CONTACT_FORCE_MODEL, 1);
  EXPECT_EQ(rc.HELIX_BENDING_DATA.METHOD, 2);
  EXPECT_EQ(rc.TS_BENDING_DATA.METHOD, 2);
  // Every optional analysis flag and count is off by default; their sum is expected to be 0.
  EXPECT_EQ(rc.DO_BENDING + rc.DO_TABULATION + rc.DO_HELIX_BENDING + rc.DO_TS_BENDING + rc.DO_BITUMEN +
                rc.CYL_NCASE + rc.DO_RESPONSE_TAB + rc.DO_HISTOGRAM + rc.DO_FATIGUE + rc.DO_EXTREME + rc.DO_MODAL +
                rc.ITEST + rc.ISTIF + rc.DATA_CHECK + rc.RESULT_DATABASE,
            0);
  // The modal damping plot count and both print flags also default to zero.
  EXPECT_EQ(md.MD_NPLOT + md.MD_PRINT1 + md.MD_PRINT2, 0);
}

// One table row: the input text, the expected unrecognised-identifier count (checked both as the
// returned istat and as UNRECOGNISED_COUNT), and a check that runs after the read against the
// globals.
struct GroupCase {
  const char* what;
  std::string text;  // the main input, "END" included
  int istat;         // unrecognised identifiers counted
  std::function<void()> check;
};

// Each case reads its own input with fresh defaults, then checks only the fields its data group
// sets.
TEST(MainInput, EveryDataGroupSetsItsValues) {
  const GroupCase cases[] = {
      {"DEACTIVATE WARNINGS stops counting", "FOO\nDEACTIVATE WARNINGS\nBAR\n\nEND\n", 1,
       [] { EXPECT_EQ(rc.ISEP, 0); EXPECT_EQ(rc.UNRECOGNISED_COUNT, 1); }},
      {"CROSS SECTION DATA in lower case, indented",
       "   cross section data\n  Sub/My_Xsec.dat\nEND\n", 0,
       [] { EXPECT_EQ(rc.READ_XSEC, 1); EXPECT_EQ(rc.XSEC_NAME, name200("Sub/My_Xsec.dat")); EXPECT_EQ(rc.ISEP, 1); }},
      {"CROSS SECTION DATA none", "CROSS SECTION DATA\nnone\nEND\n", 0,
       [] { EXPECT_EQ(rc.READ_XSEC, 0); EXPECT_EQ(rc.XSEC_NAME, name200("NONE")); }},
      {"CROSS SECTION DATA blank: data follow, warnings stop",
       "CROSS SECTION DATA\n\nVEDUVIL LAYER\nEND\n", 0,
       [] { EXPECT_EQ(rc.READ_XSEC, 1); EXPECT_TRUE(rt::is_blank(rc.XSEC_NAME)); EXPECT_EQ(rc.ISEP, 0); }},
      {"two blanks inside an identifier", "CROSS  SECTION DATA\nEND\n", 1,
       [] { EXPECT_EQ(rc.UNRECOGNISED_COUNT, 1); }},
      {"BOUNDARY CONDITIONS clamped to 0 or 1", "BOUNDARY CONDITIONS\n1 5\nEND\n", 0,
       [] { EXPECT_EQ(rc.IBC[0], 1); EXPECT_EQ(rc.IBC[1], 0); EXPECT_EQ(rc.IBC[2], 0); }},
      {"BOUNDARY CONDITIONS with one value keeps the second",
       "AXI-SYMMETRICAL BOUNDARY CONDITIONS\n0 1\nAXIS-SYMMETRICAL BOUNDARY CONDITIONS\n1\nEND\n", 0,
       [] { EXPECT_EQ(rc.IBC[0], 1); EXPECT_EQ(rc.IBC[1], 1); }},
      {"AXI-SYMMETRICAL LOADS", "AXI-SYMMETRICAL LOADS\n1.5e6, -2.5d3\nEND\n", 0,
       [] { EXPECT_EQ(rc.ILOAD, 1); EXPECT_EQ(rc.TEFF, 1.5e6); EXPECT_EQ(rc.TORQ, -2500.0); }},
      {"AXIS-SYMMETRICAL LOADS", "AXIS-SYMMETRICAL LOADS\n7\nEND\n", 0,
       [] { EXPECT_EQ(rc.ILOAD, 1); EXPECT_EQ(rc.TEFF, 7.0); EXPECT_EQ(rc.TORQ, 0.0); }},
      {"NO AXIS-SYMMETRICAL ANALYSIS", "NO AXIS-SYMMETRICAL ANALYSIS\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_AXSY, 0); }},
      {"AXI-SYMMETRICAL ANALYSIS after NO", "NO AXI-SYMMETRICAL ANALYSIS\nAXIS-SYMMETRICAL ANALYSIS\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_AXSY, 1); }},
      {"SOLVER 1 becomes 2", "AXI-SYMMETRICAL SOLVER\n1\nEND\n", 0, [] { EXPECT_EQ(rc.SOLVER, 2); }},
      {"SOLVER 7 becomes 3", "AXIS-SYMMETRICAL SOLVER\n7\nEND\n", 0, [] { EXPECT_EQ(rc.SOLVER, 3); }},
      {"SOLVER 3 stays", "AXIS-SYMMETRICAL SOLVER\n2\nAXIS-SYMMETRICAL SOLVER\n3\nEND\n", 0,
       [] { EXPECT_EQ(rc.SOLVER, 3); }},
      {"BENDING ANALYSIS", "CROSS SECTION BENDING ANALYSIS\n0.05\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_BENDING, 1); EXPECT_EQ(rc.KMAX, 0.05); }},
      {"NO BENDING ANALYSIS", "BENDING ANALYSIS\n0.05\nNO CROSS SECTION BENDING ANALYSIS\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_BENDING, 0); }},
      {"NO BENDING ANALYSIS, short form", "BENDING ANALYSIS\n0.05\nNO BENDING ANALYSIS\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_BENDING, 0); }},
      {"CYLINDER STRESS COMPONENTS", "CYLINDER STRESS COMPONENTS\n2\n1e6 10 0.1 90\n2e6 20 0.2 45\nEND\n", 0,
       [] {
         // CYLINDER STRESS COMPONENTS sets mode 1, and COMPOSITE PIPE STRESS COMPONENTS sets mode
         // 2 (see the next case).
         EXPECT_EQ(rc.CYL_MODE, 1);
         EXPECT_EQ(rc.CYL_NCASE, 2);
         // The cases lie in one flat array, four values per case. Only the fourth value, the angle
         // in degrees, is converted: 90 becomes k90deg and 45 becomes k45deg.
         const double expected[8] = {1e6, 10, 0.1, k90deg, 2e6, 20, 0.2, k45deg};
         for (int k = 0; k < 8; ++k) EXPECT_EQ(rc.CYL_CASES[static_cast<std::size_t>(k)], expected[k]) << k;
       }},
      {"COMPOSITE PIPE STRESS COMPONENTS, the later group wins",
       "CYLINDER STRESS COMPONENTS\n0\nCOMPOSITE PIPE STRESS COMPONENTS\n1\n1 2 3 180\nEND\n", 0,
       [] {
         // The earlier CYLINDER group with a count of 0 is overwritten by the later group, so the
         // mode is 2 and the count 1.
         EXPECT_EQ(rc.CYL_MODE, 2);
         EXPECT_EQ(rc.CYL_NCASE, 1);
         // Index 3 is the angle of the single case: 180 degrees in radians.
         EXPECT_EQ(rc.CYL_CASES[3], k180deg);
       }},
      {"HELIX CONTACT FORCE MODEL", "HELIX CONTACT FORCE MODEL\n2\nEND\n", 0,
       [] { EXPECT_EQ(rc.CONTACT_FORCE_MODEL, 2); }},
      {"HELIX ELEMENT BENDING ANALYSIS with options",
       "HELIX ELEMENT BENDING ANALYSIS\nBUNDLE STRESS CALCULATION\n0.5 0.25\ncurvature method\n3 2\n"
       "360 16 90 0.1 0.002 -0.003\nEND\n",
       0,
       [] {
         // The optional BUNDLE STRESS CALCULATION line sets IBUNDLE and is followed by B1 and B2.
         // The optional "curvature method" line (any case) sets METHOD to 1 instead of the default
         // 2. PRANGE and KDIR are read in degrees and stored in radians; NPOS is kept as a count.
         const HelixBendingValues& v = rc.HELIX_BENDING_DATA;
         EXPECT_EQ(rc.DO_HELIX_BENDING, 1);
         EXPECT_EQ(v.IBUNDLE, 1);
         EXPECT_EQ(v.METHOD, 1);
         EXPECT_EQ(v.B1, 0.5);
         EXPECT_EQ(v.B2, 0.25);
         EXPECT_EQ(v.LAYER, 3);
         EXPECT_EQ(v.ISLOT, 2);
         EXPECT_EQ(v.PRANGE, k360deg);
         EXPECT_EQ(v.NPOS, 16);
         EXPECT_EQ(v.KDIR, k90deg);
         EXPECT_EQ(v.KAMP, 0.1);
         EXPECT_EQ(v.X2, 0.002);
         EXPECT_EQ(v.X3, -0.003);
       }},
      {"HELIX BENDING ANALYSIS resets the bundle flag",
       "HELIX BENDING ANALYSIS\nBUNDLE STRESS CALCULATION\n1 2\n1 1\n0 2 0 0 0 0\n"
       "HELIX BENDING ANALYSIS\nFORCE METHOD\n2 1\n10 4 30 0.2 0 0\nEND\n",
       0,
       [] {
         // A second HELIX BENDING ANALYSIS without the bundle line sets IBUNDLE back to 0. FORCE
         // METHOD gives METHOD 2, and the later angles 10 and 30 degrees replace the earlier ones.
         const HelixBendingValues& v = rc.HELIX_BENDING_DATA;
         EXPECT_EQ(v.IBUNDLE, 0);
         EXPECT_EQ(v.METHOD, 2);
         EXPECT_EQ(v.LAYER, 2);
         EXPECT_EQ(v.PRANGE, k10deg);
         EXPECT_EQ(v.KDIR, k30deg);
       }},
      {"HELIX ELEMENT BENDING TIMESERIES ANALYSIS with a method line",
       "HELIX ELEMENT BENDING TIMESERIES ANALYSIS\nCurvature Method\n3 2\n30 0.01 0.02\nSeries/Curv.ts\nEND\n", 0,
       [] {
         // With "Curvature Method" the next lines are layer and slot, then the angle in degrees
         // with two further values, then the time series file name.
         const TsBendingValues& v = rc.TS_BENDING_DATA;
         EXPECT_EQ(rc.DO_TS_BENDING, 1);
         EXPECT_EQ(v.METHOD, 1);
         EXPECT_EQ(v.LAYER, 3);
         EXPECT_EQ(v.ISLOT, 2);
         EXPECT_EQ(v.PHI, k30deg);
         EXPECT_EQ(v.X2, 0.01);
         EXPECT_EQ(v.X3, 0.02);
         EXPECT_EQ(v.TS_NAME, name200("Series/Curv.ts"));
       }},
      {"HELIX BENDING TIMESERIES ANALYSIS without a method line",
       "HELIX BENDING TIMESERIES ANALYSIS\n1 1\n45 0 0\ncurv.ts\nEND\n", 0,
       [] {
         // With no method line, the first line after the identifier is read as layer and slot, and
         // METHOD keeps its default of 2.
         EXPECT_EQ(rc.TS_BENDING_DATA.METHOD, 2);
         EXPECT_EQ(rc.TS_BENDING_DATA.PHI, k45deg);
         EXPECT_EQ(rc.TS_BENDING_DATA.TS_NAME, name200("curv.ts"));
       }},
      {"HELIX ELEMENT BITUMEN BENDING ANALYSIS",
       "HELIX ELEMENT BITUMEN BENDING ANALYSIS\n1 2\n90 8 45 0.1 0.003 0.004\n10.0 100 3 1e5 2e3\nEND\n", 0,
       [] {
         // The third line adds TPER, NTPER, NPER, BK and BC after the same layer and position
         // lines as helix bending.
         const BitumenBendingValues& v = rc.BITUMEN_DATA;
         EXPECT_EQ(rc.DO_BITUMEN, 1);
         EXPECT_EQ(v.LAYER, 1);
         EXPECT_EQ(v.ISLOT, 2);
         EXPECT_EQ(v.PRANGE, k90deg);
         EXPECT_EQ(v.NPOS, 8);
         EXPECT_EQ(v.KDIR, k45deg);
         EXPECT_EQ(v.KAMP, 0.1);
         EXPECT_EQ(v.X2, 0.003);
         EXPECT_EQ(v.X3, 0.004);
         EXPECT_EQ(v.TPER, 10.0);
         EXPECT_EQ(v.NTPER, 100);
         EXPECT_EQ(v.NPER, 3);
         EXPECT_EQ(v.BK, 1e5);
         EXPECT_EQ(v.BC, 2e3);
       }},
      {"HELIX BENDING BITUMEN ANALYSIS", "HELIX BENDING BITUMEN ANALYSIS\n4 1\n0 2 0 0 0 0\n1 1 1 0 0\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_BITUMEN, 1); EXPECT_EQ(rc.BITUMEN_DATA.LAYER, 4); }},
      {"counts at their limits are taken",
       "HELIX BENDING ANALYSIS\n2 1\n90 100 0 0 0 0\nHELIX BENDING BITUMEN ANALYSIS\n2 1\n90 100 0 0 0 0\n"
       "1 100 100 0 0\nSTRESS TABULATION\n2 0 1\n2 0 1\n1000\n0\nAXI-SYMMETRICAL RESPONSE TABULATION\n2 1\n"
       "0 1 100000\nEND\n",
       0,
       [] {
         // Each value sits exactly at its limit and is accepted. For example, bitumen steps are
         // NTPER times NPER, 100 × 100 = 10000. One more in any of them is refused in the
         // read-error test.
         EXPECT_EQ(rc.HELIX_BENDING_DATA.NPOS, 100);
         EXPECT_EQ(rc.BITUMEN_DATA.NPOS, 100);
         EXPECT_EQ(rc.BITUMEN_DATA.NTPER * rc.BITUMEN_DATA.NPER, 10000);
         EXPECT_EQ(rc.TABULATION_DATA.NPOS, 1000);
         EXPECT_EQ(rc.RESPONSE_TAB_DATA.NT, 100000);
       }},
      {"STRESS TABULATION with clamped counts",
       "STRESS TABULATION\n300 0 199\n5 0 2e6\n16\n12\n1 2 3 4 5 6 7 8 9 10 11 12\nEND\n", 0,
       [] {
         // Each tabulation line is a count, a first value and a last value, spread evenly. "300 0
         // 199" is clamped to 200 points, spaced (199-0)/(200-1) = 1 apart, so T[i-1] = i-1. "5 0
         // 2e6" gives a spacing of 2e6/4 = 5e5. The count of 12 usage factors is clamped to 10, so
         // only the first ten values are kept.
         const StressTabulationValues& v = rc.TABULATION_DATA;
         EXPECT_EQ(rc.DO_TABULATION, 1);
         EXPECT_EQ(v.NT, 200);
         for (int i = 1; i <= 200; ++i) EXPECT_EQ(v.T[static_cast<std::size_t>(i - 1)], i - 1.0) << i;
         EXPECT_EQ(v.NK, 5);
         const double ck[5] = {0.0, 5e5, 1e6, 1.5e6, 2e6};
         for (int i = 0; i < 5; ++i) EXPECT_EQ(v.CK[static_cast<std::size_t>(i)], ck[i]) << i;
         EXPECT_EQ(v.NPOS, 16);
         EXPECT_EQ(v.NU, 10);
         for (int i = 0; i < 10; ++i) EXPECT_EQ(v.U[static_cast<std::size_t>(i)], i + 1.0) << i;
       }},
      {"STRESS TABULATION without usage factors has no fifth line",
       "STRESS TABULATION\n2 0 1\n2 0 1\n4\n0\nEND\n", 0,
       [] { EXPECT_EQ(rc.TABULATION_DATA.NU, 0); EXPECT_EQ(rc.TABULATION_DATA.T[1], 1.0); }},
      {"MODAL DAMPING", "MODAL DAMPING\nModes/eigen.dat\n4\n0.5 0.25\n3\n1 2 3\n0.1 0.2 0.3\n10 2.0 0.5\nEND\n", 0,
       [] {
         // Line order: eigenmode file, node count, two parameters, table length, tensions, slip
         // curvatures, then amplitude count and two amplitudes. The modal fields are compared with
         // float literals.
         EXPECT_EQ(rc.DO_MODAL, 1);
         EXPECT_EQ(rc.EIGENMODE_NAME, name200("Modes/eigen.dat"));
         EXPECT_EQ(md.MD_NODES, 4);
         EXPECT_EQ(md.MD_PAR1, 0.5f);
         EXPECT_EQ(md.MD_PAR2, 0.25f);
         EXPECT_EQ(md.MD_NTAB, 3);
         EXPECT_EQ(md.MD_TENSION[2], 3.0f);
         EXPECT_EQ(md.MD_SLIP_CURVATURE[0], 0.1f);
         EXPECT_EQ(md.MD_SLIP_CURVATURE[2], 0.3f);
         EXPECT_EQ(md.MD_NAMP, 10);
         EXPECT_EQ(md.MD_AMP1, 2.0f);
         EXPECT_EQ(md.MD_AMP2, 0.5f);
       }},
      {"MODAL DAMPING with an empty table still reads lines 5 and 6",
       "MODAL DAMPING\neigen.dat\n1\n0 0\n0\nno values\nno values\n5 1 1\nEND\n", 0,
       [] { EXPECT_EQ(md.MD_NTAB, 0); EXPECT_EQ(md.MD_NAMP, 5); }},
      {"MODAL DAMPING PLOT", "MODAL DAMPING PLOT\n3\n1 4 7\nEND\n", 0,
       [] {
         // The count on the first line gives the number of mode numbers read from the second.
         EXPECT_EQ(md.MD_NPLOT, 3);
         EXPECT_EQ(md.MD_PLOT_MODES[0], 1);
         EXPECT_EQ(md.MD_PLOT_MODES[2], 7);
       }},
      {"MODAL DAMPING PLOT with no modes reads its second line", "MODAL DAMPING PLOT\n0\n\nEND\n", 0,
       [] { EXPECT_EQ(md.MD_NPLOT, 0); }},
      {"PRINT MODES", "PRINT MODES\nEND\n", 0, [] { EXPECT_EQ(md.MD_PRINT1, 1); EXPECT_EQ(md.MD_PRINT2, 1); }},
      {"RESULT DATABASE", "RESULT DATABASE\nEND\n", 0, [] { EXPECT_EQ(rc.RESULT_DATABASE, 1); }},
      {"AXIS-SYMMETRICAL RESPONSE TABULATION", "AXIS-SYMMETRICAL RESPONSE TABULATION\n2 1\n0 1e6 11\nEND\n", 0,
       [] {
         // The first line is layer and slot; the second is the lowest tension, the highest tension
         // and the number of levels.
         EXPECT_EQ(rc.DO_RESPONSE_TAB, 1);
         EXPECT_EQ(rc.RESPONSE_TAB_DATA.LAYER, 2);
         EXPECT_EQ(rc.RESPONSE_TAB_DATA.ISLOT, 1);
         EXPECT_EQ(rc.RESPONSE_TAB_DATA.TMIN, 0.0);
         EXPECT_EQ(rc.RESPONSE_TAB_DATA.TMAX, 1e6);
         EXPECT_EQ(rc.RESPONSE_TAB_DATA.NT, 11);
       }},
      {"AXI-SYMMETRICAL RESPONSE TABULATION", "AXI-SYMMETRICAL RESPONSE TABULATION\n1 1\n1 2 3\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_RESPONSE_TAB, 1); EXPECT_EQ(rc.RESPONSE_TAB_DATA.NT, 3); }},
      {"FATIGUE ANALYSIS with a conditions file", "FATIGUE ANALYSIS\nfat.inp\nSN.lib\nshort.inp\nEND\n", 0,
       [] {
         // When the third line names a conditions file, the run is not a direct-response run.
         EXPECT_EQ(rc.DO_FATIGUE, 1);
         EXPECT_EQ(rc.FATIGUE_INPUT_NAME, name200("fat.inp"));
         EXPECT_EQ(rc.SN_LIBRARY_NAME, name200("SN.lib"));
         EXPECT_EQ(rc.CONDITIONS_NAME, name200("short.inp"));
         EXPECT_EQ(rc.DIRECT_RESPONSE, 0);
       }},
      {"FATIGUE ANALYSIS with a global response file",
       "FATIGUE ANALYSIS\nfat.inp\n\nGlobal Response File =  Resp/Case1  \nEND\n", 0,
       [] {
         // A third line of the form "Global Response File = name" sets DIRECT_RESPONSE. The name
         // is kept without the blanks around it, and the blank second line leaves the S-N library
         // name blank.
         EXPECT_EQ(rc.DIRECT_RESPONSE, 1);
         EXPECT_EQ(rc.GLOBAL_RESPONSE_NAME, name200("Resp/Case1"));
         EXPECT_TRUE(rt::is_blank(rc.SN_LIBRARY_NAME));
         EXPECT_EQ(rc.ISEP, 1);
       }},
      {"a later FATIGUE ANALYSIS with a conditions file is no global response run",
       "FATIGUE ANALYSIS\na\nb\nGLOBAL RESPONSE FILE=r\nFATIGUE ANALYSIS\na\nb\nc\nEND\n", 0,
       [] { EXPECT_EQ(rc.DIRECT_RESPONSE, 0); EXPECT_EQ(rc.CONDITIONS_NAME, name200("c")); }},
      {"blank lines after FATIGUE ANALYSIS keep the warnings", "FATIGUE ANALYSIS\n\n\n\nSN CURVE\nEND\n", 1,
       [] { EXPECT_EQ(rc.ISEP, 1); EXPECT_TRUE(rt::is_blank(rc.FATIGUE_INPUT_NAME)); }},
      {"HISTOGRAM TIME SERIES CONVERTER", "HISTOGRAM TIME SERIES CONVERTER\nHist.inp\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_HISTOGRAM, 1); EXPECT_EQ(rc.HISTOGRAM_NAME, name200("Hist.inp")); }},
      {"EXTREME ANALYSIS", "EXTREME ANALYSIS\nExtreme.inp\nEND\n", 0,
       [] { EXPECT_EQ(rc.DO_EXTREME, 1); EXPECT_EQ(rc.EXTREME_INPUT_NAME, name200("Extreme.inp")); EXPECT_EQ(rc.ISEP, 1); }},
      {"EXTREME ANALYSIS blank: data follow, warnings stop", "FOO\nEXTREME ANALYSIS\n\nBAR\nEND\n", 1,
       [] { EXPECT_EQ(rc.DO_EXTREME, 1); EXPECT_EQ(rc.ISEP, 0); }},
      {"TEST PRINT", "TEST PRINT\nEND\n", 0, [] { EXPECT_EQ(rc.ITEST, 1); }},
      {"FOLDER taken unchanged", "FOLDER\n   C:\\Data\\Topics\\\nEND\n", 0,
       [] { EXPECT_EQ(rc.FOLDER, name200("C:\\Data\\Topics\\")); }},
      {"PRINT LAYER STIFFNESS", "PRINT LAYER STIFFNESS\nEND\n", 0, [] { EXPECT_EQ(rc.ISTIF, 1); }},
      {"DATA CHECK", "DATA CHECK\nEND\n", 0, [] { EXPECT_EQ(rc.DATA_CHECK, 1); }},
      {"NO CALCULATION", "no calculation\nEND\n", 0, [] { EXPECT_EQ(rc.DATA_CHECK, 1); }},
      {"nothing after END is read", "** comment\nTEST PRINT\nend\nFOO\n", 0,
       [] { EXPECT_EQ(rc.ITEST, 1); EXPECT_EQ(rc.UNRECOGNISED_COUNT, 0); }},
  };
  // SCOPED_TRACE labels any failure with the case name, because every case runs inside this one
  // test.
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.what);
    const InputRead r = read_input(c.text);
    EXPECT_EQ(r.istat, c.istat);
    // The returned status and the stored counter must agree, since both count the same
    // identifiers.
    EXPECT_EQ(rc.UNRECOGNISED_COUNT, c.istat);
    c.check();
  }
}

// Leading blanks are dropped and the identifier is upper-cased before it is reported. The listing
// text, including its spelling and blank lines, is matched exactly.
TEST(MainInput, UnrecognisedIdentifierWarning) {
  const InputRead r = read_input("  Foo Bar\nEND\n");
  EXPECT_EQ(r.istat, 1);
  EXPECT_EQ(r.listing, "\n     ** Warning in program TAVRIN **\n     Unkown data group Identifier: \n"
                       "     Specified identifier: " + name200("FOO BAR") + "\n\n");
}

// Each case stops the reader. A rejected value or exceeded limit returns -1, and end of file
// returns -2. nline names the line where reading stopped, and the listing's last line names the
// reason.
TEST(MainInput, LinesThatCannotBeReadEndTheReading) {
  struct Case {
    const char* what;
    std::string text;
    int istat, nline;
    std::string last_line;  // the last line of the listing
  };
  // The line number that follows is right-aligned in five characters, as in "    3".
  const std::string line_of = "     Read error in line ";
  const std::string limit = "     Limit exceeded: at most ";
  const Case cases[] = {
      {"letters for a number", "TEST PRINT\nAXI-SYMMETRICAL LOADS\nabc 1\nEND\n", -1, 3,
       line_of + "    3 on input file\n     Value not accepted: abc (value 1 of the line) is not a number"},
      {"a real for an integer", "STRESS TABULATION\n2.5 0 1\n", -1, 2,
       line_of + "    2 on input file\n     Value not accepted: 2.5 (value 1 of the line) is not an integer"},
      // A value line with no value at all, as in every reader.
      {"a blank value line", "AXI-SYMMETRICAL LOADS\n\nEND\n", -1, 2,
       line_of + "    2 on input file\n     Value not accepted: 1 value expected, 0 found"},
      {"end of file inside a group", "MODAL DAMPING\nmodes.dat\n1\n", -2, 4, line_of + "    4 on input file"},
      {"end of file before END", "TEST PRINT\n** last line\n", -2, 3, line_of + "    3 on input file"},
      {"global response line without =", "FATIGUE ANALYSIS\na\nb\nglobal response file  r\nEND\n", -1, 4,
       line_of + "    4 on input file\n     Value not accepted: GLOBAL RESPONSE FILE without = and the name of the file"},
      {"too many cylinder load cases", "COMPOSITE PIPE STRESS COMPONENTS\n21\nEND\n", -1, 2,
       limit + "20 load cases in data group COMPOSITE PIPE STRESS COMPONENTS"},
      {"too many table entries", "MODAL DAMPING\nm\n1\n0 0\n51\nEND\n", -1, 5,
       limit + "50 table entries in data group MODAL DAMPING"},
      {"too many modes to plot", "MODAL DAMPING PLOT\n51\nEND\n", -1, 2,
       limit + "50 modes in data group MODAL DAMPING PLOT"},
      // Counts far beyond engineering use, refused before any analysis
      // sizes its work or its outputs by them.
      {"too many helix bending positions", "HELIX ELEMENT BENDING ANALYSIS\n2 1\n90 101 30 0.01 0 0\nEND\n", -1, 3,
       limit + "100 helix positions in data group HELIX ELEMENT BENDING ANALYSIS"},
      {"too many bitumen positions", "HELIX BENDING BITUMEN ANALYSIS\n2 1\n90 101 30 0.01 0 0\n10 20 2 1 1\nEND\n",
       -1, 3, limit + "100 helix positions in data group HELIX ELEMENT BITUMEN BENDING ANALYSIS"},
      {"too many bitumen time steps", "HELIX BENDING BITUMEN ANALYSIS\n2 1\n90 3 30 0.01 0 0\n10 200 51 1 1\nEND\n",
       -1, 4, limit + "10000 time steps (steps per period times periods) in data group HELIX ELEMENT BITUMEN BENDING ANALYSIS"},
      {"bitumen time steps beyond an integer",
       "HELIX BENDING BITUMEN ANALYSIS\n2 1\n90 3 30 0.01 0 0\n10 100000 100000 1 1\nEND\n", -1, 4,
       limit + "10000 time steps (steps per period times periods) in data group HELIX ELEMENT BITUMEN BENDING ANALYSIS"},
      {"too many tabulation positions", "STRESS TABULATION\n5 0 1\n5 0 1\n1001\n0\nEND\n", -1, 4,
       limit + "1000 helix positions in data group STRESS TABULATION"},
      {"too many response levels", "AXI-SYMMETRICAL RESPONSE TABULATION\n2 1\n0 1e6 100001\nEND\n", -1, 3,
       limit + "100000 tension levels in data group AXI-SYMMETRICAL RESPONSE TABULATION"},
      {"too many modal damping levels", "MODAL DAMPING\nm\n1000001\n", -1, 3,
       limit + "1000000 levels in data group MODAL DAMPING"},
      {"too many amplitude levels", "MODAL DAMPING\nm\n1\n1 0\n1\n0\n0\n1000001 1 1\nEND\n", -1, 8,
       limit + "1000000 amplitude levels in data group MODAL DAMPING"},
  };
  // Each case checks the error header with the file name anywhere in the listing, then checks the
  // exact final line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InputRead r = read_input(c.text);
    EXPECT_EQ(r.istat, c.istat);
    // For end-of-file cases this is one beyond the last line of the file; for example, "MODAL
    // DAMPING\nmodes.dat\n1\n" has three lines and reports 4.
    EXPECT_EQ(r.nline, c.nline);
    EXPECT_NE(r.listing.find("     ** Error in program TAVRIN **\n     File name.....: " + name200("main.inp") + "\n"),
              std::string::npos);
    // Without this guard, a listing shorter than the expected tail would make the substr position
    // wrap around, and substr would throw instead of failing the test.
    ASSERT_GE(r.listing.size(), c.last_line.size() + 1);
    EXPECT_EQ(r.listing.substr(r.listing.size() - c.last_line.size() - 1), c.last_line + "\n");
  }
}

}  // namespace
