// A sweep through whole runs: tavrin run on every example of examples/ and
// on inputs derived from them with extreme values (huge loads, tiny and huge
// dimensions and moduli, lay angles at the ends of their range, zero
// friction, zero and constant series, huge and tiny series values, a single
// sample, compressive tension in the modal damping).  Whatever the input, a
// run ends with exit status 0 and no signal; a run whose status file reports
// no failed step has written no "NaN", "Infinity" or "Inf" and no field of
// asterisks into any text file and no non-finite real into any binary
// series, record or distribution file; a run that fails says so in its
// status file (the failed step and "Tavrin program execution" as errors)
// and in its listing, with more than the error headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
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

std::string example(const std::string& name) { return read_file(kExamples + name); }

// TEXT with each FROM replaced by its TO; a FROM that is not in the text
// makes the case fail, so that an edited example cannot quietly turn a
// perturbed case into a copy of the example.
std::string derive(std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "not in the example: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// Every FROM replaced wherever it stands.
std::string derive_all(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "not in the example: " << from;
  for (; at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
  return text;
}

// --- Time-series files ----------------------------------------------------

// The series of a ".ts" file: record 1 holds the record length L (the
// number of steps) in word 1; record r >= 2 holds L single-precision values.
using Series = std::vector<std::vector<float>>;  // records 2, 3, ...

Series read_series(const std::string& bytes) {
  std::int32_t l = 0;
  std::memcpy(&l, bytes.data(), 4);
  Series s;
  const std::size_t rec = static_cast<std::size_t>(l) * 4;
  for (std::size_t at = rec; at + rec <= bytes.size(); at += rec) {
    std::vector<float> v(static_cast<std::size_t>(l));
    std::memcpy(v.data(), bytes.data() + at, rec);
    s.push_back(v);
  }
  return s;
}

std::string write_series(const Series& s) {
  const std::int32_t l = static_cast<std::int32_t>(s.front().size());
  std::vector<std::int32_t> header(static_cast<std::size_t>(std::max(l, 2)), 0);
  header[0] = l;
  header[1] = static_cast<std::int32_t>(s.size()) + 1;
  header.resize(static_cast<std::size_t>(l));  // a one-word record keeps only L
  std::string out(reinterpret_cast<const char*>(header.data()), header.size() * 4);
  for (const std::vector<float>& v : s) out.append(reinterpret_cast<const char*>(v.data()), v.size() * 4);
  return out;
}

// An example's series file with each value of the records RECORDS (2 is
// the time) changed by CHANGE.
std::string derive_series(const std::string& name, const std::vector<int>& records, float (*change)(float)) {
  Series s = read_series(example(name));
  for (int r : records)
    for (float& v : s[static_cast<std::size_t>(r - 2)]) v = change(v);
  return write_series(s);
}

// An example's series file cut to its first N steps.
std::string first_steps(const std::string& name, std::size_t n) {
  Series s = read_series(example(name));
  for (std::vector<float>& v : s) v.resize(n);
  return write_series(s);
}

// --- The cases --------------------------------------------------------------

enum class Outcome { Any, Normal, Error };

using Files = std::vector<std::pair<std::string, std::string>>;

struct SweepCase {
  SweepCase(std::string n, std::string m, Files f, Outcome o = Outcome::Any, std::string t = "")
      : name(std::move(n)), main(std::move(m)), files(std::move(f)), outcome(o), listing_text(std::move(t)) {}
  std::string name;
  std::string main;  // the main input, run as "run.inp"
  Files files;       // topic files beside the examples' own, or in place of one
  Outcome outcome;
  std::string listing_text;  // with Outcome::Error: a text the listing must hold
};
using test_cases::PrintTo;

// One main input that runs every analysis of the tendon pipe examples in
// one run (bending, stress tabulation with the result database, the three
// helix element bending analyses, cylinder stress components, response
// tabulation, a short-term fatigue analysis), on the cross section "x.csd".
std::string tendon_pipe_everything(const std::string& loads = "1.0E6  0.0", bool fatigue = true) {
  return "CROSS SECTION DATA\nx.csd\nAXI-SYMMETRICAL LOADS\n" + loads +
         "\n"
         "BENDING ANALYSIS\n0.02\n"
         "STRESS TABULATION\n5  0.0  2.0E6\n11  0.0  0.02\n17\n3\n0.5  0.8  1.0\nRESULT DATABASE\n"
         "HELIX ELEMENT BENDING ANALYSIS\nFORCE METHOD\n2  1\n90.0  3  30.0  0.01  0.0  0.0025\n"
         "HELIX ELEMENT BENDING TIMESERIES ANALYSIS\nCURVATURE METHOD\n2  1\n60.0  0.0  0.0025\n"
         "tendon_pipe_curvature_series.txt\n"
         "HELIX ELEMENT BITUMEN BENDING ANALYSIS\n2  1\n90.0  3  30.0  0.01  0.0  0.0025\n"
         "10.0  20  2  1.0E8  1.0E8\n"
         "CYLINDER STRESS COMPONENTS\n2\n1.0E6  0.0  0.0  0.0\n1.0E6  2.0E4  0.05  90.0\n"
         "AXI-SYMMETRICAL RESPONSE TABULATION\n2  1\n0.0  2.0E6  11\n" +
         (fatigue ? "FATIGUE ANALYSIS\ntendon_pipe_fatigue.dat\ntendon_pipe_sn_curves.dat\n"
                    "GLOBAL RESPONSE FILE = tendon_pipe_response\n"
                  : "") +
         "END\n";
}

// The tendon pipe with a stress capacity, its two tendon layers turned into
// beam layers (slip bending stiffness, bending and torsion of the wires).
std::string tendon_beam_pipe() {
  return derive_all(example("tendon_pipe_capacity.csd"), "HELIX TENDON LAYER", "HELIX BEAM LAYER");
}

std::string with_lay_angles(const std::string& csd, const std::string& inner, const std::string& outer) {
  return derive(csd, {{"0.110  35.0", "0.110  " + inner}, {"0.115  -35.0", "0.115  " + outer}});
}

std::vector<SweepCase> cross_section_cases() {
  const std::string beam = tendon_beam_pipe();
  const std::string everything = tendon_pipe_everything();
  const std::string tabulation = example("tendon_pipe_stress_tabulation.inp");
  std::vector<SweepCase> c;
  // Straight wires (lay angle 0) never slip: the bending and tabulation
  // tables say so instead of printing an infinite slip curvature.
  c.push_back({"LayAngleZeroBending",
               derive(example("tendon_pipe_bending_solver2.inp"), {{"\ntendon_pipe.csd\n", "\nx.csd\n"}}),
               {{"x.csd", with_lay_angles(example("tendon_pipe.csd"), "0.0", "0.0")}},
               Outcome::Normal});
  c.push_back({"LayAngleZeroBeamBending",
               derive(example("tendon_pipe_bending_solver2.inp"), {{"\ntendon_pipe.csd\n", "\nx.csd\n"}}),
               {{"x.csd", with_lay_angles(beam, "0.0", "0.0")}},
               Outcome::Normal});
  c.push_back({"LayAngleZeroTabulation",
               derive(tabulation, {{"\ntendon_pipe_capacity.csd\n", "\nx.csd\n"}}),
               {{"x.csd", with_lay_angles(example("tendon_pipe_capacity.csd"), "0.0", "0.0")}},
               Outcome::Normal});
  c.push_back({"LayAngleNearNinety", everything, {{"x.csd", with_lay_angles(beam, "89.999", "-89.999")}}});
  c.push_back({"LayAngleTiny", everything, {{"x.csd", with_lay_angles(beam, "1.0E-6", "-1.0E-6")}}});
  c.push_back({"ZeroFriction", everything, {{"x.csd", derive_all(beam, "0.15  0.15", "0.0  0.0")}}});
  c.push_back({"CompressiveTension", tendon_pipe_everything("-1.0E6  0.0"), {{"x.csd", beam}}});
  c.push_back({"ZeroTensionAndPressure",
               tendon_pipe_everything("0.0  0.0"),
               {{"x.csd", derive(beam, {{"10.0E6  0.0", "0.0  0.0"}})}}});
  c.push_back({"HugeTension", tendon_pipe_everything("1.0E30  0.0"), {{"x.csd", beam}}});
  c.push_back({"HugeCompression", tendon_pipe_everything("-1.0E30  0.0"), {{"x.csd", beam}}});
  c.push_back({"HugeTorque", tendon_pipe_everything("1.0E6  1.0E30"), {{"x.csd", beam}}});
  c.push_back({"HugePressure", everything, {{"x.csd", derive(beam, {{"10.0E6  0.0", "1.0E30  0.0"}})}}});
  c.push_back({"TinyWire", everything, {{"x.csd", derive(beam, {{"CIRCULAR  0.005", "CIRCULAR  1.0E-9"}})}}});
  c.push_back({"HugeWire", everything, {{"x.csd", derive(beam, {{"CIRCULAR  0.005", "CIRCULAR  1.0E3"}})}}});
  c.push_back({"TinyWallThickness",
               everything,
               {{"x.csd", derive(beam, {{"0.100  0.010", "0.100  1.0E-9"}, {"0.120  0.008", "0.120  1.0E-9"}})}}});
  c.push_back({"HugeRadii",
               everything,
               {{"x.csd", derive(beam, {{"0.100  0.010", "0.100  1.0E6"},
                                        {"0.110  35.0", "1000000.2  35.0"},
                                        {"0.115  -35.0", "1000000.21  -35.0"},
                                        {"0.120  0.008", "1000000.3  1.0E6"}})}}});
  c.push_back({"TinyInnerRadius", everything, {{"x.csd", derive(beam, {{"0.100  0.010", "1.0E-9  0.010"}})}}});
  const std::string stiff = derive(beam, {{"2.1E11  8.1E10", "1.0E30  8.1E10"}, {"0.010  2.1E11", "0.010  1.0E30"}});
  c.push_back({"HugeModuli", tendon_pipe_everything("1.0E6  0.0", false), {{"x.csd", stiff}}});
  c.push_back({"HugeModuliFatigue",
               derive(example("tendon_pipe_fatigue.inp"), {{"\ntendon_pipe.csd\n", "\nx.csd\n"}}),
               {{"x.csd", stiff}}});
  c.push_back({"TinyModuli",
               everything,
               {{"x.csd", derive(beam, {{"2.1E11  8.1E10", "1.0E-30  1.0E-30"},
                                        {"0.010  2.1E11", "0.010  1.0E-30"},
                                        {"0.008  1.0E9", "0.008  1.0E-30"}})}}});
  c.push_back({"ZeroStressCapacity",
               everything,
               {{"x.csd", derive(beam, {{"8.1E10  2.0E8", "8.1E10  0.0"}, {"0.3  4.0E8", "0.3  0.0"}})}}});
  c.push_back({"PoissonRatioHalf",
               everything,
               {{"x.csd", derive(beam, {{"2.1E11  0.3", "2.1E11  0.5"}, {"1.0E9  0.45", "1.0E9  0.5"}})}}});
  // The curvature range of the moment-curvature curve.
  const std::string bending =
      derive(example("tendon_pipe_bending_solver2.inp"), {{"\ntendon_pipe.csd\n", "\nx.csd\n"}});
  c.push_back({"CurvatureRangeZero",
               derive(bending, {{"BENDING ANALYSIS\n0.02", "BENDING ANALYSIS\n0.0"}}),
               {{"x.csd", beam}}});
  c.push_back({"CurvatureRangeHuge",
               derive(bending, {{"BENDING ANALYSIS\n0.02", "BENDING ANALYSIS\n1.0E30"}}),
               {{"x.csd", beam}}});
  // Tabulated stresses beyond the single-precision range of the plot file
  // and the result database.
  c.push_back({"TabulationCurvatureHuge",
               derive(tabulation, {{"11  0.0  0.02", "11  0.0  1.0E30"}}),
               {},
               Outcome::Error,
               "single-precision"});
  c.push_back({"TabulationCurvatureZero", derive(tabulation, {{"11  0.0  0.02", "11  0.0  0.0"}}), {}});
  c.push_back({"TabulationCurvatureTiny", derive(tabulation, {{"11  0.0  0.02", "2  0.0  1.0E-30"}}), {}});
  c.push_back({"UsageFactorsTinyAndHuge", derive(tabulation, {{"0.5  0.8  1.0", "1.0E-30  1.0  1.0E30"}}), {}});
  return c;
}

std::vector<SweepCase> helix_bending_cases() {
  const std::string helix = example("tendon_pipe_helix_bending.inp");
  const std::string bitumen = example("tendon_pipe_bitumen_bending.inp");
  const std::string series = example("tendon_pipe_helix_ts_bending.inp");
  const std::string point = "0.01  0.0  0.0025";
  std::vector<SweepCase> c;
  // Stresses beyond the single-precision range of the plot files.
  c.push_back({"HelixBendingSectionPointHuge",
               derive(helix, {{point, "0.01  1.0E30  1.0E30"}}),
               {},
               Outcome::Error,
               "single-precision"});
  c.push_back({"BitumenAmplitudeHuge",
               derive(bitumen, {{point, "1.0E30  0.0  0.0025"}}),
               {},
               Outcome::Error,
               "single-precision"});
  c.push_back({"BitumenSectionPointHuge",
               derive(bitumen, {{point, "0.01  1.0E30  1.0E30"}}),
               {},
               Outcome::Error,
               "single-precision"});
  c.push_back({"HelixBendingAmplitudeZero", derive(helix, {{point, "0.0  0.0  0.0025"}}), {}});
  c.push_back({"BitumenWithoutStiffness", derive(bitumen, {{"1.0E8  1.0E8", "0.0  0.0"}}), {}});
  c.push_back({"BitumenHugeStiffness", derive(bitumen, {{"1.0E8  1.0E8", "1.0E30  1.0E30"}}), {}});
  c.push_back({"BitumenZeroPeriod", derive(bitumen, {{"10.0  20", "0.0  20"}}), {}});
  c.push_back({"TimeSeriesSectionPointHuge",
               derive(series, {{"60.0  0.0  0.0025", "60.0  1.0E30  1.0E30"}}),
               {},
               Outcome::Error,
               "single-precision"});
  // The curvature series of the time-series analysis.
  const auto curvatures = [&](const std::string& curv2, const std::string& curv3) {
    std::ostringstream s;
    for (int i = 0; i <= 40; ++i) s << "  " << 0.2 * i << "  1.0E6  " << curv2 << "  " << curv3 << "\n";
    s << "END\n";
    return s.str();
  };
  const std::string own = derive(series, {{"\ntendon_pipe_curvature_series.txt\n", "\nk.txt\n"}});
  c.push_back({"CurvatureSeriesZero", own, {{"k.txt", curvatures("0.0", "0.0")}}});
  c.push_back({"CurvatureSeriesConstant", own, {{"k.txt", curvatures("1.0E-3", "0.0")}}});
  c.push_back({"CurvatureSeriesHuge", own, {{"k.txt", curvatures("1.0E30", "-1.0E30")}}});
  c.push_back({"CurvatureSeriesTiny", own, {{"k.txt", curvatures("1.0E-30", "-1.0E-30")}}});
  c.push_back({"CurvatureSeriesOneSample", own, {{"k.txt", "  0.0  1.0E6  1.0E-3  0.0\nEND\n"}}});
  return c;
}

std::vector<SweepCase> other_layer_cases() {
  const std::string composite = example("composite_pipe.csd");
  const std::string ring = example("contact_ring_pipe.csd");
  const std::string flexible = example("flexible_pipe.csd");
  const std::string all =
      "BENDING ANALYSIS\n0.01\nSTRESS TABULATION\n5  0.0  2.0E6\n11  0.0  0.02\n17\n3\n"
      "0.5  0.8  1.0\nRESULT DATABASE\n";
  const auto main = [&](const std::string& components) {
    return "CROSS SECTION DATA\nx.csd\nAXI-SYMMETRICAL LOADS\n1.0E5  0.0\n" + all + components +
           "\n2\n1.0E5  0.0  0.0  0.0\n1.0E5  2.0E4  0.05  90.0\nEND\n";
  };
  const std::string cylinders = main("CYLINDER STRESS COMPONENTS");
  const std::string plies = main("COMPOSITE PIPE STRESS COMPONENTS");
  std::vector<SweepCase> c;
  c.push_back({"CompositePliesAtNinety", plies, {{"x.csd", derive(composite, {{"0.0008  55.0", "0.0008  90.0"}})}}});
  c.push_back({"CompositePliesAtZero", plies, {{"x.csd", derive(composite, {{"0.0008  55.0", "0.0008  0.0"}})}}});
  c.push_back({"CompositeTinyPly", plies, {{"x.csd", derive(composite, {{"0.0008  55.0", "1.0E-12  55.0"}})}}});
  c.push_back({"ContactRingZeroFriction", cylinders, {{"x.csd", derive_all(ring, "0.1  0.1  0.1", "0.0  0.0  0.0")}}});
  c.push_back({"ContactRingWithoutRingStiffness", cylinders, {{"x.csd", derive(ring, {{"  1.0E7\n", "  0.0\n"}})}}});
  c.push_back({"ContactRingHugeRingStiffness", cylinders, {{"x.csd", derive(ring, {{"  1.0E7\n", "  1.0E30\n"}})}}});
  c.push_back({"ContactRingTinyPitch", cylinders, {{"x.csd", derive(ring, {{"0.115  1.0", "0.115  1.0E-9"}})}}});
  c.push_back({"FlexibleLayAngleZero",
               cylinders,
               {{"x.csd", derive(flexible, {{"0.1037  35.0", "0.1037  0.0"}, {"0.1092  -35.0", "0.1092  0.0"}})}},
               Outcome::Normal});
  c.push_back({"FlexibleTinyPitch", cylinders, {{"x.csd", derive(flexible, {{"  0.0205\n", "  1.0E-9\n"}})}}});
  c.push_back({"FlexibleHugeInitialContactPressure",
               cylinders,
               {{"x.csd", derive(flexible, {{"\nEND", "\nINITIAL CONTACT PRESSURE\n1.0E30\nEND"}})}}});
  c.push_back({"FlexibleHugeEndCapForce",
               cylinders,
               {{"x.csd", derive(flexible, {{"\nEND", "\nADDITIONAL ENDCAP FORCE\n1.0E30\nEND"}})}}});
  return c;
}

std::vector<SweepCase> series_cases() {
  const std::string fatigue = example("tendon_pipe_fatigue.inp");
  const std::string extreme = example("extreme_analysis.inp");
  const std::string histogram = example("flexible_pipe_histogram.inp");
  const std::string fatigue_series = "tendon_pipe_response.ts";
  std::vector<SweepCase> c;
  // Records of tendon_pipe_response.ts: 2 time, 3 curvature_y, 4 curvature_z,
  // 5 tension.
  const auto fatigue_case = [&](const std::string& name, const std::string& ts) {
    c.push_back({name, fatigue, {{fatigue_series, ts}}});
  };
  fatigue_case("FatigueCurvatureHuge", derive_series(fatigue_series, {3}, [](float v) { return v * 1.0e30f; }));
  fatigue_case("FatigueCurvatureTiny", derive_series(fatigue_series, {3}, [](float v) { return v * 1.0e-30f; }));
  fatigue_case("FatigueCurvatureZero", derive_series(fatigue_series, {3}, [](float) { return 0.0f; }));
  fatigue_case("FatigueStressConstant", derive_series(fatigue_series, {3}, [](float) { return 0.01f; }));
  fatigue_case("FatigueTensionHuge", derive_series(fatigue_series, {5}, [](float) { return 1.0e30f; }));
  fatigue_case("FatigueTensionCompressive", derive_series(fatigue_series, {5}, [](float) { return -1.0e6f; }));
  fatigue_case("FatigueOneSample", first_steps(fatigue_series, 1));
  fatigue_case("FatigueTimeStandingStill", derive_series(fatigue_series, {2}, [](float) { return 0.0f; }));
  // Records of sea_state_0?.ts: 2 time, then per location curvature y,
  // curvature z, tension (top 3 - 5, sag 6 - 8).
  const auto extreme_case = [&](const std::string& name, const std::vector<int>& records, float (*change)(float)) {
    c.push_back({name,
                 extreme,
                 {{"sea_state_01.ts", derive_series("sea_state_01.ts", records, change)},
                  {"sea_state_02.ts", derive_series("sea_state_02.ts", records, change)}}});
  };
  extreme_case("ExtremeResponseZero", {3, 4, 5, 6, 7, 8}, [](float) { return 0.0f; });
  extreme_case("ExtremeResponseConstant", {3, 4, 5, 6, 7, 8}, [](float) { return 0.01f; });
  extreme_case("ExtremeResponseHuge", {3, 4, 5, 6, 7, 8}, [](float v) { return v * 1.0e30f; });
  extreme_case("ExtremeResponseTiny", {3, 4, 5, 6, 7, 8}, [](float v) { return v * 1.0e-30f; });
  extreme_case("ExtremeTensionCompressive", {5, 8}, [](float v) { return -v; });
  c.push_back({"ExtremeOneSample",
               extreme,
               {{"sea_state_01.ts", first_steps("sea_state_01.ts", 1)},
                {"sea_state_02.ts", first_steps("sea_state_02.ts", 1)}}});
  // A capacity curve whose allowable curvature is 0 at every tension.
  std::string capacity = example("riser_capacity_curve.dat");
  {
    std::istringstream in(capacity);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::vector<std::string> w((std::istream_iterator<std::string>(words)), std::istream_iterator<std::string>());
      if (w.size() == 5 && line.find("**") == std::string::npos)
        line = "     " + w[0] + "  " + w[1] + "  0.0  0.0  0.0";
      out << line << "\n";
    }
    capacity = out.str();
  }
  c.push_back({"ExtremeCapacityZero", extreme, {{"riser_capacity_curve.dat", capacity}}});
  // Histogram conversion.
  const std::string classes = example("flexible_pipe_histogram.dat");
  const auto histogram_case = [&](const std::string& name, const std::string& row) {
    c.push_back(
        {name,
         histogram,
         {{"flexible_pipe_histogram.dat", derive(classes, {{"  2400000  -0.0010  0.0010  5.5E5   0.0", row}})}}});
  };
  histogram_case("HistogramCurvatureHuge", "  2400000  -1.0E30  1.0E30  5.5E5   0.0");
  histogram_case("HistogramRangeZero", "  2400000  0.0  0.0  5.5E5   0.0");
  histogram_case("HistogramTensionHuge", "  2400000  -0.0010  0.0010  1.0E30   0.0");
  histogram_case("HistogramOneCycleTiny", "  1  -1.0E-30  1.0E-30  5.5E5   0.0");
  return c;
}

std::vector<SweepCase> modal_damping_cases() {
  const std::string input = example("modal_damping.inp");
  const std::string modes = example("riser_modes.dat");
  // The node tensions of riser_modes.dat fall from 200 kN to 100 kN in
  // steps of 10 kN; COMPRESSION turns them into compression of the same
  // size times FACTOR.
  const auto compressed = [&](const std::string& factor) {
    std::string m = modes;
    for (int t = 100000; t <= 200000; t += 10000) {
      const std::string from = "   " + std::to_string(t) + ".0\n";
      m = derive(m, {{from, "   -" + std::to_string(t) + ".0" + factor + "\n"}});
    }
    return m;
  };
  const std::string table = "2\n1.0E5  2.0E5\n1.0E-4  2.0E-4\n";
  const std::string table_covering_compression = "2\n-3.0E6  2.0E5\n1.0E-4  2.0E-4\n";
  std::vector<SweepCase> c;
  // Compressive effective tension: the slip-curvature table must cover it,
  // and a potential energy that the compression makes zero or negative is
  // no ground for a damping ratio.
  c.push_back({"ModalDampingCompressionBeyondTable",
               input,
               {{"riser_modes.dat", compressed("")}},
               Outcome::Error,
               "Slip curvature from the table is negative"});
  c.push_back({"ModalDampingCompression",
               derive(input, {{table, table_covering_compression}}),
               {{"riser_modes.dat", compressed("")}},
               Outcome::Error,
               "Potential energy of the mode is not positive"});
  c.push_back({"ModalDampingStrongCompression",
               derive(input, {{table, table_covering_compression}}),
               {{"riser_modes.dat", compressed("E1")}},
               Outcome::Error,
               "Potential energy of the mode is not positive"});
  c.push_back({"ModalDampingZeroSlipCurvature", derive(input, {{"1.0E-4  2.0E-4", "0.0  0.0"}}), {}});
  c.push_back({"ModalDampingHugeSlipCurvature", derive(input, {{"1.0E-4  2.0E-4", "1.0E30  1.0E30"}}), {}});
  c.push_back({"ModalDampingNoSlipStiffness", derive(input, {{"1.07E7  7.70E6", "1.07E7  0.0"}}), {}});
  c.push_back({"ModalDampingHugeStiffness", derive(input, {{"1.07E7  7.70E6", "1.0E30  1.0E30"}}), {}});
  c.push_back({"ModalDampingHugeAmplitude",
               derive(input, {{"5  2.0  0.25", "5  1.0E30  0.25"}}),
               {},
               Outcome::Error,
               "single-precision"});
  c.push_back({"ModalDampingTinyAmplitude", derive(input, {{"5  2.0  0.25", "5  1.0E-30  0.25"}}), {}});
  c.push_back({"ModalDampingOneAmplitude", derive(input, {{"5  2.0  0.25", "1  2.0  0.25"}}), {}});
  c.push_back({"ModalDampingTwoLevels", derive(input, {{"riser_modes.dat\n21", "riser_modes.dat\n2"}}), {}});
  c.push_back({"ModalDampingOneTableEntry", derive(input, {{table, "1\n1.0E5\n1.0E-4\n"}}), {}});
  return c;
}

std::vector<SweepCase> all_cases() {
  std::vector<SweepCase> c;
  for (const fs::directory_entry& e : fs::directory_iterator(kExamples)) {
    if (e.path().extension() != ".inp") continue;
    std::string name = "Example_" + e.path().stem().string();
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    c.push_back({name, read_file(e.path().string()), {}, Outcome::Normal});
  }
  std::sort(c.begin(), c.end(), [](const SweepCase& a, const SweepCase& b) { return a.name < b.name; });
  for (auto group : {cross_section_cases, helix_bending_cases, other_layer_cases, series_cases, modal_damping_cases})
    for (SweepCase& s : group()) c.push_back(std::move(s));
  return c;
}

// --- The checks -------------------------------------------------------------

class WholeRunSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(WholeRunSweep, FiniteOutputsOrAClearError) {
  const SweepCase& c = GetParam();
  ScratchFolder f;
  // The examples' topic files, then the case's own (which may replace one).
  for (const fs::directory_entry& e : fs::directory_iterator(kExamples))
    if (e.path().extension() != ".inp") fs::copy_file(e.path(), f.file(e.path().filename().string()));
  for (const auto& [name, content] : c.files) write_file(f.file(name), content);
  write_file(f.file("run.inp"), c.main);
  std::set<std::string> inputs;
  for (const fs::directory_entry& e : fs::directory_iterator(f.path())) inputs.insert(e.path().filename().string());

  const TavrinRun run = run_tavrin(f, "-b run.inp");
  ASSERT_EQ(run.exit_status, 0) << "the run ended by a signal or with a failing exit status\n" << run.err;

  const std::string status = read_file(f.file("Tavrin_Manager_status.txt"));
  const std::string listing = read_file(f.file("tavrin.log"));
  const std::vector<std::string> steps = run_checks::status_steps(status);
  ASSERT_FALSE(steps.empty()) << "no status line\n" << listing;

  if (run_checks::has_failed_step(steps)) {
    EXPECT_NE(c.outcome, Outcome::Normal)
        << status << listing.substr(listing.size() > 3000 ? listing.size() - 3000 : 0);
    // The failed step, then the run's own error line; the listing says why.
    EXPECT_EQ(steps.back(), "ERROR       Tavrin program execution") << status;
    EXPECT_NE(listing.find("** Error in"), std::string::npos) << "the listing names no error";
    EXPECT_TRUE(run_checks::error_headers_alone(listing).empty()) << "error headers alone\n"
                                                                  << listing.substr(listing.size() > 3000
                                                                                        ? listing.size() - 3000
                                                                                        : 0);
    if (!c.listing_text.empty()) {
      EXPECT_NE(listing.find(c.listing_text), std::string::npos) << listing;
    }
    return;
  }
  EXPECT_NE(c.outcome, Outcome::Error) << "expected an error with \"" << c.listing_text << "\"\n" << status;

  // Every file the run wrote (its console output included).
  for (const std::string& problem : run_checks::output_problems(f, inputs)) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Sweep, WholeRunSweep, ::testing::ValuesIn(all_cases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

}  // namespace
