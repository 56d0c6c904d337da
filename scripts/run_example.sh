#!/bin/sh
# Builds tavrin and runs it in batch mode on an example main input, in a
# scratch folder (default: examples/minimal.inp, scratch folder scratch/).
# Usage: scripts/run_example.sh [examples/<name>.inp] [scratch folder]
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
input=${1:-examples/minimal.inp}
scratch=${2:-scratch}
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc 2>/dev/null || echo 2)" --target tavrin
mkdir -p "$scratch"
cp "$input" "$scratch/"
# Topic files an example names sit beside it and are copied along.
for f in "$(dirname "$input")"/*; do
  case "$f" in *.inp) ;; *) [ -f "$f" ] && cp "$f" "$scratch/" ;; esac
done
cd "$scratch"
"$root/build/release/tavrin" -b "$(basename "$input")"
echo "Listing: $scratch/tavrin.log   Status: $scratch/Tavrin_Manager_status.txt"
