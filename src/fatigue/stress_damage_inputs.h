// stress_damage_inputs.h - the lines of a report that refuses a hot-spot
// stress or a fatigue damage beyond what single precision holds: the
// inputs it was formed from, each with its value and the file and line
// that gave it, so that the input at fault (most often a factor in the
// wrong units) can be found.
//
// Every line begins with five blanks.  A value is followed by
// "File name.....: " and "Line number...: " lines when the input gave it,
// or by " (default)" on its own line when the input left it at the
// reader's value.
#pragma once

// The inputs of the hot-spot stress series of load case K: "The stress is
// formed from these inputs:", the load case with the fatigue input line of
// its first series identifier, the stress conversion factor, and the
// curvature and tension conversion factors and the helix fatigue stress
// specification where the fatigue input gives them.
void STRESS_INPUT_LINES(int IPRINT, int K);

// The inputs of the damage of load case K: "The damage is formed from
// these inputs:", the inputs of the stress as above, the mean stress
// correction where one is given, the stress concentration factor, the
// thickness correction factor where the curve's correction applies, the
// SN curve (the library file and the line of its log10(a), slopes and
// cycles) and the damage accumulation time.
void DAMAGE_INPUT_LINES(int IPRINT, int K);

// The same without the stress series: what turns a stress range into
// damage (mean stress correction, SCF, TCF, SN curve, accumulation time),
// after "The damage is formed from these inputs:".
void DAMAGE_RULE_INPUT_LINES(int IPRINT);
