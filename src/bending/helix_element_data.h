// helix_element_data.h - what the helix element stress routines read of
// one element (one component slot of a veduvil tendon, beam or pitch layer)
// from CROSS_SECTION_MODEL, and the error blocks they share.
#pragma once

#include <string_view>

// True when LAYER is a layer of the model of type 1, 2 or 3, ISLOT one of
// its slots and the slot's component one of the model's components.
bool HELIX_ELEMENT_VALID(int LAYER, int ISLOT);

// Lay angle ALPHA and inner radius RIN (the layer's for types 1 and 2, the
// slot's for a pitch layer), and the component's radial dimension D, area A
// and modulus E. The element must be valid.
void HELIX_ELEMENT_PROPERTIES(int LAYER, int ISLOT, double& ALPHA, double& RIN, double& D, double& A, double& E);

// The header, an empty line, "Impossible Helix component specification ",
// an empty line, "Layer number.............: " LAYER (I8),
// "Helix component number...: " ISLOT (I8) and the line that says why
// (HELIX_SLOT_ERROR_LINES).
void HELIX_ELEMENT_ERROR(std::string_view ROUTINE, int LAYER, int ISLOT, int IPRINT);

// The header, an empty line, "Impossible number of helix positions", an
// empty line and "Number of helix positions: " NPOS (I8); then the main
// input's name and LINE, the line that gave NPOS as its second value
// (nothing when LINE is 0), and "Value not accepted: " with the range of
// the count.
void HELIX_POSITIONS_ERROR(std::string_view ROUTINE, int NPOS, int IPRINT, int LINE);

// After the error lines of an analysis that cannot take the lay angle 0 of
// LAYER: the cross-section data file and the line of the layer's geometry,
// and "Value not accepted: " naming the lay angle and the layer; nothing
// when no file or line gave the layer.
void HELIX_LAY_ANGLE_LINES(int LAYER, int IPRINT);

// The header, an empty line, "Impossible load case specification ", an
// empty line and "Number of load cases ..............: " N (I8).
void HELIX_LOAD_CASE_ERROR(std::string_view ROUTINE, int N, int IPRINT);

// The opening checks of a helix element routine over N load cases: ELEMENT,
// the routine's verdict on LAYER and ISLOT (HELIX_ELEMENT_VALID, or a
// stricter one), then N >= 1. True when both hold; otherwise
// HELIX_ELEMENT_ERROR or HELIX_LOAD_CASE_ERROR for ROUTINE and ISTAT = -1.
bool helix_cases_accepted(std::string_view routine, bool element, int layer, int islot, int n, int iprint,
                          int& istat);

// The header, an empty line, "Load case with a value that is not a finite
// number", an empty line and "Load case number ..................: " I (I8).
void HELIX_NOT_FINITE_ERROR(std::string_view ROUTINE, int I, int IPRINT);
