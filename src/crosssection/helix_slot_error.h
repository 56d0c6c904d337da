// helix_slot_error.h - the lines of an error block for a layer and slot
// that name no helix element the routine can take, with the reason.
#pragma once

// To IPRINT, each text after five blanks: an empty line, "Impossible Helix
// component specification ", an empty line, "Layer number.............: "
// LAYER (I8), "Helix component number...: " ISLOT (I8), then the reason, the
// first of these that holds:
//   LAYER is no layer of CROSS_SECTION_MODEL:
//     "Layers in cross section..: " with NLAYER (I8);
//   ISLOT is no slot of the veduvil layer LAYER:
//     "Helix components in layer: " with its slot count (I8);
//   otherwise (a layer of a kind that the routine does not take):
//     "Type of layer............: " with the kind's description.
// The caller writes its error header before these lines.
void HELIX_SLOT_ERROR_LINES(int LAYER, int ISLOT, int IPRINT);
