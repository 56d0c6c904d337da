// run_control.cpp - the one instance of the run-wide record and of the modal
// damping input.
#include "frame/run_control.h"

RunControl RUN_CONTROL;
ModalDampingInput MODAL_DAMPING_INPUT;
