// run_files.h - the files a run reads and the files it writes, the inputs
// among them that the run would destroy, and the outputs that would
// destroy each other.  An input that is also an output of the run (by its
// name, through a link at either name, or under a second name of the same
// file; in the working folder or in the FOLDER; a fixed name or one made
// of an input's name) would be emptied, moved, replaced or deleted by the
// run, before it is read or after; two outputs that are one file (a
// condition named like the listing, a link at one output's name that leads
// to another) would each overwrite what the other wrote.  Such a run is
// refused before it opens any output.  The lists are made from
// RUN_CONTROL and the tables of the topic readers, once the names have
// been read (the main program reads them before its start-up opens any
// output).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What an input is read as, where a step of the run writes such a file on
// purpose for a later step to read: the histogram converter's conditions
// file and its series pairs, the stress tabulation's cross-section capacity
// curve.  Every other input is OTHER.
enum class InputRole { OTHER, CONDITIONS, RESPONSE_SERIES, SECTION_CURVE };

// A file the run reads.
struct RunInput {
  std::string name;         // as the reader opens it (FOLDER prefix included)
  std::string description;  // what it is and which line named it: "The cross-section data file x.csd (line 2 of run.inp)"
  InputRole role = InputRole::OTHER;
};

// A file the run may write.
struct RunOutput {
  // As the run opens it; a "#" in its last part stands for a whole number
  // 1, 2, ... (the histogram converter's "Cycle_Class#.ts").
  std::string name;
  // True: written to the file that a link at the name leads to.  False:
  // what is at the name itself is moved, replaced or deleted (the message
  // log and its backup, a scratch file), or locked and never written (the
  // lock file); a link there is not followed.
  bool through_link = true;
  // The role of the input that this file may be: the run writes it for a
  // later step to read, or it is read as an earlier run left it.
  InputRole feeds = InputRole::OTHER;
  // What the file is ("output file", "scratch file", "short-term damage
  // file", ...) and where its name comes from (" of this run" for a fixed
  // name, " of short-term condition 3 in the short-term conditions file
  // c.dat (line 9 of run.inp)"), for the messages.  Two outputs of one
  // kind under one name are one output listed twice (two conditions of
  // one generic name, a FOLDER that is the working folder).
  std::string what = "output file";
  std::string origin = " of this run";
  // True when a step that writes the file runs in this run.
  bool written = true;
};

// An input that is an output of the run.
struct SharedFile {
  std::string input;   // the input's description
  std::string output;  // the output's name
};

// Two outputs of the run that are one file.
struct OutputClash {
  // Each output's description, "listing out/x.log of short-term
  // condition 1 in ...", the later one in the list first.
  std::string first, second;
  // Their names as the run opens them.
  std::string first_name, second_name;
};

// The outputs of a run of RUN_CONTROL with the main input MAIN: the files
// of the start-up and the fixed-name outputs and scratch files of every
// step in the working folder and in the FOLDER (whether or not the step
// runs: `written` tells), the outputs named after the generic names of the
// fatigue analysis (its global response file, its short-term conditions,
// or the converter's "Cycle_Class#" when the conditions file is the
// converter's) with the outputs its fatigue input asks for, and the
// utilisation series of the extreme conditions.
std::vector<RunOutput> RUN_OUTPUT_FILES(std::string_view MAIN);

// The inputs of a run of RUN_CONTROL: the main input MAIN (as named on the
// command line or at the prompt), each topic file its data groups name
// (blank names taken as the main input's, as the blank-name rule takes
// them), and the files those name: the capacity-curve files of the helix
// components, the response series pairs and damage files of the
// short-term conditions, of the global response file and of the extreme
// conditions, the extreme input's capacity curve.
std::vector<RunInput> RUN_INPUT_FILES(std::string_view MAIN);

// The inputs among INPUTS that are one of OUTPUTS, in the order of INPUTS,
// each file once (under the first input it is): a regular file that an
// output is (the file itself, whatever names lead to it), and an input
// whose name, or a link on the way from it to its file, is the name of an
// output that replaces what is at its name (the message log, its backup, a
// scratch file: what the input would then be read from is the run's own
// file), whether or not a file is there.  An input that an output of its
// own role leads to (the converter's conditions file read as the
// conditions) is none.  Nothing is opened.
std::vector<SharedFile> INPUTS_THAT_ARE_OUTPUTS(const std::vector<RunInput>& INPUTS,
                                                const std::vector<RunOutput>& OUTPUTS);

// The outputs among the written ones of OUTPUTS that are one file with an
// output before them, each with the first such: two written through to one
// regular file (by their names, through links, as second names of one
// file) or to one name where no file is yet, and an output written through
// a link at the name of one that replaces what is at its name.  An output
// listed twice under one name and kind is one output; links to the
// devices an output may be (/dev/null) share nothing.  Nothing is opened.
std::vector<OutputClash> OUTPUTS_THAT_ARE_ONE_FILE(const std::vector<RunOutput>& OUTPUTS);

// A topic file name as its reader opens it: with the FOLDER prefix
// (ADD_FOLDER_PATH), trimmed, a "\" taken as "/".
std::string FOLDER_PATH(std::string_view NAME);

// True when the short-term conditions file of the fatigue analysis is the
// file the histogram converter of the same run writes ("fatigue_condition.inp"
// in the FOLDER): its conditions are then the converter's, Cycle_Class1 ...
// (the histogram conversion runs before the fatigue analysis, so the file
// as it stands before the run is not what the analysis reads).
bool CONDITIONS_FROM_CONVERTER();
