// record_files.cpp - direct-access record files (open with the stored record
// length, record reads and writes, header records) and the time-series and
// distribution files read through them.
#include "frame/record_files.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "frame/listing_lines.h"
#include "frame/run_control.h"
#include "frame/shared_helpers.h"
#include "frame/text_lines.h"
#include "frame/words.h"
#include "runtime/runtime.h"

namespace {

// Keeps a failure negative whatever sign the I/O layer gives its code.
int failure_code(int ios) { return ios < 0 ? -ios : ios; }

// The name of the file open on IUNIT, after a record error block (nothing
// when the unit is not open).
void record_file_name_line(int iprint, int iunit) {
  // A blank name stands for a unit with no open file, and then the line is left out.
  const std::string name = rt::file_name(iunit);
  if (!rt::is_blank(name)) rt::write(iprint, "(5X,A,A)", "File name ...................... : ", rt::trim(name));
}

// The number of whole records of the direct-access file open on IUNIT; 0
// when the unit is not a direct-access unit.
long long record_count(int iunit) {
  // Only whole records count, and a partial tail is dropped: 1000 bytes with 96-byte records gives
  // 10. The cap at INT_MAX keeps the later casts to int in range.
  const long long record = rt::record_length_bytes(iunit);
  return record > 0 ? std::min<long long>(rt::file_size_bytes(iunit) / record, INT_MAX) : 0;
}

// Why record IREC does not exist: it lies beyond the end of the file, or
// before its first record.
void record_beyond_end_line(int iprint, int iunit, int irec) {
  // A record number below 1 and one past the end get different wording. The second one quotes the
  // whole-record count of the file.
  reason_line(iprint, irec < 1 ? "record " + COUNT_TEXT(irec) + " is no record: the records are numbered from 1"
                               : "record " + COUNT_TEXT(irec) + " lies beyond the end of the file, which holds " +
                                     COUNT_TEXT(static_cast<int>(record_count(iunit))) + " records");
}

// The series identifier that a failed read was for.
void identifier_line(int iprint, std::string_view id) {
  rt::write(iprint, "(5X,A,A)", "Identifier....: ", rt::trim(id));
}

// The detail block of a failed record read or write.
void report_record_error(int iprint, const char* routine, const char* first_line, int iprec_line, int iprec, int n,
                         int irec, int iunit, int ios) {
  error_header(iprint, routine);
  rt::write(iprint, "(5X,A)", first_line);
  rt::write(iprint, "(5X,A)", "Array type ..................... : Real");
  // Only RDAREC passes a location. Every other caller passes 0 and leaves this line out.
  if (iprec_line) rt::write(iprint, "(5X,A,I4)", "Location of first data element.. : ", iprec);
  rt::write(iprint, "(5X,A,I4)", "No of data points .............. : ", n);
  rt::write(iprint, "(5X,A,I4)", "Record number................... : ", irec);
  rt::write(iprint, "(5X,A,I4)", "Logical file unit .............. : ", iunit);
  rt::write(iprint, "(5X,A,I4)", "Error code ..................... : ", ios);
  record_file_name_line(iprint, iunit);
  // The extra reason line is written only for the nonexistent-record code, where the record count
  // explains the failure.
  if (ios == rt::IOERR_NONEXISTENT_RECORD) record_beyond_end_line(iprint, iunit, irec);
}

// REASON: what was wrong with the file when the open itself went well (a
// stored record length that cannot be), empty for an open that failed.
void report_open_error(int iprint, const char* routine, std::string_view file, int iunit, int lrec, int ios,
                       std::string_view reason = {}) {
  error_header(iprint, routine);
  rt::write(iprint, "(5X,A)", "File open Error");
  rt::write(iprint, "(5X,A)", "File Type.....:  direct access data file");
  rt::write(iprint, "(5X,A,I5)", "File Unit.....: ", iunit);
  rt::write(iprint, "(5X,A,A)", "File name.....: ", file);
  rt::write(iprint, "(5X,A," + rt::int_edit(5, lrec) + ")", "Record length.: ", lrec);
  // An empty REASON means the open itself failed, so the code is explained by
  // open_error_code_lines. Otherwise the file opened but was unfit, and the code is printed raw
  // with the reason beside it.
  if (reason.empty()) {
    open_error_code_lines(iprint, ios);
  } else {
    rt::write(iprint, "(5X,A,I5)", "Error code....: ", ios);
    reason_line(iprint, reason);
  }
}

// The series file open on IUNIT, and the key file of its pair that names
// its series.
void report_not_found(int iprint, const char* routine, int iunit, std::string_view id) {
  error_header(iprint, routine);
  rt::write(iprint, "(5X,A)", "Response identifier not found");
  rt::write(iprint, "(5X,A,I5)", "File unit.....: ", iunit);
  identifier_line(iprint, id);
  const std::string series = rt::file_name(iunit);
  file_name_line(iprint, series);
  // The key file name is shown only for a series file whose name ends in ".ts". For example,
  // "run.ts" gives "run.key".
  if (series.size() > 3 && series.compare(series.size() - 3, 3, ".ts") == 0)
    rt::write(iprint, "(5X,A,A)", "Key file......: ", series.substr(0, series.size() - 3) + ".key");
}

// Options of a direct-access open with LREC words per record; false when the
// byte length does not fit the I/O layer's integer.
bool direct_options(rt::OpenStatus status, long long lrec, rt::OpenOptions& opt) {
  // The product is formed in long long so that a large LREC cannot overflow int before the range
  // check. Options are set only when the check passes; otherwise OPT is left as it was.
  const long long bytes = lrec * static_cast<long long>(RUN_CONTROL.RECORD_UNIT);
  if (lrec < 1 || bytes < 1 || bytes > INT_MAX) return false;
  opt.status = status;
  opt.action = status == rt::OpenStatus::Old ? rt::Action::Read : rt::Action::ReadWrite;  // an Old file is only read
  opt.access = rt::Access::Direct;
  opt.form = rt::Form::Unformatted;
  opt.recl_bytes = static_cast<int>(bytes);
  return true;
}

}  // namespace

void OPEN_EXDAF2(std::string_view file, int iunit, int& lrec, int iprint, int& istat) {
  // Any file already open on the unit is closed first. LREC starts at 1 so that a report before
  // word 1 is read shows a length of 1.
  rt::close(iunit);
  lrec = 1;
  rt::OpenOptions opt;
  // With one word per record, each record number addresses a single word of the file.
  direct_options(rt::OpenStatus::Old, 1, opt);
  int ios = rt::open(iunit, file, opt);
  std::string_view reason;  // what is wrong with a file that opened
  if (ios == 0) {
    std::int32_t word[1] = {0};
    // Word 1 of the file holds the record length in words, as the later header checks also read
    // it.
    ios = rt::read_record(iunit, 1, std::span<std::int32_t>(word));
    if (ios != 0) reason = "the file is shorter than one record of 4 bytes";
    if (ios == 0) {
      // The stored length is taken only when record 1 of that length lies
      // within the file: a corrupt or foreign file must not drive the reads.
      std::int32_t probe[1] = {0};
      // Reading record WORD[0] of one-word records reads the last word of the first record of that
      // length. For example, a stored 96 reads word 96, which proves the file holds at least 96
      // words.
      if (word[0] < 1 || rt::read_record(iunit, word[0], std::span<std::int32_t>(probe)) != 0 ||
          !direct_options(rt::OpenStatus::Old, word[0], opt)) {
        ios = rt::IOERR_RECORD_LENGTH;
        reason = word[0] < 1 ? "the record length stored in word 1 is below 1"
                             : "a record of the length stored in word 1 runs past the end of the file";
      }
      // LREC takes the stored value even when it is rejected, so the report shows what the file
      // claims.
      lrec = word[0];
    }
    // The record length is fixed at the open, so the file is closed and reopened with the length
    // just taken.
    rt::close(iunit);
    if (ios == 0) ios = rt::open(iunit, file, opt);
  }
  if (ios != 0) {
    rt::close(iunit);
    // Every caller passes its listing; a negative unit (no listing) must not
    // stop the run on the report.
    if (iprint >= 0) report_open_error(iprint, "OPEN_EXDAF2", file, iunit, lrec, failure_code(ios), reason);
    // Any failure gives -1 here. The detailed code appears only in the listing.
    istat = -1;
    return;
  }
  istat = 0;
}

void RRAREC(int irec, int iunit, std::span<float> x, int n, int iprint, int& istat) {
  // A negative N reads nothing. An N beyond the span's size is refused before the file is touched,
  // and it is reported like an I/O failure.
  const std::size_t m = n < 0 ? 0 : static_cast<std::size_t>(n);
  const int ios = m > x.size() ? rt::IOERR_INVALID_ARGUMENT : rt::read_record(iunit, irec, x.first(m));
  if (ios == 0) {
    istat = 0;
    return;
  }
  // ISTAT holds the code's magnitude with a minus sign, so it is always negative on failure
  // whatever sign the layer used.
  istat = -failure_code(ios);
  if (iprint >= 0) {
    report_record_error(iprint, "RRAREC", "Read error from Direct access ,unformatted file ", 0, 0, n, irec, iunit,
                        failure_code(ios));
  }
}

void CHECK_TIME_SERIES_HEADER(std::string_view file, int iunit, int lrec, int iprint, int& istat) {
  istat = -1;
  // The step limit is checked before anything is read, so an oversized length never drives a read.
  if (lrec > TIME_SERIES_MAX_STEPS) {
    if (iprint >= 0) {
      error_header(iprint, "CHECK_TIME_SERIES_HEADER");
      rt::write(iprint, "(5X,A,I8,A)", "Limit exceeded: at most ", TIME_SERIES_MAX_STEPS, " time steps");
      rt::write(iprint, "(5X,A,A)", "File name.....: ", rt::trim(file));
      rt::write(iprint, "(5X,A,I12)", "Time steps....: ", lrec);
    }
    return;
  }
  // Word 1 is the record length and word 2 the number of the last record.
  std::int32_t words[2] = {0, 0};
  const int ios = rt::read_record(iunit, 1, std::span<std::int32_t>(words));
  const long long size = rt::file_size_bytes(iunit);
  const long long record = static_cast<long long>(rt::record_length_bytes(iunit));
  const long long last = words[1];
  // The file size may be the last record number of records, or one record more. For example, with
  // 400-byte records and word 2 = 12, both 4800 and 5200 bytes pass. Word 2 must be at least 2,
  // for the header and the times.
  if (ios == 0 && record > 0 && last >= 2 && (size == last * record || size == (last + 1) * record)) {
    istat = 0;
    return;
  }
  if (iprint >= 0) {
    error_header(iprint, "CHECK_TIME_SERIES_HEADER");
    rt::write(iprint, "(5X,A)", "Header record does not agree with the file size");
    rt::write(iprint, "(5X,A,A)", "File name.....: ", rt::trim(file));
    rt::write(iprint, "(5X,A,I12,A)", "Record length.: ", lrec, " words (header word 1)");
    rt::write(iprint, "(5X,A,I12,A)", "Last record...: ", last, " (header word 2)");
    rt::write(iprint, "(5X,A,I12,A)", "File size.....: ", size, " bytes");
    // The max with 0 keeps a negative word 2 from printing a negative byte count.
    rt::write(iprint, "(5X,A,I12,A)", "Header gives..: ", std::max(last, 0LL) * record, " bytes");
    rt::write(iprint, "(5X,A)",
              "Each record holds L values (header word 1) of 4 bytes: the times and series are 4-byte reals");
    // A writer of 8-byte reals after a header of 4-byte words gives a file
    // of one header record and its data records twice as long.
    if (ios == 0 && record > 0 && last >= 2 && size == (2 * last - 1) * record)
      rt::write(iprint, "(5X,A)",
                "The file size is that of 8-byte reals after the header: write the times and series in single "
                "precision");
  }
}

void CHECK_TIME_SERIES_TIMES(std::string_view file, std::span<const float> t, int n, int iprint, int& istat) {
  // Each time must be greater than the one before it, so equal times fail too. The step printed
  // counts from 1: the times 0, 1, 1 report step 3. Fewer than two times always pass.
  const std::size_t m = std::min(static_cast<std::size_t>(std::max(n, 0)), t.size());
  for (std::size_t k = 1; k < m; ++k) {
    if (t[k] > t[k - 1]) continue;
    istat = -1;
    if (iprint >= 0) {
      error_header(iprint, "CHECK_TIME_SERIES_TIMES");
      rt::write(iprint, "(5X,A)", "Times do not ascend strictly");
      rt::write(iprint, "(5X,A,A)", "File name.....: ", rt::trim(file));
      rt::write(iprint, "(5X,A,I12)", "Time step.....: ", static_cast<long long>(k + 1));
      rt::write(iprint, "(5X,A,E14.6)", "Time..........: ", t[k]);
      rt::write(iprint, "(5X,A,E14.6)", "Time before...: ", t[k - 1]);
    }
    return;
  }
  istat = 0;
}

void RDAREC(int irec, int iunit, int iprec, std::span<float> x, int n, int iprint, int& istat) {
  // Both numbering checks come before the read, so an invalid record or address never reaches the
  // file.
  if (irec < 1) {
    istat = -1;
    if (iprint >= 0) {
      error_header(iprint, "RDAREC");
      rt::write(iprint, "(5X,A,I8)", "Illegal record number , IREC  = ", irec);
    }
    return;
  }
  if (iprec < 1) {
    istat = -1;
    if (iprint >= 0) {
      error_header(iprint, "RDAREC");
      rt::write(iprint, "(5X,A,I8)", "Illegal record address ,IPREC = ", iprec);
    }
    return;
  }
  const std::size_t m = n < 0 ? 0 : static_cast<std::size_t>(n);
  // IPREC counts from 1 within the record, and the read takes a 0-based offset. IPREC 1 therefore
  // starts at the record's first value.
  const int ios = m > x.size() ? rt::IOERR_INVALID_ARGUMENT : rt::read_record(iunit, irec, x.first(m), iprec - 1);
  if (ios == 0) {
    istat = 0;
    return;
  }
  istat = -failure_code(ios);
  if (iprint >= 0) {
    report_record_error(iprint, "RDAREC", "Read error from Direct access ,unformatted file ", 1, iprec, n, irec, iunit,
                        failure_code(ios));
  }
}

void WRAREC(int irec, int iunit, std::span<const float> x, int n, int iprint, int& istat) {
  const std::size_t m = n < 0 ? 0 : static_cast<std::size_t>(n);
  const int ios = m > x.size() ? rt::IOERR_INVALID_ARGUMENT : rt::write_record(iunit, irec, x.first(m));
  if (ios == 0) {
    istat = 0;
    return;
  }
  istat = -failure_code(ios);
  if (iprint >= 0) {
    report_record_error(iprint, "WRAREC", "Write error to Direct access ,unformatted file", 0, 0, n, irec, iunit,
                        failure_code(ios));
  }
}

void RTSDAF(std::span<const std::string> idlist, int nid, std::string_view id, int n, int iunit, std::span<float> x,
            int& istat, int iprint) {
  int k = 0;
  // K is 0 when the identifier is absent. Entry K sits in record K + 1 because record 1 is the
  // header: the key line "time", entry 1, maps to record 2, the times.
  FIND_IN_LIST(idlist, nid, id, k);
  if (k == 0) {
    istat = -1;
    if (iprint >= 0) report_not_found(iprint, "RTSDAF", iunit, id);
    return;
  }
  RRAREC(k + 1, iunit, x, n, iprint, istat);
  if (istat != 0) {
    // Any code from RRAREC collapses to -1. The identifier line follows RRAREC's own error block.
    istat = -1;
    if (iprint >= 0) {
      error_header(iprint, "RTSDAF");
      identifier_line(iprint, id);
    }
    return;
  }
  istat = 0;
}

void ZRTSDAF(std::span<const std::string> idlist, int nid, std::string_view id, int n, int iunit,
             std::span<float> x, int& istat, int iprint) {
  // The identifier is copied into 80 blank-padded places and upper-cased, so "zero" and "Zero"
  // both match. Only the first 80 characters are compared.
  char buf[80];
  const std::size_t m = std::min<std::size_t>(id.size(), sizeof buf);
  std::copy_n(id.data(), m, buf);
  std::fill(buf + m, buf + sizeof buf, ' ');
  for (std::size_t i = 0; i < sizeof buf; ++i) {
    if (buf[i] >= 'a' && buf[i] <= 'z') buf[i] = static_cast<char>(buf[i] - 'a' + 'A');
  }
  if (rt::text_eq(std::string_view(buf, sizeof buf), "ZERO")) {
    // N below 1 clears nothing. The count is also held to the span's size.
    const std::size_t cnt = n < 1 ? 0 : std::min(static_cast<std::size_t>(n), x.size());
    std::fill_n(x.begin(), cnt, 0.0f);
    istat = 0;
    return;
  }
  // RTSDAF gets the identifier as passed, not the upper-cased copy.
  RTSDAF(idlist, nid, id, n, iunit, x, istat, iprint);
  if (istat != 0) {
    istat = -1;
    if (iprint >= 0) error_header(iprint, "ZRTSDAF");
    return;
  }
  istat = 0;
}

void READ_DIST(std::span<const std::string> idlist, int nid, std::string_view id, int n, int iunit,
               std::span<float> xc, std::span<float> dist, int& istat, int iprint) {
  int k = 0;
  FIND_IN_LIST(idlist, nid, id, k);
  if (k == 0) {
    istat = -1;
    if (iprint >= 0) report_not_found(iprint, "READ_DIST", iunit, id);
    return;
  }
  // Distribution K occupies two records: 2K holds N + 1 class limits and 2K + 1 holds N values. K
  // = 1 reads records 2 and 3. The second read happens only after the first succeeds.
  RRAREC(2 * k, iunit, xc, n + 1, iprint, istat);
  if (istat == 0) RRAREC(2 * k + 1, iunit, dist, n, iprint, istat);
  if (istat != 0) {
    istat = -1;
    if (iprint >= 0) {
      error_header(iprint, "READ_DIST");
      identifier_line(iprint, id);
    }
    return;
  }
  istat = 0;
}

void TIME_WINDOW_RANGE(std::span<const float> t, int n, float tstart, float tend, int iwin, int& i1, int& i2,
                       int& nw) {
  // M is the smaller of N and the span size, compared in long long. When M is 0, the empty range
  // I1 = 1, I2 = 0 gives NW = 0.
  const int m = static_cast<int>(std::min<long long>(n, static_cast<long long>(t.size())));
  if (m < 1) {
    i1 = 1;
    i2 = 0;
    nw = 0;
    return;
  }
  // The window applies only for IWIN 1 with TEND after TSTART. Every other case takes all M times.
  if (iwin != 1 || !(tend > tstart)) {
    i1 = 1;
    i2 = m;
  } else {
    const rt::Vec<const float> tv(t.data(), static_cast<std::size_t>(m));
    // A start at or before the first time, or at or after the last, starts at step 1. Only a start
    // strictly inside the table is located.
    if (tv(1) >= tstart || tstart >= tv(m)) {
      i1 = 1;
    } else {
      TABLE_LOCATE(t, m, tstart, i1);
      // The located index is raised to at least 1.
      if (i1 < 1) i1 = 1;
    }
    // An end at or before the start step's time, or at or after the last time, runs to step M.
    if (tv(i1) >= tend || tend >= tv(m)) {
      i2 = m;
    } else {
      TABLE_LOCATE(t, m, tend, i2);
    }
  }
  // For example, I1 = 3 and I2 = 7 give NW = 5.
  nw = i2 - i1 + 1;
}

namespace {

void create_daf(std::string_view file, int iunit, int& lrec, int iprint, int& istat, bool own_file) {
  // LREC is raised to 2 and passed back. The two header words written by WRITE_TIME_SERIES_PAIR
  // then fit record 1, and the caller learns the length used.
  if (lrec < 2) lrec = 2;
  rt::OpenOptions opt;
  // This code stands when the length is refused by direct_options, so no open is attempted then.
  int ios = rt::IOERR_RECORD_LENGTH;
  if (direct_options(rt::OpenStatus::Replace, lrec, opt)) {
    opt.own_file = own_file;
    ios = rt::open(iunit, file, opt);
  }
  if (ios != 0) {
    istat = -1;
    if (iprint >= 0) report_open_error(iprint, "CREATE_DAF", file, iunit, lrec, failure_code(ios));
    return;
  }
  istat = 0;
}

}  // namespace

void CREATE_DAF(std::string_view file, int iunit, int& lrec, int iprint, int& istat) {
  create_daf(file, iunit, lrec, iprint, istat, false);
}

void CREATE_SCRATCH_DAF(std::string_view file, int iunit, int& lrec, int iprint, int& istat) {
  create_daf(file, iunit, lrec, iprint, istat, true);
}

void WRITE_HEADER_RECORD(int iunit, std::span<const std::int32_t> words, int iprint, int& istat) {
  // The room is counted in 4-byte words. A header longer than the record is refused without any
  // write.
  const long long room = rt::record_length_bytes(iunit) / 4;
  const int ios = static_cast<long long>(words.size()) > room ? rt::IOERR_RECORD_LENGTH
                                                              : rt::write_record(iunit, 1, words);
  if (ios == 0) {
    istat = 0;
    return;
  }
  istat = -failure_code(ios);
  if (iprint >= 0) {
    error_header(iprint, "WRITE_HEADER_RECORD");
    rt::write(iprint, "(5X,A)", "Write error to Direct access ,unformatted file");
    rt::write(iprint, "(5X,A)", "Array type ..................... : Integer");
    rt::write(iprint, "(5X,A,I4)", "No of data points .............. : ", static_cast<int>(words.size()));
    rt::write(iprint, "(5X,A,I4)", "Record number................... : ", 1);
    rt::write(iprint, "(5X,A,I4)", "Logical file unit .............. : ", iunit);
    rt::write(iprint, "(5X,A,I4)", "Error code ..................... : ", failure_code(ios));
    record_file_name_line(iprint, iunit);
  }
}

void WRITE_KEY_LINE(int ikey, std::string_view id) {
  const std::string_view t = rt::trim(id);
  // The identifier is trimmed and cut to 80 characters, the length ZRTSDAF compares.
  rt::write(ikey, "(A)", t.substr(0, std::min<std::size_t>(t.size(), 80)));
}

void WRITE_TIME_SERIES_PAIR(std::string_view keyfile, std::string_view tsfile, int ikey, int its,
                            std::span<const std::string> ids, int nid, std::span<const float> t,
                            std::span<const float> x, int n, int iprint, int& istat) {
  const auto fail = [&]() {
    istat = -1;
    if (iprint >= 0) error_header(iprint, "WRITE_TIME_SERIES_PAIR");
  };
  const long long nn = n;
  const long long nk = nid;
  // X must hold NID series of N values each. NID + 2, the last record number, must fit an int. NID
  // = 0 passes and gives a file of the header and the times only.
  if (nn < 1 || nk < 0 || nk > static_cast<long long>(ids.size()) || static_cast<long long>(t.size()) < nn ||
      static_cast<long long>(x.size()) < nn * nk || nk + 2 > INT_MAX) {
    if (iprint >= 0) {
      error_header(iprint, "WRITE_TIME_SERIES_PAIR");
      rt::write(iprint, "(5X,A,I8,A,I8)", "Illegal series size, N = ", n, " ,NID = ", nid);
    }
    istat = -1;
    return;
  }

  // Key file: "time", the identifiers, "END".
  rt::OpenOptions kopt;
  kopt.status = rt::OpenStatus::Replace;
  int ios = rt::open(ikey, keyfile, kopt);
  if (ios != 0) {
    if (iprint >= 0) {
      error_header(iprint, "WRITE_TIME_SERIES_PAIR");
      rt::write(iprint, "(5X,A)", "Open error of key file");
      rt::write(iprint, "(5X,A,A)", "File name.....: ", rt::trim(keyfile));
      open_error_code_lines(iprint, failure_code(ios));
    }
    istat = -1;
    return;
  }
  WRITE_KEY_LINE(ikey, "time");
  for (std::size_t k = 0; k < static_cast<std::size_t>(nk); ++k) WRITE_KEY_LINE(ikey, ids[k]);
  WRITE_KEY_LINE(ikey, "END");
  // The key file is complete and closed before the series file is created. A later failure leaves
  // it on disk.
  rt::close(ikey);

  // Series file: header, times, series.
  int lrec = n;
  CREATE_DAF(tsfile, its, lrec, iprint, istat);
  if (istat != 0) {
    fail();
    return;
  }
  // Word 1 is the record length and word 2 the last record number. For example, 3 series give 5:
  // header, times and three series.
  const std::int32_t head[2] = {lrec, static_cast<std::int32_t>(nk + 2)};
  WRITE_HEADER_RECORD(its, head, iprint, istat);
  if (istat == 0) WRAREC(2, its, t, n, iprint, istat);
  for (std::size_t k = 0; istat == 0 && k < static_cast<std::size_t>(nk); ++k) {
    // Series K starts at value K·N of X and goes to record K + 3. The loop stops at the first
    // failed write.
    WRAREC(static_cast<int>(k) + 3, its, x.subspan(k * static_cast<std::size_t>(nn)), n, iprint, istat);
  }
  // The last records written reach the file at the close: a failure to
  // store them fails the pair.
  const int closed = rt::close(its);
  if (istat == 0 && closed != 0) {
    if (iprint >= 0) {
      error_header(iprint, "WRITE_TIME_SERIES_PAIR");
      rt::write(iprint, "(5X,A)", "Write error to Direct access ,unformatted file");
      rt::write(iprint, "(5X,A,A)", "File name.....: ", rt::trim(tsfile));
      rt::write(iprint, "(5X,A,I5)", "Error code....: ", failure_code(closed));
    }
    istat = -1;
    return;
  }
  // A failure before the close still gets this routine's error header after the lower routine's
  // block.
  if (istat != 0) {
    fail();
    return;
  }
  istat = 0;
}

int FIRST_NON_FINITE(std::span<const float> x, int n) {
  // The position counts from 1. The result is 0 when every value examined is finite or when none
  // is examined, for example N below 1.
  const std::size_t m = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), x.size());
  for (std::size_t i = 0; i < m; ++i)
    if (!std::isfinite(x[i])) return static_cast<int>(i) + 1;
  return 0;
}

void NON_FINITE_VALUE_LINES(int iprint, std::string_view file, int step) {
  file_name_line(iprint, file);
  // The edit width is built from STEP for the time-step line.
  rt::write(iprint, "(5X,A," + rt::int_edit(8, step) + ")", "Time step.....: ", step);
}

void EMPTY_KEY_FILE_LINES(std::string_view key_file, int nline, int iprint) {
  file_name_line(iprint, key_file);
  line_number_line(iprint, nline);
  rt::write(iprint, "(5X,A)",
            "The key file names no series: line 1 names the time record, each line after it the next series, "
            "up to a line END");
}

void SHORT_SERIES_FILE_LINES(std::string_view file, int lrec, int iprint) {
  file_name_line(iprint, file);
  rt::write(iprint, "(5X,A,I12,A)", "Time steps....: ", lrec, " (header word 1)");
  rt::write(iprint, "(5X,A)", "A series file needs more than 2 time steps: word 1 of its header is their number");
}

void KEY_LINE_BEYOND_SERIES_LINES(std::string_view key_file, int key_unit, std::span<const std::string> idlist,
                                  int nid, std::string_view id, int series_unit, int iprint) {
  int k = 0;
  FIND_IN_LIST(idlist, nid, id, k);
  const long long records = record_count(series_unit);
  // Nothing is written when the identifier is absent, or when its record K + 1 exists in the
  // series file.
  if (k == 0 || k + 1 <= records) return;
  // The key file read again: the physical line of identifier line K, and
  // the first blank identifier line before it.
  int nline = 0, line_k = 0, blank = 0;
  rt::OpenOptions old;
  old.status = rt::OpenStatus::Old;
  old.action = rt::Action::Read;
  if (rt::open(key_unit, rt::trim(key_file), old) == 0) {
    std::string line;
    // Only the first K identifier lines are read. NLINE is the physical line number after each
    // call, so it can run ahead of I.
    for (int i = 1; i <= k; ++i) {
      int istat = 0;
      RECOLIN(line, nline, key_unit, istat, -1);
      if (istat != 0) break;
      // Only the first blank line is kept, since it is the one to point at.
      if (blank == 0 && rt::is_blank(line)) blank = nline;
      if (i == k) line_k = nline;
    }
    // If the key file cannot be reopened, LINE_K and BLANK stay 0 and only the file name and
    // record counts are listed.
    rt::close(key_unit);
  }
  file_name_line(iprint, key_file);
  if (line_k > 0) line_number_line(iprint, line_k);
  rt::write(iprint, "(5X,A)",
            "The line names record " + COUNT_TEXT(k + 1) + "; the series file holds " +
                COUNT_TEXT(static_cast<int>(records)) + " records");
  // A blank line found before line K gets a precise hint. Otherwise the general rule about key
  // lines is printed.
  if (blank > 0) {
    rt::write(iprint, "(5X,A)",
              "Line " + COUNT_TEXT(blank) + " of the key file is blank and names a record as any line does: remove it");
  } else {
    rt::write(iprint, "(5X,A)",
              "Each key line that is no comment names the next record: remove the lines that name no series of the "
              "file");
  }
}
