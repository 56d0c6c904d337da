// Whole runs of the examples with one value changed: a number beyond
// single precision (or a NaN or an infinity) in any input is a read error
// that names the file, the line and the value; a result that would reach an
// output as no number fails its step; a misspelt identifier of a separate
// cross-section file, and a layer inside the one below it or helix elements
// wider than their circumference, make its step a warning, and the run
// goes on; a failed step says what was wrong, in which file and line. A
// friction coefficient of any size runs and a negative one is refused as
// given; a ring stiffness layer of flat wires with its pitch radius given
// is not refused for a locking radius it never uses, one of round wires
// that cannot lie side by side at its pitch is. Every run has a time
// limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/case_printing.h"
#include "frame/run_output_checks.h"
#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";

struct Edit {
  std::string file, from, to;  // the first FROM of the example file becomes TO; an empty FROM: the file is TO
};

struct ValueRun {
  std::string name;
  std::string main;  // the example run
  std::vector<Edit> edits;
  std::vector<std::string> status;    // the status lines of the run
  std::vector<std::string> listing;   // lines the listing holds, in this order
};
using test_cases::PrintTo;

const std::string kMainNormal = "NORMAL  :   Read main input file";
const std::string kCrossSectionNormal = "NORMAL  :   Read cross-section data from file";
const std::string kRunError = "ERROR       Tavrin program execution";
// The status lines of a failed stress tabulation, helix bending analysis
// (STEP) and extreme analysis.
const std::vector<std::string> kTabulationError = {kMainNormal, kCrossSectionNormal,
                                                   "NORMAL  :   Axis-symmetrical analysis",
                                                   "ERROR       Stress tabulation & capacity curve", kRunError};
std::vector<std::string> helix_error(const std::string& step) {
  return {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis", "ERROR       " + step, kRunError};
}
const std::vector<std::string> kExtremeError = {kMainNormal, "NORMAL  :   Read extreme analysis data from file",
                                                "ERROR       Extreme analysis", kRunError};
// The status lines of a fatigue run whose fatigue input is refused.
const std::vector<std::string> kFatigueInputError = {
    kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Read SN curve from file",
    "ERROR       Read fatigue analysis data from file", kRunError};

std::vector<ValueRun> cases() {
  const std::string value = "     Value not accepted: ";
  return {
      {"InnerRadiusOf1em300",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "0.100  0.010  2.1E11", "1e-300  0.010  2.1E11"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: tendon_pipe.csd",
        "     Read error in line    24 on input file", value + "1e-300 is beyond single precision"}},
      {"WallOf1e300",
       "thick_pipe_solver3.inp",
       {{"thick_steel_pipe.csd", "0.100   0.020", "0.100   1e300"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", value + "1e300 is beyond single precision"}},
      // The main input cannot be read: its status line alone.
      {"BendingCurvatureOf1e39",
       "tendon_pipe_bending_solver2.inp",
       {{"tendon_pipe_bending_solver2.inp", "BENDING ANALYSIS\n0.02", "BENDING ANALYSIS\n1e39"}},
       {"ERROR       Read main input file"},
       {"     ** Error in program TAVRIN **", value + "1e39 is beyond single precision"}},
      {"CapacityOfMinus1e300",
       "extreme_analysis.inp",
       {{"riser_capacity_curve.dat", "0.1500E+00", "-1e300"}},
       {kMainNormal, "ERROR       Read extreme analysis data from file", kRunError},
       {"     ** Error in routine READ_CC_CAPACITY_CURVE_DATAFILE **", value + "-1e300 is beyond single precision"}},
      {"TimeSeriesValueThatIsNoNumber",
       "tendon_pipe_helix_ts_bending.inp",
       {{"tendon_pipe_curvature_series.txt", "   0.4   1.0618E+06", "   0.4   NaN"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis",
        "ERROR       Helix element bending timeseries analysis", kRunError},
       {"     ** Error reading formatted ts input file **", value + "NaN is not a finite number"}},
      // Values within single precision whose results are not: the step
      // that would write them fails.
      {"ModalDampingSlipCurvatureOf1e38",
       "modal_damping.inp",
       {{"modal_damping.inp", "1.0E-4  2.0E-4", "1.0E38  2.0E-4"}},
       {kMainNormal, "ERROR       Modal damping assessment", kRunError},
       {"     Slip curvature from the table is beyond single precision at an evaluation point"}},
      {"StressConversionFactorOf1e38",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "STRESS CONVERSION FACTOR\n1.0E-6", "STRESS CONVERSION FACTOR\n1.0E38"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis",
        "NORMAL  :   Read SN curve from file", "NORMAL  :   Read fatigue analysis data from file",
        "ERROR       Helix fatigue analysis", kRunError},
       {"     ** Error in HOTSPOT_STRESS_DAMAGE **", "     Hot-spot stress too large to be represented"}},
      // The moment-curvature curve of a curvature range of 1e38 has
      // curvatures beyond single precision on the plot file.
      {"BendingCurvatureOf1e38",
       "tendon_pipe_bending_solver2.inp",
       {{"tendon_pipe_bending_solver2.inp", "BENDING ANALYSIS\n0.02", "BENDING ANALYSIS\n1e38"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis",
        "ERROR       Cross section bending analysis", kRunError},
       {"     ** Error in routine CHECK_STEP_OUTPUT **",
        "     Result that is no finite number or does not fit its field", "     File name.....: tavrin.plo",
        "", "     ** Error in program TAVRIN **"}},
      // Impossible geometry is warned about, and the analysis runs on: the
      // sheath moved 20 mm into the armour; 130 wires of 5 mm where 100
      // were, needing 130 * 0.005 / (2 pi 0.1125 cos 35) = 112.3 per cent
      // of the circumference.
      {"SheathInsideTheArmour",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "0.120  0.008  1.0E9", "0.100  0.008  1.0E9"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **", "     Layer lies partly inside the layer below it",
        "     Layer number.................:     4", "     Inner radius.................: 0.100000E+00",
        "     Layer below..................:     3", "     Outer radius of layer below..: 0.120000E+00",
        "     Overlap......................: 0.200000E-01"}},
      {"ArmourWiderThanItsCircumference",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  100  Tendon wire 5 mm", "  130  Tendon wire 5 mm"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **",
        "     Helix elements need more than the circumference of their layer",
        "     Layer number.................:     2", "     Circumference covered (%)....:      112.3"}},
      // A value that a group gives a layer that does not take it is warned
      // about at END, naming the file, the line, the layer number and why,
      // and the run goes on without it: a ring stiffness for layer 5 of a
      // section of 4 layers, or for the steel pipe; initial cylinder contact
      // pressures for the tendon layer 2.
      {"RingStiffnessForALayerTheSectionLacks",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.0  0.0\nEND", "  0.0  0.0\nHELIX RING STIFFNESS\n  5  1.0E7  0.1\nEND"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **",
        "     Ring stiffness given for a layer that takes none: it is not used", "     File name.....: tendon_pipe.csd",
        "     Line number...:    45", "     Layer number given............: 5", "     The cross section has only 4 layers"}},
      {"RingStiffnessForTheSteelPipe",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.0  0.0\nEND", "  0.0  0.0\nHELIX RING STIFFNESS\n  1  1.0E7  0.1\nEND"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **",
        "     Ring stiffness given for a layer that takes none: it is not used", "     File name.....: tendon_pipe.csd",
        "     Line number...:    45", "     Layer number given............: 1",
        "     Layer 1 is a thick cylinder, which takes no ring stiffness"}},
      {"CylinderContactPressuresForATendonLayer",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.0  0.0\nEND", "  0.0  0.0\nINITIAL CYLINDER CONTACT PRESSURE\n  2  1.0E5  1.0E5\nEND"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **",
        "     Initial cylinder contact pressures given for a layer that takes none: they are not used",
        "     File name.....: tendon_pipe.csd", "     Line number...:    45", "     Layer number given............: 2",
        "     Layer 2 is a veduvil tendon layer, which takes no initial cylinder contact pressure"}},
      // A lay angle that no helix has is refused with its value.
      {"TendonLayerLayAngleOf90",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "0.110  35.0", "0.110  90.0"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: tendon_pipe.csd",
        "     Read error in line    30 on input file",
        value + "lay angle 90.0 must lie between -90 and 90 degrees (ends excluded)"}},
      // Three round ring wires of 4 mm at a pitch radius of 0.115 m and a
      // pitch of 7.26 mm stand 2.42 mm apart along the pipe: they overlap
      // along it (n d / (P sin alpha) = 165.3 %, the least distance between
      // neighbouring centre lines 4 mm / 1.6530,
      // tests/crosssection/oracle/helix_least_distance.py), though their
      // cuts across the pipe need only 99.95 % of the circumference; flat
      // wires 4 mm wide in the same place are warned about by their widths.
      {"RingLayerOfThreeRoundWiresNearlyAcrossThePipe",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "HELIX CONTACT LAYER\n  0.115  1.0\n  1\n  60  Polymer rod 10 mm\n  0.1  0.1  0.1\n", ""},
        {"contact_ring_pipe.csd", "RECTANGULAR  0.010  0.004  2.07E11  7.96E10", "CIRCULAR 0.004 2.07E11 7.96E10"},
        {"contact_ring_pipe.csd", "  0.122  -1.0\n  1\n  60  Ring wire 10x4", "  0.115  0.00726\n  1\n  3  Ring wire 10x4"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **",
        "     Round helix elements overlap their neighbours along the pipe", "     Layer number.................:     2",
        "     Pitch covered (%)............:      165.3"}},
      {"RingLayerOfThreeFlatWiresNearlyAcrossThePipe",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "HELIX CONTACT LAYER\n  0.115  1.0\n  1\n  60  Polymer rod 10 mm\n  0.1  0.1  0.1\n", ""},
        {"contact_ring_pipe.csd", "RECTANGULAR  0.010  0.004", "RECTANGULAR  0.004  0.004"},
        {"contact_ring_pipe.csd", "  0.122  -1.0\n  1\n  60  Ring wire 10x4", "  0.115  0.00726\n  1\n  3  Ring wire 10x4"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **",
        "     Helix elements need more than the circumference of their layer", "     Layer number.................:     2",
        "     Circumference covered (%)....:      165.3"}},
      // 84 round wires of 6.5 mm placed by COMPUTE at a pitch of 0.6 m, where
      // their cuts across the pipe touch (0.209173 m); along the pipe they
      // take 100.03 % of the pitch, within what the two models can tell: no
      // warning.  The sheath moved out to them.
      {"RingLayerOf84RoundWiresPlacedByCompute",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "HELIX CONTACT LAYER\n  0.115  1.0\n  1\n  60  Polymer rod 10 mm\n  0.1  0.1  0.1\n", ""},
        {"contact_ring_pipe.csd", "RECTANGULAR  0.010  0.004  2.07E11  7.96E10", "CIRCULAR 0.0065 2.07E11 7.96E10"},
        {"contact_ring_pipe.csd", "  0.122  -1.0\n  1\n  60  Ring wire 10x4", "  COMPUTE  0.6\n  1\n  84  Ring wire 10x4"},
        {"contact_ring_pipe.csd", "  0.124  0.006", "  0.2125  0.006"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {"     Helix pitch radius........................: 0.209173E+00"}},
      // Three rods of 10 mm in the contact layer need a pitch of 3 x 0.010 /
      // (1.01 sin(88 pi/178)) = 0.029708 m along the pipe (their cuts across
      // it would touch from 0.018149 m on; helix_least_distance.py): 0.0297
      // is refused with the shortest pitch rounded up, which typed back runs.
      {"ContactLayerOfThreeRodsAtTooShortAPitch",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "  0.115  1.0\n  1\n  60  Polymer rod 10 mm", "  0.115  0.0297\n  1\n  3  Polymer rod 10 mm"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in subroutine CLPIRAD **", "     No solution found for pitch radius of contact layer",
        "     PITCH - Helix pitch lenght.................: 0.2970E-01", "     ** Error in routine READ_CROSS_SECTION **",
        "     Layer number :  2", "     The helix pitch is too short: the elements overlap at every pitch radius",
        "     Shortest helix pitch at which they touch..: 0.2971E-01", "     File name.....: contact_ring_pipe.csd"}},
      {"ContactLayerOfThreeRodsAtThePrintedShortestPitch",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "  0.115  1.0\n  1\n  60  Polymer rod 10 mm", "  0.115  0.2971E-01\n  1\n  3  Polymer rod 10 mm"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {"     Helix locking pitch radius ...............: 0.115000E+00"}},
      // Every error says what was wrong and where: a layer the cross
      // section lacks; a blank line before END in a separate SN library,
      // fatigue input or extreme input (the line and the file); a key file
      // of a long-term condition that names a series twice, so that its
      // last series lies beyond the records of the series file (the file
      // and the series, copied from the condition's log into the listing).
      {"HelixBendingLayerTheSectionLacks",
       "tendon_pipe_helix_bending.inp",
       {{"tendon_pipe_helix_bending.inp", "FORCE METHOD\n2  1", "FORCE METHOD\n5  1"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis",
        "ERROR       Helix element bending analysis", kRunError},
       {"     ** Error in routine HELIX_BENDING **", "     Impossible Helix component specification",
        "     Layer number.............:        5", "     Helix component number...:        1",
        "     Layers in cross section..:        4", "     ** Error in program TAVRIN **"}},
      {"SnLibraryBlankLineBeforeEnd",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_sn_curves.dat", "  0.0  0.0\nEND", "  0.0  0.0\n\nEND"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis", "ERROR       Read SN curve from file",
        kRunError},
       {"     ** Warning in READ_SN_LIBRARY **", "     Unknown data group identifier :", "     Line number...:    16",
        "     ** Error in READ_SN_LIBRARY **", "     Lines that name no data group:     1",
        "     File name.....: tendon_pipe_sn_curves.dat"}},
      {"FatigueInputBlankLineBeforeEnd",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "END FATIGUE LOAD CASES\nEND", "END FATIGUE LOAD CASES\n\nEND"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Read SN curve from file",
        "ERROR       Read fatigue analysis data from file", kRunError},
       {"     ** Warning in READ_FATIGUE_INPUT **", "     Unknown data group identifier :", "     Line number...:    35",
        "     ** Error in READ_FATIGUE_INPUT **", "     Lines that name no data group:     1",
        "     File name.....: tendon_pipe_fatigue.dat"}},
      {"ExtremeInputBlankLineBeforeEnd",
       "extreme_analysis.inp",
       {{"riser_extreme_input.dat", "UTILISATION TIMESERIES EXPORT\nEND", "UTILISATION TIMESERIES EXPORT\n\nEND"}},
       {kMainNormal, "ERROR       Read extreme analysis data from file", kRunError},
       {"     ** Warning in _EXTREME_ANALYSIS_INPUT **", "     Unknown data group identifier :",
        "     Line number...:    42", "     ** Error in READ_EXTREME_ANALYSIS_INPUT **",
        "     Lines that name no data group:     1", "     File name.....: riser_extreme_input.dat"}},
      {"LongTermKeyNamingASeriesTwice",
       "flexible_pipe_long_term.inp",
       {{"flexible_pipe_sea_state_1.key", "curvature_z_1\n", "curvature_z_1\ncurvature_y_1\n"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Read SN curve from file",
        "NORMAL  :   Read fatigue analysis data from file", "NORMAL  :   Read short-term fatigue conditions from file",
        "ERROR       Helix fatigue analysis", kRunError},
       {"     ** Error in routine RRAREC **", "     Record number................... :    9",
        "     File name ...................... : flexible_pipe_sea_state_1.ts", "     ** Error in routine RTSDAF **",
        "     Identifier....: tension_2", "     ** Error in routine FATIGUE_ANALYSIS **",
        "     Short-term fatigue analysis of the condition failed", "     Condition.....: flexible_pipe_sea_state_1",
        "     Log file......: flexible_pipe_sea_state_1.log", "     ** Error in program TAVRIN **"}},
      // A check at the end of the fatigue input names the file and the
      // line that gave the value it refuses.
      {"FatigueElementOfAnotherSnCurve",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "Tendon wire in air", "Tendon wire in water"}},
       kFatigueInputError,
       {"     ** Error in READ_FATIGUE_INPUT **", "     Unidentified SN-curve",
        "     SN curve identifier..: Tendon wire in water", "     File name.....: tendon_pipe_fatigue.dat",
        "     Line number...:    17"}},
      {"FatigueElementOfAnotherComponent",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "2  Tendon wire 5 mm", "2  Tendon wire 6 mm"}},
       kFatigueInputError,
       {"     ** Error in READ_FATIGUE_INPUT **", "     Unidentified helix component",
        "     Helix component identifier....: Tendon wire 6 mm", "     File name.....: tendon_pipe_fatigue.dat",
        "     Line number...:    16"}},
      {"FatigueElementOnACylinderLayer",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "2  Tendon wire 5 mm", "1  Tendon wire 5 mm"}},
       kFatigueInputError,
       {"     ** Error in READ_FATIGUE_INPUT **", "     Specified layer is not helix layer, layer no=      1",
        "     File name.....: tendon_pipe_fatigue.dat", "     Line number...:    16"}},
      {"FatigueHotSpotsDefinedTwice",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "CIRCULAR ELEMENT HOTSPOTS\n2\n",
         "CIRCULAR ELEMENT HOTSPOTS\n2\nHOTSPOT SPECIFICATION\nRECTANGULAR 0.005 0.005\n"}},
       kFatigueInputError,
       {"     ** Error in READ_FATIGUE_INPUT **", "     Multiple definitions of Helix element hot-spots",
        "     File name.....: tendon_pipe_fatigue.dat", "     Line number...:    25"}},
      // A friction coefficient is 0 or more, with no upper end: a very
      // large one is how a section models full stick. Only what is no
      // friction coefficient is refused, a negative one (shown as given)
      // or a word that is no number, as a read error of its line, in a
      // tendon, contact or ring stiffness layer and in HELIX RING STIFFNESS.
      // The available friction of layer 2 is the inner coefficient times
      // the inner contact force 0.110260E+05 plus 0.15 times the outer one
      // 0.544529E+04 (the example's forces, which friction does not change):
      // 20 x 11026.0 + 816.8 = 0.221336E+06, 1E6 x 11026.0 + 816.8 =
      // 0.110260E+11.
      {"TendonLayerInnerFrictionOf20",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.15  0.15", "  20  0.15"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {"     Friction coefficient, inner side  ........: 0.200000E+02",
        "         2      Tendon wire 5 mm                   0.190834E+04       0.110260E+05       0.544529E+04       "
        "0.221336E+06"}},
      {"TendonLayerInnerFrictionOf1e6",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.15  0.15", "  1.0E6  0.15"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {"     Friction coefficient, inner side  ........: 0.100000E+07",
        "         2      Tendon wire 5 mm                   0.190834E+04       0.110260E+05       0.544529E+04       "
        "0.110260E+11"}},
      {"TendonLayerInnerFrictionOfMinusHalf",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.15  0.15", "  -0.5  0.15"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: tendon_pipe.csd",
        "     Read error in line    33 on input file", value + "inner friction coefficient -0.5 must not be negative"}},
      {"TendonLayerOuterFrictionThatIsNoNumber",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.15  0.15", "  0.15  abc"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: tendon_pipe.csd",
        "     Read error in line    33 on input file", value + "abc (value 2 of the line) is not a number"}},
      {"ContactLayerOuterFrictionOfMinus1e30",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "60  Polymer rod 10 mm\n  0.1  0.1  0.1", "60  Polymer rod 10 mm\n  0.1  -1e30  0.1"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: contact_ring_pipe.csd",
        "     Read error in line    36 on input file", value + "outer friction coefficient -1e30 must not be negative"}},
      // The ends of what was a range of 0 to 10, and beyond it.
      {"ContactAndRingLayerFrictionOf0AndAbove10",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "60  Polymer rod 10 mm\n  0.1  0.1  0.1", "60  Polymer rod 10 mm\n  0  10  10.000001"},
        {"contact_ring_pipe.csd", "60  Ring wire 10x4\n  0.1  0.1  0.1", "60  Ring wire 10x4\n  0.1  0.1  1.0E6"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {}},
      {"RingLayerCircumferentialFrictionOfMinusHalf",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "60  Ring wire 10x4\n  0.1  0.1  0.1", "60  Ring wire 10x4\n  0.1  0.1  -.5"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: contact_ring_pipe.csd",
        "     Read error in line    44 on input file",
        value + "circumferential friction coefficient -.5 must not be negative"}},
      // HELIX RING STIFFNESS on the tendon layer 2: its friction follows
      // the same rule.
      {"RingStiffnessGroupFrictionOf20",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.0  0.0\nEND", "  0.0  0.0\nHELIX RING STIFFNESS\n  2  1.0E7  20\nEND"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {"     Friction coefficient, cricumferential.....: 0.200000E+02"}},
      {"RingStiffnessGroupFrictionOf1e6",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.0  0.0\nEND", "  0.0  0.0\nHELIX RING STIFFNESS\n  2  1.0E7  1.0E6\nEND"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {"     Friction coefficient, cricumferential.....: 0.100000E+07"}},
      {"RingStiffnessGroupFrictionOfMinusHalf",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.0  0.0\nEND", "  0.0  0.0\nHELIX RING STIFFNESS\n  2  1.0E7  -0.5\nEND"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: tendon_pipe.csd",
        "     Read error in line    45 on input file",
        value + "circumferential friction coefficient -0.5 must not be negative"}},
      {"RingStiffnessGroupFrictionThatIsNoNumber",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  0.0  0.0\nEND", "  0.0  0.0\nHELIX RING STIFFNESS\n  2  1.0E7  NaN\nEND"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: tendon_pipe.csd",
        "     Read error in line    45 on input file", value + "NaN is not a finite number"}},
      // A ring stiffness layer with its pitch radius given uses no locking
      // radius: 84 rectangular wires 4.7 mm wide and 6.5 mm thick at a
      // pitch radius of 0.1172 m and a pitch of 0.5355 m (91 % of the
      // circumference covered by their widths), which circles of 6.5 mm
      // would not fit side by side (they need a pitch of 0.5458 m), run.
      // The contact layer is left out: the wires lie in the gap between
      // the pipe and the sheath.
      {"RingLayerOfWiresThatCirclesOfTheirThicknessWouldNotFit",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "HELIX CONTACT LAYER\n  0.115  1.0\n  1\n  60  Polymer rod 10 mm\n  0.1  0.1  0.1\n", ""},
        {"contact_ring_pipe.csd", "RECTANGULAR  0.010  0.004", "RECTANGULAR  0.0047  0.0065"},
        {"contact_ring_pipe.csd", "  0.122  -1.0\n  1\n  60  Ring wire 10x4", "  0.1172  0.5355\n  1\n  84  Ring wire 10x4"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {"     Helix pitch radius........................: 0.117200E+00"}},
      // Round wires of 6.5 mm in the same place overlap at every radius of
      // that pitch: refused as a contact layer is, with the layer, the
      // pitch and the shortest pitch (0.545831 m,
      // tests/crosssection/oracle/round_wire_pitch.py), rounded up at its
      // printed digits: 0.5458 is refused, 0.5459 runs.
      {"RingLayerOfRoundWiresThatCannotLieSideBySide",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "HELIX CONTACT LAYER\n  0.115  1.0\n  1\n  60  Polymer rod 10 mm\n  0.1  0.1  0.1\n", ""},
        {"contact_ring_pipe.csd", "RECTANGULAR  0.010  0.004  2.07E11  7.96E10", "CIRCULAR 0.0065 2.07E11 7.96E10"},
        {"contact_ring_pipe.csd", "  0.122  -1.0\n  1\n  60  Ring wire 10x4", "  0.1172  0.5355\n  1\n  84  Ring wire 10x4"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in subroutine CLPIRAD **", "     No solution found for pitch radius of ring stiffness layer",
        "     PITCH - Helix pitch lenght.................: 0.5355E+00",
        "     RHEL  - Radius of helix elements...........: 0.3250E-02",
        "     NHEL  - Number of helix elements in layer..:  84", "     ** Error in routine READ_CROSS_SECTION **",
        "     Layer number :  2", "     The helix pitch is too short: the elements overlap at every pitch radius",
        "     Shortest helix pitch at which they touch..: 0.5459E+00", "     ** Error in program TAVRIN **"}},
      // A contact layer whose rods overlap at every pitch radius keeps its
      // refusal, which names the layer and says why: 60 rods of 10 mm need
      // a pitch of 0.599546 m (2 pi Y(x)/tan(x) at the search's last lay
      // angle x = 88 pi/178, offline), printed rounded up: 0.5996.
      {"ContactLayerOfRodsThatCannotTouchAtItsPitch",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "  0.115  1.0", "  0.115  0.5"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in subroutine CLPIRAD **", "     No solution found for pitch radius of contact layer",
        "     PITCH - Helix pitch lenght.................: 0.5000E+00",
        "     RHEL  - Radius of helix elements...........: 0.5000E-02",
        "     NHEL  - Number of helix elements in layer..:  60", "     ** Error in routine READ_CROSS_SECTION **",
        "     Layer number :  2", "     The helix pitch is too short: the elements overlap at every pitch radius",
        "     Shortest helix pitch at which they touch..: 0.5996E+00", "     ** Error in program TAVRIN **"}},
      // Messages found after the reading name the file and the line that
      // gave the value: a cross-section file without layers (refused by
      // its reader at END, line 2), an amplitude level count of -100 (line
      // 35 of the main input), orthotropic constants that no material has
      // (the double crosswound plies of line 19 would begin with layer 2),
      // the SN-curve file read as the short-term conditions, fewer usage
      // factors than their count (line 46), a series identifier that the
      // key file lacks (line 33 of the fatigue input, load case 1).
      {"CrossSectionFileWithoutLayers",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "", "** c\nEND\n"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     File name.....: tendon_pipe.csd",
        "     Read error in line     2 on input file", "     The cross section has no layers",
        "     ** Error in program TAVRIN **"}},
      {"AmplitudeLevelCountOfMinus100",
       "modal_damping.inp",
       {{"modal_damping.inp", "\n5  2.0  0.25\n", "\n-100  2.0  0.25\n"}},
       {kMainNormal, "ERROR       Modal damping assessment", kRunError},
       {"     ** Error in routine MODAL_DAMPING **", "     Modal damping input that cannot be used",
        "     Number of amplitude levels must be at least 1:   -100", "     File name.....: modal_damping.inp",
        "     Line number...:    35", "     ** Error in program TAVRIN **"}},
      {"OrthotropicConstantsThatNoMaterialHas",
       "composite_pipe.inp",
       {{"composite_pipe.csd", "0.45  0.022 0.022", "0.45  0.5 0.022"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in Routine MPROP_CHECK **", "     Un-physical material properties specified, see theory manual",
        "     ABS(P13) .GE. SQRT(E11/E33)", "     ** Error in Routine MPROP_CHECK4 **",
        "     ** Error in routine READ_CROSS_SECTION **", "     File name.....: composite_pipe.csd",
        "     Read error in line    19 on input file",
        value + "orthotropic material constants that no material has (the check above says which)",
        "     Layer number..:     2", "     Layer name....: Cpipe1_ply2", "     ** Error in program TAVRIN **"}},
      // Each of its 13 lines that name no data group of the conditions is
      // warned about with the file and the line (the first on line 22); the
      // refusal says that no condition was read before the END of line 41,
      // and names the first line it did not recognise.
      {"SnCurvesInPlaceOfTheConditions",
       "flexible_pipe_long_term.inp",
       {{"flexible_pipe_long_term.inp", "\nflexible_pipe_long_term_conditions.dat\n", "\nflexible_pipe_sn_curves.dat\n"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Read SN curve from file",
        "NORMAL  :   Read fatigue analysis data from file", "NORMAL  :   Read short-term fatigue conditions from file",
        "ERROR       Helix fatigue analysis", kRunError},
       {"     ** Warning in routine READ_FATIGUE_CONDITIONS **", "     Specified identifier: FATIGUE CAPACITY DATA",
        "     File name.....: flexible_pipe_sn_curves.dat", "     Line number...:    22",
        "     ** Warning in routine READ_FATIGUE_CONDITIONS **", "     Specified identifier: B1 IN AIR",
        "     File name.....: flexible_pipe_sn_curves.dat", "     Line number...:    23",
        "     ** Error in routine FATIGUE_ANALYSIS **", "     No short-term fatigue conditions to analyse",
        "     File name.....: flexible_pipe_sn_curves.dat",
        "     No condition was read from this file: no block SHORT TERM CONDITIONS with a condition before its END",
        "     Line number...:    41", "     Lines that name no data group:    13", "     The first of them:",
        "     Line number...:    22", "     Specified identifier: FATIGUE CAPACITY DATA",
        "     ** Error in program TAVRIN **"}},
      {"FewerUsageFactorsThanTheirCount",
       "tendon_pipe_stress_tabulation.inp",
       {{"tendon_pipe_stress_tabulation.inp", "\n3\n0.5  0.8  1.0\n", "\n4\n0.5  0.8  1.0\n"}},
       {"ERROR       Read main input file"},
       {"     ** Error in program TAVRIN **", "     File name.....: tendon_pipe_stress_tabulation.inp",
        "     Read error in line    46 on input file", value + "4 values expected, 3 found"}},
      {"SeriesIdentifierThatTheKeyFileLacks",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "\ntension\n", "\ntensoin\n"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Read SN curve from file",
        "NORMAL  :   Read fatigue analysis data from file", "ERROR       Helix fatigue analysis", kRunError},
       {"     ** Error in routine RTSDAF **", "     Response identifier not found", "     Identifier....: tensoin",
        "     ** Error in routine ZRTSDAF **", "     ** Error in routine HELIX_FATIGUE**",
        "     Error reading global response timeseries file", "     Load case.....:      1",
        "     File name.....: tendon_pipe_fatigue.dat", "     Line number...:    33", "",
        "     ** Error in program TAVRIN **"}},
      // A misspelt layer identifier drops the layer: every line of the group
      // is warned about, the step is a warning, and the analysis runs on the
      // layers that are left.
      {"MisspeltLayerIdentifier",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "HELIX TENDON LAYER", "HELIX TENDON LAYR"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **", "     Unkown data group Identifier:",
        "     Specified identifier: HELIX TENDON LAYR", "     File name.....: tendon_pipe.csd",
        "     Line number...:    29"}},
      // The shortest pitches that the refusals above print, typed back, are
      // taken: the round ring wires at 0.5459 m touch only far out (at 0.1172 m
      // they need 124.5 % of the circumference, ring_layer_coverage.py's
      // model, and are warned about), the contact layer's rods at 0.5996 m
      // lock at the pitch radius given.
      {"RingLayerOfRoundWiresAtThePrintedShortestPitch",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "HELIX CONTACT LAYER\n  0.115  1.0\n  1\n  60  Polymer rod 10 mm\n  0.1  0.1  0.1\n", ""},
        {"contact_ring_pipe.csd", "RECTANGULAR  0.010  0.004  2.07E11  7.96E10", "CIRCULAR 0.0065 2.07E11 7.96E10"},
        {"contact_ring_pipe.csd", "  0.122  -1.0\n  1\n  60  Ring wire 10x4", "  0.1172  0.5459\n  1\n  84  Ring wire 10x4"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "NORMAL  :   Axis-symmetrical analysis"},
       {"     ** Warning in routine READ_CROSS_SECTION **",
        "     Helix elements need more than the circumference of their layer",
        "     Layer number.................:     2", "     Circumference covered (%)....:      124.5"}},
      {"ContactLayerAtThePrintedShortestPitch",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "  0.115  1.0", "  0.115  0.5996"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis"},
       {"     Helix locking pitch radius ...............: 0.115000E+00"}},
      // Refusals of values of the main input that the analyses find name
      // the main input and the line of the value, and the value by its name.
      {"UsageFactorOf0",
       "tendon_pipe_stress_tabulation.inp",
       {{"tendon_pipe_stress_tabulation.inp", "0.5  0.8  1.0", "0.5  0  1.0"}},
       kTabulationError,
       {"     ** Error in routine STRESS_TABULATION **", "     File name.....: tendon_pipe_stress_tabulation.inp",
        "     Line number...:    46", value + "usage factor 0.000000E+00 not greater than 0"}},
      {"UsageFactorsThatDoNotRise",
       "tendon_pipe_stress_tabulation.inp",
       {{"tendon_pipe_stress_tabulation.inp", "0.5  0.8  1.0", "0.5  0.4  1.0"}},
       kTabulationError,
       {"     ** Error in routine STRESS_TABULATION **", "     File name.....: tendon_pipe_stress_tabulation.inp",
        "     Line number...:    46", value + "usage factor 0.400000E+00 not greater than the usage factor before it"}},
      {"CurvatureLevelsBelow0",
       "tendon_pipe_stress_tabulation.inp",
       {{"tendon_pipe_stress_tabulation.inp", "11  0.0  0.02", "11  0.0  -0.02"}},
       kTabulationError,
       {"     ** Error in routine STRESS_TABULATION **", "     Curvature levels below 0: no capacity curve can be derived",
        "     File name.....: tendon_pipe_stress_tabulation.inp", "     Line number...:    43",
        value + "the first and last curvature level (values 2 and 3 of the line) must not be below 0"}},
      // Levels that fall gave allowable curvatures of 0 where the rising
      // levels of the example give 0.5823E-02 and more (at 0.5 MN).
      {"CurvatureLevelsThatFall",
       "tendon_pipe_stress_tabulation.inp",
       {{"tendon_pipe_stress_tabulation.inp", "11  0.0  0.02", "11  0.02  0.0"}},
       kTabulationError,
       {"     ** Error in routine STRESS_TABULATION **",
        "     Curvature levels that do not rise: no capacity curve can be derived",
        "     First curvature level........: 0.200000E-01", "     Last curvature level.........: 0.000000E+00",
        "     File name.....: tendon_pipe_stress_tabulation.inp", "     Line number...:    43",
        value + "the last curvature level (value 3 of the line) must be greater than the first (value 2)"}},
      {"HelixBendingOnePosition",
       "tendon_pipe_helix_bending.inp",
       {{"tendon_pipe_helix_bending.inp", "90.0  3", "90.0  1"}},
       helix_error("Helix element bending analysis"),
       {"     ** Error in routine HELIX_BENDING **", "     Number of helix positions:        1",
        "     File name.....: tendon_pipe_helix_bending.inp", "     Line number...:    37",
        value + "the number of helix positions (value 2 of the line) must be 2 to 100"}},
      {"BitumenBendingNoPosition",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "90.0  3", "90.0  0"}},
       helix_error("Helix element bitumen bending analysis"),
       {"     ** Error in routine HELIX_BITUMEN_BENDING **", "     Number of helix positions:        0",
        "     File name.....: tendon_pipe_bitumen_bending.inp", "     Line number...:    36",
        value + "the number of helix positions (value 2 of the line) must be 2 to 100"}},
      // Steps per period and periods below 1 are named as themselves, not as
      // the empty load series they give.
      {"BitumenBendingNoStepsPerPeriod",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "10.0  20  2", "10.0  0  2"}},
       helix_error("Helix element bitumen bending analysis"),
       {"     ** Error in routine HELIX_BITUMEN_BENDING **", "     The number of time steps per period NTPER is below 1",
        "     File name.....: tendon_pipe_bitumen_bending.inp", "     Line number...:    37",
        value + "the number of time steps per period NTPER (value 2 of the line) must be at least 1"}},
      {"BitumenBendingNoPeriods",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "10.0  20  2", "10.0  20  -2"}},
       helix_error("Helix element bitumen bending analysis"),
       {"     ** Error in routine HELIX_BITUMEN_BENDING **", "     The number of periods NPER is below 1",
        "     File name.....: tendon_pipe_bitumen_bending.inp", "     Line number...:    37",
        value + "the number of periods NPER (value 3 of the line) must be at least 1"}},
      // One period, and one step per period, are the fewest there are: the
      // runs end NORMAL, with the time step T / NTPER (10 / 20 = 0.5 and
      // 10 / 1 = 10); no periods at all is refused.
      {"BitumenBendingOnePeriod",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "10.0  20  2", "10.0  20  1"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis",
        "NORMAL  :   Helix element bitumen bending analysis"},
       {"     NTPER - No of time steps per period...:    20",
        "     DT - Time step .......................:   0.500000E+00"}},
      {"BitumenBendingOneStepPerPeriod",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "10.0  20  2", "10.0  1  2"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis",
        "NORMAL  :   Helix element bitumen bending analysis"},
       {"     NTPER - No of time steps per period...:     1",
        "     DT - Time step .......................:   0.100000E+02"}},
      {"BitumenBendingPeriodsOf0",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "10.0  20  2", "10.0  20  0"}},
       helix_error("Helix element bitumen bending analysis"),
       {"     ** Error in routine HELIX_BITUMEN_BENDING **", "     The number of periods NPER is below 1",
        "     File name.....: tendon_pipe_bitumen_bending.inp", "     Line number...:    37",
        value + "the number of periods NPER (value 3 of the line) must be at least 1"}},
      {"BitumenBendingPeriodOf0",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "10.0  20  2", "0.0  20  2"}},
       helix_error("Helix element bitumen bending analysis"),
       {"     ** Error in routine HELIX_BITUMEN_BENDING **",
        "     The period T of the bending cycle is not greater than 0",
        "     File name.....: tendon_pipe_bitumen_bending.inp", "     Line number...:    37",
        value + "the period T (value 1 of the line) must be greater than 0"}},
      {"BitumenBendingNegativeStiffness",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "2  1.0E8  1.0E8", "2  -1.0E8  1.0E8"}},
       helix_error("Helix element bitumen bending analysis"),
       {"     ** Error in routine HELIX_BITUMEN_BENDING **", "     The bitumen stiffness K is negative",
        "     File name.....: tendon_pipe_bitumen_bending.inp", "     Line number...:    37",
        value + "the bitumen stiffness K (value 4 of the line) must not be negative"}},
      {"BitumenBendingNegativeDamping",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe_bitumen_bending.inp", "2  1.0E8  1.0E8", "2  1.0E8  -1.0E-3"}},
       helix_error("Helix element bitumen bending analysis"),
       {"     ** Error in routine HELIX_BITUMEN_BENDING **", "     The bitumen damping C is negative",
        "     File name.....: tendon_pipe_bitumen_bending.inp", "     Line number...:    37",
        value + "the bitumen damping C (value 5 of the line) must not be negative"}},
      // Values of the cross-section data that an analysis or the checks at
      // END refuse name the cross-section file and the lines that gave
      // them: a lay angle of 0 (line 30, layer 2), a slot naming no
      // component (line 32), a contact layer given a wire (line 35) or two
      // rods (line 35), flat wires thicker than twice their pitch radius
      // (the wire's line 17 and the layer's line 41).
      {"HelixBendingLayAngleOf0",
       "tendon_pipe_helix_bending.inp",
       {{"tendon_pipe.csd", "0.110  35.0", "0.110  0"}},
       helix_error("Helix element bending analysis"),
       {"     ** Error in routine HELIX_BENDING **",
        "     The lay angle of the layer is 0: the friction stress limit is not defined",
        "     File name.....: tendon_pipe.csd", "     Line number...:    30",
        value + "lay angle 0 of layer 2 (value 2 of the line)"}},
      {"BitumenBendingLayAngleOf0",
       "tendon_pipe_bitumen_bending.inp",
       {{"tendon_pipe.csd", "0.110  35.0", "0.110  0.0"}},
       helix_error("Helix element bitumen bending analysis"),
       {"     ** Error in routine HELIX_BITUMEN_BENDING **",
        "     The lay angle of the layer is 0: the bitumen model does not apply", "     File name.....: tendon_pipe.csd",
        "     Line number...:    30", value + "lay angle 0 of layer 2 (value 2 of the line)"}},
      {"SlotNamingNoComponent",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "  100  Tendon wire 5 mm", "  100  Tendon wire 6 mm"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     Uknown veduvil component : Tendon wire 6 mm",
        "     File name.....: tendon_pipe.csd", "     Line number...:    32"}},
      {"ContactLayerOfWires",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "60  Polymer rod 10 mm", "60  Ring wire 10x4"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     wrong helix element type specified for contact layer",
        "     Layer number :  2", "     File name.....: contact_ring_pipe.csd", "     Line number...:    35",
        value + "helix component Ring wire 10x4 is no helix contact element"}},
      {"ContactLayerOfTwoRods",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "60  Polymer rod 10 mm", "2  Polymer rod 10 mm"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     Less than 3 helix elements specified for contact layer",
        "     Layer number :  2", "     File name.....: contact_ring_pipe.csd", "     Line number...:    35",
        value + "number of helix elements 2; the layer needs at least 3"}},
      {"RingWiresThickerThanTwiceTheirPitchRadius",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe.csd", "RECTANGULAR  0.010  0.004", "RECTANGULAR  0.010  0.3"}},
       {kMainNormal, "ERROR       Read cross-section data from file", kRunError},
       {"     ** Error in routine READ_CROSS_SECTION **", "     Inner radius of helix elements not greater than 0",
        "     Layer number :  3", "     File name.....: contact_ring_pipe.csd", "     Line number...:    17",
        "     Line number...:    41",
        value + "pitch radius 0.122000E+00 not greater than 0.150000E+00, half the radial dimension of helix "
                "component Ring wire 10x4"}},
      // A refusal of a result that several inputs give names them: the
      // axisymmetric system comes from the cross section and the loads
      // (and the solver chosen, line 22 of the contact layer's run with the
      // standard solver); a capacity curve from the stress capacities and
      // the tabulation's lines; a result no output field takes from the
      // step's inputs.
      {"StandardSolverGivenAContactLayer",
       "contact_ring_pipe_solver3.inp",
       {{"contact_ring_pipe_solver3.inp", "AXI-SYMMETRICAL LOADS", "AXI-SYMMETRICAL SOLVER\n2\nAXI-SYMMETRICAL LOADS"}},
       {kMainNormal, kCrossSectionNormal, "ERROR       Axis-symmetrical analysis", kRunError},
       {"     ** Error in routine TORVEX2 **",
        "     Layer 2 is a veduvil contact layer, which AXI-SYMMETRICAL SOLVER 3 handles",
        "     The cross section and its loads come from:", "     File name.....: contact_ring_pipe.csd",
        "     Line number...:    33", "     File name.....: contact_ring_pipe_solver3.inp", "     Line number...:    22",
        "     Line number...:    24"}},
      {"CompressedTendonPairIsAMechanism",
       "tendon_pair_twist_free.inp",
       {{"tendon_pair_twist_free.inp", "1.0E6  0.0", "-1  0.0"}},
       {kMainNormal, kCrossSectionNormal, "ERROR       Axis-symmetrical analysis", kRunError},
       {"     ** Error in routine TORVEX3 **", "     The cross section is not restrained (a mechanism)",
        "     The cross section and its loads come from:", "     File name.....: tendon_pair.csd",
        "     File name.....: tendon_pair_twist_free.inp", "     Line number...:    15"}},
      {"TendonLayerFarOutsideTheSection",
       "tendon_pipe_solver3.inp",
       {{"tendon_pipe.csd", "0.110  35.0", "1e20  35.0"}},
       {kMainNormal, "WARNING :   Read cross-section data from file", "ERROR       Axis-symmetrical analysis", kRunError},
       {"     ** Error in routine TORVEX3 **", "     No solution of the axisymmetric system found by QL",
        "     The cross section and its loads come from:", "     File name.....: tendon_pipe.csd",
        "     File name.....: tendon_pipe_solver3.inp", "     Line number...:    19"}},
      {"ComponentCapacityThatAllowsNoCurvature",
       "tendon_pipe_stress_tabulation.inp",
       {{"tendon_pipe_capacity.csd", "8.1E10  2.0E8", "8.1E10  1"}},
       kTabulationError,
       {"     ** Error in routine STRESS_TABULATION **",
        value + "cross-section capacity curve of usage factor 0.500000E+00 with no allowable curvature greater than 0",
        "     The capacity curve comes from:", "     File name.....: tendon_pipe_capacity.csd",
        "     File name.....: tendon_pipe_stress_tabulation.inp", "     Line number...:    40",
        "     Line number...:    42", "     Line number...:    43", "     Line number...:    46"}},
      {"HelixBendingPositionRangeNoPlotFieldTakes",
       "tendon_pipe_helix_bending.inp",
       {{"tendon_pipe_helix_bending.inp", "90.0  3", "1e20  3"}},
       helix_error("Helix element bending analysis"),
       {"     ** Error in routine CHECK_STEP_OUTPUT **", "     File name.....: hysteresis.plo",
        "     The results come from:", "     File name.....: tendon_pipe.csd",
        "     File name.....: tendon_pipe_helix_bending.inp", "     Line number...:    30", "     Line number...:    36",
        "     Line number...:    37"}},
      // The extreme analysis names the lines of its input: of a condition
      // whose files cannot be read (line 35), of a load case's identifier
      // that the key file lacks (line 24, in condition 1 of line 34), of a
      // capacity-curve file name that is missing (line 38 then holds the
      // next identifier); a value of the capacity-curve file is named in
      // its line; a utilisation that is no number names the inputs it comes
      // from; an input without load cases names the file.
      {"ExtremeConditionWithoutItsFiles",
       "extreme_analysis.inp",
       {{"riser_extreme_input.dat", "sea_state_02", "sea_state_09"}},
       kExtremeError,
       {"     ** Error in routine EXTREME_CAPACITY_CHECK**", "     Open error of global response key file",
        "     sea_state_09.key", "     ** Error in routine EXTREME_ANALYSIS **",
        "     The name of the file that cannot be read is given in", "     File name.....: riser_extreme_input.dat",
        "     Line number...:    35"}},
      {"ExtremeIdentifierThatTheKeyFileLacks",
       "extreme_analysis.inp",
       {{"sea_state_01.key", "Curvature_Y_top\n", ""}},
       kExtremeError,
       {"     ** Error in routine RTSDAF **", "     Identifier....: Curvature_Y_top",
        "     ** Error in routine EXTREME_CAPACITY_CHECK**", "     The identifier of load case 1 is given in",
        "     File name.....: riser_extreme_input.dat", "     Line number...:    24",
        "     ** Error in routine EXTREME_ANALYSIS **", "     The condition is given in",
        "     File name.....: riser_extreme_input.dat", "     Line number...:    34"}},
      {"ExtremeCapacityCurveNameLineMissing",
       "extreme_analysis.inp",
       {{"riser_extreme_input.dat", "riser_capacity_curve.dat\n", ""}},
       {kMainNormal, "ERROR       Read extreme analysis data from file", kRunError},
       {"     ** Error in routine READ_CC_CAPACITY_CURVE_DATAFILE **", "     File name.....: PRINT POLAR CAPACITY CURVE",
        "     ** Error in READ_EXTREME_ANALYSIS_INPUT **", "     The name of the file that cannot be read is given in",
        "     File name.....: riser_extreme_input.dat", "     Line number...:    38",
        "     That line is the data group identifier PRINT POLAR CAPACITY CURVE: the file name line before it is "
        "missing"}},
      {"ExtremeNegativeAllowableCurvature",
       "extreme_analysis.inp",
       {{"riser_capacity_curve.dat", "0.1500E+00", "-0.15"}},
       {kMainNormal, "ERROR       Read extreme analysis data from file", kRunError},
       {"     ** Error in routine READ_CC_CAPACITY_CURVE_DATAFILE **", "     File name.....: riser_capacity_curve.dat",
        "     Read error in line    22 on cross section capacity file",
        value + "allowable curvature -.150000E+00 (value 3 of the line) must not be negative"}},
      {"ExtremeUtilisationThatIsNoNumber",
       "extreme_analysis.inp",
       {{"riser_capacity_curve.dat", "0.1500E+00", "1e20"}},
       kExtremeError,
       {"     ** Error in routine EXTREME_CAPACITY_CHECK**", "     Utilisation that is not a finite number",
        "     The utilisation comes from:", "     File name.....: sea_state_01.ts",
        "     File name.....: riser_extreme_input.dat", "     Line number...:    24", "     Line number...:    25",
        "     Line number...:    26", "     Line number...:    38", "     File name.....: riser_capacity_curve.dat"}},
      {"ExtremeInputWithoutLoadCases",
       "extreme_analysis.inp",
       {{"riser_extreme_input.dat",
         "EXTREME LOAD CASES\nCurvature_Y_top\nCurvature_Z_top\nTension_top\nCurvature_Y_sag\nCurvature_Z_sag\n"
         "Tension_sag\nEND EXTREME LOAD CASES\n",
         ""}},
       {kMainNormal, "ERROR       Read extreme analysis data from file", kRunError},
       {"     ** Error in READ_EXTREME_ANALYSIS_INPUT **", "     No/incufficient extreme load case data",
        "     File name.....: riser_extreme_input.dat"}},
      // A blank line where the main input names a file without the
      // blank-name rule (the eigenmode file, line 29; the histogram input,
      // line 26; the curvature time series, line 36) fails the step that
      // reads it, naming that line as for a file that cannot be read.
      {"ModalDampingBlankEigenmodeFileLine",
       "modal_damping.inp",
       {{"modal_damping.inp", "\nriser_modes.dat\n", "\n\n"}},
       {kMainNormal, "ERROR       Modal damping assessment", kRunError},
       {"     ** Error in routine MODAL_DAMPING **", "     Reason........: no file name",
        "     ** Error in program TAVRIN **", "     The name of the file that cannot be read is given in",
        "     File name.....: modal_damping.inp", "     Line number...:    29"}},
      {"HistogramBlankFileLine",
       "flexible_pipe_histogram.inp",
       {{"flexible_pipe_histogram.inp", "\nflexible_pipe_histogram.dat\n", "\n\n"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis",
        "ERROR       Time series generation from histogram", kRunError},
       {"     ** Error in routine HISTOGRAM TO TIMESERIES **", "     Reason........: no file name",
        "     ** Error in program TAVRIN **", "     The name of the file that cannot be read is given in",
        "     File name.....: flexible_pipe_histogram.inp", "     Line number...:    26"}},
      {"TimeSeriesBendingBlankFileLine",
       "tendon_pipe_helix_ts_bending.inp",
       {{"tendon_pipe_helix_ts_bending.inp", "\ntendon_pipe_curvature_series.txt\n", "\n\n"}},
       helix_error("Helix element bending timeseries analysis"),
       {"     ** Error in routine HELIX_TS_BENDING **", "     Reason........: no file name",
        "     ** Error in program TAVRIN **", "     The name of the file that cannot be read is given in",
        "     File name.....: tendon_pipe_helix_ts_bending.inp", "     Line number...:    36"}},
      // Values read but not used are warned about at the end of their
      // reader, with the file, the line and what they may be, and the run
      // goes on: a debug stress plot location (line 18, before the element
      // and hot spots it names) at hot spot 3 of the 2 of the element; a
      // negative number of extreme load cases to draw (line 32).
      {"DebugPlotLocationBeyondTheHotSpots",
       "tendon_pipe_fatigue.inp",
       {{"tendon_pipe_fatigue.dat", "FATIGUE ANALYSIS HELIX ELEMENT\n",
         "DEBUG FATIGUE STRESS PLOT FILE\n2\n1 4 2\n1 1 3\nFATIGUE ANALYSIS HELIX ELEMENT\n"}},
       {kMainNormal, kCrossSectionNormal, "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Read SN curve from file",
        "WARNING :   Read fatigue analysis data from file", "NORMAL  :   Helix fatigue analysis"},
       {"     ** Warning in READ_FATIGUE_INPUT **",
        "     DEBUG FATIGUE STRESS PLOT FILE location that names no response: no plot file is written for it",
        "     File name.....: tendon_pipe_fatigue.dat", "     Line number...:    18",
        "     Value not used: hot spot 3 (value 3 of the line); the element has 2 hot spots: it may be 1 to 2"}},
      {"ExtremeLoadCasesToDrawBelow0",
       "extreme_analysis.inp",
       {{"riser_extreme_input.dat", "OUTPUT OF EXTREME LOAD CASES\n2\n", "OUTPUT OF EXTREME LOAD CASES\n-2\n"}},
       {kMainNormal, "WARNING :   Read extreme analysis data from file", "NORMAL  :   Extreme analysis"},
       {"     ** Warning in _EXTREME_ANALYSIS_INPUT **",
        "     OUTPUT OF EXTREME LOAD CASES below 0: no load case is drawn in extreme_loading.plo",
        "     File name.....: riser_extreme_input.dat", "     Line number...:    32",
        "     Value not used: number of load cases to draw -2 (value 1 of the line); it may be 0 (none drawn) to 10000"}},
      // A tension of the eigenmode file beyond the slip curvature table of
      // the main input.
      {"ModalDampingTensionBeyondTheSlipTable",
       "modal_damping.inp",
       {{"riser_modes.dat", "150000.0", "-1"}},
       {kMainNormal, "ERROR       Modal damping assessment", kRunError},
       {"     ** Error in routine MODAL_DAMPING **",
        "     Slip curvature from the table is negative at an evaluation point", "     The slip curvature comes from:",
        "     File name.....: riser_modes.dat", "     File name.....: modal_damping.inp", "     Line number...:    32",
        "     Line number...:    33", "     Line number...:    34"}},
  };
}

class ValueRuns : public ::testing::TestWithParam<ValueRun> {};

TEST_P(ValueRuns, StatusAndListing) {
  const ValueRun& c = GetParam();
  ScratchFolder f;
  std::set<std::string> inputs;
  for (const fs::directory_entry& e : fs::directory_iterator(kExamples)) {
    fs::copy_file(e.path(), f.file(e.path().filename().string()));
    inputs.insert(e.path().filename().string());
  }
  for (const Edit& e : c.edits) {
    std::string text = read_file(f.file(e.file));
    const std::size_t at = e.from.empty() ? 0 : text.find(e.from);
    ASSERT_NE(at, std::string::npos) << "not in " << e.file << ": " << e.from;
    write_file(f.file(e.file), e.from.empty() ? e.to : text.replace(at, e.from.size(), e.to));
  }
  ASSERT_EQ(run_tavrin_within(f, "-b " + c.main, 120).exit_status, 0);
  EXPECT_EQ(run_checks::status_steps(read_file(f.file("Tavrin_Manager_status.txt"))), c.status);
  // The listing holds the expected lines one after the other.
  const std::vector<std::string> listing = run_checks::trimmed_lines(read_file(f.file("tavrin.log")));
  EXPECT_EQ(run_checks::first_line_out_of_order(listing, c.listing), "")
      << "the listing lacks this line after the ones before it";
  if (!run_checks::has_failed_step(run_checks::status_steps(read_file(f.file("Tavrin_Manager_status.txt"))))) {
    for (const std::string& problem : run_checks::output_problems(f, inputs)) ADD_FAILURE() << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ValueRuns, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ValueRun>& info) { return info.param.name; });

}  // namespace
