#!/usr/bin/env python3
"""compare_builds.py - the benchmark programs of two builds of tavrin run
alternately, so that both see the same load of a shared machine: the cost
of a change to the code (index checks in the optimised build, say) as the
ratio of its times to those of the build without it.

    python3 bench/compare_builds.py BEFORE_BUILD AFTER_BUILD [ROUNDS [BENCHMARK ...]]

BEFORE_BUILD and AFTER_BUILD are release build folders holding the
bench_* programs (and tavrin beside them); ROUNDS (default 5) is the number
of rounds, each running every benchmark (or those named) of the before
build, then the same of the after build.  Per timed figure it prints the fastest of the rounds
of each build and their ratio after / before (1.05 is 5 % slower).  The
smaller runs of the longer benchmarks (start_up 50 rounds,
helix_fatigue_resolution 20000 time steps, cycle_counting without numpy)
keep a round under half a minute per build.
"""
import os
import re
import subprocess
import sys

# Benchmark, its arguments, the regular expressions of its timed figures
# (group 1 the time; smaller is faster), and that of the heading lines
# which tell figures of the same name apart (the size of a series).
BENCHES = [
    ("ql_solve", [], [r"microseconds per solve =\s+([\d.]+)"], None),
    ("fft", [], [r":\s+([\d.]+) ns per point"], r"Real series of"),
    ("runtime_io", [], [r"([\d.]+) ns per value"], None),
    ("record_files", [], [r"ns:\s+([\d.]+)", r"(?:Writing the pair|Reading one series) \.+:\s+([\d.]+)"],
     r"Records of|Time-series pair"),
    ("cycle_counting", ["--no-numpy"], [r"^\s*\S+ \S+\s+\d+\s+(?:ranges|means)\s+([\d.]+)"], None),
    ("start_up", ["50"], [r"^\s*tavrin .*?\s([\d.]+) ms"], None),
    ("helix_fatigue_resolution", ["20000"], [r"microseconds per (?:QL solve|time step)[^:]*:\s+([\d.]+)"], None),
]


def figures(text, patterns):
    """The timed figures of one run: (line number, label, value)."""
    found = []
    for n, line in enumerate(text.splitlines()):
        for p in patterns:
            m = re.search(p, line)
            if m:
                found.append((n, line[: m.start(1)].strip(" .:=") or line.strip(), float(m.group(1))))
                break
    return found


def run(build, name, args):
    exe = os.path.join(build, "bench_" + name)
    return subprocess.run([exe] + args, capture_output=True, text=True, check=True).stdout


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    before, after = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    chosen = [b for b in BENCHES if len(sys.argv) <= 4 or b[0] in sys.argv[4:]]
    best = {}  # (bench, line) -> [label, before, after]
    context = {}
    for r in range(rounds):
        for name, args, patterns, heading in chosen:
            for side, build in ((1, before), (2, after)):
                text = run(build, name, args)
                lines = text.splitlines()
                for n, label, value in figures(text, patterns):
                    key = (name, n)
                    entry = best.setdefault(key, [label, float("inf"), float("inf")])
                    entry[side] = min(entry[side], value)
                    heads = [lines[k].strip() for k in range(n) if heading and re.search(heading, lines[k])]
                    context[key] = heads[-1] if heads else ""
        print(f"round {r + 1} of {rounds} done", file=sys.stderr)
    last = None
    order = [b[0] for b in BENCHES]
    for (name, n), (label, b, a) in sorted(best.items(), key=lambda kv: (order.index(kv[0][0]), kv[0][1])):
        if name != last:
            print(f"\n{name}")
            print(f"  {'figure':<66} {'before':>10} {'after':>10} {'ratio':>6}")
            last = name
        head = context[(name, n)]
        text = (head[:36] + " | " if head else "") + label
        print(f"  {text[:66]:<66} {b:>10.3f} {a:>10.3f} {a / b:>6.3f}")


if __name__ == "__main__":
    main()
