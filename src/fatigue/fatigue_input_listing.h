// fatigue_input_listing.h - PRINT_FATIGUE_INPUT writes the settings of the
// fatigue input to a listing: the analysed element, output and storage
// options, analysis parameters, filtering, stress calculation method,
// mean-stress correction, the element's SN curve with its thickness
// correction, the stress correction factors, the helix stress specification
// and positions, and the tabulated axisymmetric response.  It prints what
// FATIGUE_PARAMETERS, FATIGUE_LOAD_CASES, SN_LIBRARY and AXSY_RESPONSE_TABLE
// hold and changes nothing.
#pragma once

// IPRINT the listing unit.
void PRINT_FATIGUE_INPUT(int IPRINT);
// The same print-out under the name the short-term analysis calls.
void PRINT_FATIGUE_INPUT_ENTRY(int IPRINT);
