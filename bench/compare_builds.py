#!/usr/bin/env python3
"""compare_builds.py - the benchmark programs of two builds of tavrin run
alternately, so that both see the same load of a shared machine: the cost
of a change to the code (index checks in the optimised build, say) as the
ratio of its times to those of the build without it.

    python3 bench/compare_builds.py [--callgrind] BEFORE_BUILD AFTER_BUILD [ROUNDS [BENCHMARK ...]]

BEFORE_BUILD and AFTER_BUILD are release build folders holding the
bench_* programs (and tavrin beside them); ROUNDS (default 5) is the number
of rounds, each running every benchmark (or those named) of the before
build, then the same of the after build.  Per timed figure it prints the fastest of the rounds
of each build and their ratio after / before (1.05 is 5 % slower); a
figure that only one build's program prints (a reference a benchmark
gained later) is shown for that build alone.  The
smaller runs of the longer benchmarks (start_up 50 rounds,
helix_fatigue_resolution 20000 time steps, cycle_counting without numpy)
keep a round under half a minute per build.

The benchmark tavrin_runs is whole runs of the two tavrin programs
themselves: bench_tavrin_runs of the after build writes the inputs once
(a fatigue run of 10^6 time steps, a long-term run of 300 conditions with
series of their own, the long-term example's conditions repeated 100
times; see bench/tavrin_runs.cpp) into scratch/tavrin_runs of the source
folder, and each round runs every input with the before tavrin, then with
the after one.  Per run it prints the CPU time (user + system) and the
peak resident memory of the tavrin process (wait4), the smallest of the
rounds of each build, and their ratios.  With --callgrind each tavrin also
runs once on inputs of a tenth of the size (10^5 time steps, 30
conditions, 10 repetitions) under valgrind --tool=callgrind, and the
instructions it executed are compared as a figure that the load of the
machine does not move.

The benchmark text_writes (run only when named, or with --callgrind) is
the cost of the formatted writes in a whole run: each tavrin runs the
example flexible_pipe_long_term once under valgrind --tool=callgrind, in a
temporary folder holding the examples' files, and the instructions of the
whole run and those spent in rt::write_items (edit-list lines) and
rt::write_list_items (list-directed lines), calls inclusive, are
compared.  It needs valgrind and callgrind_annotate.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Benchmark, its arguments, the regular expressions of its timed figures
# (group 1 the time; smaller is faster), and that of the heading lines
# which tell figures of the same name apart (the size of a series).
BENCHES = [
    ("ql_solve", [], [r"microseconds per solve =\s+([\d.]+)",
                      r"^\s*(?P<label>(?:\S+ )?N = +\d+(?: M = +\d+)?)\s+QL microseconds.*(?P<figure>QL / textbook) =\s+(?P<value>[\d.]+)"],
     None),
    ("fft", [], [r":\s+([\d.]+) ns per point"], r"Real series of"),
    ("runtime_io", [], [r"([\d.]+) ns per (?:value|text line)"], None),
    ("record_files", [], [r"ns:\s+([\d.]+)", r"(?:Writing the pair|Reading one series) \.+:\s+([\d.]+)"],
     r"Records of|Time-series pair"),
    ("cycle_counting", ["--no-numpy"], [r"^\s*\S+ \S+\s+\d+\s+(?:ranges|means)\s+([\d.]+)"], None),
    ("start_up", ["50"], [r"^\s*tavrin .*?\s([\d.]+) ms"], None),
    ("helix_fatigue_resolution", ["20000"], [r"microseconds per (?:QL solve|time step)[^:]*:\s+([\d.]+)",
                                             r"^\s*(?P<label>analysis +\S+): microseconds per time step.*(?P<figure>ratio to one QL solve) =\s+(?P<value>[\d.]+)"],
     None),
    ("tavrin_runs", [], [], None),
    ("text_writes", [], [], None),
]
# The example of text_writes, and the functions whose instructions (calls
# inclusive) it compares.
TEXT_EXAMPLE = "flexible_pipe_long_term.inp"
TEXT_FUNCTIONS = ["rt::write_items(", "rt::write_list_items("]
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RUNS = ["fatigue", "long_term_unique", "long_term_repeated"]


def figures(text, patterns):
    """The timed figures of one run: (line number, label, value).  A pattern
    names its groups label, figure and value (the label is then both
    names), or its group 1 is the value and the label the text before it."""
    found = []
    for n, line in enumerate(text.splitlines()):
        for p in patterns:
            m = re.search(p, line)
            if m and "value" in m.groupdict():
                found.append((n, m.group("label") + " | " + m.group("figure"), float(m.group("value"))))
            elif m:
                found.append((n, line[: m.start(1)].strip(" .:=") or line.strip(), float(m.group(1))))
    return found


def tavrin_run(launcher, tavrin, folder):
    """CPU seconds (user + system) and peak resident KiB of tavrin -b run.inp
    in FOLDER, measured by the small LAUNCHER (bench_tavrin_runs run): a
    child forked from this interpreter would count its memory as well."""
    done = subprocess.run([launcher, "run", folder, tavrin], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"tavrin {tavrin} failed in {folder}")
    cpu, peak = done.stdout.split()
    return float(cpu), int(peak)


def callgrind_instructions(tavrin, folder):
    """Instructions that tavrin -b run.inp executes in FOLDER (callgrind)."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", tavrin, "-b", "run.inp"],
                       cwd=folder, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    sys.exit(f"no callgrind summary for {tavrin} in {folder}")


def example_instructions(tavrin, example):
    """Instructions of tavrin -b EXAMPLE (callgrind), in a temporary folder
    holding the examples' files: {"whole run": n, function: n calls
    inclusive, ...} for the functions of TEXT_FUNCTIONS."""
    examples = os.path.join(SOURCE, "examples")
    with tempfile.TemporaryDirectory() as tmp:
        run = os.path.join(tmp, "run")
        shutil.copytree(examples, run)
        out = os.path.join(tmp, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", tavrin, "-b", example],
                       cwd=run, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                              capture_output=True, text=True, check=True).stdout
    counts = {}
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+)\s+\(\s*[\d.]+%\)\s+(.*)", line)
        if not m:
            continue
        value, what = int(m.group(1).replace(",", "")), m.group(2)
        if what.startswith("PROGRAM TOTALS"):
            counts["whole run"] = value
        for f in TEXT_FUNCTIONS:
            # "???:rt::write_items(int, ...) [.../tavrin]"
            if what.split(":", 1)[-1].startswith(f):
                counts[f.rstrip("(")] = counts.get(f.rstrip("("), 0) + value
    return counts


def text_writes(before, after):
    """The figures of text_writes: {figure: [before, after]}."""
    figures = {}
    for side, build in ((0, before), (1, after)):
        for name, value in example_instructions(os.path.join(build, "tavrin"), TEXT_EXAMPLE).items():
            figures.setdefault(name, [0, 0])[side] = value
    return figures


def prepare_runs(after, folder, sizes):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    subprocess.run([os.path.join(after, "bench_tavrin_runs"), "prepare", folder] + [str(s) for s in sizes], check=True)


def whole_runs(before, after, rounds, callgrind):
    """The figures of the whole runs: {(run, figure): [before, after]}."""
    folder = os.path.join(SOURCE, "scratch", "tavrin_runs")
    prepare_runs(after, os.path.join(folder, "full"), [])
    best = {}
    for r in range(rounds):
        for run in RUNS:
            for side, build in ((0, before), (1, after)):
                cpu, peak = tavrin_run(os.path.join(after, "bench_tavrin_runs"), os.path.join(build, "tavrin"),
                                       os.path.join(folder, "full", run))
                for figure, value in (("CPU seconds", cpu), ("peak memory MiB", peak / 1024.0)):
                    entry = best.setdefault((run, figure), [float("inf"), float("inf")])
                    entry[side] = min(entry[side], value)
        print(f"whole runs: round {r + 1} of {rounds} done", file=sys.stderr)
    if callgrind:
        prepare_runs(after, os.path.join(folder, "small"), [100000, 30, 10])
        for run in RUNS:
            for side, build in ((0, before), (1, after)):
                count = callgrind_instructions(os.path.join(build, "tavrin"), os.path.join(folder, "small", run))
                best.setdefault((run + " (a tenth)", "instructions 10^9"), [0.0, 0.0])[side] = count / 1e9
        print("whole runs: callgrind done", file=sys.stderr)
    shutil.rmtree(folder, ignore_errors=True)
    return best


def run(build, name, args):
    exe = os.path.join(build, "bench_" + name)
    return subprocess.run([exe] + args, capture_output=True, text=True, check=True).stdout


def main():
    args = sys.argv[1:]
    callgrind = "--callgrind" in args
    args = [a for a in args if a != "--callgrind"]
    if len(args) < 2:
        sys.exit(__doc__)
    before, after = os.path.abspath(args[0]), os.path.abspath(args[1])
    rounds = int(args[2]) if len(args) > 2 else 5
    chosen = [b for b in BENCHES if len(args) <= 3 or b[0] in args[3:]]
    best = {}  # (bench, heading, label, count) -> [first seen, before, after]
    runs = whole_runs(before, after, rounds, callgrind) if any(b[0] == "tavrin_runs" for b in chosen) else {}
    named = len(args) > 3 and "text_writes" in args[3:]
    texts = text_writes(before, after) if named or callgrind else {}
    chosen = [b for b in chosen if b[0] not in ("tavrin_runs", "text_writes")]
    for r in range(rounds):
        for name, args, patterns, heading in chosen:
            for side, build in ((1, before), (2, after)):
                text = run(build, name, args)
                lines = text.splitlines()
                seen = {}
                for n, label, value in figures(text, patterns):
                    # A figure is known by its heading and label (and their
                    # count), not by its line: the programs of the two
                    # builds may print different lines.
                    heads = [lines[k].strip() for k in range(n) if heading and re.search(heading, lines[k])]
                    head = heads[-1] if heads else ""
                    seen[(head, label)] = seen.get((head, label), 0) + 1
                    key = (name, head, label, seen[(head, label)])
                    if key not in best:
                        best[key] = [len(best), float("inf"), float("inf")]
                    best[key][side] = min(best[key][side], value)
        print(f"round {r + 1} of {rounds} done", file=sys.stderr)
    last = None
    order = [b[0] for b in BENCHES]
    for (name, head, label, _), (_, b, a) in sorted(best.items(), key=lambda kv: (order.index(kv[0][0]), kv[1][0])):
        if name != last:
            print(f"\n{name}")
            print(f"  {'figure':<66} {'before':>10} {'after':>10} {'ratio':>6}")
            last = name
        text = (head[:36] + " | " if head else "") + label
        ratio = f"{a / b:>6.3f}" if b != float("inf") and a != float("inf") else "     -"
        shown = [f"{v:>10.3f}" if v != float("inf") else f"{'-':>10}" for v in (b, a)]
        print(f"  {text[:66]:<66} {shown[0]} {shown[1]} {ratio}")
    if texts:
        print(f"\ntext_writes (instructions of tavrin -b {TEXT_EXAMPLE}, calls inclusive)")
        print(f"  {'figure':<66} {'before':>10} {'after':>10} {'ratio':>6}")
        for name, (b, a) in texts.items():
            print(f"  {name:<66} {b:>10} {a:>10} {a / b if b else float('nan'):>6.3f}")
    if runs:
        print("\ntavrin_runs (whole runs of tavrin)")
        print(f"  {'run | figure':<66} {'before':>10} {'after':>10} {'ratio':>6}")
        for (which, figure), (b, a) in runs.items():
            print(f"  {(which + ' | ' + figure):<66} {b:>10.3f} {a:>10.3f} {a / b:>6.3f}")


if __name__ == "__main__":
    main()
