// cross_section_fuzzer.cpp - the cross-section data file: READ_CROSS_SECTION
// with its data groups, the checks and derived geometry at END, the
// cross-section listing and the hot-spot set-up, on an empty model as the
// main program hands it over.
#include <cstdint>

#include "crosssection/cross_section_model.h"
#include "frame/analysis_entries.h"
#include "fuzz_support.h"

namespace {
fuzz::Tables tables;
}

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
  if (istat != 0 && istat != -1) fuzz::fail("status other than 0 and -1");
  return 0;
}
