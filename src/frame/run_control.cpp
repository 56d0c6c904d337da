// run_control.cpp - the one instance of the run-wide record.
#include "frame/run_control.h"

RunControl RUN_CONTROL;
