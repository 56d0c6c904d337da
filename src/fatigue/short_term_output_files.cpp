// short_term_output_files.cpp - the shared state of the short-term output
// files, and the opening, record writing and closing of one of them with
// their error reports.
#include "fatigue/short_term_output_files.h"

#include "frame/listing_lines.h"

ShortTermFileState SHORT_TERM_FILE_STATE;

namespace {

// The report of an output file that could not be opened or written: the
// header, WHAT, the file and the error code; the analysis ends (OUTPUT_ERROR
// set).  False.
bool output_file_error(std::string_view what, std::string_view file, int ios, int iprint, bool open = false) {
  error_header_text(iprint, "** Error in ST_FPROS **");
  rt::write(iprint, "(5X,A)", what);
  rt::write(iprint, "(5X,A,A)", "File name.....: ", file);
  if (open) {
    open_error_code_lines(iprint, ios);
  } else {
    rt::write(iprint, "(5X,A,I5)", "Error code....: ", ios);
  }
  SHORT_TERM_FILE_STATE.OUTPUT_ERROR = 1;
  return false;
}

// The report of an output file that could not be written (once per
// analysis); false.
bool write_failure(std::string_view file, int ios, int iprint) {
  if (SHORT_TERM_FILE_STATE.OUTPUT_ERROR != 0) return false;
  return output_file_error("Write error of output file", file, ios, iprint);
}

}  // namespace

bool ST_FPROS_OPEN(int UNIT, std::string_view FILE, const rt::OpenOptions& OPTIONS, int IPRINT) {
  const int ios = rt::open(UNIT, FILE, OPTIONS);
  if (ios == 0) return true;
  return output_file_error("Open error of output file", FILE, ios, IPRINT, true);
}

namespace {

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
