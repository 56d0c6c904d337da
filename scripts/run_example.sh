#!/bin/sh
# Builds tavrin and runs it in batch mode on an example main input, in a
# scratch folder, then shows where the listing is and the status lines.
# Usage: scripts/run_example.sh [examples/<name>.inp] [scratch folder]
#   default input: examples/tendon_pipe_solver3.inp; default folder: scratch
#   JOBS=n limits the parallel build jobs (default: the number of cores).
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
input=${1:-examples/tendon_pipe_solver3.inp}
scratch=${2:-scratch}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$jobs" --target tavrin
mkdir -p "$scratch"
cp "$input" "$scratch/"
# The program looks for topic files in its working folder (or in FOLDER),
# not beside the main input: the example's topic files are copied along.
for f in "$(dirname "$input")"/*; do
  case "$f" in *.inp) ;; *) [ -f "$f" ] && cp "$f" "$scratch/" ;; esac
done
cd "$scratch"
# A batch run exits with status 0 also when a step fails: the status file
# tells.
"$root/build/release/tavrin" -b "$(basename "$input")"
echo "Listing: $scratch/tavrin.log   Status: $scratch/Tavrin_Manager_status.txt"
cat Tavrin_Manager_status.txt
