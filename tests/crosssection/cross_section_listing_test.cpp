// Golden-listing tests of the cross-section listing: the shipped examples
// run with DATA CHECK through the tavrin program (the listing and the two
// status lines), the same data embedded in the main input, and the listing
// of a file holding every kind of layer and component.
#include <gtest/gtest.h>

#include <string>

#include "cross_section_test_support.h"
#include "frame/tavrin_process.h"

namespace {

const std::string kDataCheckStatus =
    "NORMAL  :   Read main input file\nNORMAL  :   Read cross-section data from file\n";

std::string example(const std::string& name) {
  return read_file(std::string(TAVRIN_SOURCE_DIR) + "/examples/" + name);
}

test_support::GoldenText xs_golden(const std::string& name) { return test_support::golden_file("crosssection", name); }

struct Outcome {
  int exit_status = -1;
  std::string listing, status;
};

// Runs tavrin -b MAIN in a fresh folder holding the given files.
Outcome run_with(const std::string& main, const std::vector<std::pair<std::string, std::string>>& files) {
  ScratchFolder f;
  for (const auto& [name, text] : files) write_file(f.file(name), text);
  const TavrinRun run = run_tavrin(f, "-b " + main);
  Outcome o;
  o.exit_status = run.exit_status;
  o.listing = mask_run_date(read_file(f.file("tavrin.log")));
  o.status = read_file(f.file("Tavrin_Manager_status.txt"));
  return o;
}

const char* const kExamples[] = {"thick_steel_pipe", "flexible_pipe", "composite_pipe"};

TEST(CrossSectionListing, ShippedExamplesWithDataCheck) {
  for (const std::string name : kExamples) {
    SCOPED_TRACE(name);
    const Outcome o =
        run_with(name + ".inp", {{name + ".inp", example(name + ".inp")}, {name + ".csd", example(name + ".csd")}});
    EXPECT_EQ(o.exit_status, 0);
    EXPECT_EQ(o.status, kDataCheckStatus);
    EXPECT_EQ(o.listing, xs_golden(name + ".log"));
  }
}

TEST(CrossSectionListing, DataEmbeddedInTheMainInputGiveTheSameListing) {
  // A blank name line after CROSS SECTION DATA: the cross-section reader
  // reads the main input itself; its END is the main input's END.
  for (const std::string name : kExamples) {
    SCOPED_TRACE(name);
    const std::string main = "** embedded\nDATA CHECK\nCROSS SECTION DATA\n\n" + example(name + ".csd");
    const Outcome o = run_with("run.inp", {{"run.inp", main}});
    EXPECT_EQ(o.exit_status, 0);
    EXPECT_EQ(o.status, kDataCheckStatus);
    EXPECT_EQ(o.listing, xs_golden(name + ".log"));
  }
  const Outcome shipped =
      run_with("run.inp", {{"run.inp", example("thick_steel_pipe_embedded.inp")}});
  EXPECT_EQ(shipped.status, kDataCheckStatus);
  EXPECT_EQ(shipped.listing, xs_golden("thick_steel_pipe.log"));
}

TEST(CrossSectionListing, EveryKindOfLayerAndComponent) {
  const xst::Reading r = xst::read_text(xst::kAllKinds);
  // The warning of its beam layer, which needs 103 per cent of its
  // circumference, and of its ring stiffnesses of layers 0 and 201; the
  // warnings name the scratch file.
  ASSERT_EQ(r.istat, 3);
  EXPECT_EQ(xst::mask_file(r.listing), xs_golden("all_layer_kinds.log"));
}

TEST(CrossSectionListing, FailedReadStopsTheRun) {
  // A missing component: the reader's report, the step's error status and
  // no listing of the cross section.
  const Outcome o = run_with("run.inp", {{"run.inp", "CROSS SECTION DATA\nx.csd\nEND\n"},
                                         {"x.csd", "HELIX LAYER\n0.1 35\n1\n40 Wire\n0.1 0.1\nEND\n"}});
  EXPECT_EQ(o.exit_status, 0);
  EXPECT_EQ(o.status,
            "NORMAL  :   Read main input file\nERROR       Read cross-section data from file\n"
            "ERROR       Tavrin program execution\n");
  EXPECT_NE(o.listing.find("     Uknown veduvil component : Wire\n"), std::string::npos);
  EXPECT_NE(o.listing.find("     File name.....: x.csd\n     Read error in line     6 on input file\n"
                           "\n     ** Error in program TAVRIN **\n"),
            std::string::npos);
  EXPECT_EQ(o.listing.find("C R O S S"), std::string::npos);
}

}  // namespace
