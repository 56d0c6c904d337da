#!/usr/bin/env python3
"""compare_example_outputs.py - every example run by two tavrin programs,
each in a scratch folder of its own, and every file the runs leave behind
compared byte for byte, dates and times aside: a change that must not move
a printed number is checked against the program as it was.

    python3 scripts/compare_example_outputs.py BEFORE_TAVRIN AFTER_TAVRIN [SCRATCH [EXAMPLE ...]]

BEFORE_TAVRIN and AFTER_TAVRIN are the two executables; SCRATCH (default
scratch/compare_outputs, emptied first) receives one folder per example
and program; EXAMPLE names restrict the run to those main inputs of
examples/ (default: all of them).  Each run gets a copy of the topic files
of examples/ and its main input, as scripts/run_example.sh gives it.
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


def masked(data):
    for pattern, replacement in MASKS:
        data = pattern.sub(replacement, data)
    return data


def run(tavrin, example, folder):
    """Runs TAVRIN on EXAMPLE in FOLDER (made afresh); its exit status."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name in os.listdir(EXAMPLES):
        path = os.path.join(EXAMPLES, name)
        if os.path.isfile(path) and (not name.endswith(".inp") or name == example):
            shutil.copy(path, folder)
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
    stem = example[: -len(".inp")]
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
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    before, after = (os.path.abspath(p) for p in sys.argv[1:3])
    scratch = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "scratch", "compare_outputs"))
    examples = sys.argv[4:] or sorted(n for n in os.listdir(EXAMPLES) if n.endswith(".inp"))
    shutil.rmtree(scratch, ignore_errors=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(compare, before, after, e, scratch) for e in examples]
        for job in jobs:
            example, count, problems = job.result()
            print(f"{example:<45} {count:4d} files  {'identical' if not problems else 'DIFFERENT'}")
            for p in problems:
                print(f"    {p}")
            failed += 1 if problems else 0
    print(f"\n{len(examples) - failed} of {len(examples)} examples identical")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
