// program_identity.cpp - the program identity record and the constant
// identification texts of the program.
#include "frame/program_identity.h"

#include "runtime/runtime.h"

ProgramIdentity PROGRAM_IDENTITY;

void PROGRAM_IDENTIFICATION(std::string& NAME, std::string& TITLE, std::string& VERSION, std::string& ITEM4,
                            std::string& ITEM5, std::string& RELEASE) {
  NAME = rt::fit("TAVRIN", NAME.size());
  TITLE = rt::fit("Analysis of Veduvil Cross Sections", TITLE.size());
  VERSION = rt::fit("3.0-01", VERSION.size());
  ITEM4 = rt::fit("", ITEM4.size());
  ITEM5 = rt::fit("", ITEM5.size());
  RELEASE = rt::fit("05-JUL-2018", RELEASE.size());
}
