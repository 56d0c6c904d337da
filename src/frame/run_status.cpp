// run_status.cpp - the status lines that the manager program reads.
#include "frame/run_status.h"

#include "runtime/runtime.h"

void RUN_MESSAGE(int ISTAT, int IUNIT, std::string_view TEXT) {
  if (IUNIT <= 0) return;
  // The error text is one character longer than its field: the colon is cut.
  std::string_view prefix = "NORMAL  :";
  if (ISTAT > 0) prefix = "WARNING :";
  if (ISTAT < 0) prefix = "ERROR    :";
  rt::write(IUNIT, "(A9,3X,A)", prefix, rt::trim(TEXT));
}

int CHECK_STEP_OUTPUT(int ISTAT, int IPRINT) {
  const rt::UnwritableNumbers unwritable = rt::take_unwritable_numbers();
  if (unwritable.count == 0 || ISTAT < 0) return ISTAT;
  rt::write(IPRINT, "(A)", "");
  rt::write(IPRINT, "(5X,A)", "** Error in routine CHECK_STEP_OUTPUT **");
  rt::write(IPRINT, "(5X,A)", "Result that is no finite number or does not fit its field");
  rt::write(IPRINT, "(5X,A,A)", "File name.....: ", unwritable.file);
  rt::write(IPRINT, "(5X,A,I10)", "Numbers.......: ", unwritable.count);
  return -1;
}
