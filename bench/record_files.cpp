// record_files.cpp - benchmark of the time-series reader: writes a pair of
// 10^6 time steps and four series into a temporary folder, then reads every
// series by identifier many times and prints the time per series read.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/record_files.h"
#include "frame/text_lines.h"
#include "runtime/runtime.h"

int main() {
  constexpr int kSteps = 1000000;
  constexpr int kSeries = 4;
  constexpr int kRounds = 25;
  constexpr int kKeyUnit = 81;
  constexpr int kTsUnit = 82;
  constexpr int kOut = rt::STDOUT_UNIT;

  std::string templ = (std::filesystem::temp_directory_path() / "tavrin_bench_XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) return 1;
  const std::string dir = buf.data();
  const std::string key = dir + "/bench.key";
  const std::string ts = dir + "/bench.ts";

  // The pair: times 0, 0.1, ... and four series.
  const std::vector<std::string> ids = {"te", "cy", "cz", "pc"};
  std::vector<float> t(kSteps);
  std::vector<float> x(static_cast<std::size_t>(kSteps) * kSeries);
  for (int i = 0; i < kSteps; ++i) t[static_cast<std::size_t>(i)] = 0.1f * static_cast<float>(i);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(i % 1000) * 0.001f;
  int istat = 0;
  const auto w0 = std::chrono::steady_clock::now();
  WRITE_TIME_SERIES_PAIR(key, ts, kKeyUnit, kTsUnit, ids, kSeries, t, x, kSteps, kOut, istat);
  const auto w1 = std::chrono::steady_clock::now();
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
  const auto r0 = std::chrono::steady_clock::now();
  for (int round = 0; round < kRounds; ++round) {
    for (const std::string& id : ids) {
      ZRTSDAF(idlist, nlines, id, lrec, kTsUnit, series, istat, kOut);
      if (istat != 0) return 1;
      checksum += static_cast<double>(series[static_cast<std::size_t>(round)]);
    }
  }
  const auto r1 = std::chrono::steady_clock::now();
  rt::close(kTsUnit);
  std::filesystem::remove_all(dir);

  const double write_ms = std::chrono::duration<double, std::milli>(w1 - w0).count();
  const double read_ms = std::chrono::duration<double, std::milli>(r1 - r0).count() / (kRounds * kSeries);
  rt::write(kOut, "(A,I8,A,I2,A)", " Time-series pair of ", lrec, " steps and ", kSeries, " series");
  rt::write(kOut, "(A,F10.3,A)", " Writing the pair ........: ", write_ms, " ms");
  rt::write(kOut, "(A,F10.3,A)", " Reading one series ......: ", read_ms, " ms");
  rt::write(kOut, "(A,F10.3,A)", " Read rate ...............: ", 4.0e-3 * lrec / read_ms, " MB/s");
  rt::write(kOut, "(A,E12.5)", " Checksum ................: ", checksum);
  return 0;
}
