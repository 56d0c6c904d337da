// start_up.cpp - the start-up of the run: message log and header page, run date and time,
// command line, and the name of the main input file without its folder.
#include "program/start_up.h"

#include "frame/date_time.h"
#include "frame/message_log.h"
#include "frame/settings.h"
#include "frame/shared_helpers.h"
#include "frame/unit_numbers.h"
#include "program/command_line.h"
#include "runtime/runtime.h"

void RUN_HEADER_INFO(int ISCR) {
  (void)ISCR;
  std::string name(15, ' '), title(50, ' '), version(10, ' '), item4(10, ' '), item5(10, ' '), release(11, ' ');
  PROGRAM_IDENTIFICATION(name, title, version, item4, item5, release);

  // The message services write to the log; every run is laid out as a
  // batch run by the general library.
  int in = rt::STDIN_UNIT, out = MESSAGE_LOG_UNIT;
  SET_GET_IO_UNITS(IoUnitsAccess::SET, in, out);
  std::string on = "ON";
  PUT_GET_SETTING("PUT", "BATCH", on);

  OPEN_MESSAGE_LOG(name, MESSAGE_LOG_UNIT);
  PRINT_HEADER_PAGE(MESSAGE_LOG_UNIT, name, title, version, "", "", release, "");
}

void RUN_DATE_TIME(std::string& RUN_DATE, std::string& RUN_TIME) {
  std::string date(8, ' '), time(10, ' ');
  SYSTEM_DATE_TIME(date, time);
  rt::assign(RUN_DATE, date.substr(0, 4) + "." + date.substr(4, 2) + "." + date.substr(6, 2));
  rt::assign(RUN_TIME, time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2));
}

bool PROGRAM_TEXT_ONLY(int ISCR, int& EXIT_STATUS) {
  std::string date(10, ' '), time(8, ' ');
  RUN_DATE_TIME(date, time);
  return COMMAND_LINE_TEXT(ISCR, date, time, EXIT_STATUS);
}

void NAME_WITHOUT_FOLDER(std::string_view NAME, std::string& FNAME) {
  const std::string_view name = rt::trim(NAME);
  const auto cut = name.find_last_of("/\\");
  const std::string_view rest = cut == std::string_view::npos ? name : name.substr(cut + 1);
  FNAME = NAME_FIELD(rt::adjustl(rest), FNAME.size());
}

void PROGRAM_INPUT_CHOICE(int ISCR, int IKEY, std::string& NAME) {
  ProgramIdentity& id = PROGRAM_IDENTITY;
  RUN_DATE_TIME(id.RUN_DATE, id.RUN_TIME);
  INPUT_FILE_CHOICE(id.PROGRAM_NAME, ISCR, IKEY, id.ECHO, id.RUN_DATE, id.RUN_TIME, NAME);
}

void PROGRAM_START(int ILIST, int IINP, int ISCR, std::string_view NAME, std::string& FNAME) {
  RUN_HEADER_INFO(ISCR);
  COMMAND_LINE(PROGRAM_IDENTITY.PROGRAM_NAME, ILIST, ISCR, IINP, NAME, PROGRAM_IDENTITY.ECHO,
               PROGRAM_IDENTITY.RUN_DATE, PROGRAM_IDENTITY.RUN_TIME);
  NAME_WITHOUT_FOLDER(rt::full_file_name(IINP), FNAME);
}
