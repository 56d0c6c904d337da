// cross_section_reader.h - READ_CROSS_SECTION, the first analysis step of a
// run: reads the cross-section data file into CROSS_SECTION_MODEL, checks it
// and derives the layer geometry at "END", writes the cross-section listing
// and sets up the hot spots.
//
// The file is a data-group file: identifier lines (compared whole after
// upper-casing), then the group's value lines; comment lines begin with
// "**", "'" or "!".  Groups: helix components and contact components, the
// helix layers (tendon, beam, pitch, contact, ring stiffness), ring
// stiffness of a given layer, isotropic, general and orthotropic cylinder
// layers, composite pipes, initial contact pressures, the additional
// end-cap force and the hot-spot settings; "END" ends the data.
#pragma once

#include <span>
#include <string>

#include "frame/keyword_tables.h"

// IUNIT    out  unit of the file, set to 90 on entry
// IPRINT   in   listing unit: reports, trace lines and the listing
// FILE     in   file name (200 characters), prefixed here with the FOLDER path
// ISEP     in   1: a separate cross-section file, whose unrecognised
//               identifier lines are warned about; any other value: the main
//               input file, whose other lines are skipped without a word
// ISCR     in   console unit: reports also go there in an interactive run
// ISTAT    out  0 success; the number of warnings when the data were read
//               with some (each in the listing): unrecognised identifier
//               lines of a separate file (a misspelt identifier drops its
//               group), ring stiffnesses and initial cylinder contact
//               pressures given to layers that do not take them, and
//               impossible layer geometry; -1 failure (the report is in
//               the listing)
// The signature is the one the main program's entry table declares.
void READ_CROSS_SECTION(int& IUNIT, int IPRINT, const std::string& FILE, int ISEP, int ISCR, int& ISTAT);

// The data-group identifiers of the file, in the order the reader compares
// them.
std::span<const KeywordEntry> CROSS_SECTION_KEYWORDS();
