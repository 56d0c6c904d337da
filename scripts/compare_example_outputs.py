#!/usr/bin/env python3
"""compare_example_outputs.py - every example run by two tavrin programs,
each in a scratch folder of its own, and every file the runs leave behind
compared byte for byte, dates and times aside: a change that must not move
a printed number is checked against the program as it was.

    python3 scripts/compare_example_outputs.py [--runs BENCH_TAVRIN_RUNS] BEFORE_TAVRIN AFTER_TAVRIN [SCRATCH [EXAMPLE ...]]

BEFORE_TAVRIN and AFTER_TAVRIN are the two executables; SCRATCH (default
scratch/compare_outputs, emptied first) receives one folder per example
and program; EXAMPLE names restrict the run to those main inputs of
examples/ or variants below (default: all of them).  Each run gets a copy
of the topic files of examples/ and its main input, as
scripts/run_example.sh gives it.

Besides the examples themselves, variants of the fatigue examples run the
options that the examples leave out (the extended stress export, the
stress component statistics, a debug plot, the mean stress correction,
the local helix response export, contact pressure loading, a constant
friction tension, a filter, a tabulated response, the tube models, a beam
element of a pitch layer, the helix fatigue stress specification, the
curvature formulation, a cylinder layer, series longer than one block of
solved steps): each is an example's main input run on copies of its topic
files with a few lines replaced, listed in VARIANTS.  With --runs, the
benchmark program bench_tavrin_runs (of either build) writes the inputs of
its whole runs in a small size (20000 time steps, 5 conditions with series
of their own, the example's conditions twice) and these run too, the long
fatigue run also with a tabulated response: series longer than a block of
steps, and long-term runs.
Masked before the comparison: the run date (yyyy.mm.dd), times of day
(hh:mm:ss) and the values of the "Total run time" and "Total CPU time"
lines.  Prints one line per example and the differing files; the exit
status is 1 when any file differs or is missing on one side.
"""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXAMPLES = os.path.join(ROOT, "examples")

MASKS = [
    (re.compile(rb"\d{4}\.\d{2}\.\d{2}"), b"yyyy.mm.dd"),
    (re.compile(rb"\d{2}:\d{2}:\d{2}"), b"hh:mm:ss"),
    (re.compile(rb"(Total (?:run|CPU) time\.+:)\s*\S+"), rb"\1 <time>"),
]


# Variant name: (main input of examples/, {topic file: [(old text, new text), ...]}).
TENDON = "tendon_pipe_fatigue.dat"
FLEXIBLE = "flexible_pipe_fatigue.dat"
TENDON_EXPORT = ("FATIGUE STRESS EXPORT\n", "DEBUG FATIGUE STRESS EXPORT\nFATIGUE STRESS COMPONENT STATISTICS\n"
                 "DEBUG FATIGUE STRESS PLOT FILE\n2\n1 2 1\n1 4 2\n")
LOCAL_EXPORT = ("FATIGUE LOAD CASES\n", "LOCAL HELIX RESPONSE EXPORT\nhr\n0.01\nFATIGUE LOAD CASES\n")
CLIP = ("4  Tensile armour wire 10x4\n", "2  Locking clip\n")
VARIANTS = {
    "tendon_extended_exports": ("tendon_pipe_fatigue.inp", {TENDON: [
        TENDON_EXPORT, LOCAL_EXPORT, ("FATIGUE LOAD CASES\n", "MEAN STRESS CORRECTION\n1  500.0\nFATIGUE LOAD CASES\n")]}),
    "tendon_contact_pressure": ("tendon_pipe_fatigue.inp", {TENDON: [
        ("FATIGUE LOAD CASES\ncurvature_y\nZERO\ntension\n",
         "CONTACT PRESSURE FATIGUE LOADING\nFATIGUE LOAD CASES\ncurvature_y\nZERO\ntension\ncurvature_y\n"),
        LOCAL_EXPORT]}),
    "tendon_constant_friction": ("tendon_pipe_fatigue.inp", {TENDON: [
        ("HELIX MODEL\n2\n", "HELIX MODEL\n3\nHIGH PASS FILTERING\n20.0\n"), TENDON_EXPORT]}),
    "tendon_tabulated": ("tendon_pipe_fatigue.inp", {TENDON: [
        ("FATIGUE LOAD CASES\n", "TABULATED AXI-SYMMETRIC RESPONSE\n2  1.0\n0.0  4000.0  0.0  0.0\n"
         "2.0E6  5000.0  4.0E8  1.0E3\nFATIGUE LOAD CASES\n"), TENDON_EXPORT, LOCAL_EXPORT]}),
    "tendon_tube_model": ("tendon_pipe_fatigue.inp", {TENDON: [
        ("HELIX MODEL\n2\n", "EQUIVALENT TUBE MODEL\n10.0\n"), TENDON_EXPORT, LOCAL_EXPORT]}),
    "tendon_cylinder": ("tendon_pipe_fatigue.inp", {TENDON: [
        ("FATIGUE ANALYSIS HELIX ELEMENT\n2  Tendon wire 5 mm\n", "FATIGUE ANALYSIS CYLINDER\n1\n"),
        ("HELIX MODEL\n2\n", ""), TENDON_EXPORT]}),
    "pitch_helix_model": ("flexible_pipe_fatigue.inp", {FLEXIBLE: [
        CLIP, ("FATIGUE LOAD CASES\n", "FATIGUE STRESS COMPONENT STATISTICS\nFATIGUE LOAD CASES\n")]}),
    "pitch_full_slip_tube": ("flexible_pipe_fatigue.inp", {FLEXIBLE: [
        CLIP, ("HELIX MODEL\n2\n", "FULL SLIP TUBE MODEL\n")]}),
    "pitch_stress_specification": ("flexible_pipe_fatigue.inp", {FLEXIBLE: [
        CLIP, ("HELIX MODEL\n2\n", "HELIX MODEL\n2\nSTICK/SLIP ALGORITHM\n1\n"
               "HELIX FATIGUE STRESS SPECIFICATION\n1.0  0.006  2.07E11\n")]}),
    "pitch_tube_specification": ("flexible_pipe_fatigue.inp", {FLEXIBLE: [
        CLIP, ("HELIX MODEL\n2\n", "HELIX MODEL\n4 6.0E5\nHELIX FATIGUE STRESS SPECIFICATION\nTUBE 0.006  2.07E11\n")]}),
}


def masked(data):
    for pattern, replacement in MASKS:
        data = pattern.sub(replacement, data)
    return data


# The prepared whole runs (--runs): name -> (folder of its inputs, edits).
PREPARED = {}


def prepare_runs(program, scratch):
    folder = os.path.join(scratch, "prepared")
    subprocess.run([program, "prepare", folder, "20000", "5", "2"], check=True, stdout=subprocess.DEVNULL)
    for run in ("fatigue", "long_term_unique", "long_term_repeated"):
        PREPARED["run_" + run] = (os.path.join(folder, run), {})
    PREPARED["run_fatigue_tabulated"] = (os.path.join(folder, "fatigue"), {TENDON: [
        ("FATIGUE LOAD CASES\n", "TABULATED AXI-SYMMETRIC RESPONSE\n2  1.0\n0.0  4000.0  0.0  0.0\n"
         "2.0E6  5000.0  4.0E8  1.0E3\nFATIGUE LOAD CASES\n"), LOCAL_EXPORT]})


def run(tavrin, example, folder):
    """Runs TAVRIN on EXAMPLE (a main input of examples/, a variant or a
    prepared run) in FOLDER (made afresh); its exit status."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    if example in PREPARED:
        source, edits = PREPARED[example]
        main = "run.inp"
    else:
        source = EXAMPLES
        main, edits = VARIANTS.get(example, (example, {}))
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if os.path.isfile(path) and (not name.endswith(".inp") or name == main):
            shutil.copy(path, folder)
    for name, replacements in edits.items():
        with open(os.path.join(folder, name)) as f:
            text = f.read()
        for old, new in replacements:
            if old not in text:
                sys.exit(f"variant {example}: {old!r} not in {name}")
            text = text.replace(old, new, 1)
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    example = main
    done = subprocess.run([tavrin, "-b", example], cwd=folder, stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    return done.returncode


def files(folder):
    found = {}
    for top, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(top, name)
            found[os.path.relpath(path, folder)] = path
    return found


def compare(before, after, example, scratch):
    stem = example[: -len(".inp")] if example.endswith(".inp") else example
    left, right = os.path.join(scratch, stem, "before"), os.path.join(scratch, stem, "after")
    codes = (run(before, example, left), run(after, example, right))
    a, b = files(left), files(right)
    problems = []
    if codes[0] != codes[1]:
        problems.append(f"exit status {codes[0]} before, {codes[1]} after")
    for name in sorted(set(a) | set(b)):
        if name not in a or name not in b:
            problems.append(f"{name}: only {'after' if name in b else 'before'}")
            continue
        with open(a[name], "rb") as fa, open(b[name], "rb") as fb:
            if masked(fa.read()) != masked(fb.read()):
                problems.append(f"{name}: differs")
    return example, len(a), problems


def main():
    args = sys.argv[1:]
    runs = None
    if len(args) >= 2 and args[0] == "--runs":
        runs, args = os.path.abspath(args[1]), args[2:]
    if len(args) < 2:
        sys.exit(__doc__)
    before, after = (os.path.abspath(p) for p in args[:2])
    scratch = os.path.abspath(args[2] if len(args) > 2 else os.path.join(ROOT, "scratch", "compare_outputs"))
    shutil.rmtree(scratch, ignore_errors=True)
    if runs:
        prepare_runs(runs, scratch)
    examples = args[3:] or sorted(n for n in os.listdir(EXAMPLES) if n.endswith(".inp")) + list(VARIANTS) + list(PREPARED)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(compare, before, after, e, scratch) for e in examples]
        for job in jobs:
            example, count, problems = job.result()
            print(f"{example:<45} {count:4d} files  {'identical' if not problems else 'DIFFERENT'}")
            for p in problems:
                print(f"    {p}")
            failed += 1 if problems else 0
    print(f"\n{len(examples) - failed} of {len(examples)} examples and variants identical")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
