// helix_slot_error.cpp - the error lines of a layer and slot that name no
// helix element the routine can take (see helix_slot_error.h).
#include "crosssection/helix_slot_error.h"

#include <string>

#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/run_control.h"
#include "frame/words.h"
#include "runtime/runtime.h"

namespace {

// With TENDON_BEAM_PITCH every kind with helix entries is accepted. The narrower setting leaves
// out kinds with slot-pitch geometry.
bool taken(const LayerKindRow& kind, HelixElementLayers takes) {
  return kind.helix_entries &&
         (takes == HelixElementLayers::TENDON_BEAM_PITCH || kind.geometry == HelixGeometry::LayerAngle);
}

bool layer_in_model(int layer) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  // The layer is also capped at MAX_LAYERS, the same bound HELIX_CONTACT_FORCE checks before
  // reading layer data.
  return layer >= 1 && layer <= cs.NLAYER && layer <= MAX_LAYERS;
}

}  // namespace

void HELIX_SLOT_ERROR_LINES(int LAYER, int ISLOT, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  rt::write(IPRINT, "(/5X,A//5X,A,I8/5X,A,I8)", "Impossible Helix component specification ",
            "Layer number.............: ", LAYER, "Helix component number...: ", ISLOT);
  // A layer outside the model only gets the layer count, since its type cannot be looked up.
  if (!layer_in_model(LAYER)) {
    rt::write(IPRINT, "(5X,A,I8)", "Layers in cross section..: ", cs.NLAYER);
    return;
  }
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(LAYER));
  // A bad slot of a helix layer gets the slot count. Any other case falls through to the layer's
  // type description, which explains why a non-helix layer was refused.
  if (kind.helix_layer && (ISLOT < 1 || ISLOT > cs.LAYER_NSLOT(LAYER) || ISLOT > MAX_SLOTS)) {
    rt::write(IPRINT, "(5X,A,I8)", "Helix components in layer: ", cs.LAYER_NSLOT(LAYER));
    return;
  }
  rt::write(IPRINT, "(5X,A,A)", "Type of layer............: ", kind.description);
}

void HELIX_SLOT_FIX_LINES(int LAYER, int ISLOT, int IPRINT, HelixElementLayers TAKES, int LINE) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  MAIN_INPUT_LINE_LINES(IPRINT, LINE);
  // For an accepted layer only a bad slot gets a message, so a valid slot prints just the echoed
  // input line.
  if (layer_in_model(LAYER) && taken(layer_kind(cs.LAYER_TYPE(LAYER)), TAKES)) {
    const int nslot = cs.LAYER_NSLOT(LAYER);
    if (ISLOT < 1 || ISLOT > nslot || ISLOT > MAX_SLOTS)
      rt::write(IPRINT, "(5X,A)",
                "Value not accepted: helix component " + COUNT_TEXT(ISLOT) + " of layer " + COUNT_TEXT(LAYER) +
                    "; give a component number of the layer, 1 to " + COUNT_TEXT(nslot));
    return;
  }
  const std::string kinds =
      TAKES == HelixElementLayers::TENDON_BEAM_PITCH ? "tendon, beam or pitch layer" : "tendon or beam layer";
  std::string layers;
  // This builds a comma list of acceptable layers, for example "2, 4". An empty list turns the
  // message into "the cross section has none".
  for (int l = 1; l <= cs.NLAYER && l <= MAX_LAYERS; ++l) {
    if (taken(layer_kind(cs.LAYER_TYPE(l)), TAKES)) layers += (layers.empty() ? "" : ", ") + COUNT_TEXT(l);
  }
  rt::write(IPRINT, "(5X,A)",
            "Value not accepted: layer " + COUNT_TEXT(LAYER) + " is no " + kinds +
                (layers.empty() ? "; the cross section has none" : "; give one of the layers " + layers));
}
