// Whole runs whose inputs are files the run writes, each within a time
// limit.  An input that is one of the run's outputs (by its name, through a
// link, under a second name; in the working folder or in the FOLDER; a
// fixed name or one made of an input's name) is refused before the run
// opens any output: the input and the output on standard error with the
// line of the main input that named the input, exit status 1, the status
// file emptied and given "Read main input file" as an error (unless it is
// the input), and every file of the folder as it was.  The files that one
// step writes for a later one to read (the histogram converter's
// conditions and series, the stress tabulation's capacity curve) are no
// such inputs, nor are the outputs of an earlier run that this run does not
// write again.  Two outputs of the run that are one file (by their names,
// through a link, under a second name) are refused in the same way, with
// both outputs and where each name comes from; an output listed twice, a
// link to /dev/null and an output of a step that does not run are none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"
#include "program/documented_outputs.h"

namespace fs = std::filesystem;

namespace {

const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";
const std::string kStatus = "Tavrin_Manager_status.txt";
const std::string kRefusedStatus = "ERROR       Read main input file\n";
// A run still going after this time waits for good (each of these runs
// takes well under a second).
constexpr int kRunSeconds = 60;

std::string hung(const TavrinRun& run) { return run.exit_status == 124 ? "the run hung" : run.err; }

void copy_examples(const std::string& folder) {
  fs::create_directories(folder);
  for (const auto& e : fs::directory_iterator(kExamples)) fs::copy_file(e.path(), folder + "/" + e.path().filename().string());
}

// The text of an example file without its comment lines.
std::string example(const std::string& name) {
  std::string text;
  std::istringstream in(read_file(kExamples + name));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("**", 0) != 0) text += line + "\n";
  return text;
}

// TEXT with its first line FROM (a whole line) changed to TO.
std::string with_line(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = ("\n" + text).find("\n" + from + "\n");
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// TEXT without its lines LINES (whole lines).
std::string without_lines(std::string text, const std::string& lines) {
  const std::size_t at = ("\n" + text).find("\n" + lines + "\n");
  EXPECT_NE(at, std::string::npos) << lines;
  if (at != std::string::npos) text.erase(at, lines.size() + 1);
  return text;
}

// The line number of the whole line LINE of TEXT.
int line_of(const std::string& text, const std::string& line) {
  const std::size_t at = ("\n" + text).find("\n" + line + "\n");
  EXPECT_NE(at, std::string::npos) << line;
  return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
}

// Every file in F (the test's own dot files and the status and lock files
// of the working folder left out), by its path in F, with its bytes; a
// link as where it leads.
std::map<std::string, std::string> files_in(const ScratchFolder& f) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(f.path())) {
    const std::string name = fs::relative(e.path(), f.path()).string();
    if (name[0] == '.' || name == kStatus || name == "tavrin.lock") continue;
    if (e.is_symlink())
      files[name] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_regular_file())
      files[name] = read_file(e.path().string());
  }
  return files;
}

// The end of the refusal on standard error: the status file holds the
// error line, or (when it is the refused input) nothing is written.
std::string closing(bool status_written) {
  return status_written ? "This run ends without writing any other file: the status file has \"Read main input "
                          "file\" as an error.\n"
                        : "This run ends without writing any file.\n";
}

// tavrin -b INPUT in F, refused before it opens any output: exit status 1,
// LINES and the end of the refusal on standard error, nothing on standard
// output, every file as it was, and the status file with its error line
// (STATUS) or not written.
void expect_refused(const ScratchFolder& f, const std::string& input, const std::string& lines, bool status = true) {
  const auto before = files_in(f);
  const TavrinRun run = run_tavrin_within(f, "-b " + input, kRunSeconds);
  EXPECT_EQ(run.exit_status, 1) << hung(run);
  EXPECT_EQ(run.err, lines + "\n" + closing(status));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(files_in(f), before);
  if (status) {
    EXPECT_EQ(read_file(f.file(kStatus)), kRefusedStatus);
  }
}

// tavrin -b INPUT in F, run to its end without an error.
void expect_run_without_error(const ScratchFolder& f, const std::string& input) {
  const TavrinRun run = run_tavrin_within(f, "-b " + input, kRunSeconds);
  EXPECT_EQ(run.exit_status, 0) << hung(run);
  EXPECT_EQ(run.err, "");
  const std::string status = read_file(f.file(kStatus));
  EXPECT_EQ(status.find("ERROR"), std::string::npos) << status;
  EXPECT_NE(status.find("NORMAL  :   Read main input file\n"), std::string::npos) << status;
}

// A run in a folder holding the examples: what it is, and what MAKE adds
// or changes there; run.inp is the main input.
struct RunCase {
  std::string what;
  std::function<void(const ScratchFolder&)> make;
};

// Each run of CASES, to its end without an error.
void expect_runs_without_error(const std::vector<RunCase>& cases) {
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    copy_examples(f.path());
    c.make(f);
    expect_run_without_error(f, "run.inp");
  }
}

// Every file the run may write under a name of its own, holding the
// cross-section data that the main input names: by its name, through a
// link that the main input names, and as a link at the output's name that
// leads to the data (a name the run moves or replaces, the message log's
// or a scratch file's, is then the run's own file when the data are read,
// or gone).  Each run is refused with the data file and the output named,
// and every file stays as it was.
TEST(TopicFileNamedLikeAnOutput, EveryFixedOutputNameByItsNameAndThroughALink) {
  const std::set<std::string> names = documented_output_names();
  ASSERT_GE(names.size(), 38u);
  const std::string csd = read_file(kExamples + "tendon_pipe.csd");
  enum Given { BY_ITS_NAME, THROUGH_A_LINK, LINK_AT_THE_NAME };
  for (const Given mode : {BY_ITS_NAME, THROUGH_A_LINK, LINK_AT_THE_NAME}) {
    for (const std::string& name : names) {
      SCOPED_TRACE(name + (mode == BY_ITS_NAME      ? " by its name"
                           : mode == THROUGH_A_LINK ? " through a link"
                                                    : " a link to the data"));
      ScratchFolder f;
      write_file(f.file(mode == LINK_AT_THE_NAME ? "data.csd" : name), csd);
      const std::string given = mode == THROUGH_A_LINK ? "section.csd" : name;
      if (mode == THROUGH_A_LINK) fs::create_symlink(name, f.file(given));
      if (mode == LINK_AT_THE_NAME) fs::create_symlink("data.csd", f.file(name));
      write_file(f.file("run.inp"), "CROSS SECTION DATA\n" + given + "\nEND\n");
      // A link at the lock's name is no lock: the status file is not written either.
      const bool status = name != kStatus && !(mode == LINK_AT_THE_NAME && name == "tavrin.lock");
      expect_refused(f, "run.inp",
                     "The cross-section data file " + given + " (line 2 of run.inp) is the output file " + name +
                         " of this run.",
                     status);
    }
  }
}

// A name where the run puts a file of its own (the message log, its
// backup, a scratch file), whatever is there: nothing (the data would be
// read from the run's own file), a link on the way from the name the main
// input gives, a link that leads nowhere; in the working folder or in the
// FOLDER.  And a name of any output the run writes where no file is yet.
// Each run is refused with the input and the output named, and every file
// stays as it was.
TEST(TopicFileNamedLikeAnOutput, NameWhereTheRunPutsItsOwnFileWhateverIsThere) {
  struct Case {
    std::string what;
    std::function<std::string(const ScratchFolder&)> make;  // the files, run.inp the main input; returns the refusal's line
  };
  const Case cases[] = {
      {"cross-section data named like the message log, no file there",
       [](const ScratchFolder& f) {
         write_file(f.file("run.inp"), "CROSS SECTION DATA\nTAVRIN.MLG\nEND\n");
         return "The cross-section data file TAVRIN.MLG (line 2 of run.inp) is the output file TAVRIN.MLG of this run.";
       }},
      {"cross-section data through a link at a scratch name that leads to the data",
       [](const ScratchFolder& f) {
         fs::copy_file(kExamples + "tendon_pipe.csd", f.file("data.csd"));
         fs::create_symlink("data.csd", f.file("element_capacity_curves.dat"));
         fs::create_symlink("element_capacity_curves.dat", f.file("section.csd"));
         write_file(f.file("run.inp"), "CROSS SECTION DATA\nsection.csd\nEND\n");
         return "The cross-section data file section.csd (line 2 of run.inp) is the output file "
                "element_capacity_curves.dat of this run.";
       }},
      {"cross-section data through a link to the log's backup that leads nowhere",
       [](const ScratchFolder& f) {
         fs::create_symlink("TAVRIN.MLG.bak", f.file("section.csd"));
         write_file(f.file("run.inp"), "CROSS SECTION DATA\nsection.csd\nEND\n");
         return "The cross-section data file section.csd (line 2 of run.inp) is the output file TAVRIN.MLG.bak of "
                "this run.";
       }},
      {"eigenmodes named like the modal damping's scratch file, a link to them",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::create_symlink("riser_modes.dat", f.file("temp_modes.dat"));
         const std::string text = with_line(example("modal_damping.inp"), "riser_modes.dat", "temp_modes.dat");
         write_file(f.file("run.inp"), text);
         return "The eigenmode file temp_modes.dat (line " + std::to_string(line_of(text, "temp_modes.dat")) +
                " of run.inp) is the output file temp_modes.dat of this run.";
       }},
      {"SN curves named like a long-term scratch file in the FOLDER, a link to them",
       [](const ScratchFolder& f) {
         copy_examples(f.file("out"));
         fs::create_symlink("flexible_pipe_sn_curves.dat", f.file("out/fatigue_damage_contributions.dat"));
         const std::string text = with_line("FOLDER\nout\n" + example("flexible_pipe_long_term.inp"),
                                            "flexible_pipe_sn_curves.dat", "fatigue_damage_contributions.dat");
         write_file(f.file("run.inp"), text);
         return "The SN-curve file out/fatigue_damage_contributions.dat (line " +
                std::to_string(line_of(text, "fatigue_damage_contributions.dat")) +
                " of run.inp) is the output file out/fatigue_damage_contributions.dat of this run.";
       }},
      // No file yet under the name of an output that the run writes through
      // a link (a fixed name, one of the converter's, one in the FOLDER):
      // the run would write it and then read its own output as the input.
      {"cross-section data named like the listing, no file there",
       [](const ScratchFolder& f) {
         write_file(f.file("run.inp"), "CROSS SECTION DATA\ntavrin.log\nEND\n");
         return "The cross-section data file tavrin.log (line 2 of run.inp) is the output file tavrin.log of this run.";
       }},
      {"SN curves named like a series of the histogram converter, no file there",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::remove(f.file("flexible_pipe_sn_curves.dat"));
         const std::string text =
             with_line(example("flexible_pipe_histogram.inp"), "flexible_pipe_sn_curves.dat", "Cycle_Class2.key");
         write_file(f.file("run.inp"), text);
         return "The SN-curve file Cycle_Class2.key (line " + std::to_string(line_of(text, "Cycle_Class2.key")) +
                " of run.inp) is the output file Cycle_Class2.key of this run.";
       }},
      {"SN curves named like the long-term results in the FOLDER, no file there",
       [](const ScratchFolder& f) {
         copy_examples(f.file("out"));
         fs::remove(f.file("out/flexible_pipe_sn_curves.dat"));
         const std::string text = with_line("FOLDER\nout\n" + example("flexible_pipe_long_term.inp"),
                                            "flexible_pipe_sn_curves.dat", "fatigue_analysis_results.lis");
         write_file(f.file("run.inp"), text);
         return "The SN-curve file out/fatigue_analysis_results.lis (line " +
                std::to_string(line_of(text, "fatigue_analysis_results.lis")) +
                " of run.inp) is the output file out/fatigue_analysis_results.lis of this run.";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    const std::string line = c.make(f);
    expect_refused(f, "run.inp", line);
  }
}

// Inputs that are outputs in the FOLDER, under the run's fixed names, and
// under names made of an input's name (a short-term condition's, the global
// response file's, the converter's Cycle_Class<i>, an extreme condition's
// utilisation series), named by the main input or by the files it names:
// each run is refused with every such input, and every file in the folder
// (the FOLDER "out" included) stays as it was.
TEST(InputsThatAreOutputs, RefusedBeforeAnyOutputIsOpened) {
  struct Case {
    std::string what;
    std::string input;                                   // the main input
    std::function<std::string(const ScratchFolder&)> make;  // the files; returns the refusal's lines
  };
  // The long-term example with the FOLDER out, its files there.
  const auto long_term_in_out = [](const ScratchFolder& f) {
    copy_examples(f.file("out"));
    write_file(f.file("run.inp"), "FOLDER\nout\n" + example("flexible_pipe_long_term.inp"));
  };
  const Case cases[] = {
      {"a main input in the FOLDER that is the converter's conditions file", "out/fatigue_condition.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.file("out"));
         write_file(f.file("out/fatigue_condition.inp"), "FOLDER\nout\n" + example("flexible_pipe_histogram.inp"));
         return "The main input file out/fatigue_condition.inp is the output file out/fatigue_condition.inp of this run.";
       }},
      {"a main input that is the long-term results in the FOLDER under a second name", "run.inp",
       [&](const ScratchFolder& f) {
         long_term_in_out(f);
         fs::create_hard_link(f.file("run.inp"), f.file("out/fatigue_analysis_results.lis"));
         return "The main input file run.inp is the output file out/fatigue_analysis_results.lis of this run.";
       }},
      {"a main input that the long-term results in the FOLDER link to", "run.inp",
       [&](const ScratchFolder& f) {
         long_term_in_out(f);
         fs::create_symlink("../run.inp", f.file("out/fatigue_analysis_results.lis"));
         return "The main input file run.inp is the output file out/fatigue_analysis_results.lis of this run.";
       }},
      {"cross-section data named like the helix bending analysis's scratch file", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::copy_file(f.file("tendon_pipe.csd"), f.file("axisymmetrical_response.dat"));
         const std::string text =
             with_line(example("tendon_pipe_helix_bending.inp"), "tendon_pipe.csd", "axisymmetrical_response.dat");
         write_file(f.file("run.inp"), text);
         return "The cross-section data file axisymmetrical_response.dat (line " +
                std::to_string(line_of(text, "axisymmetrical_response.dat")) +
                " of run.inp) is the output file axisymmetrical_response.dat of this run.";
       }},
      {"cross-section data under a UTF-8 name that is the listing under a second name", "run.inp",
       [](const ScratchFolder& f) {
         fs::copy_file(kExamples + "tendon_pipe.csd", f.file("tavrin.log"));
         fs::create_hard_link(f.file("tavrin.log"), f.file("r\xc3\xa9sultat.csd"));
         write_file(f.file("run.inp"), "CROSS SECTION DATA\nr\xc3\xa9sultat.csd\nEND\n");
         return "The cross-section data file r<C3><A9>sultat.csd (line 2 of run.inp) is the output file tavrin.log of "
                "this run.";
       }},
      {"cross-section data named like the helix bending analysis's hysteresis plot", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::copy_file(f.file("tendon_pipe.csd"), f.file("hysteresis.plo"));
         const std::string text = with_line(example("tendon_pipe_helix_bending.inp"), "tendon_pipe.csd", "hysteresis.plo");
         write_file(f.file("run.inp"), text);
         return "The cross-section data file hysteresis.plo (line " + std::to_string(line_of(text, "hysteresis.plo")) +
                " of run.inp) is the output file hysteresis.plo of this run.";
       }},
      {"SN curves named like a short-term condition's life listing in the FOLDER", "run.inp",
       [&](const ScratchFolder& f) {
         long_term_in_out(f);
         fs::rename(f.file("out/flexible_pipe_sn_curves.dat"), f.file("out/flexible_pipe_sea_state_2_fatigue_life.lis"));
         const std::string text = with_line(read_file(f.file("run.inp")), "flexible_pipe_sn_curves.dat",
                                            "flexible_pipe_sea_state_2_fatigue_life.lis");
         write_file(f.file("run.inp"), text);
         return "The SN-curve file out/flexible_pipe_sea_state_2_fatigue_life.lis (line " +
                std::to_string(line_of(text, "flexible_pipe_sea_state_2_fatigue_life.lis")) +
                " of run.inp) is the output file out/flexible_pipe_sea_state_2_fatigue_life.lis of this run.";
       }},
      {"fatigue input named like the global response file's damage file", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::rename(f.file("tendon_pipe_fatigue.dat"), f.file("tendon_pipe_response.sfd"));
         const std::string text =
             with_line(example("tendon_pipe_fatigue.inp"), "tendon_pipe_fatigue.dat", "tendon_pipe_response.sfd");
         write_file(f.file("run.inp"), text);
         return "The fatigue input file tendon_pipe_response.sfd (line " +
                std::to_string(line_of(text, "tendon_pipe_response.sfd")) +
                " of run.inp) is the output file tendon_pipe_response.sfd of this run.";
       }},
      {"SN curves named like a series pair of the histogram converter", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::rename(f.file("flexible_pipe_sn_curves.dat"), f.file("Cycle_Class2.key"));
         const std::string text =
             with_line(example("flexible_pipe_histogram.inp"), "flexible_pipe_sn_curves.dat", "Cycle_Class2.key");
         write_file(f.file("run.inp"), text);
         return "The SN-curve file Cycle_Class2.key (line " + std::to_string(line_of(text, "Cycle_Class2.key")) +
                " of run.inp) is the output file Cycle_Class2.key of this run.";
       }},
      {"SN curves named like the damage file of a converter's condition", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::rename(f.file("flexible_pipe_sn_curves.dat"), f.file("Cycle_Class3.sfd"));
         const std::string text =
             with_line(example("flexible_pipe_histogram.inp"), "flexible_pipe_sn_curves.dat", "Cycle_Class3.sfd");
         write_file(f.file("run.inp"), text);
         return "The SN-curve file Cycle_Class3.sfd (line " + std::to_string(line_of(text, "Cycle_Class3.sfd")) +
                " of run.inp) is the output file Cycle_Class3.sfd of this run.";
       }},
      {"a condition's series pair that another condition's stress export writes", "run.inp",
       [&](const ScratchFolder& f) {
         long_term_in_out(f);
         write_file(f.file("out/flexible_pipe_fatigue.dat"),
                    "FATIGUE STRESS EXPORT\n" + read_file(f.file("out/flexible_pipe_fatigue.dat")));
         for (const char* ext : {".key", ".ts"})
           fs::copy_file(f.file(std::string("out/flexible_pipe_sea_state_2") + ext),
                         f.file(std::string("out/flexible_pipe_sea_state_1_stress") + ext));
         write_file(f.file("out/flexible_pipe_long_term_conditions.dat"),
                    with_line(read_file(f.file("out/flexible_pipe_long_term_conditions.dat")),
                              "END SHORT TERM CONDITIONS", "5.0\nflexible_pipe_sea_state_1_stress\nEND SHORT TERM CONDITIONS"));
         const std::string of = " of short-term condition 4 (line " +
                                std::to_string(line_of(read_file(f.file("out/flexible_pipe_long_term_conditions.dat")),
                                                       "flexible_pipe_sea_state_1_stress")) +
                                ") in the short-term conditions file "
                                "out/flexible_pipe_long_term_conditions.dat (line " +
                                std::to_string(line_of(read_file(f.file("run.inp")), "flexible_pipe_long_term_conditions.dat")) +
                                " of run.inp) is the output file ";
         return "The global response key file out/flexible_pipe_sea_state_1_stress.key" + of +
                "out/flexible_pipe_sea_state_1_stress.key of this run.\nThe global response series file "
                "out/flexible_pipe_sea_state_1_stress.ts" + of + "out/flexible_pipe_sea_state_1_stress.ts of this run.";
       }},
      {"a condition's key file that is the result interface under a second name", "run.inp",
       [&](const ScratchFolder& f) {
         long_term_in_out(f);
         fs::rename(f.file("out/flexible_pipe_sea_state_3.key"), f.file("Tavrin_Manager_result_interface.txt"));
         fs::create_hard_link(f.file("Tavrin_Manager_result_interface.txt"), f.file("out/flexible_pipe_sea_state_3.key"));
         return "The global response key file out/flexible_pipe_sea_state_3.key of short-term condition 3 (line " +
                std::to_string(line_of(read_file(f.file("out/flexible_pipe_long_term_conditions.dat")),
                                       "flexible_pipe_sea_state_3")) +
                ") in the "
                "short-term conditions file out/flexible_pipe_long_term_conditions.dat (line " +
                std::to_string(line_of(read_file(f.file("run.inp")), "flexible_pipe_long_term_conditions.dat")) +
                " of run.inp) is the output file Tavrin_Manager_result_interface.txt of this run.";
       }},
      {"an extreme condition's series pair that another condition's utilisation export writes", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         for (const char* ext : {".key", ".ts"})
           fs::copy_file(f.file(std::string("sea_state_02") + ext), f.file(std::string("util_sea_state_01") + ext));
         write_file(f.file("riser_extreme_input.dat"),
                    with_line(read_file(f.file("riser_extreme_input.dat")), "END EXTREME CONDITIONS",
                              "util_sea_state_01\nEND EXTREME CONDITIONS"));
         write_file(f.file("run.inp"), example("extreme_analysis.inp"));
         const std::string of = " of extreme condition 3 (line " +
                                std::to_string(line_of(read_file(f.file("riser_extreme_input.dat")), "util_sea_state_01")) +
                                ") in the extreme analysis input file riser_extreme_input.dat (line 4 of run.inp) is the "
                                "output file ";
         return "The global response key file util_sea_state_01.key" + of + "util_sea_state_01.key of this run.\n"
                "The global response series file util_sea_state_01.ts" + of + "util_sea_state_01.ts of this run.";
       }},
      {"the conditions file in a FOLDER named with a # named like the long-term damage file", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.file("o#"));
         fs::rename(f.file("o#/flexible_pipe_long_term_conditions.dat"), f.file("o#/accumulated_fatigue_damage.sfd"));
         const std::string text = with_line("FOLDER\no#\n" + example("flexible_pipe_long_term.inp"),
                                            "flexible_pipe_long_term_conditions.dat", "accumulated_fatigue_damage.sfd");
         write_file(f.file("run.inp"), text);
         return "The short-term conditions file o#/accumulated_fatigue_damage.sfd (line " +
                std::to_string(line_of(text, "accumulated_fatigue_damage.sfd")) +
                " of run.inp) is the output file o#/accumulated_fatigue_damage.sfd of this run.";
       }},
      {"the extreme input's capacity curve named like the extreme analysis's plot", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::rename(f.file("riser_capacity_curve.dat"), f.file("extreme_loading.plo"));
         write_file(f.file("riser_extreme_input.dat"), with_line(read_file(f.file("riser_extreme_input.dat")),
                                                                  "riser_capacity_curve.dat", "extreme_loading.plo"));
         write_file(f.file("run.inp"), example("extreme_analysis.inp"));
         return "The cross-section capacity-curve file extreme_loading.plo in the extreme analysis input file "
                "riser_extreme_input.dat (line 4 of run.inp) is the output file extreme_loading.plo of this run.";
       }},
      {"a helix component's capacity curve named like the stress tabulation's plot", "run.inp",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::rename(f.file("riser_capacity_curve.dat"), f.file("capacity_curve.plo"));
         write_file(f.file("section.csd"), with_line(read_file(f.file("tendon_pipe.csd")), "CIRCULAR  0.005  2.1E11  8.1E10",
                                                     "CIRCULAR  0.005  2.1E11  8.1E10  CAPACITY-CURVE\ncapacity_curve.plo"));
         write_file(f.file("run.inp"), "CROSS SECTION DATA\nsection.csd\nDATA CHECK\nEND\n");
         return "The capacity-curve file capacity_curve.plo of helix component Tendon wire 5 mm in the cross-section "
                "data file section.csd (line 2 of run.inp) is the output file capacity_curve.plo of this run.";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    const std::string lines = c.make(f);
    expect_refused(f, c.input, lines);
  }
}

// Every name the run makes of an input's name, given to an input of the
// run: the damage file, listings and exports (all asked for) of a
// short-term condition in the FOLDER, of the global response file and of
// a condition of the histogram converter, and the utilisation series of
// an extreme condition.  Each is refused like a fixed output name.
TEST(InputsThatAreOutputs, EveryNameMadeOfAnInputsNameIsRefused) {
  // A run whose input FILE, named on a line of NAMED (run.inp or a topic
  // file), is renamed; FOLDER is the run's FOLDER, WHAT the input's kind
  // and WHERE what its description adds after its name.
  struct Run {
    std::string example, fatigue_input, folder, named, file, what, where;
  };
  const Run long_term{"flexible_pipe_long_term.inp", "flexible_pipe_fatigue.dat", "out/", "run.inp",
                      "flexible_pipe_sn_curves.dat", "SN-curve file", ""};
  const Run global{"tendon_pipe_fatigue.inp", "tendon_pipe_fatigue.dat", "", "run.inp", "tendon_pipe_sn_curves.dat",
                   "SN-curve file", ""};
  const Run converter{"flexible_pipe_histogram.inp", "flexible_pipe_histogram_fatigue.dat", "", "run.inp",
                      "flexible_pipe_sn_curves.dat", "SN-curve file", ""};
  const Run extreme{"extreme_analysis.inp", "", "", "riser_extreme_input.dat", "riser_capacity_curve.dat",
                    "cross-section capacity-curve file",
                    " in the extreme analysis input file riser_extreme_input.dat (line 4 of run.inp)"};
  struct Row {
    const Run* run;
    std::string name;
  };
  std::vector<Row> rows;
  for (const char* made : {".log", ".sfd", "_fatigue_life.lis", "_cycles.dis", "_stress.ts", "_stress.key", "_hr.ts",
                           "_hr.key", "_pf1.plo"}) {
    rows.push_back({&long_term, std::string("flexible_pipe_sea_state_2") + made});
    rows.push_back({&converter, std::string("Cycle_Class2") + made});
    if (made != std::string(".log")) rows.push_back({&global, std::string("tendon_pipe_response") + made});
  }
  rows.push_back({&extreme, "util_sea_state_02.ts"});
  rows.push_back({&extreme, "util_sea_state_02.key"});
  // The outputs the fatigue input may ask for, all of them.
  const std::string exports =
      "FATIGUE STRESS EXPORT\nLOCAL HELIX RESPONSE EXPORT\nhr\n0.01\nDEBUG FATIGUE STRESS PLOT FILE\n1\n1 1 1\n"
      "FATIGUE LOAD CASES";
  for (const Row& row : rows) {
    const Run& r = *row.run;
    SCOPED_TRACE(r.example + ": " + row.name);
    ScratchFolder f;
    copy_examples(f.file(r.folder));
    const std::string in = f.file(r.folder);
    if (!r.fatigue_input.empty())
      write_file(in + r.fatigue_input, with_line(read_file(in + r.fatigue_input), "FATIGUE LOAD CASES", exports));
    fs::rename(in + r.file, in + row.name);
    std::string main = (r.folder.empty() ? "" : "FOLDER\n" + r.folder + "\n") + example(r.example);
    if (r.named == "run.inp") main = with_line(main, r.file, row.name);
    write_file(f.file("run.inp"), main);
    if (r.named != "run.inp") write_file(f.file(r.named), with_line(read_file(f.file(r.named)), r.file, row.name));
    const std::string where = r.named == "run.inp" ? " (line " + std::to_string(line_of(main, row.name)) + " of run.inp)" : r.where;
    expect_refused(f, "run.inp",
                   "The " + r.what + " " + r.folder + row.name + where + " is the output file " + r.folder + row.name +
                       " of this run.");
  }
}

// The long-term outputs are written in the FOLDER only: under their names
// in the working folder, the main input is read and the run goes on.
TEST(InputsThatAreOutputs, LongTermOutputNamesInTheWorkingFolderAreNoOutputsWithAFolder) {
  ScratchFolder f;
  copy_examples(f.file("out"));
  const std::string text = "FOLDER\nout/\n" + example("flexible_pipe_long_term.inp");
  write_file(f.file("fatigue_analysis_results.lis"), text);
  expect_run_without_error(f, "fatigue_analysis_results.lis");
  const std::string status = read_file(f.file(kStatus));
  EXPECT_NE(status.find("NORMAL  :   Helix fatigue analysis\n"), std::string::npos) << status;
  EXPECT_EQ(read_file(f.file("fatigue_analysis_results.lis")), text);
  EXPECT_NE(read_file(f.file("out/fatigue_analysis_results.lis")), "");
}

// Runs that read files the program writes under those names, and that are
// no outputs of the run itself: each runs to its end without an error.
TEST(InputsThatAreOutputs, FilesOfAnEarlierRunThatThisRunDoesNotWriteAreRead) {
  const std::vector<RunCase> cases = {
      // The converter's conditions and series pairs of an earlier run,
      // analysed again without converting.
      {"the conditions file and series of an earlier conversion",
       [](const ScratchFolder& f) {
         ASSERT_EQ(run_tavrin_within(f, "-b flexible_pipe_histogram.inp", kRunSeconds).exit_status, 0);
         const std::string text =
             without_lines(example("flexible_pipe_histogram.inp"), "HISTOGRAM TIME SERIES CONVERTER\nflexible_pipe_histogram.dat");
         write_file(f.file("run.inp"), text);
       }},
      // The damage files of an earlier long-term run, read back.
      {"the damage files of an earlier long-term run",
       [](const ScratchFolder& f) {
         ASSERT_EQ(run_tavrin_within(f, "-b flexible_pipe_long_term.inp", kRunSeconds).exit_status, 0);
         write_file(f.file("flexible_pipe_long_term_conditions.dat"),
                    with_line(read_file(f.file("flexible_pipe_long_term_conditions.dat")),
                              "ANALYSE SHORT TERM FATIGUE DAMAGE", "READ SHORT TERM FATIGUE DAMAGE"));
         write_file(f.file("run.inp"), example("flexible_pipe_long_term.inp"));
       }},
      // A capacity curve under the name the stress tabulation gives its own.
      {"the extreme input's curve under the stress tabulation's name",
       [](const ScratchFolder& f) {
         fs::rename(f.file("riser_capacity_curve.dat"), f.file("cross_section_capacity_curve.dat"));
         write_file(f.file("riser_extreme_input.dat"), with_line(read_file(f.file("riser_extreme_input.dat")),
                                                                  "riser_capacity_curve.dat",
                                                                  "cross_section_capacity_curve.dat"));
         write_file(f.file("run.inp"), example("extreme_analysis.inp"));
       }},
  };
  expect_runs_without_error(cases);
}

// Two outputs of the run that are one file: a condition named like the
// listing, one in the FOLDER named like the long-term damage file, the
// plot file a link to the listing, the result interface a second name of
// the listing, two conditions' damage files one through a link, a plot a
// link at a scratch name, the stress export and the helix response export
// under one name; the status file a link to the listing.  Each run is
// refused before it opens any output, one line per later output naming
// both and where each name comes from, and every file stays as it was.
TEST(OutputsThatAreOneFile, RefusedBeforeAnyOutputIsOpened) {
  struct Case {
    std::string what;
    std::function<std::string(const ScratchFolder&)> make;  // the files, run.inp the main input; returns the lines
    bool status_written = true;
  };
  // The long-term example, its files in F's folder IN ("" or "out/").
  const auto long_term = [](const ScratchFolder& f, const std::string& in) {
    copy_examples(f.file(in));
    write_file(f.file("run.inp"), (in.empty() ? "" : "FOLDER\n" + in + "\n") + example("flexible_pipe_long_term.inp"));
  };
  // The origin of condition W's outputs.
  const auto condition = [](const ScratchFolder& f, int w, const std::string& in, const std::string& name) {
    return " of short-term condition " + std::to_string(w) + " (line " +
           std::to_string(line_of(read_file(f.file(in + "flexible_pipe_long_term_conditions.dat")), name)) +
           ") in the short-term conditions file " + in +
           "flexible_pipe_long_term_conditions.dat (line " +
           std::to_string(line_of(read_file(f.file("run.inp")), "flexible_pipe_long_term_conditions.dat")) +
           " of run.inp)";
  };
  // Condition W of the long-term example in IN renamed NAME.
  const auto rename_condition = [](const ScratchFolder& f, int w, const std::string& name, const std::string& in) {
    const std::string old = "flexible_pipe_sea_state_" + std::to_string(w);
    for (const char* ext : {".key", ".ts"}) fs::rename(f.file(in + old + ext), f.file(in + name + ext));
    const std::string conditions = f.file(in + "flexible_pipe_long_term_conditions.dat");
    write_file(conditions, with_line(read_file(conditions), old, name));
  };
  const Case cases[] = {
      {"a condition named like the listing",
       [&](const ScratchFolder& f) {
         long_term(f, "");
         rename_condition(f, 1, "tavrin", "");
         return "The listing tavrin.log" + condition(f, 1, "", "tavrin") + " and the output file tavrin.log of this run are one file.";
       }},
      {"a condition in the FOLDER named like the long-term damage file",
       [&](const ScratchFolder& f) {
         long_term(f, "out/");
         rename_condition(f, 2, "accumulated_fatigue_damage", "out/");
         return "The short-term damage file out/accumulated_fatigue_damage.sfd" + condition(f, 2, "out/", "accumulated_fatigue_damage") +
                " and the output file out/accumulated_fatigue_damage.sfd of this run are one file.";
       }},
      {"the plot file a link to the listing",
       [](const ScratchFolder& f) {
         write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
         fs::create_symlink("tavrin.log", f.file("tavrin.plo"));
         return std::string("The output file tavrin.plo of this run and the output file tavrin.log of this run are one file.");
       }},
      {"the result interface a second name of the listing",
       [](const ScratchFolder& f) {
         write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
         write_file(f.file("tavrin.log"), "an earlier listing\n");
         fs::create_hard_link(f.file("tavrin.log"), f.file("Tavrin_Manager_result_interface.txt"));
         return std::string("The output file tavrin.log of this run and the output file Tavrin_Manager_result_interface.txt "
                            "of this run are one file.");
       }},
      {"two conditions' damage files one through a link that leads to no file yet",
       [&](const ScratchFolder& f) {
         long_term(f, "out/");
         fs::create_symlink("flexible_pipe_sea_state_1.sfd", f.file("out/flexible_pipe_sea_state_3.sfd"));
         return "The short-term damage file out/flexible_pipe_sea_state_3.sfd" + condition(f, 3, "out/", "flexible_pipe_sea_state_3") +
                " and the short-term damage file out/flexible_pipe_sea_state_1.sfd" + condition(f, 1, "out/", "flexible_pipe_sea_state_1") +
                " are one file.";
       }},
      {"a plot of the helix bending analysis a link at its scratch file's name",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         write_file(f.file("run.inp"), example("tendon_pipe_helix_bending.inp"));
         fs::create_symlink("axisymmetrical_response.dat", f.file("hysteresis.plo"));
         return std::string("The output file hysteresis.plo of this run and the scratch file axisymmetrical_response.dat "
                            "of this run are one file.");
       }},
      {"the stress export and the helix response export under one name",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         write_file(f.file("tendon_pipe_fatigue.dat"),
                    with_line(read_file(f.file("tendon_pipe_fatigue.dat")), "FATIGUE LOAD CASES",
                              "LOCAL HELIX RESPONSE EXPORT\nstress\n0.01\nFATIGUE LOAD CASES"));
         const std::string text = example("tendon_pipe_fatigue.inp");
         write_file(f.file("run.inp"), text);
         const std::string of = " of the global response file tendon_pipe_response (line " +
                                std::to_string(line_of(text, "GLOBAL RESPONSE FILE = tendon_pipe_response")) +
                                " of run.inp)";
         return "The helix response series file tendon_pipe_response_stress.ts" + of +
                " and the stress series file tendon_pipe_response_stress.ts" + of + " are one file.\n" +
                "The helix response key file tendon_pipe_response_stress.key" + of +
                " and the stress key file tendon_pipe_response_stress.key" + of + " are one file.";
       }},
      // The converter's series pairs are outputs of this run before any
      // of them is there: one per bin it converts.
      {"a helix response export named like the series pair of a bin the converter writes",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         for (const char* ext : {".key", ".ts"})
           fs::rename(f.file(std::string("tendon_pipe_response") + ext), f.file(std::string("Cycle") + ext));
         write_file(f.file("tendon_pipe_fatigue.dat"),
                    with_line(read_file(f.file("tendon_pipe_fatigue.dat")), "FATIGUE LOAD CASES",
                              "LOCAL HELIX RESPONSE EXPORT\nClass1\n0.01\nFATIGUE LOAD CASES"));
         const std::string text = with_line(example("tendon_pipe_fatigue.inp"), "GLOBAL RESPONSE FILE = tendon_pipe_response",
                                            "GLOBAL RESPONSE FILE = Cycle\nHISTOGRAM TIME SERIES CONVERTER\n"
                                            "flexible_pipe_histogram.dat");
         write_file(f.file("run.inp"), text);
         const std::string of = " of the global response file Cycle (line " +
                                std::to_string(line_of(text, "GLOBAL RESPONSE FILE = Cycle")) + " of run.inp)";
         const std::string bin = " of histogram bin 1 (line " +
                                 std::to_string(line_of(read_file(f.file("flexible_pipe_histogram.dat")),
                                                        "  2400000  -0.0010  0.0010  5.5E5   0.0")) +
                                 ") in the histogram input file flexible_pipe_histogram.dat (line " +
                                 std::to_string(line_of(text, "flexible_pipe_histogram.dat")) + " of run.inp)";
         return "The helix response series file Cycle_Class1.ts" + of + " and the series file Cycle_Class1.ts" + bin +
                " are one file.\nThe helix response key file Cycle_Class1.key" + of + " and the key file Cycle_Class1.key" +
                bin + " are one file.";
       }},
      {"a plot of the helix bending analysis a link at a series the converter writes, not there yet",
       [](const ScratchFolder& f) {
         copy_examples(f.path());
         fs::create_symlink("Cycle_Class3.ts", f.file("hysteresis.plo"));
         const std::string text = with_line(example("tendon_pipe_helix_bending.inp"), "END",
                                            "HISTOGRAM TIME SERIES CONVERTER\nflexible_pipe_histogram.dat\nEND");
         write_file(f.file("run.inp"), text);
         return "The series file Cycle_Class3.ts of histogram bin 3 (line " +
                std::to_string(line_of(read_file(f.file("flexible_pipe_histogram.dat")),
                                       "    50000  -0.0030  0.0035  6.5E5  90.0")) +
                ") in the histogram input file flexible_pipe_histogram.dat (line " +
                std::to_string(line_of(text, "flexible_pipe_histogram.dat")) +
                " of run.inp) and the output file hysteresis.plo of this run are one file.";
       }},
      // No character of a name has a meaning of its own: a "#" in a
      // condition's name or in the FOLDER is a "#".
      {"a condition named with a # whose damage file is a link to the listing",
       [&](const ScratchFolder& f) {
         long_term(f, "");
         rename_condition(f, 1, "a#", "");
         fs::create_symlink("tavrin.log", f.file("a#.sfd"));
         return "The short-term damage file a#.sfd" + condition(f, 1, "", "a#") +
                " and the output file tavrin.log of this run are one file.";
       }},
      {"a condition in a FOLDER named with a # whose listing is the run's",
       [&](const ScratchFolder& f) {
         long_term(f, "o#/");
         const std::string conditions = f.file("o#/flexible_pipe_long_term_conditions.dat");
         write_file(conditions, with_line(read_file(conditions), "flexible_pipe_sea_state_2", "../tavrin"));
         for (const char* ext : {".key", ".ts"})
           fs::rename(f.file(std::string("o#/flexible_pipe_sea_state_2") + ext), f.file(std::string("tavrin") + ext));
         return "The listing o#/../tavrin.log" + condition(f, 2, "o#/", "../tavrin") +
                " and the output file tavrin.log of this run are one file.";
       }},
      {"the status file a link to the listing",
       [](const ScratchFolder& f) {
         write_file(f.file("run.inp"), "CROSS SECTION DATA\nNONE\nEND\n");
         write_file(f.file("tavrin.log"), "an earlier listing\n");
         fs::create_symlink("tavrin.log", f.file(kStatus));
         return std::string("The output file tavrin.log of this run and the output file Tavrin_Manager_status.txt of "
                            "this run are one file.");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    const std::string lines = c.make(f);
    expect_refused(f, "run.inp", lines, c.status_written);
    if (!c.status_written) {
      EXPECT_TRUE(fs::is_symlink(f.file(kStatus)));
    }
  }
}

// Outputs that share a file on purpose or never meet, each run to its end
// without an error: one condition listed twice (its outputs are one
// output), a FOLDER that is the working folder (the scratch files and the
// lock of both are one), outputs that are links to /dev/null, a global
// response file named like the long-term damage file (which a run of one
// response file does not write), links of two outputs to one file where
// neither step runs.
TEST(OutputsThatAreOneFile, OutputsListedTwiceOrNotWrittenAreNoClash) {
  const std::vector<RunCase> cases = {
      {"one condition listed twice",
       [](const ScratchFolder& f) {
         const std::string conditions = f.file("flexible_pipe_long_term_conditions.dat");
         write_file(conditions, with_line(read_file(conditions), "flexible_pipe_sea_state_3", "flexible_pipe_sea_state_1"));
         write_file(f.file("run.inp"), example("flexible_pipe_long_term.inp"));
       }},
      {"a FOLDER that is the working folder",
       [](const ScratchFolder& f) {
         write_file(f.file("run.inp"), "FOLDER\n./\n" + example("flexible_pipe_long_term.inp"));
       }},
      {"outputs that are links to /dev/null",
       [](const ScratchFolder& f) {
         for (const char* name : {"tavrin.plo", "hysteresis.plo", "bending_stress.plo", "max_friction_stress.plo"})
           fs::create_symlink("/dev/null", f.file(name));
         write_file(f.file("run.inp"), example("tendon_pipe_helix_bending.inp"));
       }},
      {"a global response file named like the long-term damage file",
       [](const ScratchFolder& f) {
         for (const char* ext : {".key", ".ts"})
           fs::rename(f.file(std::string("tendon_pipe_response") + ext), f.file(std::string("accumulated_fatigue_damage") + ext));
         write_file(f.file("run.inp"), with_line(example("tendon_pipe_fatigue.inp"), "GLOBAL RESPONSE FILE = tendon_pipe_response",
                                                 "GLOBAL RESPONSE FILE = accumulated_fatigue_damage"));
       }},
      {"a condition named with a # beside a file of that name with a number in its place",
       [](const ScratchFolder& f) {
         const std::string conditions = f.file("flexible_pipe_long_term_conditions.dat");
         write_file(conditions, with_line(read_file(conditions), "flexible_pipe_sea_state_1", "x#"));
         for (const char* ext : {".key", ".ts"})
           fs::rename(f.file(std::string("flexible_pipe_sea_state_1") + ext), f.file(std::string("x#") + ext));
         fs::rename(f.file("flexible_pipe_sn_curves.dat"), f.file("x1.sfd"));
         write_file(f.file("run.inp"), with_line(example("flexible_pipe_long_term.inp"), "flexible_pipe_sn_curves.dat", "x1.sfd"));
       }},
      {"SN curves named like the series pair of a bin beyond those the converter writes",
       [](const ScratchFolder& f) {
         fs::rename(f.file("flexible_pipe_sn_curves.dat"), f.file("Cycle_Class4.key"));
         write_file(f.file("run.inp"),
                    with_line(example("flexible_pipe_histogram.inp"), "flexible_pipe_sn_curves.dat", "Cycle_Class4.key"));
       }},
      {"two outputs of steps that do not run linked to one file",
       [](const ScratchFolder& f) {
         fs::create_symlink("kept.plo", f.file("hysteresis.plo"));
         fs::create_symlink("kept.plo", f.file("modal_damping.plo"));
         write_file(f.file("run.inp"), example("tendon_pipe_solver3.inp"));
       }},
  };
  expect_runs_without_error(cases);
}

}  // namespace
