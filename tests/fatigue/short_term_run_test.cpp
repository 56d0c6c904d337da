// short_term_run_test.cpp - the short-term helix fatigue analysis inside a
// run of the program: the example examples/tendon_pipe_fatigue.inp (the
// tendons of the tendon pipe under a sinusoidal curvature, the system
// solved again at each step) with its status lines, runtime statistics and
// damage file checked against the counted ranges; the example's series set
// against a fresh one from the test-support writer; the same series given
// as the Z-curvature, which gives the damage of the Y-curvature a quarter
// turn away under either stick/slip method; the failures of the analysis with their lines in the listing
// and the ERROR status; and a run without the axisymmetric analysis, which
// leaves a file of the scratch file's name alone; and series that vary
// without a counted cycle, named on the listing and ending the analysis
// with a warning, alone and in a long-term analysis.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fatigue_test_support.h"
#include "frame/captured_output.h"
#include "frame/tavrin_process.h"
#include "short_term_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string example(const std::string& name) { return std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name; }

void copy_example(const ScratchFolder& f) {
  for (const char* name : {"tendon_pipe.csd", "tendon_pipe_fatigue.inp", "tendon_pipe_fatigue.dat",
                           "tendon_pipe_sn_curves.dat", "tendon_pipe_response.key", "tendon_pipe_response.ts"}) {
    fs::copy_file(example(name), f.file(name));
  }
}

std::vector<std::string> lines_of(const std::string& file) { return test_support::split_lines(read_file(file)); }

// The value after the label of a listing line.
double value_of(const std::string& line) { return stt::numbers(line.substr(37)).at(0); }

TEST(ShortTermRun, ExampleSeriesComeFromTheWriter) {
  ScratchFolder f;
  // TAVRIN_WRITE_EXAMPLES=1 writes the example's series set anew.
  const char* again = std::getenv("TAVRIN_WRITE_EXAMPLES");
  const std::string prefix =
      again != nullptr && std::string(again) == "1" ? example("tendon_pipe_response") : f.file("tendon_pipe_response");
  ASSERT_EQ(stt::write_sine_response(prefix), 0);
  EXPECT_EQ(read_file(prefix + ".key"), read_file(example("tendon_pipe_response.key")));
  EXPECT_EQ(read_file(prefix + ".ts"), read_file(example("tendon_pipe_response.ts")));
}

TEST(ShortTermRun, ExampleAnalysesEveryLocation) {
  ScratchFolder f;
  copy_example(f);
  const TavrinRun run = run_tavrin(f, "-b tendon_pipe_fatigue.inp");
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
  ASSERT_GE(status.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(status.begin(), status.begin() + 6),
            (std::vector<std::string>{
                "NORMAL  :   Read main input file", "NORMAL  :   Read cross-section data from file",
                "NORMAL  :   Axis-symmetrical analysis", "NORMAL  :   Read SN curve from file",
                "NORMAL  :   Read fatigue analysis data from file", "NORMAL  :   Helix fatigue analysis"}));
  EXPECT_NE(fatt::find_line(status, "     Number of time steps .............:      201"), status.size());

  // Locations at 0 and 180 degrees see no friction stress: no cycles, no
  // damage; at 90 and 270 degrees both hot spots count 5 cycles of one
  // range (the largest counted range of the listing), and the damage is
  // 5 dS^3 / 1e14 over the 50 s.
  const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
  const std::vector<std::string> sfd = lines_of(f.file("tendon_pipe_response.sfd"));
  ASSERT_EQ(sfd.size(), 17u);
  EXPECT_EQ(sfd[0], "    0.50000000E+02");
  std::size_t from = 0;
  for (int ip = 1; ip <= 4; ++ip) {
    for (int ih = 1; ih <= 2; ++ih) {
      SCOPED_TRACE("position " + std::to_string(ip) + ", hot spot " + std::to_string(ih));
      const std::string id = "case1_layer2_component1_location" + std::to_string(ip) + "_hotspot" + std::to_string(ih);
      const std::size_t k = static_cast<std::size_t>(2 * ((ip - 1) * 2 + ih) - 1);
      EXPECT_EQ(sfd[k], id);
      const double d = stt::numbers(sfd[k + 1]).at(0);
      from = fatt::find_line(listing, "     ID : " + id, from);
      const std::size_t cycles = fatt::find_line(listing, "     Nominal cycle statistics ", from);
      ASSERT_LT(cycles + 8, listing.size());
      const double range = value_of(listing[cycles + 6]);
      if (ip % 2 == 1) {
        EXPECT_EQ(d, 0.0);
        EXPECT_EQ(listing[cycles + 7], "     Number of cycles..............:     0");
      } else {
        EXPECT_EQ(listing[cycles + 7], "     Number of cycles..............:     5");
        EXPECT_EQ(value_of(listing[cycles + 5]), range);  // every cycle of one range
        EXPECT_NEAR(d, 5.0 * range * range * range / 1.0e14 / 50.0, 2e-5 * d);
        EXPECT_GT(range, 50.0);
      }
    }
  }
  EXPECT_EQ(sfd[6], sfd[14]);  // 90 and 270 degrees alike
  EXPECT_TRUE(fs::exists(f.file("tendon_pipe_response_cycles.dis")));
  EXPECT_TRUE(fs::exists(f.file("tendon_pipe_response_stress.ts")));
  EXPECT_FALSE(fs::exists(f.file("axisymmetrical_response.dat")));
  const std::vector<std::string> lis = lines_of(f.file("tendon_pipe_response_fatigue_life.lis"));
  EXPECT_NE(fatt::find_line(lis, "     Minimum fatigue life per hot-spot"), lis.size());
}

// The example's curvature series given once as the Y-curvature (as the
// example has it) and once as the Z-curvature, under either stick/slip
// method. A round pipe turned a quarter maps one on the other: the
// Z-curvature bends the element at the position p as the Y-curvature does
// at p - 90 degrees (docs/mechanics.md, section 7: friction stress
// -E cos^2 a R (kY sin p - kZ cos p)), so location i of the Z run is
// location i - 1 of the Y run (location 4 for i = 1). The series passes
// through exact zeros every half period; a zero step there used to drop
// the friction stress of the Z run at 0 and 180 degrees to 0 for one step
// (14 cycles and a damage 22% higher where the Y run at 270 and 90 degrees
// counts 5), and under the curvature method to give the Z run at 90 and
// 270 degrees 4 cycles where the Y run at 0 and 180 degrees counts none.
TEST(ShortTermRun, CurvatureAboutEitherAxisGivesTheSameDamage) {
  struct Location {
    std::string cycles;
    double damage = 0.0;
  };
  struct Method {
    const char* name;
    const char* lines;        // after the helix model's code
    const char* formulation;  // as the listing names it
  };
  const Method methods[] = {{"force method", "", "Force formulation"},
                            {"curvature method", "STICK/SLIP ALGORITHM\n1\n", "Curvature formulation"}};
  const auto run = [](const Method& method, bool about_z) {
    ScratchFolder f;
    copy_example(f);
    std::string fatigue = read_file(example("tendon_pipe_fatigue.dat"));
    const std::string model = "HELIX MODEL\n2\n";
    fatigue.insert(fatigue.find(model) + model.size(), method.lines);
    if (about_z) {
      const std::string y_first = "FATIGUE LOAD CASES\ncurvature_y\nZERO\n";
      fatigue.replace(fatigue.find(y_first), y_first.size(), "FATIGUE LOAD CASES\nZERO\ncurvature_y\n");
    }
    write_file(f.file("tendon_pipe_fatigue.dat"), fatigue);
    EXPECT_EQ(run_tavrin(f, "-b tendon_pipe_fatigue.inp").exit_status, 0);
    const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
    const std::vector<std::string> sfd = lines_of(f.file("tendon_pipe_response.sfd"));
    const std::string formulation = std::string("     Stick/slip algorithm....................: ") + method.formulation;
    EXPECT_NE(fatt::find_line(listing, formulation), listing.size());
    std::vector<Location> at;
    std::size_t from = 0;
    for (int ip = 1; ip <= 4; ++ip) {
      const std::string id = "case1_layer2_component1_location" + std::to_string(ip) + "_hotspot1";
      from = fatt::find_line(listing, "     ID : " + id, from);
      const std::size_t statistics = fatt::find_line(listing, "     Nominal cycle statistics ", from);
      const std::size_t k = fatt::find_line(sfd, id);
      if (statistics + 7 >= listing.size() || k + 1 >= sfd.size()) {
        ADD_FAILURE() << "no results of " << id;
        return at;
      }
      at.push_back({listing[statistics + 7], stt::numbers(sfd[k + 1]).at(0)});
    }
    return at;
  };
  for (const Method& method : methods) {
    SCOPED_TRACE(method.name);
    const std::vector<Location> y = run(method, false), z = run(method, true);
    ASSERT_EQ(y.size(), 4u);
    ASSERT_EQ(z.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
      const Location& zi = z[static_cast<std::size_t>(i - 1)];
      const Location& yi = y[static_cast<std::size_t>((i + 2) % 4)];
      SCOPED_TRACE("Z-curvature location " + std::to_string(i));
      if (i % 2 == 1) {
        // Bent: 5 cycles of the sine in both runs, the same damage to the
        // rounding of the single-precision positions.
        EXPECT_EQ(zi.cycles, "     Number of cycles..............:     5");
        EXPECT_EQ(yi.cycles, zi.cycles);
        EXPECT_GT(zi.damage, 0.0);
        EXPECT_NEAR(zi.damage, yi.damage, 1e-6 * yi.damage);
      } else {
        // On the neutral axis: at most the noise of the single-precision
        // positions, many orders below the bent locations.
        EXPECT_LT(zi.damage, 1e-15 * y[1].damage);
        EXPECT_LT(yi.damage, 1e-15 * y[1].damage);
      }
    }
  }
}

// Failures end the run at the analysis: the routine's lines, then the
// main program's, and the ERROR status.
TEST(ShortTermRun, FailuresEndTheRunWithError) {
  struct Case {
    std::string what, response_line, extra_main, fatigue_from, fatigue_to;
    std::vector<std::string> tail;
  };
  const std::string header = "     ** Error in routine HELIX_FATIGUE**";
  const Case cases[] = {
      {"blank response name", "GLOBAL RESPONSE FILE =", "", "", "", {header, "     No global response file specified"}},
      {"missing series set",
       "GLOBAL RESPONSE FILE = missing",
       "",
       "",
       "",
       {header, "     Open error of global response key file", "     File name.....: missing.key",
        "     Reason........: No such file or directory"}},
      {"unknown identifier",
       "GLOBAL RESPONSE FILE = tendon_pipe_response",
       "",
       "ZERO\n",
       "curvature_x\n",
       {header, "     Error reading global response timeseries file", "     Load case.....:      1",
        "     File name.....: tendon_pipe_fatigue.dat", "     Line number...:    32"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    copy_example(f);
    std::string input = read_file(example("tendon_pipe_fatigue.inp"));
    input.replace(input.find("GLOBAL RESPONSE FILE = tendon_pipe_response"), 43, c.response_line);
    input.replace(input.find("FATIGUE ANALYSIS\n"), 0, c.extra_main);
    write_file(f.file("tendon_pipe_fatigue.inp"), input);
    if (!c.fatigue_from.empty()) {
      std::string fatigue = read_file(example("tendon_pipe_fatigue.dat"));
      fatigue.replace(fatigue.find(c.fatigue_from), c.fatigue_from.size(), c.fatigue_to);
      write_file(f.file("tendon_pipe_fatigue.dat"), fatigue);
    }
    const TavrinRun run = run_tavrin(f, "-b tendon_pipe_fatigue.inp");
    EXPECT_EQ(run.exit_status, 0);
    const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
    EXPECT_NE(fatt::find_line(status, "ERROR       Helix fatigue analysis"), status.size());
    EXPECT_NE(fatt::find_line(status, "ERROR       Tavrin program execution"), status.size());
    const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
    const std::size_t at = fatt::find_line(listing, header);
    std::vector<std::string> expected = c.tail;
    expected.insert(expected.end(), {"", "     ** Error in program TAVRIN **"});
    ASSERT_LE(at + expected.size(), listing.size());
    EXPECT_EQ(std::vector<std::string>(listing.begin() + static_cast<long>(at),
                                       listing.begin() + static_cast<long>(at + expected.size())),
              expected);
    EXPECT_FALSE(fs::exists(f.file("axisymmetrical_response.dat")));
  }
}

// The example run with the axisymmetric analysis switched off: the helix
// fatigue analysis has no system to re-solve and fails before it opens any
// file, so a file of the user's that bears the name of its scratch file
// ("axisymmetrical_response.dat") stays as it was.
TEST(ShortTermRun, WithoutTheAxisymmetricAnalysisAFileOfTheScratchNameStays) {
  ScratchFolder f;
  copy_example(f);
  std::string input = read_file(example("tendon_pipe_fatigue.inp"));
  input.replace(input.find("FATIGUE ANALYSIS\n"), 0, "NO AXI-SYMMETRICAL ANALYSIS\n");
  write_file(f.file("tendon_pipe_fatigue.inp"), input);
  const std::string users = "results the user keeps under this name\n";
  write_file(f.file("axisymmetrical_response.dat"), users);
  const TavrinRun run = run_tavrin(f, "-b tendon_pipe_fatigue.inp");
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
  EXPECT_EQ(fatt::find_line(status, "NORMAL  :   Axis-symmetrical analysis"), status.size());
  EXPECT_NE(fatt::find_line(status, "ERROR       Helix fatigue analysis"), status.size());
  EXPECT_NE(fatt::find_line(status, "ERROR       Tavrin program execution"), status.size());
  const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
  // The refusal names the two inputs it comes from: the main input that
  // switches the analysis off, the fatigue input without a response table.
  const std::size_t at = fatt::find_line(listing, "     ** Error in routine HELIX_FATIGUE**");
  ASSERT_LT(at + 7, listing.size());
  EXPECT_EQ(
      std::vector<std::string>(listing.begin() + static_cast<long>(at), listing.begin() + static_cast<long>(at) + 8),
      (std::vector<std::string>{"     ** Error in routine HELIX_FATIGUE**",
                                "     No axi-symmetrical system has been built in this run",
                                "     The main input switches the axisymmetric analysis off",
                                "     File name.....: tendon_pipe_fatigue.inp",
                                "     The fatigue input gives no axisymmetric response table to interpolate in",
                                "     File name.....: tendon_pipe_fatigue.dat", "",
                                "     ** Error in program TAVRIN **"}));
  EXPECT_EQ(fatt::find_line(listing, "     Time series information"), listing.size());
  EXPECT_EQ(read_file(f.file("axisymmetrical_response.dat")), users);
}

// A thick cylinder of outer radius 1 and modulus 1E6 without loads: its
// hot spot at 90 degrees takes the bending stress E r kY, which the stress
// conversion factor 1E-6 turns into kY MPa, so the Y-curvature samples are
// the stress samples.  With the unit SN curve N = 1/S^3 a cycle of range S
// does the damage S^3.
const char* const kCylinderSection = "THICK CYLINDER LAYER\none\n0.9  0.1  1.0E6  0.3\n0.0  0.0\nEND\n";
const char* const kUnitCurve = "FATIGUE CAPACITY DATA\nunit\n0.0  3.0  0.0  0.0\n0.0  0.0\nEND\n";
const char* const kCylinderFatigue =
    "FATIGUE ANALYSIS CYLINDER\n1\nunit\n1.0\nCIRCULAR ELEMENT HOTSPOT SPECIFICATION\n1\n90.0\n"
    "FATIGUE LOAD CASES\nky\nkz\nte\nEND FATIGUE LOAD CASES\nEND\n";
const char* const kCylinderRun =
    "CROSS SECTION DATA\none.csd\nFATIGUE ANALYSIS\nfatigue.dat\nsn.dat\nGLOBAL RESPONSE FILE = series\nEND\n";

// The first and the last sample of a series are never turning points (each
// has one neighbour), and three or fewer turning points give no cycle; the
// narrow-band counting needs three up-crossings of the mean, and the
// truncation to the span between the first and the last up-crossing leaves
// one sample of a series with one.  The
// series of the table count as the rules say; one that varies without a
// cycle is named on the listing after its results, and the analysis ends
// with a warning that names it and gives the reason, where it used to end
// NORMAL with the life 1E+32 and nothing said.  The ranges and lives come
// from counting the turning points by hand with the four-point rule and
// its residue closed on itself (docs/mechanics.md, section 7).
TEST(ShortTermRun, SeriesThatVaryWithoutACycleEndWithAWarning) {
  struct Case {
    std::string what;
    std::string counting;  // lines of the fatigue input before the load cases
    std::vector<float> ky;
    int cycles;
    std::string reason;  // the reason line when no cycle is counted
    std::string mean_range, largest_range, life;
    std::string range_deviation = {};  // the standard deviation of the ranges, where checked
  };
  const std::string no_life = "0.100000E+33";
  const std::string turning = "     Turning points of the series..: ";
  const std::string crossings = "     Up-crossings of its mean......: ";
  const std::string cut = " (the truncation to the span between the first and the last leaves one sample)";
  const Case cases[] = {
      // Turning points 3, 1, 2.
      {"0 3 1 2 -1", "", {0, 3, 1, 2, -1}, 0, turning + "    3 (a cycle needs 4 or more)", "0.000000E+00",
       "0.000000E+00", no_life},
      // Turning points 10, -10: the extremes -40 and 40 are the ends.
      {"-40 10 -10 40", "", {-40, 10, -10, 40}, 0, turning + "    2 (a cycle needs 4 or more)", "0.000000E+00",
       "0.000000E+00", no_life},
      // Turning points 40, 1, 40.
      {"0 40 1 40 0", "", {0, 40, 1, 40, 0}, 0, turning + "    3 (a cycle needs 4 or more)", "0.000000E+00",
       "0.000000E+00", no_life},
      // The removal of equal stresses leaves 0 3 1 2 -1, whose turning
      // points are 3, 1, 2.
      {"equal stresses removed 0 3 3 1 2 -1", "REMOVE EQUAL STRESSES\n", {0, 3, 3, 1, 2, -1}, 0,
       turning + "    3 (a cycle needs 4 or more)", "0.000000E+00", "0.000000E+00", no_life},
      // Narrow band: two up-crossings of the mean 0.8 give one stretch
      // between them and no cycle.
      {"narrow band 0 2 0 2 0", "CYCLE COUNTING METHOD\n10\n", {0, 2, 0, 2, 0}, 0,
       crossings + "    2 (a cycle needs 3 or more)", "0.000000E+00", "0.000000E+00", no_life},
      // One up-crossing of the mean 1 (0 to 3): the span from the first to
      // the last is one sample, with the truncation and the narrow band.
      {"truncation 0 3 1 2 -1", "MEAN CROSSING TRUNCATION\n", {0, 3, 1, 2, -1}, 0, crossings + "    1" + cut,
       "0.000000E+00", "0.000000E+00", no_life},
      {"narrow band 0 3 1 2 -1", "CYCLE COUNTING METHOD\n10\n", {0, 3, 1, 2, -1}, 0, crossings + "    1" + cut,
       "0.000000E+00", "0.000000E+00", no_life},
      // Turning points 20, -10, 10, -20, 15, -5, 5: the cycles 20 (-10 to
      // 10), then in the residue 20, -20, 15, -5 (the last 5 gives way to
      // the higher peak 20 when the residue is closed) 20 (15 to -5) and
      // 40; damage (2 * 20^3 + 40^3) / 8 s, life 1 / (1E4 * 3.1536E7).
      // The standard deviation of the ranges divides by n - 1:
      // sqrt(((20 - 26.667)^2 * 2 + (40 - 26.667)^2) / 2) = 11.5470.
      {"0 20 -10 10 -20 15 -5 5 0", "", {0, 20, -10, 10, -20, 15, -5, 5, 0}, 3, "", "0.266667E+02",
       "0.400000E+02", "0.317098E-11", "0.115470E+02"},
      // A sample exactly at the mean (0) is no up-crossing: the series
      // rises through its mean three times without one, and the narrow
      // band counts nothing, while the rainflow count takes the turning
      // points 1, -1, 1, -1: two cycles of 2, damage 16 over 8 s.
      {"narrow band through samples at the mean", "CYCLE COUNTING METHOD\n10\n", {-1, 0, 1, -1, 0, 1, -1, 0, 1}, 0,
       crossings + "    0 (a cycle needs 3 or more)", "0.000000E+00", "0.000000E+00", no_life},
      {"rainflow through samples at the mean", "", {-1, 0, 1, -1, 0, 1, -1, 0, 1}, 2, "", "0.200000E+01",
       "0.200000E+01", "0.158549E-07"},
      // Off the mean (1/6) the same rises are 3 up-crossings: the span from
      // the first to the last, samples 2 to 8 (6 s), holds one cycle of 2;
      // life 6 / (8 * 3.1536E7).
      {"narrow band off the mean", "CYCLE COUNTING METHOD\n10\n", {-1, 0.5, 1, -1, 0.5, 1, -1, 0.5, 1}, 1, "",
       "0.200000E+01", "0.200000E+01", "0.237823E-07"},
      // The page's example as samples: the turning points 0, 3, 1, 2, -1
      // between the end samples 1 and 0 give the cycles 1 and 4; damage
      // 65 / 6 s, life 6 / (65 * 3.1536E7).
      {"1 0 3 1 2 -1 0", "", {1, 0, 3, 1, 2, -1, 0}, 2, "", "0.250000E+01", "0.400000E+01", "0.292706E-08"},
  };
  const std::string id = "case1_layer1_hotspot1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    write_file(f.file("one.csd"), kCylinderSection);
    write_file(f.file("sn.dat"), kUnitCurve);
    std::string fatigue = kCylinderFatigue;
    fatigue.insert(fatigue.find("FATIGUE LOAD CASES"), c.counting);
    write_file(f.file("fatigue.dat"), fatigue);
    write_file(f.file("run.inp"), kCylinderRun);
    const std::size_t n = c.ky.size();
    std::vector<float> t(n), x(3 * n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      t[i] = static_cast<float>(i);
      x[i] = c.ky[i];
    }
    ASSERT_EQ(stt::write_series_pair(f.file("series"), {"ky", "kz", "te"}, t, x), 0);
    const TavrinRun run = run_tavrin(f, "-b run.inp");
    EXPECT_EQ(run.exit_status, 0);

    const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
    const std::size_t from = fatt::find_line(listing, "     ID : " + id);
    const std::size_t cycles = fatt::find_line(listing, "     Nominal cycle statistics ", from);
    ASSERT_LT(cycles + 8, listing.size());
    EXPECT_EQ(listing[cycles + 3], "     Mean value....................: " + c.mean_range);
    EXPECT_EQ(listing[cycles + 6], "     Max value.....................: " + c.largest_range);
    EXPECT_EQ(listing[cycles + 7], "     Number of cycles..............:     " + std::to_string(c.cycles));
    if (!c.range_deviation.empty()) {
      EXPECT_EQ(listing[cycles + 4], "     Standard deviation............: " + c.range_deviation);
    }
    const std::size_t life = fatt::find_line(listing, "     Fatigue life estimate (RFC)...: " + c.life, cycles);
    ASSERT_LT(life, listing.size());
    const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
    const std::string said = "     No stress cycle counted in the series that varies: " + id;
    const std::string warning = "     ** Warning in routine HELIX_FATIGUE **";
    if (c.cycles > 0) {
      EXPECT_EQ(fatt::find_line(listing, said), listing.size());
      EXPECT_EQ(fatt::find_line(listing, warning), listing.size());
      EXPECT_NE(fatt::find_line(status, "NORMAL  :   Helix fatigue analysis"), status.size());
      continue;
    }
    ASSERT_LT(life + 3, listing.size());
    EXPECT_EQ(fatt::slice(listing, life + 1, 3), "\n" + said + "\n" + c.reason + "\n");
    const std::size_t end = fatt::find_line(listing, warning, life);
    ASSERT_LT(end + 4, listing.size());
    EXPECT_EQ(fatt::slice(listing, end, 5),
              warning + "\n" + "     Stress series that vary without a counted cycle:     1\n" +
                  "     Their damage is 0 and their life unlimited for want of counted cycles\n" +
                  "     First series..................: " + id + "\n" + c.reason + "\n");
    EXPECT_NE(fatt::find_line(status, "WARNING :   Helix fatigue analysis"), status.size());
    // A warning does not end the run: the runtime statistics follow.
    EXPECT_NE(fatt::find_line(status, "     Number of time steps .............:        " + std::to_string(n)),
              status.size());
  }
}

// The same in a long-term analysis of two conditions, one whose series
// varies without a cycle and one counted: the condition's warning is
// copied from its log to the listing with the condition and the log, the
// analysis runs to its end and ends with the warning status.  The
// accumulated damage file's first line is the plain mean of the two
// durations, 4 s and 6 s (5, where the probabilities 60 and 40 would
// weight it to 4.8).
TEST(ShortTermRun, LongTermAnalysisEndsWithTheWarningOfACondition) {
  ScratchFolder f;
  write_file(f.file("one.csd"), kCylinderSection);
  write_file(f.file("sn.dat"), kUnitCurve);
  write_file(f.file("fatigue.dat"), kCylinderFatigue);
  write_file(f.file("conditions.dat"),
             "ANALYSE SHORT TERM FATIGUE DAMAGE\nSHORT TERM CONDITIONS\n60.0\nuncounted\n40.0\ncounted\n"
             "END SHORT TERM CONDITIONS\nEND\n");
  write_file(f.file("run.inp"),
             "CROSS SECTION DATA\none.csd\nFATIGUE ANALYSIS\nfatigue.dat\nsn.dat\nconditions.dat\nEND\n");
  for (const auto& [name, ky] : {std::pair<std::string, std::vector<float>>{"uncounted", {0, 3, 1, 2, -1}},
                                 std::pair<std::string, std::vector<float>>{"counted", {1, 0, 3, 1, 2, -1, 0}}}) {
    const std::size_t n = ky.size();
    std::vector<float> t(n), x(3 * n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
      t[i] = static_cast<float>(i);
      x[i] = ky[i];
    }
    ASSERT_EQ(stt::write_series_pair(f.file(name), {"ky", "kz", "te"}, t, x), 0);
  }
  const TavrinRun run = run_tavrin(f, "-b run.inp");
  EXPECT_EQ(run.exit_status, 0);
  const std::vector<std::string> status = lines_of(f.file("Tavrin_Manager_status.txt"));
  EXPECT_NE(fatt::find_line(status, "WARNING :   Helix fatigue analysis"), status.size());
  EXPECT_EQ(fatt::find_line(status, "ERROR       Tavrin program execution"), status.size());

  const std::string id = "case1_layer1_hotspot1";
  const std::string reason = "     Turning points of the series..:     3 (a cycle needs 4 or more)";
  const std::vector<std::string> log = lines_of(f.file("uncounted.log"));
  EXPECT_NE(fatt::find_line(log, "     No stress cycle counted in the series that varies: " + id), log.size());
  const std::vector<std::string> listing = lines_of(f.file("tavrin.log"));
  const std::size_t at = fatt::find_line(listing, "     ** Warning in routine HELIX_FATIGUE **");
  ASSERT_LT(at + 6, listing.size());
  EXPECT_EQ(fatt::slice(listing, at, 7),
            "     ** Warning in routine HELIX_FATIGUE **\n"
            "     Stress series that vary without a counted cycle:     1\n"
            "     Their damage is 0 and their life unlimited for want of counted cycles\n"
            "     First series..................: " +
                id + "\n" + reason + "\n     Condition.....: uncounted\n     Log file......: uncounted.log\n");
  // Only the one condition warned, and the analysis went on to its end.
  EXPECT_EQ(fatt::find_line(listing, "     ** Warning in routine HELIX_FATIGUE **", at + 1), listing.size());
  EXPECT_EQ(fatt::find_line(lines_of(f.file("counted.log")), "     ** Warning in routine HELIX_FATIGUE **"),
            lines_of(f.file("counted.log")).size());
  const std::vector<std::string> accumulated = lines_of(f.file("accumulated_fatigue_damage.sfd"));
  ASSERT_FALSE(accumulated.empty());
  EXPECT_EQ(stt::numbers(accumulated[0]).at(0), 5.0);
}

}  // namespace
