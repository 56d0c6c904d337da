// Tests of the plot file form: the histogram block and its outline, curve
// and bar-chart blocks, and the opening of plot files.  Expected free-form
// lines are those of gfortran's list-directed write of the same items.
#include "frame/plot_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/runtime.h"
#include "scratch_folder.h"

namespace {

// Units of the plot file and of the listing that takes the error reports. The fixture opens both
// anew in its own scratch folder for each test.
constexpr int kPlot = 51;
constexpr int kListing = 52;

class PlotFile : public ::testing::Test {
 protected:
  void SetUp() override {
    int istat = -1;
    OPEN_PLOT_FILE(kPlot, dir.file("test.plo"), istat);
    ASSERT_EQ(istat, 0);
    rt::OpenOptions o;
    o.status = rt::OpenStatus::Replace;
    ASSERT_EQ(rt::open(kListing, dir.file("listing.txt"), o), 0);
  }
  void TearDown() override {
    rt::close(kPlot);
    rt::close(kListing);
  }
  // The file is read only after its unit is closed, so a test writes all its plot output first.
  // TearDown then closes the unit a second time.
  std::string plot() {
    rt::close(kPlot);
    return read_file(dir.file("test.plo"));
  }
  std::string listing() {
    rt::close(kListing);
    return read_file(dir.file("listing.txt"));
  }
  ScratchFolder dir;
};

// Three limits 0, 1, 2: the class 0..1 has the value Y(2) = 5, the class
// 1..2 the value Y(3) = 7; Y(1) = 9 is written nowhere.
TEST_F(PlotFile, HistogramBlock) {
  const std::vector<float> x = {0.0f, 1.0f, 2.0f};
  const std::vector<float> y = {9.0f, 5.0f, 7.0f};
  int istat = -1;
  HISTO(3, x, y, "stress range   ", "number of cycles   ", "Stress histogram     ", kPlot, kListing, istat);
  EXPECT_EQ(istat, 0);
  // The block holds the title, a control line and the point count 6. Then come the x row 0 0 1 1 2
  // 2 and the y row 0 5 5 7 7 0, then the title again and the two axis texts with their trailing
  // blanks dropped. Nothing goes to the listing.
  EXPECT_EQ(plot(),
            "Stress histogram\n"
            " 1 1 3\n"
            "           6\n"
            "   0.00000000       0.00000000       1.00000000       1.00000000       2.00000000       2.00000000    \n"
            "   0.00000000       5.00000000       5.00000000       7.00000000       7.00000000       0.00000000    \n"
            "Stress histogram\n"
            "stress range\n"
            "number of cycles\n");
  EXPECT_EQ(listing(), "");
}

// One limit: a curve of two points, both (X(1), 0).
TEST_F(PlotFile, HistogramOfOneLimit) {
  const std::vector<float> x = {2.5f};
  const std::vector<float> y = {4.0f};
  int istat = -1;
  // A single limit makes no class, so both points lie on the x axis at 2.5 and the value 4 appears
  // nowhere.
  HISTO(1, x, y, "x", "y", "t", kPlot, kListing, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(plot(),
            "t\n"
            " 1 1 3\n"
            "           2\n"
            "   2.50000000       2.50000000    \n"
            "   0.00000000       0.00000000    \n"
            "t\n"
            "x\n"
            "y\n");
}

// No limits, or fewer limits or values than N: nothing in the plot file, a
// failing status and the error lines.
TEST_F(PlotFile, HistogramRefusesMissingLimits) {
  const std::vector<float> three = {0.0f, 1.0f, 2.0f};
  const std::vector<float> y3 = {9.0f, 5.0f, 7.0f};
  int istat = 0;
  // N = 0 gets its own message. N = 4 with three limits and N = 3 with two values get the shorter
  // one. The last call, with print unit -1, fails with status -1 but adds no fourth report.
  HISTO(0, three, y3, "x", "y", "t", kPlot, kListing, istat);
  EXPECT_EQ(istat, -1);
  istat = 0;
  HISTO(4, three, y3, "x", "y", "t", kPlot, kListing, istat);
  EXPECT_EQ(istat, -1);
  istat = 0;
  HISTO(3, three, std::span<const float>(y3).first(2), "x", "y", "t", kPlot, kListing, istat);
  EXPECT_EQ(istat, -1);
  istat = 0;
  HISTO(3, std::span<const float>(three).first(2), y3, "x", "y", "t", kPlot, -1, istat);  // no print unit
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(plot(), "");
  EXPECT_EQ(listing(),
            "\n     ** Error in routine HISTO **\n"
            "     Illegal number of class limits ,N =        0\n"
            "\n"
            "\n     ** Error in routine HISTO **\n"
            "     Too few class limits or class values\n"
            "\n"
            "\n     ** Error in routine HISTO **\n"
            "     Too few class limits or class values\n"
            "\n");
}

TEST(HistogramOutline, ClosedBarsAndOpenStaircase) {
  struct Case {
    std::vector<float> x, y;
    int n, mode;
    std::size_t room;
    std::vector<float> xo, yo;
  };
  // Mode 1 drops to zero between classes, giving 7 points for 3 limits. Mode 2 steps straight from
  // 5 to 7, giving 6 points. Room 6 is below the 7 points mode 1 needs, so NO comes back 0. One
  // limit gives 1 point in mode 1 and 2 in mode 2.
  const Case cases[] = {
      {{0, 1, 2}, {9, 5, 7}, 3, 1, 9, {0, 0, 1, 1, 1, 2, 2}, {0, 5, 5, 0, 7, 7, 0}},
      {{0, 1, 2}, {9, 5, 7}, 3, 2, 9, {0, 0, 1, 1, 2, 2}, {0, 5, 5, 7, 7, 0}},
      {{4}, {9}, 1, 1, 3, {4}, {0}},
      {{4}, {9}, 1, 2, 3, {4, 4}, {0, 0}},
      {{0, 1, 2}, {9, 5, 7}, 3, 1, 6, {}, {}},  // too little room: nothing
      {{}, {}, 0, 2, 3, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<float> xo(c.room, -1.0f), yo(c.room, -1.0f);
    int no = -1;
    // The values come first and the limits second, the reverse of HISTO's order.
    HISTOGRAM_OUTLINE(c.y, c.x, c.n, c.mode, xo, yo, no);
    ASSERT_EQ(no, static_cast<int>(c.xo.size())) << "n=" << c.n << " mode=" << c.mode;
    for (std::size_t i = 0; i < c.xo.size(); ++i) {
      EXPECT_EQ(xo[i], c.xo[i]) << i;
      EXPECT_EQ(yo[i], c.yo[i]) << i;
    }
  }
}

// A block of three curves: after the data come exactly seven text lines.
TEST_F(PlotFile, ThreeCurveBlockReadsBack) {
  const std::vector<float> x = {0.0f, 1.0f};
  const std::vector<double> y8 = {0.1, 0.2};
  PLOT_LIST_TEXT(kPlot, "Stress components*.");
  PLOT_CONTROL_TEXT(kPlot, "3 3 7");
  PLOT_CURVE(kPlot, 2, x, x);
  PLOT_CURVE_R8(kPlot, 2, y8, y8);
  PLOT_CURVE(kPlot, 1, x, x);
  for (const char* t : {"Title*.", "Time*.", "Stress*.", "*.", "axial*.", "bending*.", "friction*."})
    PLOT_LIST_TEXT(kPlot, t);
  std::istringstream in(plot());
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u + 3u * 3u + 7u);
  EXPECT_EQ(lines[0], " Stress components*.");
  EXPECT_EQ(lines[1], " 3 3 7");
  EXPECT_EQ(lines[2], "           2");
  EXPECT_EQ(lines[6], "  0.100000001      0.200000003    ");  // double values rounded to real*4
  EXPECT_EQ(lines[8], "           1");
  EXPECT_EQ(lines[11], " Title*.");
  EXPECT_EQ(lines[17], " friction*.");
}

TEST_F(PlotFile, BarChartCurves) {
  PLOT_CONTROL_NUMBERS(kPlot, 3, 3);
  PLOT_BAR(kPlot, 1, 2.5f);
  PLOT_BAR_CENTRED(kPlot, 1, 2.5f);
  // PLOT_BAR draws bar 1 from 0 to 1, its x row written as integers, and the centred bar from 0.5
  // to 1.5. Both go from 0 up to 2.5 and back in four points.
  EXPECT_EQ(plot(),
            "           3           3           3\n"
            " 4\n"
            "           0           0           1           1\n"
            "   0.00000000       2.50000000       2.50000000       0.00000000    \n"
            " 4\n"
            "  0.500000000      0.500000000       1.50000000       1.50000000    \n"
            "   0.00000000       2.50000000       2.50000000       0.00000000    \n");
}

TEST_F(PlotFile, OpeningOverwritesAndNamesTheMainPlotFile) {
  // After reopening, nothing of the older, longer line remains, so opening truncates the file. The
  // trailing blanks of "new   " are dropped.
  PLOT_TEXT_LINE(kPlot, "a long first line of an older plot");
  rt::close(kPlot);
  int istat = -1;
  OPEN_PLOT_FILE(kPlot, dir.file("test.plo"), istat);
  ASSERT_EQ(istat, 0);
  PLOT_TEXT_LINE(kPlot, "new   ");
  EXPECT_EQ(plot(), "new\n");

  // The trailing blanks of the base name are dropped and ".plo" is added.
  OPEN_MAIN_PLOT_FILE(dir.file("tavrin") + "     ", istat);
  ASSERT_EQ(istat, 0);
  EXPECT_EQ(rt::file_name(MAIN_PLOT_UNIT), dir.file("tavrin.plo"));
  rt::close(MAIN_PLOT_UNIT);

  // A folder that does not exist gives the runtime's not-found code in ISTAT, not -1.
  OPEN_PLOT_FILE(kPlot, dir.file("no/such/folder/x.plo"), istat);
  EXPECT_EQ(istat, rt::IOERR_FILE_NOT_FOUND);
}

}  // namespace
