// helix_slot_error.cpp - the error lines of a layer and slot that name no
// helix element the routine can take (see helix_slot_error.h).
#include "crosssection/helix_slot_error.h"

#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "runtime/runtime.h"

void HELIX_SLOT_ERROR_LINES(int LAYER, int ISLOT, int IPRINT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  rt::write(IPRINT, "(/5X,A//5X,A,I8/5X,A,I8)", "Impossible Helix component specification ",
            "Layer number.............: ", LAYER, "Helix component number...: ", ISLOT);
  if (LAYER < 1 || LAYER > cs.NLAYER || LAYER > MAX_LAYERS) {
    rt::write(IPRINT, "(5X,A,I8)", "Layers in cross section..: ", cs.NLAYER);
    return;
  }
  const LayerKindRow& kind = layer_kind(cs.LAYER_TYPE(LAYER));
  if (kind.helix_layer && (ISLOT < 1 || ISLOT > cs.LAYER_NSLOT(LAYER) || ISLOT > MAX_SLOTS)) {
    rt::write(IPRINT, "(5X,A,I8)", "Helix components in layer: ", cs.LAYER_NSLOT(LAYER));
    return;
  }
  rt::write(IPRINT, "(5X,A,A)", "Type of layer............: ", kind.description);
}
