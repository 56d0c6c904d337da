// run_control.h - the run-wide record RUN_CONTROL: settings taken from the
// command line and the main input file that routines all over the program
// read (FOLDER path, manager file units, record-length unit of direct-access
// files, ...), and the fields the main program keeps for its run sequence.
#pragma once

#include <string>

struct RunControl {
  // Read by routines all over the system.
  int PROGRESS_LEVEL = 0;       // 0 batch, 1 interactive, 2 interactive single fatigue analysis
  int STATUS_UNIT = 57;         // manager status file
  int RESULT_UNIT = 58;         // manager result-interface file; > 0: analyses append blocks
  int CONTACT_FORCE_MODEL = 1;  // HELIX CONTACT FORCE MODEL
  std::string FOLDER = std::string(200, ' ');  // FOLDER path of the topic files
  int RECORD_UNIT = 4;          // bytes per record-length word of direct-access files
  int RESULT_DATABASE = 0;      // 1: RESULT DATABASE requested
};

extern RunControl RUN_CONTROL;
