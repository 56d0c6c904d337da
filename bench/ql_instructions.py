#!/usr/bin/env python3
"""ql_instructions.py - instructions per QL solve under callgrind, for
several versions of the program in one run: a figure that the load of a
shared machine does not move.

    python3 bench/ql_instructions.py [--fatigue STEPS] LABEL=SOURCE:BUILD ...

Each LABEL names a version: SOURCE its source folder, BUILD a release build
of it holding libtavrin_core.a.  The driver bench/ql_instructions.cpp of
this folder is compiled against each (with the flags of the program's
build), then run under valgrind --tool=callgrind with the measured
function as the only part collected:
  - the layered problems of bench/ql_solve.cpp, N = 4, 10, 30, 100, 400,
    cold (QL) and prepared (QL_SOLVE_PREPARED);
  - the axisymmetric systems of the examples' solvers, prepared and cold;
  - with --fatigue STEPS, the short-term helix fatigue analysis with a
    tension that changes at every step (single hot spot and the example's
    input): instructions per time step inside HELIX_FATIGUE.
Printed: one line per problem, the instructions per solve of each version
and their ratios to the first.
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LAYERED = [(4, 2000), (10, 500), (30, 100), (100, 10), (400, 2)]
EXAMPLES = ["composite_pipe_solver2", "composite_pipe_solver3", "contact_ring_pipe_solver3",
            "flexible_pipe_solver3", "tendon_pair_twist_free", "tendon_pair_twist_held", "tendon_pipe_solver2",
            "tendon_pipe_solver3", "tendon_pipe_capacity_solver3", "thick_pipe_solver2", "thick_pipe_solver3",
            "flexible_pipe_solver2"]
EXAMPLE_SOLVES = 200


def compile_driver(source, build, out):
    cmd = ["g++", "-std=c++20", "-O3", "-DNDEBUG", "-ffp-contract=off", "-fno-fast-math",
           f'-DTAVRIN_SOURCE_DIR="{source}"', "-I", os.path.join(source, "src"), "-I", HERE,
           os.path.join(HERE, "ql_instructions.cpp"), os.path.join(build, "libtavrin_core.a"), "-o", out]
    subprocess.run(cmd, check=True)


def instructions(driver, args, function, cwd):
    """Instructions callgrind counts inside FUNCTION for DRIVER ARGS."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        done = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                               f"--toggle-collect={function}", driver] + args, cwd=cwd,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if done.returncode != 0:
            return None
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    return None


def main():
    args = sys.argv[1:]
    steps = 0
    if args and args[0] == "--fatigue":
        steps = int(args[1])
        args = args[2:]
    versions = []
    for a in args:
        label, rest = a.split("=", 1)
        source, build = rest.split(":", 1)
        versions.append((label, os.path.abspath(source), os.path.abspath(build)))
    if not versions:
        sys.exit(__doc__)
    work = tempfile.mkdtemp(prefix="ql_instructions_")
    try:
        drivers = []
        for label, source, build in versions:
            exe = os.path.join(work, "driver_" + label)
            compile_driver(source, build, exe)
            drivers.append((label, source, exe))
        rows = []
        for n, count in LAYERED:
            for mode in ("cold", "prepared"):
                rows.append((f"layered N = {n:3d} {mode}", ["layered", str(n), mode, str(count)], count,
                             "ql_measured_solves"))
        for e in EXAMPLES:
            for mode in ("prepared", "cold"):
                rows.append((f"{e} {mode}", ["example", e, mode, str(EXAMPLE_SOLVES)], EXAMPLE_SOLVES,
                             "ql_measured_solves"))
        if steps > 0:
            for config in ("single", "example"):
                rows.append((f"fatigue {config} per step", ["fatigue", config, str(steps)], steps,
                             "ql_measured_fatigue"))
        header = f"{'problem':<44}" + "".join(f"{label:>14}" for label, _, _ in drivers)
        header += "".join(f"{label + '/' + drivers[0][0]:>16}" for label, _, _ in drivers[1:])
        print(header)
        for name, argv, count, function in rows:
            values = []
            for label, source, exe in drivers:
                folder = tempfile.mkdtemp(dir=work)
                for f in os.listdir(os.path.join(source, "examples")):
                    if f.endswith(".csd"):
                        shutil.copy(os.path.join(source, "examples", f), folder)
                extra = [folder] if argv[0] != "layered" else []
                total = instructions(exe, argv + extra, function, folder)
                values.append(None if total is None else total / count)
                shutil.rmtree(folder, ignore_errors=True)
            line = f"{name:<44}" + "".join(f"{v:>14.0f}" if v is not None else f"{'failed':>14}" for v in values)
            for v in values[1:]:
                line += f"{v / values[0]:>16.3f}" if v is not None and values[0] else f"{'-':>16}"
            print(line, flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
