// tabulation_records.cpp - the result database records and key, the helix
// record names and the tension table printers of the stress tabulation
// (see tabulation_records.h).
#include "tabulation/tabulation_records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "bending/helix_analysis_support.h"
#include "crosssection/cross_section_model.h"
#include "crosssection/layer_kinds.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/words.h"
#include "runtime/runtime.h"

StressTabulationState STRESS_TABULATION_STATE;

namespace {

constexpr std::size_t kLegendIdLength = 80;  // identifier bytes a legend line shows at most

constexpr std::string_view kRecordLegend[18] = {
    "axi_outer_sr: Cylinder outer wall, axi-symmetric, radial stress",
    "axi_outer_sh: Cylinder outer wall, axi-symmetric, hoop stress",
    "axi_outer_sa: Cylinder outer wall, axi-symmetric, axial stress",
    "axi_inner_sr: Cylinder inner wall, axi-symmetric, radial stress",
    "axi_inner_sh: Cylinder inner wall, axi-symmetric, hoop stress",
    "axi_inner_sa: Cylinder inner wall, axi-symmetric, axial stress",
    "sa     : Helix, axi-symmetric+bending, axial stress",
    "sb2    : Helix, axi-symmetric+bending, x2=1 ,x2-bending stress",
    "sb3    : Helix, axi-symmetric+bending, x3=1 ,x3-bending stress",
    "axi_sa : Helix, axi-symmetric, axial stress",
    "axi_sb3: Helix, axi-symmetric, x3=1 ,x3-bending stress",
    "it##     : Tension level ##",
    "ipos##   : Helix position  ##",
    "layer##  : Layer no  ##",
    "ihcomp## : Helix component no  ##",
    "Helix axi-symmetric+bending response is stored as function of curvatue",
    "Helix axi-symmetric response is stored as function of tension",
    "Cylinder response is stored as function of tension",
};

// The first 80 bytes of an identifier without trailing blanks.  A UTF-8
// character that does not fit whole is left out, so that the key stays
// readable as UTF-8 (its unit shows the other bytes, see
// rt::AsciiText::Utf8).
std::string legend_id(const std::string& id) {
  return std::string(rt::trim(rt::whole_characters(id, kLegendIdLength)));
}

// The values of one record as float32; grown once to the longest record of
// the run, so that an append allocates nothing afterwards.
std::vector<float>& record_buffer() {
  static std::vector<float> buffer;
  return buffer;
}

void print_table(std::span<const double> A_, int NROW, int NCOL, std::span<const double> COLV_,
                 std::span<const double> ROWV_, int IPRINT, bool positions) {
  if (NROW < 1 || NCOL < 1) return;
  const rt::Mat<const double> a(A_, static_cast<std::size_t>(NROW));
  const rt::Vec<const double> colv(COLV_), rowv(ROWV_);
  for (int first = 1; first <= NCOL; first += 5) {
    const int last = std::min(first + 4, NCOL);
    const std::size_t n = static_cast<std::size_t>(last - first + 1);
    rt::write(IPRINT, "(A)", "");
    if (positions) {
      rt::write(IPRINT, "(5X,A)", "Helix      Effective tension");
      rt::write(IPRINT, "(5X,A)", "position ");
    } else {
      rt::write(IPRINT, "(5X,A)", "Curvature  / Effective tension");
    }
    // A full block of five reaches the slash of the edit list and leaves an
    // empty line; a shorter last block stops before it.
    rt::write(IPRINT, "(13X,5(2X,E10.4),/)", std::span<const double>(&colv(first), n));
    std::array<double, 6> row{};
    for (int i = 1; i <= NROW; ++i) {
      row[0] = rowv(i);
      for (int j = first; j <= last; ++j) row[static_cast<std::size_t>(j - first + 1)] = a(i, j);
      rt::write(IPRINT, "(3X,6(2X,E10.4))", std::span<const double>(row.data(), n + 1));
    }
  }
}

}  // namespace

void HELIX_ITEM_LABEL(int LAYER, int ICOMP, int IT, int IPOS, std::string& LABEL) {
  // Built in a buffer of its own: the helix stress grid names records at
  // every position, and this allocates nothing.
  std::array<char, 96> buffer{};
  std::size_t n = 0;
  const auto put = [&](std::string_view text) {
    for (char ch : text)
      if (n < buffer.size()) buffer[n++] = ch;
  };
  const auto number = [&](int value) {
    std::string text(12, ' ');  // short enough to stay in the string itself
    int nd = 0;
    INT_TO_TEXT(value, text, nd);
    put(std::string_view(text).substr(0, static_cast<std::size_t>(nd)));
  };
  put("layer");
  number(LAYER);
  put("_ihcomp");
  number(ICOMP);
  if (IT >= 1 && IPOS >= 1) {
    put("_it");
    number(IT);
    put("_ipos");
    number(IPOS);
  }
  rt::assign(LABEL, std::string_view(buffer.data(), n));
}

void WRITE_RESULT_KEY_LEGEND(int IUNIT) {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  for (int L = 1; L <= cs.NLAYER; ++L) {
    // Every veduvil layer (tendon, beam, pitch, contact, ring stiffness)
    // lists its components; a cylinder layer has its identifier.
    if (!layer_kind(cs.LAYER_TYPE(L)).helix_layer) {
      rt::write(IUNIT, "(A,A,I3,5X,A,5X,A)", "'", "Layer no: ", L,
                "Cylinder layer. Identifier :", legend_id(cs.LAYER_ID(L)));
    } else if (cs.LAYER_NSLOT(L) >= 1) {
      rt::write(IUNIT, "(A,A,I3,5X,A)", "'", "Layer no: ", L, "Helix layer ");
      for (int s = 1; s <= cs.LAYER_NSLOT(L); ++s)
        rt::write(IUNIT, "(A,18X,A,I3,A,5X,A)", "'", "ihcomp : ", s,
                  "    identifier :", legend_id(cs.COMP_ID(cs.SLOT_COMP(s, L))));
    }
  }
  const std::string hyphens = "'" + std::string(76, '-');
  rt::write(IUNIT, "(A)", hyphens);
  for (std::string_view text : kRecordLegend) rt::write(IUNIT, "(A,A)", "'", text);
  rt::write(IUNIT, "(A)", hyphens);
  rt::write(IUNIT, "(A)", " effective tension");
  rt::write(IUNIT, "(A)", " curvature");
}

void TABULATION_INPUTS(int IPRINT, std::string_view LEAD) {
  const StressTabulationValues& v = RUN_CONTROL.TABULATION_DATA;
  CROSS_SECTION_INPUT_LINES(IPRINT, LEAD, {}, {v.NT_LINE, v.NK_LINE, v.U_LINE});
}

void APPEND_RESULT_RECORD(std::span<const double> X, int N, std::string_view NAME, int IPRINT, int& ISTAT) {
  StressTabulationState& st = STRESS_TABULATION_STATE;
  const std::size_t n = static_cast<std::size_t>(std::max(N, 0));
  // The database holds single precision: a value beyond its range is not
  // written as Infinity.
  if (!REAL4_RANGE(X.first(std::min(n, X.size())))) {
    error_header_text(IPRINT, "** Error in routine APPEND_RESULT_RECORD **");
    rt::write(IPRINT, "(5X,A)", "Values beyond the single-precision range of the result database");
    rt::write(IPRINT, "(5X,A,A)", "Record name...: ", rt::trim(NAME));
    TABULATION_INPUTS(IPRINT, "The values come from:");
    ISTAT = -1;
    return;
  }
  std::vector<float>& buffer = record_buffer();
  if (buffer.size() < n) buffer.resize(n);
  for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<float>(X[i]);
  st.LAST_RECORD = st.LAST_RECORD + 1;
  const int ios = rt::write_record(st.DATABASE_UNIT, st.LAST_RECORD, std::span<const float>(buffer.data(), n));
  if (ios != 0) {
    error_header_text(IPRINT, "** Error in routine APPEND_RESULT_RECORD **");
    rt::write(IPRINT, "(5X,A)", "Write error to the result database");
    rt::write(IPRINT, "(5X,A,I8)", "Record number.: ", st.LAST_RECORD);
    rt::write(IPRINT, "(5X,A,I5)", "Error code....: ", ios);
    ISTAT = -1;
    return;
  }
  rt::write(st.KEY_UNIT, "(A)", rt::trim(NAME));
  ISTAT = 0;
}

std::string RATIO_FIELD(double VALUE, double DIVISOR, int BLANKS) {
  const std::string lead(static_cast<std::size_t>(std::max(BLANKS, 0)), ' ');
  const double ratio = DIVISOR != 0.0 ? VALUE / DIVISOR : 0.0;
  if (DIVISOR == 0.0 || !std::isfinite(ratio)) return lead + " undefined";
  return lead + rt::format("(E10.4)", ratio);
}

void PRINT_CURVATURE_TENSION_TABLE(std::span<const double> A, int NROW, int NCOL, std::span<const double> COLV,
                                   std::span<const double> ROWV, int IPRINT) {
  print_table(A, NROW, NCOL, COLV, ROWV, IPRINT, false);
}

void PRINT_POSITION_TENSION_TABLE(std::span<const double> A, int NROW, int NCOL, std::span<const double> COLV,
                                  std::span<const double> ROWV, int IPRINT) {
  print_table(A, NROW, NCOL, COLV, ROWV, IPRINT, true);
}
