// long_term_tables.cpp - the paged hot-spot and condition tables of the
// long-term fatigue results.
#include "fatigue/long_term_tables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fatigue/stress_series.h"
#include "runtime/runtime.h"

namespace {

// "case" and the case number in 4 characters, in a 10-character field.
std::string case_label(int icase) { return rt::fit(rt::format("(A4,I4)", "case", icase), 10); }

// The blank line, heading line and blank line of a block.
void block_heading(int iunit, std::string_view title, const std::vector<std::string>& labels) {
  // The title takes a 10-character field after 5 blanks, the same 15 characters that the row
  // number takes in the value rows, and each label gets two blanks, so the labels sit above their
  // E10.4 columns.
  std::string heading = rt::format("(5X,A10)", title);
  for (const std::string& l : labels) heading += "  " + l;
  rt::write_list(iunit, " ");
  rt::write(iunit, "(A)", heading);
  rt::write_list(iunit, " ");
}

// A block width below 1 falls back to 5, and the cap of 100 matches the repeat count of the row
// format. The value is written back through the reference so that the caller sees the width
// actually used.
int clamp_block(int& nblock) {
  if (nblock < 1) nblock = 5;
  if (nblock > 100) nblock = 100;
  return nblock;
}

// One block per NBLOCK list positions; COLUMN(position) gives the case.
template <class Column>
void case_blocks(std::span<const float> table, int ld, int ncol, int nrow, int nblock, int iunit, Column column) {
  const rt::Mat<const float> t(table, static_cast<std::size_t>(ld));
  // Ceiling division gives the number of blocks: for 12 columns and a block of 5, nb = 16 / 5 = 3,
  // which prints positions 1-5, 6-10 and 11-12.
  const int nb = (ncol + nblock - 1) / nblock;
  std::vector<std::string> labels;
  std::vector<float> row;
  for (int b = 1; b <= nb; ++b) {
    const int first = (b - 1) * nblock + 1;
    const int last = std::min(b * nblock, ncol);
    labels.clear();
    for (int i = first; i <= last; ++i) labels.push_back(case_label(column(i)));
    block_heading(iunit, "Condition", labels);
    for (int i = 1; i <= nrow; ++i) {
      row.clear();
      // COLUMN turns a list position into a table column, so every case number it yields must be a
      // column of TABLE.
      for (int k = first; k <= last; ++k) row.push_back(t(i, column(k)));
      rt::write(iunit, "(5X,I6,4X,100(2X,E10.4))", i, row);
    }
  }
}

}  // namespace

void PRINT_HOTSPOT_CASE_TABLE(std::span<const float> TABLE, int MODE, int NC, int NH, int IUNIT) {
  if (NC < 1 || NH < 1) return;
  // The leading dimension is NH, so hot spot h of case j is element h + NH*(j-1).
  const rt::Mat<const float> t(TABLE, static_cast<std::size_t>(NH));
  // Blocks are always 5 cases wide here; for NC = 7 there are two blocks, cases 1-5 and 6-7.
  const int nb = (NC + 4) / 5;
  std::vector<std::string> labels;
  std::vector<float> row;
  for (int b = 1; b <= nb; ++b) {
    const int first = 5 * b - 4;
    const int last = std::min(5 * b, NC);
    labels.clear();
    for (int j = first; j <= last; ++j) labels.push_back(case_label(j));
    block_heading(IUNIT, "Hot spot", labels);
    for (int h = 1; h <= NH; ++h) {
      row.clear();
      for (int j = first; j <= last; ++j) row.push_back(t(h, j));
      // Only the row copy is inverted, turning damage into life, and TABLE itself stays unchanged.
      if (MODE != HOTSPOT_CASE_VALUES) RECIPROCAL_ARRAY(row, static_cast<int>(row.size()));
      rt::write(IUNIT, "(8X,I2,5X,5(2X,E10.4))", h, row);
    }
  }
}

void PRINT_CASE_TABLE(std::span<const float> TABLE, int LD, int NCOL, int NROW, int& NBLOCK, int IUNIT) {
  // The width is normalised before the empty check, so NBLOCK is updated even when nothing is
  // printed.
  const int nblock = clamp_block(NBLOCK);
  if (NCOL < 1 || NROW < 1) return;
  case_blocks(TABLE, LD, NCOL, NROW, nblock, IUNIT, [](int i) { return i; });
}

void PRINT_CASE_TABLE_SELECTED(std::span<const float> TABLE, int LD, int NSEL, int NROW, std::span<const int> LIST,
                               int& NBLOCK, int IUNIT) {
  const int nblock = clamp_block(NBLOCK);
  if (NSEL < 1 || NROW < 1) return;
  const rt::Vec<const int> list(LIST);
  // The lambda holds the list by reference, which is valid because case_blocks returns before the
  // list goes out of scope.
  case_blocks(TABLE, LD, NSEL, NROW, nblock, IUNIT, [&list](int i) { return list(i); });
}
