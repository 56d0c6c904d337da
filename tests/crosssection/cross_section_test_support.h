// cross_section_test_support.h - helpers of the cross-section reader tests:
// the lines a routine writes to a listing unit, and a reading of a
// cross-section data text through READ_CROSS_SECTION with its listing.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "crosssection/cross_section_model.h"
#include "crosssection/cross_section_reader.h"
#include "frame/captured_output.h"
#include "frame/run_control.h"
#include "frame/scratch_folder.h"
#include "runtime/runtime.h"

namespace xst {

inline constexpr int kListing = 77;

// Every kind of data group: seven components, thirteen layers, the load
// and hot-spot groups.  Reference values of the two contact solutions were
// computed offline with a bracketing root finder.
inline const char* const kAllKinds = R"(** every kind of data group
VEDUVIL COMPONENT
Round wire
CIRCULAR 0.008 2.1E11 8.0E10 6.0E8
HELIX COMPONENT
Umbilical tube
PIPE 0.0127 0.0015 2.0E11 7.7E10 2.0E7 1.0E6
helix component
Flat wire
RECTANGULAR 0.012 0.005 2.07E11 7.96E10 capacity-curve
flat_wire_capacity.dat
HELIX COMPONENT
Shaped wire
GENERAL 0.010 0.006 5.5E-5 1.6E-10 4.4E-10 4.0E-10 2.07E11 7.96E10 9.0E8
HELIX COMPONENT
Cable bundle
RESULTING 0.020 0.020 3.0E7 250.0 260.0 180.0 5.0E8
HELIX CONTACT COMPONENT
Contact rod
ISOTROPIC 0.010 2.1E11 0.3
VEDUVIL CONTACT COMPONENT
Composite rod
ORTHOTROPIC 0.012 1.2E11 9.0E9 0.28 0.40 150.0
INITIAL CONTACT PRESSURE
1.5E5
ADDITIONAL ENDCAP FORCE
-2.0E4
CIRCULAR ELEMENT HOTSPOTS
8
GENERAL HELIX ELEMENT CIRCULAR HOTSPOTS
THIN CYLINDER BEAM LAYER
Liner
0.040 0.004 1.0E9 0.5 2.0E7
5.0E6 0.0
GENERAL CYLINDER LAYER
Carcass equivalent
3 0.044 0.006
1.0E8 2.0E6 3.0E5
4.0E8 5.0E4
6.0E7
0.0 0.0
HELIX CONTACT LAYER
COMPUTE 0.4
2
20 Contact rod
10 Composite rod
0.1 0.1 0.05
HELIX RING STIFFNESS LAYER
0.095 1.2
1
24 Round wire
0.1 0.1 0.02
1.0E6
HELIX LAYER
0.1 -40.0
2
30 Flat wire
10 Umbilical tube
0.1 0.2
VEDUVIL RING STIFFNESS
5 2.0E5 0.12
HELIX RING STIFFNESS
0 1.0 1.0
HELIX RING STIFFNESS
201 1.0 1.0
VEDUVIL PITCH LAYER
0.05
1
2 0.125 \ Shaped wire
0.15 0.15
ORTHOTROPIC CYLINDER LAYER
Reinforcement tape
0.13 0.002 10.0 1.0E10 5.0E9 5.0E9 2.0E9 0.3 0.3 0.3
0.0 0.0
THIN CYLINDER LAYER
Anti-wear
0.132 0.001 6.0E8 0.4
0.0 0.0
INITIAL CYLINDER CONTACT PRESSURE
9 1.0E5 2.0E5
COMPOSITE PIPE
0.133 1
DOUBLE CROSSWOUND PLIES
0.001 55.0 1.35E11 1.0E10 1.0E10 3.5E9 0.3 0.3 0.45
1
0.0 1.0E6
VEDUVIL TENDON LAYER
0.135 20.0
1
6 Cable bundle
0.1 0.1
CYLINDER LAYER
Outer sheath
0.155 0.01 4.0E8 0.45
0.0 2.0E6
END
)";

using test_support::split_lines;

// Runs body(unit) with a listing unit connected to a scratch file and
// returns what was written to it.
template <class Body>
std::string unit_text(Body&& body) {
  ScratchFolder dir;
  const std::string name = dir.file("listing.txt");
  rt::OpenOptions options;
  options.status = rt::OpenStatus::Replace;
  EXPECT_EQ(rt::open(kListing, name, options), 0);
  body(kListing);
  rt::close(kListing);
  return read_file(name);
}

// The outcome of one reading of a cross-section text.
struct Reading {
  int istat = 99;
  int iunit = 0;
  std::string listing;
};

// Writes TEXT to a scratch file and reads it with READ_CROSS_SECTION into
// an emptied model (batch run, no FOLDER path).
inline Reading read_text(const std::string& text, int isep = 1) {
  RESET_CROSS_SECTION_MODEL();
  RUN_CONTROL.PROGRESS_LEVEL = 0;
  RUN_CONTROL.FOLDER = std::string(200, ' ');
  ScratchFolder dir;
  const std::string file = dir.file("xsec.dat");
  write_file(file, text);
  Reading r;
  r.listing = unit_text([&](int unit) {
    READ_CROSS_SECTION(r.iunit, unit, rt::fit(file, 200), isep, rt::STDOUT_UNIT, r.istat);
  });
  return r;
}

// The read-error report of the reader for line N of the scratch file.
inline std::string read_error_lines(int n) {
  return "\n     ** Error in routine READ_CROSS_SECTION **\n     File name.....: <file>\n"
         "     Read error in line " +
         rt::format("(I5)", n) + " on input file\n";
}

// The listing with the scratch file's name replaced by "<file>".
inline std::string mask_file(std::string text) {
  const std::string key = "File name.....: ";
  std::size_t p = 0;
  while ((p = text.find(key, p)) != std::string::npos) {
    const std::size_t start = p + key.size();
    const std::size_t end = text.find('\n', start);
    const std::string name = text.substr(start, end - start);
    if (name.find("xsec.dat") != std::string::npos) text.replace(start, end - start, "<file>");
    p = start;
  }
  return text;
}

}  // namespace xst
