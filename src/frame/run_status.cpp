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
