// cross_section_fuzzer.cpp - the cross-section data file: READ_CROSS_SECTION
// with its data groups, the checks and derived geometry at END, the
// cross-section listing and the hot-spot set-up, on an empty model as the
// main program hands it over.  A model the reader accepts holds finite
// numbers only: every value the analyses take from it (component records,
// layer geometry, cylinder data, slot geometry, hot spots) is checked.
#include <cmath>
#include <cstdint>
#include <string>

#include "crosssection/cross_section_model.h"
#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {

fuzz::Tables tables;

void finite(double v, const char* what, int i, int j) {
  if (!std::isfinite(v))
    fuzz::fail(std::string("accepted model holds a non-finite ") + what + " (" + std::to_string(i) + ", " +
               std::to_string(j) + ")");
}

void check_model() {
  const CrossSectionModel& m = CROSS_SECTION_MODEL;
  for (int i = 1; i <= m.NCOMP; ++i) {
    for (int k = 1; k <= HELIX_COMPONENT_RECORD_SIZE; ++k) finite(m.COMP_RECORD(k, i), "component record", k, i);
    for (int j = 1; j <= m.COMP_NHOTSPOT(i); ++j) {
      finite(m.HOTSPOT_X2(j, i), "hot spot", j, i);
      finite(m.HOTSPOT_X3(j, i), "hot spot", j, i);
    }
  }
  for (int L = 1; L <= m.NLAYER; ++L) {
    for (int k = 1; k <= LAYER_GEOMETRY_RECORD_SIZE; ++k) finite(m.LAYER_GEOMETRY(k, L), "layer geometry", k, L);
    for (int k = 1; k <= CYLINDER_LAYER_RECORD_SIZE; ++k) finite(m.CYLINDER_DATA(k, L), "cylinder data", k, L);
    for (int k = 1; k <= GENERAL_CYL_MATRIX_SIZE; ++k) finite(m.GENERAL_CYL_MATRIX(k, L), "cylinder matrix", k, L);
    for (int k = 1; k <= 2; ++k) finite(m.LAYER_PRESSURE(k, L), "layer pressure", k, L);
    for (int k = 1; k <= m.LAYER_NSLOT(L) && k <= MAX_SLOTS; ++k) {
      finite(m.SLOT_CP_WIDTH(k, L), "slot contact width", k, L);
      finite(m.SLOT_INNER_RADIUS(k, L), "slot inner radius", k, L);
      finite(m.SLOT_PITCH_RADIUS(k, L), "slot pitch radius", k, L);
      finite(m.SLOT_LAY_ANGLE(k, L), "slot lay angle", k, L);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  // The main program empties the model before its main loop.
  CROSS_SECTION_MODEL.NLAYER = 0;
  CROSS_SECTION_MODEL.NCOMP = 0;
  CROSS_SECTION_MODEL.HELIX_CONTACT_PRESSURE_INIT = 0.0;
  tables.add(CROSS_SECTION_MODEL);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  tables.restore();
  const std::string file = fuzz::write_scratch("cross_section.dat", data, size);
  int iunit = fuzz::MAIN_INPUT, istat = 0;
  READ_CROSS_SECTION(iunit, fuzz::LISTING, fuzz::name200(file), 1, fuzz::CONSOLE, istat);
  // 0, or the number of unrecognised identifier lines (a warning), or -1.
  if (istat < -1) fuzz::fail("status " + std::to_string(istat) + " below -1");
  if (istat >= 0) check_model();
  return 0;
}
