// record_files.cpp - benchmark of direct-access record files, in two parts.
//
// Small records, as the re-solution of the axisymmetric system at every
// time step uses its response file: records of 96 bytes (three contact
// forces and nine unknowns, real*8), each step writes its record and reads
// back the first 24 bytes and the 72 bytes after them.  Two orders: the
// order of the analyses (all records of a series written, then all read
// back, repeated for several series on the same file) and one step at a
// time (write a record, read it back at once); series of 20,100 steps,
// which a unit holds in memory whole, and of 201,000 steps, which go
// through the file.  The reference is a plain
// memcpy of the same bytes into and out of an array in memory, timed in the
// same run; the figures are nanoseconds per record written or read (the best
// of a few runs of each) and the ratio to the reference.
//
// Large records: a time-series pair of 10^6 time steps and four series
// (records of 4 MB) written into a temporary folder, then every series read
// by identifier many times; the time per series read, and the time of a
// memcpy of the same bytes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/record_files.h"
#include "frame/text_lines.h"
#include "runtime/runtime.h"

namespace {

using Clock = std::chrono::steady_clock;

double ns_since(Clock::time_point t0) { return std::chrono::duration<double, std::nano>(Clock::now() - t0).count(); }

constexpr int kOut = rt::STDOUT_UNIT;

// The per-step pattern: record layout of the response file.
constexpr int kForces = 3;                         // contact forces, read first
constexpr int kUnknowns = 9;                       // solution vector, read after them
constexpr int kWords = 2 * (kForces + kUnknowns);  // record length in 4-byte words
constexpr int kRuns = 5;                           // runs of each pattern; the best counts

struct StepTimes {
  double write_ns = 0.0;  // per record written
  double read_ns = 0.0;   // per record read (24 + 72 bytes)
  double step_ns = 0.0;   // per record in the one-step-at-a-time order
  double checksum = 0.0;
};

void fill_record(int step, int series, double* rec) {
  for (int k = 0; k < kForces + kUnknowns; ++k) rec[k] = 1.0e-3 * step + 1.0e-6 * k + series;
}

// The reference: the same bytes copied into and out of memory.
StepTimes memcpy_pattern(int steps, int series) {
  StepTimes t;
  std::vector<unsigned char> file(static_cast<std::size_t>(steps) * kWords * 4);
  double rec[kForces + kUnknowns];
  double fc[kForces], x[kUnknowns];
  double sum = 0.0;
  double w = 0.0, r = 0.0;
  for (int s = 0; s < series; ++s) {
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
      fill_record(i, s, rec);
      std::memcpy(file.data() + static_cast<std::size_t>(i) * kWords * 4, rec, sizeof rec);
    }
    w += ns_since(t0);
    t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
      const unsigned char* p = file.data() + static_cast<std::size_t>(i) * kWords * 4;
      std::memcpy(fc, p, sizeof fc);
      std::memcpy(x, p + sizeof fc, sizeof x);
      sum += fc[0] + x[kUnknowns - 1];
    }
    r += ns_since(t0);
  }
  auto t0 = Clock::now();
  for (int s = 0; s < series; ++s) {
    for (int i = 0; i < steps; ++i) {
      fill_record(i, s, rec);
      unsigned char* p = file.data() + static_cast<std::size_t>(i) * kWords * 4;
      std::memcpy(p, rec, sizeof rec);
      std::memcpy(fc, p, sizeof fc);
      std::memcpy(x, p + sizeof fc, sizeof x);
      sum += fc[1] + x[0];
    }
  }
  const double n = static_cast<double>(steps) * series;
  t.step_ns = ns_since(t0) / (3.0 * n);
  t.write_ns = w / n;
  t.read_ns = r / n;
  t.checksum = sum;
  return t;
}

// The same pattern through a direct-access unit; false on an I/O error.
bool record_pattern(const std::string& file, int unit, int steps, int series, StepTimes& t) {
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Replace;
  o.access = rt::Access::Direct;
  o.form = rt::Form::Unformatted;
  o.recl_bytes = kWords * 4;
  if (rt::open(unit, file, o) != 0) return false;
  double rec[kForces + kUnknowns];
  double fc[kForces], x[kUnknowns];
  double sum = 0.0;
  double w = 0.0, r = 0.0;
  for (int s = 0; s < series; ++s) {
    auto t0 = Clock::now();
    for (int i = 1; i <= steps; ++i) {
      fill_record(i - 1, s, rec);
      if (rt::write_record(unit, i, std::span<const double>(rec)) != 0) return false;
    }
    w += ns_since(t0);
    t0 = Clock::now();
    for (int i = 1; i <= steps; ++i) {
      if (rt::read_record(unit, i, std::span<double>(fc)) != 0) return false;
      if (rt::read_record(unit, i, std::span<double>(x), 2 * kForces) != 0) return false;
      sum += fc[0] + x[kUnknowns - 1];
    }
    r += ns_since(t0);
  }
  auto t0 = Clock::now();
  for (int s = 0; s < series; ++s) {
    for (int i = 1; i <= steps; ++i) {
      fill_record(i - 1, s, rec);
      if (rt::write_record(unit, i, std::span<const double>(rec)) != 0) return false;
      if (rt::read_record(unit, i, std::span<double>(fc)) != 0) return false;
      if (rt::read_record(unit, i, std::span<double>(x), 2 * kForces) != 0) return false;
      sum += fc[1] + x[0];
    }
  }
  const double n = static_cast<double>(steps) * series;
  t.step_ns = ns_since(t0) / (3.0 * n);
  t.write_ns = w / n;
  t.read_ns = r / n;
  t.checksum = sum;
  return rt::close(unit, true) == 0;
}

// The best of a few runs of each pattern, so that other work on the
// machine weighs on neither figure.
bool best_of(const std::string& file, int unit, int steps, int series, StepTimes& ref, StepTimes& rec) {
  for (int run = 0; run < kRuns; ++run) {
    const StepTimes r = memcpy_pattern(steps, series);
    StepTimes f;
    if (!record_pattern(file, unit, steps, series, f)) return false;
    if (run == 0) {
      ref = r;
      rec = f;
    }
    ref.write_ns = std::min(ref.write_ns, r.write_ns);
    ref.read_ns = std::min(ref.read_ns, r.read_ns);
    ref.step_ns = std::min(ref.step_ns, r.step_ns);
    rec.write_ns = std::min(rec.write_ns, f.write_ns);
    rec.read_ns = std::min(rec.read_ns, f.read_ns);
    rec.step_ns = std::min(rec.step_ns, f.step_ns);
  }
  return true;
}

}  // namespace

int main() {
  constexpr int kLargeSteps = 1000000;
  constexpr int kLargeSeries = 4;
  constexpr int kRounds = 25;
  constexpr int kKeyUnit = 81;
  constexpr int kTsUnit = 82;
  constexpr int kStepUnit = 50;

  std::string templ = (std::filesystem::temp_directory_path() / "tavrin_bench_XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) return 1;
  const std::string dir = buf.data();

  // Small records, per step.
  for (const auto& [steps, series] : {std::pair{20100, 10}, std::pair{201000, 2}}) {
    StepTimes ref, rec;
    if (!best_of(dir + "/axisymmetrical_response.dat", kStepUnit, steps, series, ref, rec)) return 1;
    rt::write(kOut, "(A,I4,A,I3,A,I7,A)", " Records of", kWords * 4, " bytes:", series, " series of", steps,
              " steps");
    rt::write(kOut, "(A)", "                                    record file     memcpy   ratio");
    rt::write(kOut, "(A,F10.1,A,F10.1,F8.1)", " Write one record .......... ns: ", rec.write_ns, " ", ref.write_ns,
              rec.write_ns / ref.write_ns);
    rt::write(kOut, "(A,F10.1,A,F10.1,F8.1)", " Read one (24 + 72 bytes) .. ns: ", rec.read_ns, " ", ref.read_ns,
              rec.read_ns / ref.read_ns);
    rt::write(kOut, "(A,F10.1,A,F10.1,F8.1)", " Step by step, per record .. ns: ", rec.step_ns, " ", ref.step_ns,
              rec.step_ns / ref.step_ns);
    rt::write(kOut, "(A,2E14.6)", " Checksums .................: ", rec.checksum, ref.checksum);
  }

  // Large records: the time-series pair.
  const std::string key = dir + "/bench.key";
  const std::string ts = dir + "/bench.ts";
  const std::vector<std::string> ids = {"te", "cy", "cz", "pc"};
  std::vector<float> t(kLargeSteps);
  std::vector<float> x(static_cast<std::size_t>(kLargeSteps) * kLargeSeries);
  for (int i = 0; i < kLargeSteps; ++i) t[static_cast<std::size_t>(i)] = 0.1f * static_cast<float>(i);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(i % 1000) * 0.001f;
  int istat = 0;
  const auto w0 = Clock::now();
  WRITE_TIME_SERIES_PAIR(key, ts, kKeyUnit, kTsUnit, ids, kLargeSeries, t, x, kLargeSteps, kOut, istat);
  const auto w1 = Clock::now();
  if (istat != 0) return 1;

  // Read back as the analyses do: identifiers, open, times, series.
  rt::OpenOptions o;
  o.status = rt::OpenStatus::Old;
  rt::open(kKeyUnit, key, o);
  int nlines = 0, nline = 0;
  NATLIN(kKeyUnit, nlines, nline, kOut, istat);
  std::vector<std::string> idlist(static_cast<std::size_t>(nlines));
  rt::rewind(kKeyUnit);
  RATLIN(kKeyUnit, idlist, nlines, nline, kOut, istat);
  rt::close(kKeyUnit);
  int lrec = 0;
  OPEN_EXDAF2(ts, kTsUnit, lrec, kOut, istat);
  if (istat != 0) return 1;
  std::vector<float> series(static_cast<std::size_t>(lrec));
  double checksum = 0.0;
  const auto r0 = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    for (const std::string& id : ids) {
      ZRTSDAF(idlist, nlines, id, lrec, kTsUnit, series, istat, kOut);
      if (istat != 0) return 1;
      checksum += static_cast<double>(series[static_cast<std::size_t>(round)]);
    }
  }
  const auto r1 = Clock::now();
  // The same bytes copied in memory, for comparison.
  const auto m0 = Clock::now();
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t k = 0; k < ids.size(); ++k) {
      std::memcpy(series.data(), x.data() + k * static_cast<std::size_t>(kLargeSteps), series.size() * sizeof(float));
      checksum += static_cast<double>(series[static_cast<std::size_t>(round)]);
    }
  }
  const auto m1 = Clock::now();
  rt::close(kTsUnit);
  std::filesystem::remove_all(dir);

  const double write_ms = std::chrono::duration<double, std::milli>(w1 - w0).count();
  const double read_ms = std::chrono::duration<double, std::milli>(r1 - r0).count() / (kRounds * kLargeSeries);
  const double copy_ms = std::chrono::duration<double, std::milli>(m1 - m0).count() / (kRounds * kLargeSeries);
  rt::write(kOut, "(A,I8,A,I2,A)", " Time-series pair of ", lrec, " steps and ", kLargeSeries, " series");
  rt::write(kOut, "(A,F10.3,A)", " Writing the pair ........: ", write_ms, " ms");
  rt::write(kOut, "(A,F10.3,A)", " Reading one series ......: ", read_ms, " ms");
  rt::write(kOut, "(A,F10.3,A)", " memcpy of one series ....: ", copy_ms, " ms");
  rt::write(kOut, "(A,F10.3)", " Ratio ...................: ", read_ms / copy_ms);
  rt::write(kOut, "(A,F10.3,A)", " Read rate ...............: ", 4.0e-3 * lrec / read_ms, " MB/s");
  rt::write(kOut, "(A,E12.5)", " Checksum ................: ", checksum);
  return 0;
}
