// cross_section_derivation.h - what READ_CROSS_SECTION does when it reads
// "END": it closes the file, resolves the component identifiers that the
// helix layers name, derives the slot and layer geometry of every helix
// layer from its components (the pitch radius of contact and ring stiffness
// layers from the contact of their elements), counts the helix layers,
// entries, contact layers and ring layers, checks the layers, writes the
// cross-section listing and sets up the hot spots.
#pragma once

#include "crosssection/cross_section_reader_state.h"

// The END processing of reader R.  False (R's status -1) when a check
// fails, after its report: the layers before the failing one keep their
// derived values and no listing is written.
bool FINISH_CROSS_SECTION(CrossSectionReader& r);
