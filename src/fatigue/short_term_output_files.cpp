// short_term_output_files.cpp - the shared state of the short-term output
// files, and the opening, record writing and closing of one of them with
// their error reports.
#include "fatigue/short_term_output_files.h"

ShortTermFileState SHORT_TERM_FILE_STATE;

bool ST_FPROS_OPEN(int UNIT, std::string_view FILE, const rt::OpenOptions& OPTIONS, int IPRINT) {
  const int ios = rt::open(UNIT, FILE, OPTIONS);
  if (ios == 0) return true;
  rt::write(IPRINT, "(/5X,A/5X,A)", "** Error in ST_FPROS **", "Open error of output file");
  rt::write(IPRINT, "(5X,A,A)", "File name.....: ", FILE);
  rt::write(IPRINT, "(5X,A,I5)", "Error code....: ", ios);
  SHORT_TERM_FILE_STATE.OUTPUT_ERROR = 1;
  return false;
}

namespace {

// The report of an output file that could not be written (once per
// analysis); false.
bool write_failure(std::string_view file, int ios, int iprint) {
  ShortTermFileState& st = SHORT_TERM_FILE_STATE;
  if (st.OUTPUT_ERROR != 0) return false;
  rt::write(iprint, "(/5X,A/5X,A)", "** Error in ST_FPROS **", "Write error of output file");
  rt::write(iprint, "(5X,A,A)", "File name.....: ", file);
  rt::write(iprint, "(5X,A,I5)", "Error code....: ", ios);
  st.OUTPUT_ERROR = 1;
  return false;
}

template <class T>
bool write_record(int unit, int rec, std::span<const T> x, int iprint) {
  if (SHORT_TERM_FILE_STATE.OUTPUT_ERROR != 0) return false;
  const int ios = rt::write_record(unit, rec, x);
  if (ios == 0) return true;
  return write_failure(rt::file_name(unit), ios, iprint);
}

}  // namespace

bool ST_FPROS_CLOSE(int UNIT, int IPRINT) {
  if (!rt::is_open(UNIT)) return true;
  const std::string file(rt::file_name(UNIT));
  const int ios = rt::close(UNIT);
  if (ios == 0) return true;
  return write_failure(file, ios, IPRINT);
}

bool ST_FPROS_WRITE_RECORD(int UNIT, int REC, std::span<const float> X, int IPRINT) {
  return write_record(UNIT, REC, X, IPRINT);
}
bool ST_FPROS_WRITE_RECORD(int UNIT, int REC, std::span<const std::int32_t> X, int IPRINT) {
  return write_record(UNIT, REC, X, IPRINT);
}
