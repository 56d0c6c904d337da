// tabulation_records.h - the outputs that the parts of the stress
// tabulation share: the result database ("result_database.db", a
// direct-access file of tabulated stress records, with its text key
// "result_database.key" that names every record), the counters of the
// appending routines (STRESS_TABULATION_STATE), the builder of the helix
// record names and the two printers of tension tables.
//
// Result database, records of RECORD_LENGTH 4-byte words (shorter records
// padded with zeros):
//   1      four int32: RECORD_LENGTH, LAST_RECORD (the number of records),
//          NT, NK; written last, when the step succeeds
//   2      the tension grid T(1 .. NT), float32        key " effective tension"
//   3      the curvature grid CK(1 .. NK), float32     key " curvature"
//   4 ..   appended records, float32, in this order: six per cylinder layer
//          of type 11, 12 or 13 (NT values each, names "cylinder_layer" +
//          layer + "_axi_outer_sr" ... "_axi_inner_sa"); per helix component
//          the records of every tension level and position (NK values each,
//          HELIX_ITEM_LABEL(layer, slot, it, ipos) + "_sa", "_sb2", "_sb3"
//          and, with a capacity curve, "_utf"), then its two records over
//          the tension levels (HELIX_ITEM_LABEL(layer, slot, -1, -1) +
//          "_axi_sa", "_axi_sb3").
// Key: the legend (every line starts with an apostrophe, a comment to the
// readers of the key), then one name line per record from record 2 on: the
// k-th line that is not a comment names record k + 1.
//
// The element capacity-curve scratch file "element_capacity_curves.dat"
// (ELEMENT_CURVE_UNIT) that the two tabulations hand to the driver: per component with
// a stress capacity one label line ('Layer number.: ',I2,' Identifier.: ',A)
// and NU free-format records of the NT allowable curvatures of one usage
// factor.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include "frame/unit_numbers.h"

inline constexpr std::string_view RESULT_DATABASE_NAME = "result_database.db";
inline constexpr std::string_view RESULT_KEY_NAME = "result_database.key";
inline constexpr std::string_view ELEMENT_CURVE_FILE = "element_capacity_curves.dat";

struct StressTabulationState {
  int RECORD_LENGTH = 0;  // words per record of the database: max(NT, NK, 4)
  int LAST_RECORD = 0;    // the last record written; an append adds 1 and writes that record
  int TENSION_INDEX = 0;  // tension level of the helix records being appended (their "_it" number)
  int DATABASE_UNIT = 0;  // RESULT_DATABASE_UNIT once the database is open
  int KEY_UNIT = 0;       // RESULT_KEY_UNIT once the key is open
  std::string DATABASE_FILE = std::string(80, ' ');
  std::string KEY_FILE = std::string(80, ' ');
};

// Set when the stress tabulation opens the database; valid to the end of
// that step.  The appending routines test RUN_CONTROL.RESULT_DATABASE
// themselves before each append.
extern StressTabulationState STRESS_TABULATION_STATE;

// LABEL (size kept; callers pass 80 characters) = "layer" LAYER "_ihcomp"
// ICOMP, and when IT >= 1 and IPOS >= 1 also "_it" IT "_ipos" IPOS; every
// number in its decimal digits; the rest blank.
void HELIX_ITEM_LABEL(int LAYER, int ICOMP, int IT, int IPOS, std::string& LABEL);

// The key legend (items 1 to 5 of the key) on the open unit IUNIT: the
// layer lines from CROSS_SECTION_MODEL, the record-name legend between two
// hyphen lines, and the names of records 2 and 3.
void WRITE_RESULT_KEY_LEGEND(int IUNIT);

// Appends one record to the open database: LAST_RECORD goes up by 1, the
// record receives X(1 .. N) as float32 (zeros after them), and the key
// gets NAME without trailing blanks from column 1.  N must not exceed
// RECORD_LENGTH.  ISTAT 0; -1 when the record cannot be written, after an
// empty line, "** Error in routine APPEND_RESULT_RECORD **", "Write error
// to the result database", "Record number.: " (I8) and "Error code....: "
// (I5) on IPRINT (the key line is then not written); -1 also, before
// anything is written, when a value lies beyond the single-precision range,
// after the same header, "Values beyond the single-precision range of the
// result database" and "Record name...: " with NAME.
void APPEND_RESULT_RECORD(std::span<const double> X, int N, std::string_view NAME, int IPRINT, int& ISTAT);

// After a report of a stress, a record value or a capacity curve of the
// stress tabulation that no number or output takes: LEAD and the inputs it
// comes from, the cross section (its stress capacities among them) and the
// main input's lines of the loads and of the grids and usage factors of
// STRESS TABULATION (CROSS_SECTION_INPUT_LINES).
void TABULATION_INPUTS(int IPRINT, std::string_view LEAD);

// One field of a ratio column of the axial force tables: BLANKS blanks and
// VALUE / DIVISOR in the form E10.4, or "undefined" right-justified in the
// same width when DIVISOR is 0 (a true tension of 0) or the ratio is not a
// finite number.
std::string RATIO_FIELD(double VALUE, double DIVISOR, int BLANKS);

// A(NROW, NCOL) by columns, printed in blocks of five columns: the header
// (an empty line and "Curvature  / Effective tension", or "Helix      Effective
// tension" and "position " for the position table), the block's column
// values COLV with (13X,5(2X,E10.4),/) (a full block of five is followed by
// an empty line), then one line (3X,6(2X,E10.4)) per row: ROWV(i) and the
// block's values of row i.  Nothing when NROW < 1 or NCOL < 1.
void PRINT_CURVATURE_TENSION_TABLE(std::span<const double> A, int NROW, int NCOL, std::span<const double> COLV,
                                   std::span<const double> ROWV, int IPRINT);
void PRINT_POSITION_TENSION_TABLE(std::span<const double> A, int NROW, int NCOL, std::span<const double> COLV,
                                  std::span<const double> ROWV, int IPRINT);
