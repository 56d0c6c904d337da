// capacity_curve_files.cpp - the capacity-curve text file: its writer, the
// two readers that fill HELIX_ELEMENT_CURVE and CROSS_SECTION_CURVE with
// their polar form, and the listing printers of a curve table and of its
// polar form.
#include "tabulation/capacity_curve_files.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "frame/listing_lines.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/unit_numbers.h"
#include "frame/words.h"
#include "runtime/runtime.h"
#include "tabulation/capacity_curves.h"

namespace {

constexpr int CURVE_UNIT = CAPACITY_CURVE_UNIT;
// next_line rejects a line whose trimmed length exceeds this, so trailing blanks never count
// against it and a line with 401 significant columns is refused.
constexpr std::size_t DATA_LINE_LENGTH = 400;  // longest data line the readers take
// Room of r.line, which RECOLINE fills; it is larger than DATA_LINE_LENGTH so that an overlong
// line can be read whole and then reported.
constexpr std::size_t READ_LENGTH = 1000;      // longest record the line reader takes
// Room of a curve read from a file.  A data line of 400 columns holds at
// most 200 values: two tensions and 198 allowable curvatures.
constexpr int MAX_FILE_TENSIONS = 10000;
constexpr int MAX_FILE_USAGE_FACTORS = 198;

// The two readers differ in the instance they fill, the tension column of
// its polar form and their texts.
struct CurveReader {
  // The instance being filled; the reader only holds a reference to it, so it must outlive the
  // reader.
  CapacityCurves& curve;
  // This flag also chooses the tension column that the polar form scales by and the listing mode
  // of print_curve.
  bool helix;             // true: HELIX_ELEMENT_CURVE on the true tension
  std::string_view routine;
  std::string_view file_kind;
  // Kept untrimmed; it is trimmed only for opening and for the reports.
  std::string file;       // the name as passed
  int iprint = 0;
  // Number of lines read so far; read_datafile resets it to 0, RECOLINE advances it, and
  // read_error reports it.
  int nline = 0;
  std::string line = std::string(READ_LENGTH, ' ');
};

// INT_TO_TEXT writes the value into the 12-column field and sets n to its length, so the substring
// has no padding: 400 gives "400".
std::string digits(int value) {
  std::string text(12, ' ');
  int n = 0;
  INT_TO_TEXT(value, text, n);
  return text.substr(0, static_cast<std::size_t>(n));
}

// The read-error report with an optional line naming what was not accepted.
// Returns false.
bool read_error(const CurveReader& r, std::string_view extra = {}) {
  error_header(r.iprint, r.routine);
  rt::write(r.iprint, "(5X,A,A)", "File name.....: ", rt::trim(r.file));
  // The reported line number is r.nline, the line on which reading stopped.
  read_error_line(r.iprint, r.nline, " on " + std::string(r.file_kind) + " file");
  if (!extra.empty()) rt::write(r.iprint, "(5X,A)", extra);
  return false;
}

// The next data line (comments skipped) in r.line: a line reader failure
// or a line longer than the readers take is a read error.
bool next_line(CurveReader& r) {
  int st = 0;
  // RECOLINE reads the next non-comment line into r.line and advances r.nline; a nonzero st means
  // it failed.
  RECOLINE(r.line, r.nline, CURVE_UNIT, st, r.iprint);
  if (st != 0) return read_error(r);
  if (rt::len_trim(r.line) > DATA_LINE_LENGTH)
    return read_error(r, "Value not accepted: data line longer than " + digits(static_cast<int>(DATA_LINE_LENGTH)) +
                             " characters");
  return true;
}

// The next data line read in free format into the targets; every target
// must receive a value, within single precision.
template <class... Ts>
bool values(CurveReader& r, Ts&&... targets) {
  if (!next_line(r)) return false;
  // Each target is an int, a double or a span, and need is the total number of values they take:
  // values(r, te, tt, row) with nu = 5 needs 1 + 1 + 5 = 7.
  const rt::Target t[] = {rt::Target(targets)...};
  std::size_t need = 0;
  for (const rt::Target& x : t) need += x.size();
  const rt::ListRead got =
      rt::read_list_targets(r.line, std::span<const rt::Target>(t, sizeof...(Ts)), rt::RealRange::Single);
  // An empty fault text means every target received a value within single precision; any other
  // text is reported under the file name and line.
  if (const std::string fault = VALUE_FAULT_TEXT(got, need); !fault.empty()) return read_error(r, fault);
  return true;
}

// A count line: an integer greater than 1 and within its room.
bool count_line(CurveReader& r, int& count, int room, std::string_view what) {
  // For example, a count of 1 is refused as below 2, and a count of 10001 tension levels is
  // refused as above its room.
  if (!values(r, count)) return false;
  if (count <= 1) return read_error(r, "Value not accepted: number of " + std::string(what) + " must be at least 2");
  if (count > room) return read_error(r, "Limit exceeded: at most " + digits(room) + " " + std::string(what));
  return true;
}

// Steps 3 to 7 of a reading; the file is open.
bool read_curve(CurveReader& r) {
  CapacityCurves& c = r.curve;
  int nt = 0, nu = 0;
  // The two count lines must come first because they size every table resized below.
  if (!count_line(r, nt, MAX_FILE_TENSIONS, "tension levels")) return false;
  c.NTENSION = nt;
  if (!count_line(r, nu, MAX_FILE_USAGE_FACTORS, "usage factors")) return false;
  c.NUSAGE = nu;

  c.EFFECTIVE_TENSION.resize(static_cast<std::size_t>(nt));
  c.TRUE_TENSION.resize(static_cast<std::size_t>(nt));
  c.ALLOWABLE_CURVATURE.resize(static_cast<std::size_t>(nt), static_cast<std::size_t>(nu));
  c.USAGE_FACTOR.resize(static_cast<std::size_t>(nu));
  // All nu usage factors are on one line, which must hold exactly as many values as the targets
  // take.
  if (!values(r, c.USAGE_FACTOR.span())) return false;
  const std::string usage_fault = USAGE_FACTOR_FAULT(c.USAGE_FACTOR.span(), nu);
  if (!usage_fault.empty()) return read_error(r, "Value not accepted: " + usage_fault);

  // This buffer is reused for each tension line; its curvatures are checked before being stored.
  std::vector<double> row(static_cast<std::size_t>(nu));
  for (int i = 1; i <= nt; ++i) {
    // Each tension line holds the effective tension, the true tension, then nu curvatures; with nu
    // = 3 that is "100 90 0.1 0.2 0.3".
    if (!values(r, c.EFFECTIVE_TENSION(i), c.TRUE_TENSION(i), std::span<double>(row))) return false;
    // Only the true tension is checked for sign here; the effective tension may be negative.
    if (c.TRUE_TENSION(i) < 0.0) return read_error(r, "Value not accepted: true tension must not be negative");
    for (int k = 1; k <= nu; ++k) {
      // A curvature below 0 allows nothing: its polar radius would be no
      // number.
      const double b = row[static_cast<std::size_t>(k - 1)];
      if (b < 0.0)
        return read_error(r, "Value not accepted: allowable curvature " + rt::format("(E12.6)", b) + " (value " +
                                 digits(k + 2) + " of the line) must not be negative");
      c.ALLOWABLE_CURVATURE(i, k) = b;
    }
  }

  // The polar form scales by the largest tension: a curve without a
  // positive tension has no polar form, nor has a usage factor without a
  // positive allowable curvature.
  const rt::Array1<double>& ten = r.helix ? c.TRUE_TENSION : c.EFFECTIVE_TENSION;
  bool tension = false;
  // One positive entry in the chosen column is enough.
  for (int i = 1; i <= nt; ++i) tension = tension || ten(i) > 0.0;
  if (!tension)
    return read_error(r, r.helix ? "Value not accepted: no true tension greater than 0"
                                 : "Value not accepted: no effective tension greater than 0");
  const std::string column_fault =
      CAPACITY_COLUMN_FAULT(c.ALLOWABLE_CURVATURE.span(), nt, nu, c.USAGE_FACTOR.span());
  if (!column_fault.empty()) return read_error(r, "Value not accepted: " + column_fault);

  // At least 100 angles: nt = 40 gives 100, nt = 250 gives 250.
  c.NANGLE = std::max(nt, 100);
  c.POLAR_ANGLE.resize(static_cast<std::size_t>(c.NANGLE));
  // The polar form has one usage column more than the file, nu + 1; print_polar_capacity_summary
  // prints NUSAGE + 1 columns to match.
  c.POLAR_USAGE.resize(static_cast<std::size_t>(nu + 1));
  c.POLAR_RADIUS.resize(static_cast<std::size_t>(nu + 1), static_cast<std::size_t>(c.NANGLE));
  // The arrays sized just above are passed together with the chosen tension column; the two
  // normalisation factors passed here are the ones print_polar_capacity_summary later prints.
  CAPACITY_CURVE(nu, nt, ten.span(), c.ALLOWABLE_CURVATURE.span(), c.USAGE_FACTOR.span(), c.NANGLE,
                 c.POLAR_RADIUS.span(), c.POLAR_ANGLE.span(), c.POLAR_USAGE.span(), c.TENSION_NORMALISATION,
                 c.CURVATURE_NORMALISATION);
  return true;
}

void print_curve(const CurveReader& r) {
  const CapacityCurves& c = r.curve;
  print_capacity_curve_source(r.file, r.helix, r.iprint);
  PRINT_ALLOWABLE_CURVATURE(c.ALLOWABLE_CURVATURE.span(), c.NTENSION, c.NUSAGE, c.USAGE_FACTOR.span(),
                            c.EFFECTIVE_TENSION.span(), c.TRUE_TENSION.span(),
                            r.helix ? CurveTensions::TRUE_TENSION : CurveTensions::EFFECTIVE, r.iprint);
  print_polar_capacity_summary(c, r.iprint);
}

void read_datafile(CurveReader& r, int ipr, int& istat) {
  // Clearing comes before the open, so a failed open leaves the instance empty, while a failed
  // read leaves whatever was stored up to the failing line.
  CLEAR_CAPACITY_CURVE(r.curve);
  r.nline = 0;
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  // A blank name is reported as an open failure without rt::open being called, because the ||
  // stops at the first test.
  if (rt::is_blank(r.file) || rt::open(CURVE_UNIT, rt::trim(r.file), old) != 0) {
    error_header(r.iprint, r.routine);
    rt::write(r.iprint, "(5X,A)", "File open Error");
    rt::write(r.iprint, "(5X,A,I5)", "File Unit.....: ", CURVE_UNIT);
    rt::write(r.iprint, "(5X,A,A)", "File name.....: ", rt::trim(r.file));
    if (rt::is_blank(r.file)) {
      // A blank name gets code -1 and the reason "no file name"; any other failure goes through
      // open_error_code_lines.
      rt::write(r.iprint, "(5X,A,I5)", "Error code....: ", -1);
      reason_line(r.iprint, "no file name");
    } else {
      open_error_code_lines(r.iprint, -1);
    }
    // The unit is closed on every path out of read_datafile, including a failed open.
    rt::close(CURVE_UNIT);
    istat = -1;
    return;
  }
  if (!read_curve(r)) {
    rt::close(CURVE_UNIT);
    istat = -1;
    return;
  }
  // The listing is printed only after a successful read, and only when ipr is 1.
  if (ipr == 1) print_curve(r);
  istat = 0;
  rt::close(CURVE_UNIT);
}

// One table row: the leading values, then row I of B(NT, NU).
std::vector<double> table_row(std::initializer_list<double> lead, std::span<const double> b_, int nt, int nu, int i) {
  // B is column-major with nt rows, so b(i, k) is B[(i - 1) + (k - 1) * nt] and the row is read
  // across its columns.
  const rt::Mat<const double> b(b_, static_cast<std::size_t>(nt));
  std::vector<double> row(lead);
  for (int k = 1; k <= nu; ++k) row.push_back(b(i, k));
  return row;
}

}  // namespace

void WRITE_CAPACITY_CURVE_FILE(std::span<const double> B, int NT, int NU, std::span<const double> U,
                               std::span<const double> TE, std::span<const double> TT, int IUNIT) {
  // Nothing is written for fewer than 2 tensions or usage factors, the smallest counts the readers
  // accept.
  if (NT < 2 || NU < 2) return;
  const rt::Vec<const double> te(TE), tt(TT);
  // The lines starting with "**" are comment lines that the readers skip; the data lines follow in
  // the order read_curve expects: NT, NU, the usage factors, then NT tension rows.
  rt::write(IUNIT, "(A)", "**");
  rt::write(IUNIT, "(A)", "** Number of tension levels");
  rt::write_list(IUNIT, NT);
  rt::write(IUNIT, "(A)", "** Number of usage factors");
  rt::write_list(IUNIT, NU);
  rt::write(IUNIT, "(A)", "**");
  rt::write(IUNIT, "(A,3X,A)", "**", "Capacity curve - allowable curvature");
  rt::write(IUNIT, "(A,3X,A)", "**", std::string(36, '-'));
  rt::write(IUNIT, "(A)", "**");
  rt::write(IUNIT, "(A,3X,A)", "**", "Effective   True        Usage factor  ");
  rt::write(IUNIT, "(A,3X,A)", "**", "tension     tension ");
  rt::write(IUNIT, "(27X,20(2X,E10.4))", U.first(static_cast<std::size_t>(NU)));
  rt::write(IUNIT, "(A)", "**");
  // Each row is effective tension, true tension, then the NU curvatures of row i, matching what
  // values() reads for one tension line.
  for (int i = 1; i <= NT; ++i) rt::write(IUNIT, "(3X,20(2X,E10.4))", table_row({te(i), tt(i)}, B, NT, NU, i));
}

void READ_HE_CAPACITY_CURVE_DATAFILE(const std::string& FILE, int IPR, int IPRINT, int& ISTAT) {
  CurveReader r{HELIX_ELEMENT_CURVE, true, "READ_HE_CAPACITY_CURVE_DATAFILE", "helix element capacity", FILE,
                IPRINT};
  read_datafile(r, IPR, ISTAT);
}

void READ_CC_CAPACITY_CURVE_DATAFILE(const std::string& FILE, int IPR, int IPRINT, int& ISTAT) {
  CurveReader r{CROSS_SECTION_CURVE, false, "READ_CC_CAPACITY_CURVE_DATAFILE", "cross section capacity", FILE,
                IPRINT};
  read_datafile(r, IPR, ISTAT);
}

void PRINT_ALLOWABLE_CURVATURE(std::span<const double> B, int NT, int NU, std::span<const double> U,
                               std::span<const double> TE, std::span<const double> TT, int MODE, int IUNIT) {
  // With no tension level nothing is printed, not even the heading.
  if (NT < 1) return;
  const rt::Vec<const double> te(TE), tt(TT);
  rt::write(IUNIT, "(A)", "");
  rt::write(IUNIT, "(5X,A)", "Capacity curve - allowable curvature");
  rt::write(IUNIT, "(5X,A)", std::string(36, '-'));
  rt::write(IUNIT, "(A)", "");
  // max(NU, 0) keeps a negative NU from turning into a huge size in first().
  const std::span<const double> u = U.first(static_cast<std::size_t>(std::max(NU, 0)));
  // EFFECTIVE and TRUE_TENSION each print one tension column; any other mode prints both, so the
  // usage header is indented 30 columns instead of 15 to sit over the curvatures.
  if (MODE == CurveTensions::EFFECTIVE || MODE == CurveTensions::TRUE_TENSION) {
    rt::write(IUNIT, "(5X,A)",
              MODE == CurveTensions::EFFECTIVE ? "Effective            Usage factor  " : "True                 Usage factor  ");
    rt::write(IUNIT, "(5X,A)", "tension   ");
    rt::write(IUNIT, "(15X,20(2X,E10.4))", u);
  } else {
    rt::write(IUNIT, "(5X,A)", "Effective   True        Usage factor  ");
    rt::write(IUNIT, "(5X,A)", "tension     tension ");
    rt::write(IUNIT, "(30X,20(2X,E10.4))", u);
  }
  // This write prints a separator line between the header and the rows.
  rt::write_list(IUNIT, " ");
  for (int i = 1; i <= NT; ++i) {
    if (MODE == CurveTensions::EFFECTIVE) {
      rt::write(IUNIT, "(3X,20(2X,E10.4))", table_row({te(i)}, B, NT, NU, i));
    } else if (MODE == CurveTensions::TRUE_TENSION) {
      rt::write(IUNIT, "(3X,20(2X,E10.4))", table_row({tt(i)}, B, NT, NU, i));
    } else {
      rt::write(IUNIT, "(3X,20(2X,E10.4))", table_row({te(i), tt(i)}, B, NT, NU, i));
    }
  }
}

void PRINT_POLAR_CAPACITY_CURVE(std::span<const double> R, int NANG, int NF, std::span<const double> F,
                                std::span<const double> THETA, int IUNIT) {
  if (NANG < 1) return;
  const rt::Vec<const double> theta(THETA);
  // R has NF rows (usage factors) and NANG columns (angles); max(NF, 1) keeps the leading
  // dimension from being zero.
  const rt::Mat<const double> r(R, static_cast<std::size_t>(std::max(NF, 1)));
  rt::write(IUNIT, "(A)", "");
  rt::write(IUNIT, "(5X,A)", "Normalised polar capacity curve - allowable polar radius ");
  rt::write(IUNIT, "(5X,A)", std::string(56, '-'));
  rt::write(IUNIT, "(A)", "");
  rt::write(IUNIT, "(5X,A)", "Polar        Usage factor  ");
  rt::write(IUNIT, "(5X,A)", "angle     ");
  rt::write(IUNIT, "(15X,20(2X,E10.4))", F.first(static_cast<std::size_t>(std::max(NF, 0))));
  rt::write_list(IUNIT, " ");
  std::vector<double> row;
  for (int j = 1; j <= NANG; ++j) {
    // The first column is the angle converted from radians to degrees; the rest of row j is column
    // j of R, one radius for each usage factor.
    row.assign(1, RAD_TO_DEG_R8(theta(j)));
    for (int k = 1; k <= NF; ++k) row.push_back(r(k, j));
    rt::write(IUNIT, "(3X,20(2X,E10.4))", row);
  }
}

void print_capacity_curve_source(std::string_view file, bool helix, int iunit) {
  const std::string rule(58, '-');
  empty_lines(iunit, 2);
  rt::write(iunit, "(5X,A)", rule);
  rt::write(iunit, "(5X,A,A)", "Capacity curve input file.: ", rt::trim(file));
  rt::write(iunit, "(5X,A,A)", "Tension representation....:  ",
            helix ? "True tension on helix element" : "Effective tension on cross section");
  rt::write(iunit, "(5X,A)", rule);
}

void print_polar_capacity_summary(const CapacityCurves& c, int iunit) {
  // NUSAGE + 1 is the number of polar usage columns, the size to which read_curve resized
  // POLAR_USAGE.
  PRINT_POLAR_CAPACITY_CURVE(c.POLAR_RADIUS.span(), c.NANGLE, c.NUSAGE + 1, c.POLAR_USAGE.span(),
                             c.POLAR_ANGLE.span(), iunit);
  empty_lines(iunit, 2);
  rt::write(iunit, "(5X,A,E12.6)", "Tension normalisation factor....: ", c.TENSION_NORMALISATION);
  rt::write(iunit, "(5X,A,E12.6)", "Curvature normalisation factor..: ", c.CURVATURE_NORMALISATION);
  empty_line(iunit);
}
