#!/bin/sh
# Builds the fuzz targets of the input readers (fuzz/, clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each of them for
# SECONDS (default 60), starting from the checked-in seeds of
# fuzz/corpus/<target>.  A crash, sanitizer report, leak, timeout or huge
# allocation leaves its input under fuzz/findings/ (see its README) and
# makes the script exit with status 1.
#
# Usage: scripts/fuzz.sh [seconds] [target ...]
#   JOBS=n     build jobs and targets run at the same time (default: cores)
#   FUZZ_WORK  folder of the build, the growing corpora and the logs
#              (default: build/fuzz)
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
work=${FUZZ_WORK:-build/fuzz}
case "$work" in /*) ;; *) work="$root/$work" ;; esac
findings="$root/fuzz/findings"

# -O1 keeps the targets fast; the asserts of the 1-based arrays and the
# bounds checks of the standard containers stay on.
CC=${CC_FUZZ:-clang} CXX=${CXX_FUZZ:-clang++} cmake -S . -B "$work" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -D_GLIBCXX_ASSERTIONS" \
  -DTAVRIN_SANITIZE=ON -DTAVRIN_FUZZ=ON -DTAVRIN_TESTS=OFF -DTAVRIN_BENCH=OFF >/dev/null
cmake --build "$work" -j "$jobs"

if [ $# -gt 0 ]; then
  targets="$*"
else
  targets=$(cd fuzz && ls -- *_fuzzer.cpp | sed 's/_fuzzer\.cpp$//')
fi
mkdir -p "$findings" "$work/logs"

# The targets write every input to a file in a scratch folder of their own:
# in memory where the machine has a writable /dev/shm, since a disk file
# system makes the file writes, not the readers, the cost of an input.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=/dev/shm
  export TMPDIR
fi

# One target: its growing corpus in the work folder, the seeds read only.
# -close_fd_mask=1 sends the program's standard output to nowhere; stderr
# keeps libFuzzer's lines and the sanitizer reports, in the target's log.
# A quarantine of 64 MB (of 256) still holds the memory freed during many
# inputs, so a use after free is caught, at twice the speed.
run_target() {
  t=$1
  mkdir -p "$work/corpus/$t"
  ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=64:${ASAN_OPTIONS:-}" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}" \
  LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:${LSAN_OPTIONS:-}" \
    "$work/fuzz/fuzz_$t" "$work/corpus/$t" "$root/fuzz/corpus/$t" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$findings/$t-" >"$work/logs/$t.log" 2>&1
}

# Runs the targets, JOBS at a time; each writes its outcome to a status file.
rm -f "$work"/logs/*.status
running=0
for t in $targets; do
  [ -x "$work/fuzz/fuzz_$t" ] || { echo "fuzz: no target $t" >&2; exit 2; }
  ( if run_target "$t"; then echo ok; else echo failed; fi >"$work/logs/$t.status" ) &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait

passed=0
failed=0
for t in $targets; do
  log="$work/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if [ "$(cat "$work/logs/$t.status")" = ok ]; then
    passed=$((passed + 1))
    printf 'fuzz %-20s ok      %10s runs %8s exec/s\n' "$t" "${runs:-?}" "${rate:-?}"
  else
    failed=$((failed + 1))
    printf 'fuzz %-20s FAILED  %10s runs %8s exec/s  (log: %s)\n' "$t" "${runs:-?}" "${rate:-?}" "$log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|\*\*\* |artifact_prefix|Test unit written)' "$log" | head -n 8
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
