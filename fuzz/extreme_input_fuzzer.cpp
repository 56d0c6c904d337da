// extreme_input_fuzzer.cpp - the extreme-analysis input file and the
// capacity-curve file it names: READ_EXTREME_ANALYSIS_INPUT (with the
// cross-section curve reader at END), then the helix-element curve reader
// of the stress tabulation on the same curve file.
//
// Input: the extreme-analysis input, a line "@@@@", the capacity-curve
// file; the curve file is written as "capacity.dat", the name the seeds'
// CROSS SECTION CAPACITY CURVE groups give.
#include <cstdint>
#include <string_view>

#include "frame/analysis_entries.h"
#include "fuzz_support.h"
#include "tabulation/capacity_curve_files.h"
#include "tabulation/capacity_curves.h"
#include "tabulation/extreme_input.h"

namespace {
fuzz::Tables tables;
constexpr std::string_view kSeparator = "\n@@@@\n";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::start(argc, argv);
  tables.add(EXTREME_INPUT);
  tables.add(CROSS_SECTION_CURVE);
  tables.add(HELIX_ELEMENT_CURVE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Run run;
  tables.restore();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string file = fuzz::write_scratch("extreme.dat", fuzz::part(bytes, kSeparator, 0));
  const std::string curve = fuzz::write_scratch("capacity.dat", fuzz::tail(bytes, kSeparator, 1));
  int istat = 0;
  READ_EXTREME_ANALYSIS_INPUT(fuzz::MAIN_INPUT, fuzz::LISTING, 1, fuzz::name200(file), fuzz::LISTING, istat);
  fuzz::check_status(istat);
  READ_HE_CAPACITY_CURVE_DATAFILE(fuzz::name200(curve), 1, fuzz::LISTING, istat);
  fuzz::check_status(istat);
  return 0;
}
