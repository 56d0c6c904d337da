// program_identity.h - who and when the run is: the program identity (name,
// run date and time, interactive or batch), filled at start-up and read by
// every listing banner, and the constant identification texts of the
// program.
#pragma once

#include <string>

struct ProgramIdentity {
  std::string PROGRAM_NAME = std::string(20, ' ');  // "tavrin", set by the main program
  std::string RUN_DATE = std::string(10, ' ');      // YYYY.MM.DD
  std::string RUN_TIME = std::string(8, ' ');       // HH:MM:SS
  int ECHO = 0;                                     // Switch: ON interactive run, OFF batch run (-b)
};
extern ProgramIdentity PROGRAM_IDENTITY;

// The identification texts of the program, each cut or blank-padded to the
// size of the caller's text: name "TAVRIN", title, version, two blank
// items and the release date DD-MON-YYYY.
void PROGRAM_IDENTIFICATION(std::string& NAME, std::string& TITLE, std::string& VERSION, std::string& ITEM4,
                            std::string& ITEM5, std::string& RELEASE);
