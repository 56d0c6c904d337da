// long_term_analysis.h - FATIGUE_ANALYSIS, the long-term fatigue analysis:
// for each short-term condition of FATIGUE_CONDITIONS either the
// short-term helix fatigue analysis HELIX_FATIGUE of the condition's global
// response series (listing in "<generic name>.log") or its existing
// short-term damage file; every condition's damage file "<generic
// name>.sfd" is read, its damage rates weighted by the condition's
// probability and the accumulation time into the scratch files
// (damage_contribution_files.h), and LT_FPROS forms and reports the
// long-term results (long_term_results.h).  Condition logs and damage files
// are FOLDER-prefixed and use unit 108 in turn.
//
// Failures write an empty line and "** Error in routine FATIGUE_ANALYSIS **"
// with detail lines (also to the screen in an interactive run):
//   a damage file not opened            "File open Error", unit, name
//   a damage file line not read         "File read Error", unit, name
//   a negative duration, damage rate or standard deviation of a damage rate
//                                       "File read Error", unit, name, then
//                                       "Line number...: " and "Value not
//                                       accepted: ... is negative: " value
//   identifiers differing from the first condition's
//                                       "Inconsistent response identifiers", name
//   no condition, or no response        "No short-term fatigue conditions to analyse"
//                                       ("No fatigue responses to analyse")
//   a long-term uncertainty assessment without CYCLE DISTRIBUTION
// and after a failing HELIX_FATIGUE or LT_FPROS (which write their own
// lines) the header alone on the listing.  The scratch files are deleted on
// every path.  A short-term analysis that ends with a warning (stress
// series that vary gave no cycle) does not stop the driver: its warning
// lines are copied from the condition's log to the listing with
// "Condition.....: " and "Log file......: ", and ISTAT is 1 at the end of
// an analysis that otherwise succeeded.
#pragma once

#include "frame/analysis_entries.h"

// The declaration is the main program's entry (analysis_entries.h):
//   void FATIGUE_ANALYSIS(int IPRINT, int ISCR, int& ISTAT);
