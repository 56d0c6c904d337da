// tabulation_records_test.cpp - the shared outputs of the stress
// tabulation: helix record names, the curvature/tension and
// position/tension tables and the key legend against layouts written by
// gfortran (golden/layout_*.txt), and the appending of database records.
#include "tabulation/tabulation_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "crosssection/cross_section_model.h"
#include "runtime/runtime.h"
#include "tabulation/stress_tabulation_test_support.h"

namespace {

TEST(HelixItemLabel, NamesWithAndWithoutTensionAndPosition) {
  struct Case {
    int layer, comp, it, ipos;
    const char* label;
  };
  const Case cases[] = {
      {3, 1, 2, 16, "layer3_ihcomp1_it2_ipos16"},
      {3, 1, -1, -1, "layer3_ihcomp1"},
      {3, 1, 2, -1, "layer3_ihcomp1"},  // only one of the two given: the short form
      {3, 1, 0, 5, "layer3_ihcomp1"},
      {12, 10, 200, 1, "layer12_ihcomp10_it200_ipos1"},
      {2, 1, -1, -1, "layer2_ihcomp1"},
  };
  for (const Case& c : cases) {
    std::string label(80, 'x');
    HELIX_ITEM_LABEL(c.layer, c.comp, c.it, c.ipos, label);
    EXPECT_EQ(label, rt::fit(c.label, 80)) << c.label;
  }
}

// The table printers against the layout of gfortran: a curvature table of
// seven columns (a block of five with its empty line after the tension line,
// a block of two without) and a position table of one full block.
TEST(TensionTables, LayoutsOfBothPrinters) {
  std::vector<double> a(21), colv(7), rowv = {0.0, 1.0e-3, 2.5e-2};
  for (int j = 1; j <= 7; ++j) {
    colv[static_cast<std::size_t>(j - 1)] = -5.0e5 + 2.5e5 * (j - 1);
    for (int i = 1; i <= 3; ++i) {
      double p = 1.0;
      for (int n = 0; n < i * j; ++n) p *= 1.25;
      a[static_cast<std::size_t>((j - 1) * 3 + (i - 1))] = ((i + j) % 2 == 0 ? 1.0 : -1.0) * p * 1.0e6 + 0.5 * j;
    }
  }
  std::vector<double> p(10), ang = {0.0, 22.5};
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 2; ++i) p[static_cast<std::size_t>((j - 1) * 2 + (i - 1))] = 1.0e7 * (i - 1.5) * j;
  const std::vector<std::string> lines = stt::listing([&](int u) {
    PRINT_CURVATURE_TENSION_TABLE(a, 3, 7, colv, rowv, u);
    PRINT_POSITION_TENSION_TABLE(p, 2, 5, colv, ang, u);
  });
  EXPECT_EQ(lines, stt::golden_lines("layout_tables.txt"));
}

// A ratio of the axial force tables: E10.4 behind its blanks, or
// "undefined" in the same width where there is no finite ratio (a true
// tension of 0, or a quotient beyond the double-precision range).
TEST(RatioField, ValueOrUndefined) {
  struct Case {
    double value, divisor;
    int blanks;
    const char* field;
  };
  const Case cases[] = {
      {1.0, 4.0, 2, "  0.2500E+00"},
      {-3.0e5, 1.0e6, 3, "   -.3000E+00"},
      {5.0e5, 0.0, 2, "   undefined"},
      {0.0, 0.0, 3, "    undefined"},
      {1.0e300, 1.0e-300, 3, "    undefined"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RATIO_FIELD(c.value, c.divisor, c.blanks), c.field) << c.value << " " << c.divisor;
}

TEST(TensionTables, EmptyTablePrintsNothing) {
  const std::vector<double> v = {1.0, 2.0};
  const std::vector<std::string> lines = stt::listing([&](int u) {
    PRINT_CURVATURE_TENSION_TABLE(v, 0, 2, v, v, u);
    PRINT_POSITION_TENSION_TABLE(v, 2, 0, v, v, u);
  });
  EXPECT_TRUE(lines.empty());
}

// The key legend of a cross section with every kind of layer line; the
// first lines against gfortran, the record legend as the key form gives it.
// The ring stiffness layer (4), the pitch layer (6) and the contact layer
// (7) are veduvil layers and name their components, as the tendon layer
// does, although the ring and contact layers have no records; a beam
// layer without slots gives no line.
TEST(ResultKeyLegend, LayerLinesAndRecordLegend) {
  axt::reset();
  CrossSectionModel& cs = CROSS_SECTION_MODEL;
  const int wire = axt::round_wire("Tendon wire 5 mm", 0.005, 2.1e11, 8.1e10);
  const int flat = axt::component(3, "Flat wire 3x8", 0.003, 0.008, 2.4e-5, 1.0e-11, 2.0e-11, 2.1e11, 8.1e10);
  axt::cylinder(12, 0.1, 0.01, 2.1e11, 0.3);
  cs.LAYER_ID(1) = rt::fit("Steel pipe", 200);
  axt::helix(1, 0.11, 0.6, {{50, wire}, {20, flat}});
  axt::helix(2, 0.12, -0.6, {});
  axt::helix(5, 0.13, 0.6, {{10, wire}});
  cs.LAYER_ID(4) = std::string(200, ' ');
  axt::cylinder(11, 0.15, 0.01, 1.0e9, 0.45);
  std::string long_id;
  for (int i = 0; i < 10; ++i) long_id += "abcdefghij";
  cs.LAYER_ID(5) = rt::fit(long_id, 200);
  axt::helix(3, 0.16, 0.6, {{5, flat}, {5, wire}});
  const int rod10 = t3::contact_rod("Contact rod 10 mm", 0.01, 1.0e9, 0.4);
  const int rod12 = t3::contact_rod("Contact rod 12 mm", 0.012, 1.0e9, 0.4);
  t3::contact_layer(0.18, 0.18, 0.5, {{20, rod10}, {20, rod12}});
  cs.LAYER_ID(7) = std::string(200, ' ');

  const std::vector<std::string> lines = stt::listing([](int u) { WRITE_RESULT_KEY_LEGEND(u); });
  const std::vector<std::string> layout = stt::golden_lines("layout_key_legend.txt");
  ASSERT_GE(lines.size(), layout.size());
  for (std::size_t i = 0; i < layout.size(); ++i) EXPECT_EQ(lines[i], layout[i]) << "line " << i + 1;
  const std::vector<std::string> rest(lines.begin() + static_cast<std::ptrdiff_t>(layout.size()), lines.end());
  const std::vector<std::string> expected = {
      "'axi_outer_sr: Cylinder outer wall, axi-symmetric, radial stress",
      "'axi_outer_sh: Cylinder outer wall, axi-symmetric, hoop stress",
      "'axi_outer_sa: Cylinder outer wall, axi-symmetric, axial stress",
      "'axi_inner_sr: Cylinder inner wall, axi-symmetric, radial stress",
      "'axi_inner_sh: Cylinder inner wall, axi-symmetric, hoop stress",
      "'axi_inner_sa: Cylinder inner wall, axi-symmetric, axial stress",
      "'sa     : Helix, axi-symmetric+bending, axial stress",
      "'sb2    : Helix, axi-symmetric+bending, x2=1 ,x2-bending stress",
      "'sb3    : Helix, axi-symmetric+bending, x3=1 ,x3-bending stress",
      "'axi_sa : Helix, axi-symmetric, axial stress",
      "'axi_sb3: Helix, axi-symmetric, x3=1 ,x3-bending stress",
      "'it##     : Tension level ##",
      "'ipos##   : Helix position  ##",
      "'layer##  : Layer no  ##",
      "'ihcomp## : Helix component no  ##",
      "'Helix axi-symmetric+bending response is stored as function of curvatue",
      "'Helix axi-symmetric response is stored as function of tension",
      "'Cylinder response is stored as function of tension",
      "'" + std::string(76, '-'),
      " effective tension",
      " curvature",
  };
  EXPECT_EQ(rest, expected);
}

class ResultRecords : public rst::InScratchFolder {
 protected:
  // "db.bin" with records of WORDS words and "key.txt" open on the
  // database units, the next record to write LAST + 1.
  void open_database(int words, int last) {
    StressTabulationState& st = STRESS_TABULATION_STATE;
    st.DATABASE_UNIT = RESULT_DATABASE_UNIT;
    st.KEY_UNIT = RESULT_KEY_UNIT;
    st.RECORD_LENGTH = words;
    st.LAST_RECORD = last;
    rt::OpenOptions direct;
    direct.status = rt::OpenStatus::Replace;
    direct.access = rt::Access::Direct;
    direct.form = rt::Form::Unformatted;
    direct.recl_bytes = 4 * words;
    ASSERT_EQ(rt::open(RESULT_DATABASE_UNIT, "db.bin", direct), 0);
    rt::OpenOptions text;
    text.status = rt::OpenStatus::Replace;
    ASSERT_EQ(rt::open(RESULT_KEY_UNIT, "key.txt", text), 0);
  }
};

// Records of fewer values than the record length are padded with zeros, the
// key gets each name in record order, and a record longer than the file's
// records fails with its error lines and no key line.
TEST_F(ResultRecords, AppendsPaddedRecordsAndNamesThem) {
  const StressTabulationState& st = STRESS_TABULATION_STATE;
  open_database(4, 3);
  if (HasFatalFailure()) return;

  int ok1 = 99, ok2 = 99, bad = 99;
  const std::vector<double> x = {1.5, -2.25, 3.0e8, 7.0, 8.0};
  const std::vector<std::string> lines = stt::listing([&](int u) {
    APPEND_RESULT_RECORD(x, 3, "first_record   ", u, ok1);
    APPEND_RESULT_RECORD(x, 2, "second", u, ok2);
    APPEND_RESULT_RECORD(x, 5, "too_long", u, bad);
  });
  rt::close(RESULT_DATABASE_UNIT);
  rt::close(RESULT_KEY_UNIT);
  EXPECT_EQ(ok1, 0);
  EXPECT_EQ(ok2, 0);
  EXPECT_EQ(bad, -1);
  EXPECT_EQ(st.LAST_RECORD, 6);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "     ** Error in routine APPEND_RESULT_RECORD **");
  EXPECT_EQ(lines[2], "     Write error to the result database");
  EXPECT_EQ(lines[3], "     Record number.:        6");
  EXPECT_EQ(lines[4].substr(0, 21), "     Error code....: ");
  EXPECT_EQ(read_file(file("key.txt")), "first_record\nsecond\n");

  stt::Database db(file("db.bin"));
  db.words = 4;
  ASSERT_EQ(db.records(), 5);  // records 1 .. 3 are holes, 4 and 5 written
  EXPECT_EQ(db.value(4, 1), 1.5f);
  EXPECT_EQ(db.value(4, 2), -2.25f);
  EXPECT_EQ(db.value(4, 3), 3.0e8f);
  EXPECT_EQ(db.value(4, 4), 0.0f);
  EXPECT_EQ(db.value(5, 2), -2.25f);
  EXPECT_EQ(db.value(5, 3), 0.0f);
  EXPECT_EQ(db.value(5, 4), 0.0f);
}

// The database holds single precision: a record with a value beyond its
// range (here 1e39) is refused before anything is written, so that no
// Infinity stands in the file.
TEST_F(ResultRecords, ValuesBeyondSinglePrecisionAreRefused) {
  const StressTabulationState& st = STRESS_TABULATION_STATE;
  open_database(2, 1);
  if (HasFatalFailure()) return;
  int istat = 99;
  const std::vector<double> x = {1.0, -1.0e39};
  const std::vector<std::string> lines =
      stt::listing([&](int u) { APPEND_RESULT_RECORD(x, 2, "layer2_ihcomp1_it1_ipos1_sa", u, istat); });
  rt::close(RESULT_DATABASE_UNIT);
  rt::close(RESULT_KEY_UNIT);
  EXPECT_EQ(istat, -1);
  EXPECT_EQ(st.LAST_RECORD, 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "     ** Error in routine APPEND_RESULT_RECORD **",
                                             "     Values beyond the single-precision range of the result database",
                                             "     Record name...: layer2_ihcomp1_it1_ipos1_sa"}));
  EXPECT_EQ(read_file(file("key.txt")), "");
  EXPECT_EQ(read_file(file("db.bin")), "");
}

}  // namespace
