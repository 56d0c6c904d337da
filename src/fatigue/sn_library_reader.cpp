// sn_library_reader.cpp - READ_SN_LIBRARY: the loop over the data groups of
// the SN-curve library file, its warnings, errors and summary listing; and
// READ_SN_CURVE: one curve group read and turned into segment parameters.
#include "fatigue/sn_library_reader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "fatigue/sn_curve_listing.h"
#include "fatigue/sn_library.h"
#include "frame/keyword_tables.h"
#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/words.h"
#include "runtime/runtime.h"

// The main program calls this routine through its entry table: the two
// declarations must be one and the same function.
static_assert(std::is_same_v<decltype(&READ_SN_LIBRARY), void (*)(int, int, int, const std::string&, int, int&)>);

namespace {

// The data groups of the library file.
namespace group {
enum Code : int {
  NONE = NO_KEYWORD,
  FATIGUE_CAPACITY_DATA,
  GENERAL_SN_FATIGUE_CURVE,
  END,
};
}  // namespace group

// The identifiers of the file in the order they are compared.
constexpr KeywordEntry KEYWORDS[] = {
    {"FATIGUE CAPACITY DATA", group::FATIGUE_CAPACITY_DATA},
    {"GENERAL SN FATIGUE CURVE", group::GENERAL_SN_FATIGUE_CURVE},
    {"END", group::END},
};

group::Code group_of(std::string_view line) { return static_cast<group::Code>(KEYWORD_GROUP(line, KEYWORDS)); }

// Single-precision limits of the curve definitions.
constexpr float LINEAR_N_LIMIT = 1.0e-6f;  // N1 at most this: a linear curve without change of slope
constexpr float CUT_OFF_SLOPE = 1.0e-6f;   // m2 at most this: a linear curve cut off at N1 cycles
constexpr float CUT_OFF_N = 1.0e12f;       // N_i above this (or m_i <= 1): the last segment marks a cut-off

// ---- READ_SN_CURVE ----------------------------------------------------------

struct CurveReading {
  int iunit;
  int iprint;
  int& nline;
};

void curve_error(const CurveReading& c) { error_header_text(c.iprint, "** Error in Routine READ_SN_CURVE **"); }

// The error header with one detail line.  Returns false.
bool curve_error(const CurveReading& c, std::string_view detail) {
  curve_error(c);
  rt::write(c.iprint, "(5X,A)", detail);
  return false;
}

// The next line of the group, whole; a line reader failure is an error of
// the group.
bool group_line(CurveReading& c, std::string& line) {
  int st = 0;
  line.assign(RECOLINE_COLUMNS, ' ');
  RECOLINE(line, c.nline, c.iunit, st, c.iprint);
  if (st != 0) {
    curve_error(c);
    return false;
  }
  return true;
}

// The next line read as a free-format list into every target: a value that
// cannot be read or a line that holds fewer values is an error (with lines
// naming a real beyond single precision and the file).
template <class... Ts>
bool group_values(CurveReading& c, Ts&&... targets) {
  std::string line;
  if (!group_line(c, line)) return false;
  const rt::Target t[] = {rt::Target(targets)...};
  std::size_t need = 0;
  for (const rt::Target& x : t) need += x.size();
  const rt::ListRead got =
      rt::read_list_targets(line, std::span<const rt::Target>(t, sizeof...(Ts)), rt::RealRange::Single);
  if (const std::string fault = VALUE_FAULT_TEXT(got, need); !fault.empty()) return curve_error(c, fault);
  return true;
}

// 10^x and the stress range at N cycles of a segment, in single precision.
float power_of_ten(float x) { return std::pow(10.0f, x); }
float range_at(float log_a, float n, float m) { return power_of_ten((log_a - std::log10(n)) / m); }

bool representable(float a, float s) { return std::isfinite(a) && a > 0.0f && std::isfinite(s) && s >= 0.0f; }

constexpr std::string_view OUT_OF_RANGE =
    "Value not accepted: log10(a) and the slopes give SN parameters outside single precision";

// The thickness line: the correction applies when Tref > 0 and k > 0.
bool thickness_line(CurveReading& c, int& flag, float& tref, float& k) {
  float t = 0.0f, e = 0.0f;
  if (!group_values(c, t, e)) return false;
  if (t > 0.0f && e > 0.0f) {
    flag = SnLibrary::THICKNESS_CORRECTED;
    tref = t;
    k = e;
  } else {
    flag = SnLibrary::NO_THICKNESS_CORRECTION;
    tref = 1.0f;
    k = 0.0f;
  }
  return true;
}

}  // namespace

void READ_SN_CURVE(int IUNIT, int IPRINT, int& NSN, int& NLINE, int NPAR, std::span<int> ICUT, std::span<float> P,
                   std::span<float> TREFK, const std::string& IDLINE, std::span<std::string> IDS,
                   std::span<int> KSN, std::span<int> ITHICK, int& ISTAT, std::span<int> LINES) {
  ISTAT = 0;
  const group::Code g = group_of(IDLINE);
  const bool capacity = g == group::FATIGUE_CAPACITY_DATA;
  const bool general = g == group::GENERAL_SN_FATIGUE_CURVE;
  if (!capacity && !general) return;
  CurveReading c{IUNIT, IPRINT, NLINE};
  ISTAT = -1;

  // The room of the tables is checked before the curve is added.
  const std::size_t room = std::min({ICUT.size(), IDS.size(), KSN.size(), ITHICK.size(), TREFK.size() / 2,
                                     NPAR > 0 ? P.size() / static_cast<std::size_t>(NPAR) : std::size_t{0}});
  if (NPAR < 3 * MAX_SN_SEGMENTS || NSN < 0 || static_cast<std::size_t>(NSN) >= room) {
    curve_error(c);
    rt::write(IPRINT, "(5X,A)", "Maximum number of SN curves exceeded");
    rt::write(IPRINT, "(5X,A,I5)", "Maximum : ", static_cast<long long>(room));
    return;
  }
  NSN += 1;
  const std::size_t j = static_cast<std::size_t>(NSN - 1);
  rt::Mat<float> p(P.data(), static_cast<std::size_t>(NPAR), room);
  auto par = [&p, NSN](int k) -> float& { return p(k, NSN); };
  for (int k = 1; k <= NPAR; ++k) par(k) = 0.0f;
  ICUT[j] = SnLibrary::NO_CUT_OFF;

  std::string id;
  if (!group_line(c, id)) return;
  IDS[j] = rt::fit(id, SN_ID_LENGTH);

  if (capacity) {
    float log_a = 0.0f, m1 = 0.0f, n1 = 0.0f, m2 = 0.0f;
    if (!group_values(c, log_a, m1, n1, m2)) return;
    if (j < LINES.size()) LINES[j] = NLINE;
    if (!(m1 > 0.0f)) {
      curve_error(c, "Value not accepted: slope m1 must be greater than 0");
      return;
    }
    // The general curve's bound on the cycles of a segment end holds here
    // too: the listing shows the count in 13 digits at most.
    if (n1 > CUT_OFF_N) {
      curve_error(c, "Limit exceeded: at most 1000000000000 cycles at the change of slope (N1)");
      return;
    }
    const float a1 = power_of_ten(log_a);
    if (n1 <= LINEAR_N_LIMIT) {
      if (!representable(a1, 0.0f)) {
        curve_error(c, OUT_OF_RANGE);
        return;
      }
      KSN[j] = SnLibrary::LINEAR_CURVE;
      par(1) = a1;
      par(2) = m1;
    } else {
      const float s1 = range_at(log_a, n1, m1);
      if (m2 <= CUT_OFF_SLOPE) {
        if (!representable(a1, s1)) {
          curve_error(c, OUT_OF_RANGE);
          return;
        }
        KSN[j] = SnLibrary::LINEAR_CURVE;
        ICUT[j] = SnLibrary::CUT_OFF_APPLIED;
        par(1) = a1;
        par(2) = m1;
        par(3) = s1;
      } else {
        const float a2 = a1 * std::pow(s1, m2 - m1);
        if (!representable(a1, s1) || !representable(a2, 0.0f)) {
          curve_error(c, OUT_OF_RANGE);
          return;
        }
        KSN[j] = SnLibrary::BILINEAR_CURVE;
        par(1) = a1;
        par(2) = m1;
        par(3) = s1;
        par(4) = a2;
        par(5) = m2;
      }
    }
  } else {
    int n = 0;
    if (!group_values(c, n)) return;
    KSN[j] = n;
    if (n < 1 || n > MAX_SN_SEGMENTS) {
      curve_error(c);
      rt::write(IPRINT, "(5X,A,I5)", "GENERAL SN FATIGUE CURVE,Input error, KSN=", n);
      return;
    }
    float log_a = 0.0f;
    float pairs[2 * MAX_SN_SEGMENTS] = {};
    if (!group_values(c, log_a, std::span<float>(pairs, static_cast<std::size_t>(2 * n)))) return;
    if (j < LINES.size()) LINES[j] = NLINE;
    float a = power_of_ten(log_a);
    float m_prev = 0.0f, s_prev = 0.0f;
    for (int i = 1; i <= n; ++i) {
      const float m = pairs[2 * (i - 1)];
      const float cycles = pairs[2 * (i - 1) + 1];
      if (i > 1) a = a * std::pow(s_prev, m - m_prev);
      float s = 0.0f;
      if (cycles <= CUT_OFF_N && m > 1.0f) {
        if (!(cycles > 0.0f)) {
          curve_error(c, "Value not accepted: number of cycles N must be greater than 0");
          return;
        }
        s = power_of_ten((std::log10(a) - std::log10(cycles)) / m);
      } else if (i == n) {
        ICUT[j] = SnLibrary::CUT_OFF_APPLIED;  // the last segment marks the cut-off below the one before it
        if (n == 1 && !(m > 0.0f)) {
          curve_error(c, "Value not accepted: slope m1 must be greater than 0");
          return;
        }
      } else {
        // Only the last segment may mark a cut-off.
        curve_error(c, "Value not accepted: a cut-off (N above 1E12 or m not above 1) in a segment before the last");
        return;
      }
      if (!representable(a, s)) {
        curve_error(c, OUT_OF_RANGE);
        return;
      }
      par(3 * i - 2) = a;
      par(3 * i - 1) = m;
      par(3 * i) = s;
      m_prev = m;
      s_prev = s;
    }
  }

  int flag = SnLibrary::NO_THICKNESS_CORRECTION;
  float tref = 1.0f, k = 0.0f;
  if (!thickness_line(c, flag, tref, k)) return;
  ITHICK[j] = flag;
  TREFK[2 * j] = tref;
  TREFK[2 * j + 1] = k;
  ISTAT = 0;
}

namespace {

void library_read_error(int iprint, int nline, std::string_view file) {
  error_header_text(iprint, "** Error in READ_SN_LIBRARY **");
  read_error_line(iprint, nline, " on SN library file");
  file_name_line(iprint, file);
}

void summary_listing(int iprint) {
  const SnLibrary& lib = SN_LIBRARY;
  const std::string dashes(55, '-');
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(A)", "");
  rt::write(iprint, "(5X,A)", dashes);
  rt::write(iprint, "(5X,A)", "---- Fatigue Capacity Data Summary --------------------");
  rt::write(iprint, "(5X,A)", dashes);
  rt::write(iprint, "(A)", "");
  for (int j = 1; j <= lib.CURVE_COUNT; ++j) rt::write(iprint, "(5X,A)", rt::trim(lib.CURVE_ID(j)));
  for (int j = 1; j <= lib.CURVE_COUNT; ++j) {
    PRINT_SN_CURVE(SN_CURVE_PARAMETERS(j), lib.CUT_OFF(j), lib.KSN(j), lib.CURVE_ID(j), iprint);
    if (lib.THICKNESS_FLAG(j) == SnLibrary::THICKNESS_CORRECTED) {
      rt::write(iprint, "(5X,A,E12.6)", "Thickness correction reference, Tref ...: ", lib.TREF_K(1, j));
      rt::write(iprint, "(5X,A,E12.6)", "Thickness correction exponent, k .......: ", lib.TREF_K(2, j));
    } else {
      rt::write(iprint, "(5X,A,A)", "Thickness correction....................: ", "Not applied");
    }
  }
}

}  // namespace

std::span<const KeywordEntry> SN_LIBRARY_KEYWORDS() { return KEYWORDS; }

void READ_SN_LIBRARY(int IUNIT, int IPRINT, int ISEP, const std::string& FILE, int IPRT, int& ISTAT) {
  std::string name = NAME_FIELD(FILE);
  ADD_FOLDER_PATH(name);
  SN_LIBRARY.INPUT_FILE = rt::trim(name);
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(IUNIT, rt::trim(name), old) != 0) {
    error_header_text(IPRINT, "** Error in READ_SN_LIBRARY **");
    rt::write(IPRINT, "(5X,A)", "Open error of SN library file");
    file_name_line(IPRINT, name);
    reason_line(IPRINT, rt::open_failure_reason());
    ISTAT = -1;
    return;
  }

  SnLibrary& lib = SN_LIBRARY;
  int nline = 0;
  int unknown = 0;
  std::string whole(RECOLINE_COLUMNS, ' ');
  for (;;) {
    int st = 0;
    RECOLINE(whole, nline, IUNIT, st, IPRINT);
    if (st != 0) {
      library_read_error(IPRINT, nline, name);
      rt::close(IUNIT);
      ISTAT = -1;
      return;
    }
    // An identifier line of 80 columns.
    std::string line = rt::fit(whole, SN_ID_LENGTH);
    UPPER_CASE(line, static_cast<int>(rt::len_trim(line)));
    switch (group_of(line)) {
      case group::FATIGUE_CAPACITY_DATA:
      case group::GENERAL_SN_FATIGUE_CURVE:
        READ_SN_CURVE(IUNIT, IPRINT, lib.CURVE_COUNT, nline, SN_PARAMETERS, lib.CUT_OFF.span(), lib.P.span(),
                      lib.TREF_K.span(), line, lib.CURVE_ID.span(), lib.KSN.span(), lib.THICKNESS_FLAG.span(), st,
                      lib.VALUES_LINE.span());
        if (st != 0) {
          library_read_error(IPRINT, nline, name);
          rt::close(IUNIT);
          ISTAT = -1;
          return;
        }
        break;
      case group::END:
        rt::close(IUNIT);
        if (unknown != 0) {
          error_header_text(IPRINT, "** Error in READ_SN_LIBRARY **");
          unknown_lines_report(IPRINT, unknown, name);
          ISTAT = -1;
          return;
        }
        if (IPRT == SN_LIBRARY_LISTED) summary_listing(IPRINT);
        ISTAT = 0;
        return;
      case group::NONE:
        if (ISEP == RunControl::SEPARATE_INPUT_FILE) {
          error_header_text(IPRINT, "** Warning in READ_SN_LIBRARY **");
          rt::write(IPRINT, "(5X,A,A)", "Unknown data group identifier : ", rt::fit(line, 80));
          line_number_line(IPRINT, nline);
          ++unknown;
        }
        break;
    }
  }
}
