// start_up.h - who and when the run is: the program identity (name, run
// date and time, interactive or batch), the constant identification texts
// of the program, and the start-up routine that fills the identity, starts
// the message log with its header page, handles the command line and opens
// the listing and the main input file.
#pragma once

#include <string>

struct ProgramIdentity {
  std::string PROGRAM_NAME = std::string(20, ' ');  // "tavrin", set by the main program
  std::string RUN_DATE = std::string(10, ' ');      // YYYY.MM.DD
  std::string RUN_TIME = std::string(8, ' ');       // HH:MM:SS
  int ECHO = 0;                                     // 1 interactive run, 0 batch run (-b)
};
extern ProgramIdentity PROGRAM_IDENTITY;

// The identification texts of the program, each cut or blank-padded to the
// size of the caller's text: name "TAVRIN", title, version, two blank
// items and the release date DD-MON-YYYY.
void PROGRAM_IDENTIFICATION(std::string& NAME, std::string& TITLE, std::string& VERSION, std::string& ITEM4,
                            std::string& ITEM5, std::string& RELEASE);

// Starts the message log with its header page (unit pair 5, 101 and the
// setting BATCH = ON first) and fixes RUN_DATE and RUN_TIME from one clock
// reading.  ISCR is not used.
void RUN_HEADER_INFO(int ISCR, std::string& RUN_DATE, std::string& RUN_TIME);

// Fills PROGRAM_IDENTITY, runs COMMAND_LINE (listing on ILIST, main input on
// IINP, console ISCR, keyboard IKEY) and returns in FNAME (200 characters)
// the name of the file open on IINP without its folder.
void PROGRAM_START(int ILIST, int IINP, int ISCR, int IKEY, std::string& FNAME);

// The name of a file without its folder: the text after the last "/" or
// "\" of NAME, left-adjusted in FNAME (size kept).
void NAME_WITHOUT_FOLDER(std::string_view NAME, std::string& FNAME);
