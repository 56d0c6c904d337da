// run_control.cpp - the one instance of the run-wide record and of the modal
// damping input.
#include "frame/run_control.h"

#include <utility>

#include "frame/listing_lines.h"

RunControl RUN_CONTROL;
ModalDampingInput MODAL_DAMPING_INPUT;

void MAIN_INPUT_LINE_LINES(int iprint, int nline) {
  if (nline <= 0) return;
  file_name_line(iprint, RUN_CONTROL.MAIN_INPUT_NAME);
  line_number_line(iprint, nline);
}

InputLines MAIN_INPUT_AT(std::vector<int> lines) { return {RUN_CONTROL.MAIN_INPUT_NAME, std::move(lines)}; }
