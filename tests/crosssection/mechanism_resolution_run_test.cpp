// mechanism_resolution_run_test.cpp - whole runs of tavrin on cross sections
// that are mechanisms but pass the axisymmetric analysis because it has no
// load to move them: a lone tendon layer and a pair of tendon layers laid at
// +35 and -35 degrees without anything inside them.  Every later analysis
// that solves the stored system again under a tension (the axisymmetric
// response tabulation, the stress tabulation, the helix fatigue analysis)
// must refuse the section as a mechanism, in m and in mm; the same layers on
// a steel pipe that holds their radius run normally.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "crosssection/axsy_solver_test_support.h"
#include "crosssection/axsy_test_support.h"
#include "frame/case_printing.h"

namespace {

using test_cases::PrintTo;

// The cross sections, each in m, N and Pa or in mm, N and MPa.
enum class Section { LoneLayer, PairWithoutCore, PairOnPipe };

const char* section_name(Section s) {
  switch (s) {
    case Section::LoneLayer: return "LoneLayer";
    case Section::PairWithoutCore: return "PairWithoutCore";
    case Section::PairOnPipe: return "PairOnPipe";
  }
  return "";
}

// Round steel wires of 5 mm with an axial stress capacity of 200 MPa, laid
// at +35 degrees on 110 mm and (the pairs) at -35 degrees on 115 mm, inside
// a 10 mm steel pipe from 100 mm (the restrained pair); every modulus times
// ten to MODULI.
std::string cross_section(Section s, bool mm, int moduli = 0) {
  const auto tendon_layer = [mm](const char* radius_m, const char* radius_mm, const char* angle) {
    return std::string("HELIX TENDON LAYER\n  ") + (mm ? radius_mm : radius_m) + "  " + angle +
           "\n  1\n  100  Tendon wire 5 mm\n  0.15  0.15\n";
  };
  // A modulus of MANTISSA times ten to EXPONENT Pa.
  const auto modulus = [mm, moduli](const char* mantissa, int exponent) {
    return std::string(mantissa) + "E" + std::to_string(exponent + moduli - (mm ? 6 : 0));
  };
  std::string csd = "HELIX COMPONENT\nTendon wire 5 mm\nCIRCULAR  ";
  csd += std::string(mm ? "5.0  " : "0.005  ") + modulus("2.1", 11) + "  " + modulus("8.1", 10) +
         (mm ? "  2.0E2\n" : "  2.0E8\n");
  if (s == Section::PairOnPipe)
    csd += std::string("THICK CYLINDER LAYER\nSteel pipe\n  ") + (mm ? "100.0  10.0  " : "0.100  0.010  ") +
           modulus("2.1", 11) + (mm ? "  0.3  4.0E2\n" : "  0.3  4.0E8\n") + "  0.0  0.0\n";
  csd += tendon_layer("0.110", "110.0", "35.0");
  if (s != Section::LoneLayer) csd += tendon_layer("0.115", "115.0", "-35.0");
  return csd + "END\n";
}

// The layer of the first tendons.
int tendon_layer_number(Section s) { return s == Section::PairOnPipe ? 2 : 1; }

// The later analyses that solve the stored system again, each under
// tensions up to 2 MN, and the status line of their step.
enum class Analysis { ResponseTabulation, StressTabulation, HelixFatigue };

const char* analysis_name(Analysis a) {
  switch (a) {
    case Analysis::ResponseTabulation: return "ResponseTabulation";
    case Analysis::StressTabulation: return "StressTabulation";
    case Analysis::HelixFatigue: return "HelixFatigue";
  }
  return "";
}

const char* step_of(Analysis a) {
  switch (a) {
    case Analysis::ResponseTabulation: return "Helix axi-symmetrical response tabulation";
    case Analysis::StressTabulation: return "Stress tabulation & capacity curve";
    case Analysis::HelixFatigue: return "Helix fatigue analysis";
  }
  return "";
}

// The files of a run: the cross section, the main input without loads (the
// axisymmetric analysis solves the section unloaded) and, for the fatigue
// analysis, the fatigue input of the tendon pipe example pointed at layer
// LAYER with the example's S-N curves and its series of a constant 1 MN
// tension.
std::vector<std::pair<std::string, std::string>> run_files(Section s, bool mm, Analysis a) {
  const int layer = tendon_layer_number(s);
  std::vector<std::pair<std::string, std::string>> files{{"xs.csd", cross_section(s, mm)}};
  std::string inp = "CROSS SECTION DATA\nxs.csd\n";
  switch (a) {
    case Analysis::ResponseTabulation:
      inp += "AXI-SYMMETRICAL RESPONSE TABULATION\n" + std::to_string(layer) + "  1\n0.0  2.0E6  3\n";
      break;
    case Analysis::StressTabulation: inp += "STRESS TABULATION\n5  0.0  2.0E6\n11  0.0  0.02\n17\n3\n0.5  0.8  1.0\n"; break;
    case Analysis::HelixFatigue: {
      std::string fatigue = axs::example("tendon_pipe_fatigue.dat");
      const std::string element = "\n2  Tendon wire 5 mm\n";
      const std::size_t at = fatigue.find(element);
      EXPECT_NE(at, std::string::npos);
      if (at != std::string::npos)
        fatigue.replace(at, element.size(), "\n" + std::to_string(layer) + "  Tendon wire 5 mm\n");
      files.emplace_back("fatigue.dat", fatigue);
      for (const char* name : {"tendon_pipe_sn_curves.dat", "tendon_pipe_response.key", "tendon_pipe_response.ts"})
        files.emplace_back(name, axs::example(name));
      inp += "FATIGUE ANALYSIS\nfatigue.dat\ntendon_pipe_sn_curves.dat\nGLOBAL RESPONSE FILE = tendon_pipe_response\n";
      break;
    }
  }
  files.emplace_back("run.inp", inp + "END\n");
  return files;
}

// The status line of STEP, or "" when the run wrote none.
std::string status_of(const std::vector<std::string>& status, const std::string& step) {
  for (const std::string& line : status)
    if (line.size() >= step.size() && line.compare(line.size() - step.size(), step.size(), step) == 0) return line;
  return "";
}

struct Case {
  std::string name;
  Section section;
  Analysis analysis;
  bool mm;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  for (Section s : {Section::LoneLayer, Section::PairWithoutCore, Section::PairOnPipe})
    for (Analysis a : {Analysis::ResponseTabulation, Analysis::StressTabulation, Analysis::HelixFatigue})
      for (bool mm : {false, true}) {
        out.push_back({std::string(section_name(s)) + "_" + analysis_name(a) + (mm ? "_mm" : "_m"), s, a, mm});
      }
  return out;
}

class MechanismInLaterAnalysis : public ::testing::TestWithParam<Case> {};

// The unloaded axisymmetric analysis ends normally for every section; the
// later analysis refuses the two mechanisms with the solver's reason and ends
// the run in error, and runs normally on the restrained pair.
TEST_P(MechanismInLaterAnalysis, RefusedWhereverTheSystemIsSolvedAgain) {
  const Case& c = GetParam();
  const axs::RunOutput r = axs::run_files(run_files(c.section, c.mm, c.analysis), "run.inp");
  EXPECT_EQ(status_of(r.status, "Axis-symmetrical analysis"), "NORMAL  :   Axis-symmetrical analysis");
  const std::string step = status_of(r.status, step_of(c.analysis));
  if (c.section == Section::PairOnPipe) {
    EXPECT_EQ(step, std::string("NORMAL  :   ") + step_of(c.analysis));
    EXPECT_LT(axt::find_line(r.listing, axt::kMechanismLine), 0);
    return;
  }
  EXPECT_EQ(step, std::string("ERROR       ") + step_of(c.analysis));
  const int reason = axt::find_line(r.listing, axt::kMechanismLine);
  ASSERT_GE(reason, 1);
  const std::string routine = c.analysis == Analysis::HelixFatigue ? "AXSYRESP_FILE" : "AXSYRESP";
  EXPECT_EQ(r.listing[static_cast<std::size_t>(reason - 1)], "     ** Error in routine " + routine + " **");
  // The first loaded level is the one refused: the second of the
  // tabulation's levels (1 MN of 0, 1 and 2 MN; 0.5 MN of the stress
  // tabulation's five), the fatigue series' constant 1 MN.
  const double first_loaded = c.analysis == Analysis::StressTabulation ? 0.5e6 : 1.0e6;
  EXPECT_EQ(axt::value_after(r.listing, "Effective tension.: ", reason), first_loaded);
  // The run ends there.
  ASSERT_GE(r.status.size(), 2u);
  EXPECT_EQ(r.status[r.status.size() - 2], step);
  EXPECT_EQ(r.status.back(), "ERROR       Tavrin program execution");
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, MechanismInLaterAnalysis, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// The verdict on the re-solutions does not depend on the scale of the
// moduli or of the loads either: the response tabulation of each section
// in m and in mm, with its moduli times 1e-3 and its tensions times 1e3,
// refuses the mechanisms at the level of 1 MN times the load scale and
// runs the restrained pair normally.
TEST(MechanismInLaterAnalysis, VerdictIndependentOfModuliAndLoadScales) {
  for (Section s : {Section::LoneLayer, Section::PairWithoutCore, Section::PairOnPipe})
    for (bool mm : {false, true})
      for (int moduli : {0, -3})
        for (int loads : {0, 3}) {
          SCOPED_TRACE(::testing::Message() << section_name(s) << (mm ? " in mm" : " in m") << ", moduli x 1E"
                                            << moduli << ", loads x 1E" << loads);
          const std::string inp = "CROSS SECTION DATA\nxs.csd\nAXI-SYMMETRICAL RESPONSE TABULATION\n" +
                                  std::to_string(tendon_layer_number(s)) + "  1\n0.0  2.0E" +
                                  std::to_string(6 + loads) + "  3\nEND\n";
          const axs::RunOutput r =
              axs::run_files({{"xs.csd", cross_section(s, mm, moduli)}, {"run.inp", inp}}, "run.inp");
          EXPECT_EQ(status_of(r.status, "Axis-symmetrical analysis"), "NORMAL  :   Axis-symmetrical analysis");
          const std::string step = status_of(r.status, "Helix axi-symmetrical response tabulation");
          const int reason = axt::find_line(r.listing, axt::kMechanismLine);
          if (s == Section::PairOnPipe) {
            EXPECT_EQ(step, "NORMAL  :   Helix axi-symmetrical response tabulation");
            EXPECT_LT(reason, 0);
            continue;
          }
          EXPECT_EQ(step, "ERROR       Helix axi-symmetrical response tabulation");
          ASSERT_GE(reason, 0);
          EXPECT_EQ(axt::value_after(r.listing, "Effective tension.: ", reason), loads == 0 ? 1.0e6 : 1.0e9);
        }
}

// The same mechanisms loaded by 1 MN in the axisymmetric analysis itself are
// refused there, in m and in mm.
TEST(MechanismInLaterAnalysis, RefusedByTheLoadedAxisymmetricAnalysis) {
  for (Section s : {Section::LoneLayer, Section::PairWithoutCore})
    for (bool mm : {false, true}) {
      SCOPED_TRACE(std::string(section_name(s)) + (mm ? " in mm" : " in m"));
      const axs::RunOutput r = axs::run_files(
          {{"xs.csd", cross_section(s, mm)},
           {"run.inp", "CROSS SECTION DATA\nxs.csd\nAXI-SYMMETRICAL LOADS\n1.0E6  0.0\nEND\n"}},
          "run.inp");
      EXPECT_EQ(status_of(r.status, "Axis-symmetrical analysis"), "ERROR       Axis-symmetrical analysis");
      EXPECT_GE(axt::find_line(r.listing, axt::kMechanismLine), 0);
    }
}

}  // namespace
