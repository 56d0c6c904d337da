// helix_slot_error.h - the lines of an error block for a layer and slot
// that name no helix element the routine can take, with the reason, and for
// an analysis that took them from the main input, where and what to give
// instead.
#pragma once

// The layers whose elements an analysis takes.
enum class HelixElementLayers {
  TENDON_BEAM_PITCH,  // the helix entries: tendon, beam and pitch layers
  TENDON_BEAM,        // the layers of one lay angle: tendon and beam layers
};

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

// After HELIX_SLOT_ERROR_LINES, for an analysis that takes LAYER and ISLOT
// from line LINE of the main input (0: from none) and the elements of the
// layers of the kinds TAKES: the main input's name and that line
// (MAIN_INPUT_LINE_LINES), then for a layer of another kind (or none) or a
// slot the layer does not have, "Value not accepted: " with the layers of
// the cross section the analysis takes, or the component numbers the layer
// has.
void HELIX_SLOT_FIX_LINES(int LAYER, int ISLOT, int IPRINT, HelixElementLayers TAKES, int LINE);
