// run_files.h - the plan of a run's files: every file the run reads and
// every file it writes, each with where its name comes from, made once
// from the inputs before the run opens any output; and the checks of the
// plan.  An input that is also an output of the run (by its name, through
// a link at either name, or under a second name of the same file; in the
// working folder or in the FOLDER; a fixed name or one made of an input's
// name) would be emptied, moved, replaced or deleted by the run, before it
// is read or after; two outputs that are one file (a condition named like
// the listing, a link at one output's name that leads to another) would
// each overwrite what the other wrote.  Such a run is refused before it
// opens any output.
//
// The plan holds names as the run opens them: the outputs numbered by the
// run (the histogram converter's Cycle_Class1, Cycle_Class2, ...) are
// listed one by one, for the numbers this run writes, and no character of
// a name has a meaning of its own.  Names are compared as the places they
// lead to (the folder resolved as the system resolves it, links followed
// one by one), and files that exist also by device and inode.  The plan
// keeps where each name comes from as numbers (a kind, a condition, a
// line); the texts of the messages are made only for a refused run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What an input is read as, where a step of the run writes such a file on
// purpose for a later step to read: the histogram converter's conditions
// file and its series pairs, the stress tabulation's cross-section capacity
// curve.  Every other input is OTHER.
enum class InputRole : std::uint8_t { OTHER, CONDITIONS, RESPONSE_SERIES, SECTION_CURVE };

// What a file of the plan is, as the messages name it ("listing",
// "SN-curve file", ...).
enum class RunFileKind : std::uint8_t {
  // Outputs.
  OUTPUT_FILE,
  SCRATCH_FILE,
  CONVERTED_SERIES,
  CONVERTED_KEY,
  LISTING,
  SHORT_TERM_DAMAGE,
  FATIGUE_LIFE_LISTING,
  CYCLE_DISTRIBUTION,
  STRESS_SERIES,
  STRESS_KEY,
  HELIX_RESPONSE_SERIES,
  HELIX_RESPONSE_KEY,
  STRESS_PLOT,
  UTILISATION_SERIES,
  UTILISATION_KEY,
  // Inputs.
  MAIN_INPUT,
  CROSS_SECTION_DATA,
  CAPACITY_CURVE,
  CURVATURE_SERIES,
  EIGENMODES,
  HISTOGRAM_INPUT,
  SN_CURVES,
  FATIGUE_INPUT,
  CONDITIONS,
  RESPONSE_KEY,
  RESPONSE_SERIES,
  DAMAGE_INPUT,
  CYCLE_DISTRIBUTION_INPUT,
  EXTREME_INPUT,
  SECTION_CURVE,
};

// Where a name of the plan comes from.  LINE is a line of the main input
// (a topic file it names) or of the topic file that gave the name; INDEX
// the condition, bin, component or extreme condition.
struct RunFileOrigin {
  enum class From : std::uint8_t {
    THIS_RUN,            // a fixed name of the program
    MAIN_INPUT_LINE,     // a topic file named on main-input line LINE (0: the main input's own name)
    HELIX_COMPONENT,     // the capacity curve of helix component INDEX of the cross-section data
    GLOBAL_RESPONSE,     // the global response file of the fatigue analysis
    SHORT_TERM_CONDITION,  // condition INDEX of the short-term conditions file, its name on LINE
    HISTOGRAM_BIN,       // bin INDEX of the histogram input, on its LINE
    CONVERTER_CONDITION,  // the condition the converter makes of bin INDEX, on its LINE
    EXTREME_CONDITION,   // condition INDEX of the extreme analysis input, its name on LINE
    EXTREME_CURVE,       // the capacity curve named by the extreme analysis input
  };
  From from = From::THIS_RUN;
  int index = 0;
  int line = 0;
};

// A file the run reads.
struct RunInput {
  std::string name;  // as the reader opens it (FOLDER prefix included)
  RunFileKind kind = RunFileKind::MAIN_INPUT;
  RunFileOrigin origin;
  InputRole role = InputRole::OTHER;
};

// A file the run may write.
struct RunOutput {
  std::string name;  // as the run opens it
  // True: written to the file that a link at the name leads to.  False:
  // what is at the name itself is moved, replaced or deleted (the message
  // log and its backup, a scratch file), or locked and never written (the
  // lock file); a link there is not followed.
  bool through_link = true;
  // The role of the input that this file may be: the run writes it for a
  // later step to read, or it is read as an earlier run left it.
  InputRole feeds = InputRole::OTHER;
  // Two outputs of one kind under one name are one output listed twice
  // (two conditions of one generic name, a FOLDER that is the working
  // folder).
  RunFileKind kind = RunFileKind::OUTPUT_FILE;
  RunFileOrigin origin;
  // True when a step that writes the file runs in this run.
  bool written = true;
};

// The files of one run: the main input MAIN (as named on the command line
// or at the prompt), each topic file its data groups name (blank names
// taken as the main input's, as the blank-name rule takes them) and the
// files those name (the capacity-curve files of the helix components, the
// response series pairs and damage files of the short-term conditions, of
// the global response file and of the extreme conditions, the extreme
// input's capacity curve); and the outputs: the files of the start-up, the
// fixed-name outputs and scratch files of every step in the working folder
// and in the FOLDER (whether or not the step runs: `written` tells), the
// converter's series pairs of each bin it writes, the outputs named after
// the generic names of the fatigue analysis (its global response file, its
// short-term conditions, or the converter's conditions) with the outputs
// its fatigue input asks for, and the utilisation series of the extreme
// conditions.
struct RunPlan {
  std::vector<RunInput> inputs;
  std::vector<RunOutput> outputs;
};

// What the histogram converter of the run writes, as its input reads now:
// for each bin number i (from 1) the line of that bin in the last block
// that converts a bin i (the block's series pair of bin i stays), and the
// number of bins of the last block converted (the conditions of the
// conditions file it leaves).
struct ConverterBins {
  std::vector<int> bin_line;
  int last_block_bins = 0;
};

// The plan of a run of RUN_CONTROL with the main input MAIN, once the main
// input and the topic files that name further files have been read into
// RUN_CONTROL and the readers' tables; BINS, what the converter writes.
RunPlan RUN_FILE_PLAN(std::string_view MAIN, const ConverterBins& BINS);

// An input that is an output of the run: its description and the
// output's name.
struct SharedFile {
  std::string input;
  std::string output;
};

// Two outputs of the run that are one file: each output's description
// ("listing out/x.log of short-term condition 1 in ..."), the later one in
// the plan first, and their names as the run opens them.
struct OutputClash {
  std::string first, second;
  std::string first_name, second_name;
};

// The checks of PLAN, against the file system as it is now (nothing is
// opened):
// - SHARED: the inputs that are one of the outputs, in the order of the
//   inputs, each file once (under the first input it is): a regular file
//   that an output is (the file itself, whatever names lead to it); an
//   input whose name, or a link on the way from it to its file, is the
//   name of an output that replaces what is at its name (the message log,
//   its backup, a scratch file), whether or not a file is there; and an
//   input not there yet where an output of the run that its step writes
//   is to be written.  An input that an output of its own role leads to
//   (the converter's conditions file read as the conditions) is none.
// - CLASHES: the outputs among the written ones that are one file with an
//   output before them, each with the first such: two written through to
//   one regular file (by their names, through links, as second names of
//   one file) or to one place where no file is yet, and an output written
//   through a link at the name of one that replaces what is at its name.
//   An output listed twice under one name and kind is one output; links
//   to the devices an output may be (/dev/null) share nothing.
// Each entry is resolved once; the comparisons go through hash tables, so
// the checks take time in proportion to the number of files.
void CHECK_RUN_FILE_PLAN(const RunPlan& PLAN, std::string_view MAIN, std::vector<SharedFile>& SHARED,
                         std::vector<OutputClash>& CLASHES);

// A topic file name as its reader opens it: with the FOLDER prefix
// (ADD_FOLDER_PATH), trimmed, a "\" taken as "/".
std::string FOLDER_PATH(std::string_view NAME);

// True when the short-term conditions file of the fatigue analysis is the
// file the histogram converter of the same run writes ("fatigue_condition.inp"
// in the FOLDER): its conditions are then the converter's, Cycle_Class1 ...
// (the histogram conversion runs before the fatigue analysis, so the file
// as it stands before the run is not what the analysis reads).
bool CONDITIONS_FROM_CONVERTER();
