// distribution_accumulation.cpp - SDACC1B and SDACC2B: the cycle
// distribution files of the short-term conditions summed, weighted by the
// conditions' probabilities, into the long-term distribution file.
#include "fatigue/distribution_accumulation.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/listing_lines.h"
#include "frame/record_files.h"
#include "frame/shared_helpers.h"
#include "frame/unit_numbers.h"
#include "numerics/interpolation.h"
#include "runtime/runtime.h"

namespace {

// Condition files are read on IN_UNIT and the accumulated file is written on OUT_UNIT; each
// routine here closes both before it returns.
constexpr int IN_UNIT = DISTRIBUTION_IN_UNIT;
constexpr int OUT_UNIT = DISTRIBUTION_OUT_UNIT;

// The error reports of one accumulation routine.  SDACC1B shows file names
// padded to 200 characters, SDACC2B trimmed.
struct Accumulation {
  std::string_view header;  // "** Error in SDACC1B**" or "** Error in SDACC2B**"
  // Chooses how file names appear in the error lines: NAME_FIELD's padded field when true,
  // otherwise the name trimmed of trailing blanks.
  bool padded;
  int iprint;

  std::string shown(const std::string& name) const { return padded ? NAME_FIELD(name) : std::string(rt::trim(name)); }
  // Always returns false, so a caller can end with `return a.file_error(...)` and pass its failure
  // straight up.
  bool file_error(std::string_view what, int unit, const std::string& name) const {
    error_header_text(iprint, header);
    rt::write(iprint, "(5X,A)", what);
    rt::write(iprint, "(5X,A,I5)", "File Unit.....: ", unit);
    rt::write(iprint, "(5X,A,A)", "File name.....: ", shown(name));
    return false;
  }
  // Adds the runtime's reason for the failed open beneath the common lines.
  bool open_error(int unit, const std::string& name) const {
    file_error("File open Error", unit, name);
    reason_line(iprint, rt::open_failure_reason());
    return false;
  }
  bool read_error(const std::string& name) const { return file_error("File read Error", IN_UNIT, name); }
  bool write_error(const std::string& name) const { return file_error("File write Error", OUT_UNIT, name); }
};

// Trailing blanks are trimmed before the extension goes on, so "sea1   " becomes "sea1.dis".
std::string dis_name(const std::string& name) { return std::string(rt::trim(name)) + ".dis"; }

// Opens a condition file on unit 98 and reads its header: the record
// length LREC and the last record LAST.  The file must hold the records of
// NRESP responses when NRESP >= 0 is given.
bool open_condition(const Accumulation& a, const std::string& name, int& lrec, int& last, int nresp = -1) {
  // Record 1 holds two integers, and the second is the last record. LREC below 2 is rejected
  // before that record is read into the two-word buffer.
  int st = 0;
  OPEN_EXDAF2(name, IN_UNIT, lrec, a.iprint, st);
  if (st != 0) return a.open_error(IN_UNIT, name);
  std::int32_t words[2] = {0, 0};
  if (lrec < 2 || rt::read_record(IN_UNIT, 1, std::span<std::int32_t>(words)) != 0) return a.read_error(name);
  last = words[1];
  if (nresp >= 0) {
    // The last record of the responses must be there before their storage
    // is sized by the count.
    float probe[1] = {0.0f};
    // With NRESP 3, record 7 must be readable; with NRESP 0 nothing is probed.
    if (nresp > 0 && rt::read_record(IN_UNIT, 2 * nresp + 1, std::span<float>(probe)) != 0) return a.read_error(name);
  }
  return true;
}

// The last record is 2 NRESP + 1, so last 7 gives 3 responses; a last of 1 or less gives none.
int response_count(int last) { return last > 1 ? (last - 1) / 2 : 0; }

// Returns true on success; otherwise the error lines are written and the result is false.
bool read_values(const Accumulation& a, const std::string& name, int rec, std::span<float> x, int n) {
  int st = 0;
  RRAREC(rec, IN_UNIT, x, n, a.iprint, st);
  return st == 0 || a.read_error(name);
}

bool write_values(const Accumulation& a, const std::string& name, int rec, std::span<const float> x, int n) {
  int st = 0;
  WRAREC(rec, OUT_UNIT, x, n, a.iprint, st);
  return st == 0 || a.write_error(name);
}

// The header record copies LREC and LAST, so the output keeps the record layout that the condition
// files use.
bool create_output(const Accumulation& a, const std::string& outname, int lrec, int last) {
  int st = 0;
  int len = lrec;
  CREATE_DAF(rt::trim(outname), OUT_UNIT, len, a.iprint, st);
  if (st != 0) return a.open_error(OUT_UNIT, outname);
  const std::int32_t words[2] = {lrec, last};
  WRITE_HEADER_RECORD(OUT_UNIT, words, a.iprint, st);
  return st == 0 || a.write_error(outname);
}

// The first condition is opened twice: once to learn NRESP from its header, then again to probe
// that its records exist. Its limit records are copied unchanged, and the counts of all conditions
// are summed afterwards.
bool sdacc1b(const Accumulation& a, int nw, std::span<const float> prob, std::span<const std::string> names,
             const std::string& outname) {
  if (nw < 1 || names.size() < static_cast<std::size_t>(nw) || prob.size() < static_cast<std::size_t>(nw))
    return a.read_error(names.empty() ? std::string() : dis_name(names[0]));
  const std::string first = dis_name(names[0]);
  int lrec = 0, last = 0;
  if (!open_condition(a, first, lrec, last)) return false;
  // The record length is NCL + 1 words because the limits fill a whole record.
  const int ncl = lrec - 1;
  if (ncl <= 2) return a.read_error(first);
  const int nresp = response_count(last);
  if (!open_condition(a, first, lrec, last, nresp)) return false;
  if (!create_output(a, outname, lrec, last)) return false;

  // Sized for NCL + 1 limits; count records use only the first NCL words.
  std::vector<float> buf(static_cast<std::size_t>(lrec));
  for (int r = 1; r <= nresp; ++r) {
    if (!read_values(a, first, 2 * r, buf, lrec) || !write_values(a, outname, 2 * r, buf, lrec)) return false;
  }
  rt::Array2<float> sums(static_cast<std::size_t>(ncl), static_cast<std::size_t>(nresp > 0 ? nresp : 0), 0.0f);
  for (int w = 1; w <= nw; ++w) {
    // On the first pass this closes the first condition, which is still open from the checks
    // above.
    rt::close(IN_UNIT);
    const std::string name = dis_name(names[static_cast<std::size_t>(w - 1)]);
    int lrec_w = 0, last_w = 0;
    if (!open_condition(a, name, lrec_w, last_w)) return false;
    // Only the record length is compared; the limits themselves are not.
    if (lrec_w != lrec) {
      error_header_text(a.iprint, a.header);
      rt::write(a.iprint, "(5X,A)", "Spec. inconsistent with previous data");
      rt::write(a.iprint, "(5X,A,A)", "File name..........: ", a.shown(name));
      rt::write(a.iprint, "(5X,A,I5)", "Number of classes..: ", ncl);
      return false;
    }
    const float p = prob[static_cast<std::size_t>(w - 1)];
    for (int r = 1; r <= nresp; ++r) {
      if (!read_values(a, name, 2 * r + 1, buf, ncl)) return false;
      // A response without data counts as zeros, so it adds nothing. For example, p 0.3 with
      // counts 2 and 4 adds 0.6 and 1.2.
      if (buf[0] < -0.5f) std::fill(buf.begin(), buf.begin() + ncl, 0.0f);
      for (int k = 1; k <= ncl; ++k) sums(k, r) += p * buf[static_cast<std::size_t>(k - 1)];
    }
  }
  for (int r = 1; r <= nresp; ++r) {
    // Writing over the output's count records happens only after every condition has been summed.
    if (!write_values(a, outname, 2 * r + 1, sums.column(r).first(static_cast<std::size_t>(ncl)), ncl)) return false;
  }
  return true;
}

bool sdacc2b(const Accumulation& a, int nw, std::span<const float> prob, std::span<const std::string> names,
             const std::string& outname, int nclass) {
  if (nw < 1 || names.size() < static_cast<std::size_t>(nw) || prob.size() < static_cast<std::size_t>(nw))
    return a.read_error(names.empty() ? std::string() : dis_name(names[0]));
  auto name_of = [&](int w) { return dis_name(names[static_cast<std::size_t>(w - 1)]); };
  int lrec = 0, last = 0;
  // The first condition is opened only to learn NRESP; every file is then held to that count.
  if (!open_condition(a, name_of(1), lrec, last)) return false;
  rt::close(IN_UNIT);
  const int nresp = response_count(last);

  // The class count of every condition; each file must hold all responses.
  std::vector<int> ncl(static_cast<std::size_t>(nw));
  int nclmax = 0;
  for (int w = 1; w <= nw; ++w) {
    int lrec_w = 0, last_w = 0;
    if (!open_condition(a, name_of(w), lrec_w, last_w, nresp)) return false;
    rt::close(IN_UNIT);
    // Each condition keeps its own class count, taken from its record length.
    ncl[static_cast<std::size_t>(w - 1)] = lrec_w - 1;
    nclmax = std::max(nclmax, lrec_w - 1);
  }
  // Example: NCLASS 0 with conditions of 10 and 20 classes gives 20 common classes.
  const int nout = nclass >= 1 ? nclass : nclmax;
  // Sized for the widest condition, so any condition's limits and counts fit.
  std::vector<float> lw(static_cast<std::size_t>(nclmax) + 1), cnt(static_cast<std::size_t>(nclmax) + 1);

  // Pass 1: the responses that hold data, and the range all conditions span.
  const std::size_t nr = static_cast<std::size_t>(nresp);
  std::vector<int> holding(nr, 0);
  std::vector<float> lower(nr, 0.0f), upper(nr, 1.0f);
  for (int w = 1; w <= nw; ++w) {
    const std::string name = name_of(w);
    int lrec_w = 0, last_w = 0;
    if (!open_condition(a, name, lrec_w, last_w)) return false;
    const int n = ncl[static_cast<std::size_t>(w - 1)];
    for (int r = 1; r <= nresp; ++r) {
      const std::size_t i = static_cast<std::size_t>(r - 1);
      if (!read_values(a, name, 2 * r, lw, n + 1) || !read_values(a, name, 2 * r + 1, cnt, n)) return false;
      // Counts the conditions that hold data for this response.
      if (cnt[0] > -0.5f) holding[i] += 1;
      const float lo = lw[0], hi = lw[static_cast<std::size_t>(n)];
      // The range runs from each condition's first limit to its last, and condition 1 seeds it.
      // Conditions without data still widen the range.
      lower[i] = (w == 1) ? lo : std::min(lower[i], lo);
      upper[i] = (w == 1) ? hi : std::max(upper[i], hi);
    }
  }
  // A response that no condition holds gets the range 0 to 1 in place of limits left from files
  // without data.
  for (std::size_t i = 0; i < nr; ++i) {
    if (holding[i] == 0) {
      lower[i] = 0.0f;
      upper[i] = 1.0f;
    }
  }

  // The common limits and zero counts of every response.
  if (!create_output(a, outname, nout + 1, last)) return false;
  std::vector<float> cl(static_cast<std::size_t>(nout) + 1), zeros(static_cast<std::size_t>(nout), 0.0f);
  for (int r = 1; r <= nresp; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    // NOUT equal classes over the range: 0 to 10 with NOUT 5 gives limits 0, 2, 4, 6, 8, 10.
    LINSPACE(lower[i], upper[i], nout + 1, cl);
    // Zero counts are written now, so a response skipped in pass 2 still has its count record.
    if (!write_values(a, outname, 2 * r, cl, nout + 1) || !write_values(a, outname, 2 * r + 1, zeros, nout))
      return false;
  }

  // Pass 2: each condition class spreads its cycles over the common classes
  // in proportion to the part of its width that each of them covers (a
  // class without width goes whole to the common class holding it), so that
  // every cycle of every condition is kept.
  rt::Array2<float> sums(static_cast<std::size_t>(nout), nr, 0.0f);
  for (int w = 1; w <= nw; ++w) {
    const std::string name = name_of(w);
    int lrec_w = 0, last_w = 0;
    if (!open_condition(a, name, lrec_w, last_w)) return false;
    const int n = ncl[static_cast<std::size_t>(w - 1)];
    const float p = prob[static_cast<std::size_t>(w - 1)];
    for (int r = 1; r <= nresp; ++r) {
      const std::size_t i = static_cast<std::size_t>(r - 1);
      if (holding[i] == 0) continue;
      if (!read_values(a, name, 2 * r, lw, n + 1)) return false;
      int st = 0;
      // The common limits are read back from the output file rather than kept for each response.
      RRAREC(2 * r, OUT_UNIT, cl, nout + 1, a.iprint, st);
      if (st != 0) return a.file_error("File read Error", OUT_UNIT, outname);
      if (!read_values(a, name, 2 * r + 1, cnt, n)) return false;
      // A condition without data for this response adds nothing, even though its limits widened
      // the range.
      if (cnt[0] < -0.5f) continue;
      for (int k = 1; k <= n; ++k) {
        const float c = cnt[static_cast<std::size_t>(k - 1)];
        if (c == 0.0f) continue;
        const float lo = lw[static_cast<std::size_t>(k - 1)], hi = lw[static_cast<std::size_t>(k)];
        if (!(hi > lo)) {
          int f = 0;
          // Clamping puts a point below the first limit or above the last into the first or last
          // common class.
          TABLE_LOCATE(cl, nout + 1, lo, f);
          sums(std::clamp(f, 1, nout), r) += p * c;
          continue;
        }
        const float width = hi - lo;
        for (int f = 1; f <= nout; ++f) {
          // This is the overlap of the condition class with common class f. For example, a class
          // from 1 to 3 holding 4 cycles over limits 0, 2, 4 overlaps each common class by 1, so
          // each gets p times 2.
          const float part = std::min(hi, cl[static_cast<std::size_t>(f)]) - std::max(lo, cl[static_cast<std::size_t>(f - 1)]);
          if (part > 0.0f) sums(f, r) += p * (c * (part / width));
        }
      }
    }
  }
  // The counts of response r are gathered into one contiguous record before writing.
  std::vector<float> out(static_cast<std::size_t>(nout));
  for (int r = 1; r <= nresp; ++r) {
    for (int f = 1; f <= nout; ++f) out[static_cast<std::size_t>(f - 1)] = sums(f, r);
    if (!write_values(a, outname, 2 * r + 1, out, nout)) return false;
  }
  return true;
}

}  // namespace

void SDACC1B(int NW, std::span<const float> PROB, std::span<const std::string> NAMES, const std::string& OUTNAME,
             int& ISTAT, int IPRINT) {
  const Accumulation a{"** Error in SDACC1B**", true, IPRINT};
  // ISTAT is 0 on success and -1 after any error line; both units are closed in either case.
  ISTAT = sdacc1b(a, NW, PROB, NAMES, OUTNAME) ? 0 : -1;
  rt::close(OUT_UNIT);
  rt::close(IN_UNIT);
}

void SDACC2B(int NW, std::span<const float> PROB, std::span<const std::string> NAMES, const std::string& OUTNAME,
             int NCLASS, int& ISTAT, int IPRINT) {
  // Unpadded, so SDACC2B's error lines show names trimmed of trailing blanks.
  const Accumulation a{"** Error in SDACC2B**", false, IPRINT};
  ISTAT = sdacc2b(a, NW, PROB, NAMES, OUTNAME, NCLASS) ? 0 : -1;
  rt::close(OUT_UNIT);
  rt::close(IN_UNIT);
}
