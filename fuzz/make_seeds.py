#!/usr/bin/env python3
"""Makes the seed corpora fuzz/corpus/<target>/ from the examples and the
test fixtures: the input files as they are, without their long comment
headers (the first line, a comment, is kept), series files cut to their
first time steps, and the parts of a multi-file input joined by a line
"@@@@".  The seeds are checked in; run this again after an example or a
fixture changes (the output is the same on every run).

Usage: fuzz/make_seeds.py  (from anywhere)
"""
import pathlib
import re
import shutil
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
EXAMPLES = ROOT / "examples"
TESTS = ROOT / "tests"
CORPUS = ROOT / "fuzz" / "corpus"
SEPARATOR = b"\n@@@@\n"
SERIES_STEPS = 48  # time steps kept of an example series file
# The helix fatigue analysis re-solves the axisymmetric system at every
# time step: its seeds are shorter.
FATIGUE_SERIES_STEPS = 16


def without_comments(text):
    """The first line and every line that is no "**" comment."""
    lines = text.splitlines(keepends=True)
    kept = lines[:1] + [l for l in lines[1:] if not l.lstrip().startswith("**")]
    return "".join(kept)


def example(name):
    return without_comments((EXAMPLES / name).read_text())


def fixture(path, name):
    """The raw string constant NAME of a test source file."""
    source = (TESTS / path).read_text()
    match = re.search(r'\b' + name + r' = R"\((.*?)\)";', source, re.S)
    if match is None:
        raise SystemExit(f"no fixture {name} in {path}")
    return match.group(1)


def cut_series(name, steps=SERIES_STEPS):
    """A direct-access series file cut to its first STEPS time steps."""
    data = (EXAMPLES / name).read_bytes()
    length = struct.unpack_from("<i", data, 0)[0]
    records = len(data) // (4 * length)
    steps = min(steps, length)
    out = bytearray(struct.pack("<ii", steps, records) + bytes(4 * (steps - 2)))
    for r in range(1, records):
        out += data[4 * length * r: 4 * length * r + 4 * steps]
    return bytes(out)


def pair(key, series, steps=SERIES_STEPS):
    return example(key).encode() + SEPARATOR + cut_series(series, steps)


def seeds():
    s = {}
    s["main_input"] = {n: example(n) for n in [
        "minimal.inp", "run_control.inp", "modal_damping.inp", "tendon_pipe_helix_bending.inp",
        "tendon_pipe_bitumen_bending.inp", "tendon_pipe_stress_tabulation.inp", "flexible_pipe_long_term.inp",
        "composite_pipe_bending_solver2.inp", "tendon_pipe_response_tabulation.inp"]}
    s["cross_section"] = {n: example(n) for n in [
        "tendon_pipe.csd", "flexible_pipe.csd", "composite_pipe.csd", "contact_ring_pipe.csd",
        "thick_steel_pipe.csd", "tendon_pipe_capacity.csd"]}
    s["cross_section"]["all_layer_kinds.csd"] = fixture("crosssection/cross_section_test_support.h", "kAllKinds")
    s["list_directed"] = {
        "integers": b"\x00" + b"1 -2, 3",
        "reals": b"\x15" + b"1.5 2.5E-3 -0.125D+02",
        "text_and_reals": b"\x3e" + b"'quoted text', 1d3 word",
        "repeats_and_nulls": b"\xd6" + b"2*3.5,,4 3*, 7 /",
        "records": b"\x6a" + b"1.0\n2.0 3.0\n\n4 5 6 7 8\n9 10 11",
        "round_trip": b"\x2a" + struct.pack("<df", 0.1, 3.25) + b" 1 2 3",
    }
    s["sn_library"] = {n: example(n) for n in ["flexible_pipe_sn_curves.dat", "tendon_pipe_sn_curves.dat"]}
    s["sn_library"]["test_library.dat"] = fixture("fatigue/fatigue_test_support.h", "kTestLibrary")
    # The fatigue target reads the flexible-pipe example's SN curves: the
    # fixtures' curve names are replaced by curves of that library.
    helix = fixture("fatigue/fatigue_input_checks_test.cpp", "kHelixInput").replace("DNV B1 in air", "B1 in air")
    cylinder = fixture("fatigue/fatigue_input_checks_test.cpp", "kCylinderInput").replace(
        "Four slopes", "C in seawater with cathodic protection")
    s["fatigue_input"] = {n: example(n) for n in [
        "flexible_pipe_fatigue.dat", "flexible_pipe_histogram_fatigue.dat"]}
    s["fatigue_input"]["helix_fixture.dat"] = helix
    s["fatigue_input"]["cylinder_fixture.dat"] = cylinder
    s["fatigue_conditions"] = {"long_term_conditions.dat": example("flexible_pipe_long_term_conditions.dat")}
    s["histogram"] = {"histogram.dat": example("flexible_pipe_histogram.dat")}
    extreme = example("riser_extreme_input.dat").replace("riser_capacity_curve.dat", "capacity.dat")
    s["extreme_input"] = {"riser.dat": extreme.encode() + SEPARATOR + example("riser_capacity_curve.dat").encode()}
    s["time_series_pair"] = {
        "sea_state_01": pair("sea_state_01.key", "sea_state_01.ts"),
        "sea_state_02": pair("sea_state_02.key", "sea_state_02.ts"),
    }
    s["eigenmode"] = {"riser_modes.dat": example("riser_modes.dat")}
    s["curvature_series"] = {"curvature_series.txt": example("tendon_pipe_curvature_series.txt")}
    s["fatigue_series"] = {
        "sea_state_1": pair("flexible_pipe_sea_state_1.key", "flexible_pipe_sea_state_1.ts", FATIGUE_SERIES_STEPS),
        "sea_state_2": pair("flexible_pipe_sea_state_2.key", "flexible_pipe_sea_state_2.ts", FATIGUE_SERIES_STEPS),
    }
    return s


def main():
    for target, files in seeds().items():
        folder = CORPUS / target
        if folder.exists():
            shutil.rmtree(folder)
        folder.mkdir(parents=True)
        for name, content in files.items():
            data = content.encode() if isinstance(content, str) else content
            (folder / name).write_bytes(data)
    total = sum(f.stat().st_size for f in CORPUS.rglob("*") if f.is_file())
    print(f"seeds written to {CORPUS} ({total} bytes)")


if __name__ == "__main__":
    main()
