#!/usr/bin/python3
"""rainflow_numpy.py - the reference of the cycle-counting benchmark: the
cycle counting and Miner sum of a stress series written as vectorised numpy,
timed on the same series as bench_cycle_counting (bench/cycle_counting.cpp).

Run it through the C++ benchmark, which writes the series, runs this script
beside itself and prints the ratios:

    build/release/bench_cycle_counting

or by hand on series files kept by the benchmark:

    build/release/bench_cycle_counting --keep /tmp/series --no-numpy
    /usr/bin/python3 bench/rainflow_numpy.py /tmp/series/*.f32

Each file holds one series of float32 values (native byte order).  Two
counts are timed per file, each the best of a few rounds:

  ranges  the turning points of the series about its mean (plateaus merged),
          the four-point rainflow pass, the residue closed on itself and
          passed again, the ranges scaled by the stress factor and their
          Miner sum against the benchmark's SN curve;
  means   the same on the series' own values with the cycle means, and the
          Goodman-corrected damage sum.

The four-point pass removes in each sweep every inner pair whose range is
covered by both neighbouring ranges (of a run of such pairs side by side,
the first), all at once with boolean masks, and sweeps again until no pair
is left; the turning points, the residue joint and the damage sums are
whole-array operations.  Printed per file and count, one line:

    <file> <count> <milliseconds> <cycles> <damage>
"""
import ctypes
import sys
import time

import numpy as np


def keep_freed_memory():
    """Lets the C library keep freed blocks for reuse instead of handing them
    back to the system: numpy allocates fresh arrays for every step, and
    without this each of them costs a round of page faults, which would time
    the kernel rather than the counting."""
    try:
        libc = ctypes.CDLL("libc.so.6")
        m_trim_threshold, m_mmap_threshold = -1, -3
        libc.mallopt(m_mmap_threshold, 1 << 30)
        libc.mallopt(m_trim_threshold, (1 << 31) - 1)
    except OSError:
        pass


# The benchmark's SN curve and factors (the same in bench/cycle_counting.cpp):
# a two-slope curve without cut-off, N = 1e12 / S^3 down to S = 50 and
# N = 2.5e15 / S^5 below.
CURVE_ICUT = 0
CURVE_SEGMENTS = [(1.0e12, 3.0, 50.0), (2.5e15, 5.0, 0.0)]  # (a_i, m_i, S_i)
STRESS_FACTOR = np.float32(1.37)
STRENGTH = np.float32(400.0)
MIN_CORRECTION = np.float32(1.0e-6)


def turning_points(x, about_mean):
    """Interior turning points after exact repeats are merged."""
    if about_mean:
        # The mean summed in single precision in series order, as the counting does.
        mean = np.cumsum(x, dtype=np.float32)[-1] / np.float32(len(x))
        x = x - np.float32(mean)
    keep = np.empty(len(x), dtype=bool)
    keep[0] = True
    np.not_equal(x[1:], x[:-1], out=keep[1:])
    k = x[keep]
    if len(k) < 3:
        return k[:0]
    s = np.diff(k)
    return k[1:-1][(s[:-1] * s[1:]) < np.float32(0.0)]


def four_point_pass(a, ranges, means):
    """Removes covered inner pairs sweep by sweep; returns the residue."""
    while len(a) >= 4:
        d = np.abs(np.diff(a))
        inner = d[1:-1]
        cand = (d[:-2] >= inner) & (d[2:] >= inner)
        if not cand.any():
            break
        sel = cand.copy()
        sel[1:] &= ~cand[:-1]
        u = np.flatnonzero(sel) + 1  # the first point of each removed pair
        ranges.append(inner[sel])
        means.append((a[u] + a[u + 1]) * np.float32(0.5))
        keep = np.ones(len(a), dtype=bool)
        keep[u] = False
        keep[u + 1] = False
        a = a[keep]
    return a


def rainflow(tp):
    """Four-point pass, the residue closed on itself and passed again."""
    ranges, means = [], []
    if len(tp) > 3:
        r = four_point_pass(tp.copy(), ranges, means)
        n = len(r)
        if n == 2:
            ranges.append(np.abs(r[:1] - r[1:]))
            means.append((r[:1] + r[1:]) * np.float32(0.5))
        elif n >= 3:
            s1 = r[1] - r[0]
            sl = r[-1] - r[-2]
            same_kind = (s1 > 0 and sl < 0) or (s1 < 0 and sl > 0)
            first_wins = (s1 > 0 and r[0] < r[-1]) or (s1 < 0 and r[0] > r[-1])
            if same_kind:
                d = np.concatenate((r[:-1], r)) if first_wins else np.concatenate((r, r[1:]))
            else:
                d = np.concatenate((r, r)) if first_wins else np.concatenate((r[:-1], r[1:]))
            four_point_pass(d, ranges, means)
    if not ranges:
        return np.zeros(0, np.float32), np.zeros(0, np.float32)
    return np.concatenate(ranges), np.concatenate(means)


def segments(s):
    """Segment index of each range (0-based), -1 for no damage."""
    n = len(CURVE_SEGMENTS)
    lower = CURVE_SEGMENTS[n - 2][2] if n >= 2 else (CURVE_SEGMENTS[0][2] if CURVE_ICUT == 1 else 0.0)
    seg = np.full(len(s), -1 if CURVE_ICUT == 1 else n - 1, dtype=np.int64)
    above = s >= np.float32(lower)
    seg[above] = -1
    last = n - 1 if n >= 2 else 1
    for i in range(last - 1, -1, -1):
        seg[above & (s >= np.float32(CURVE_SEGMENTS[i][2]))] = i
    return seg


def miner_sum(s):
    seg = segments(s)
    d = np.float32(0.0)
    n = len(CURVE_SEGMENTS)
    counted = list(range(n - 1 if n >= 2 else 1))
    if n >= 2 and CURVE_ICUT != 1:
        counted.append(n - 1)
    for i in counted:
        a, m, _ = CURVE_SEGMENTS[i]
        acc = np.sum(np.power(s[seg == i], np.float32(m)).astype(np.float64))
        d = np.float32(np.float64(d) + acc / np.float64(np.float32(a)))
    return d


def corrected_damage_sum(s, sm):
    c = np.maximum(np.float32(1.0) - sm / STRENGTH, MIN_CORRECTION)
    e = s / c
    seg = segments(e)
    total = 0.0
    for i, (a, m, _) in enumerate(CURVE_SEGMENTS):
        sel = seg == i
        total += np.sum((np.power(e[sel], np.float32(m)) / np.float32(a)).astype(np.float64))
    return np.float32(total)


def count_ranges(x):
    r, _ = rainflow(turning_points(x, True))
    return len(r), miner_sum(r * STRESS_FACTOR)


def count_means(x):
    r, m = rainflow(turning_points(x, False))
    return len(r), corrected_damage_sum(r * STRESS_FACTOR, m * STRESS_FACTOR)


def best_time(fn, x, rounds):
    best = None
    result = None
    for _ in range(rounds):
        t0 = time.perf_counter()
        result = fn(x)
        t = time.perf_counter() - t0
        best = t if best is None else min(best, t)
    return best, result


def main(files):
    keep_freed_memory()
    for f in files:
        x = np.fromfile(f, dtype=np.float32)
        rounds = 9 if len(x) <= 2_000_000 else 4
        for name, fn in (("ranges", count_ranges), ("means", count_means)):
            t, (ncyc, dmg) = best_time(fn, x, rounds)
            print(f"{f} {name} {1e3 * t:.3f} {ncyc} {float(dmg):.9e}", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
