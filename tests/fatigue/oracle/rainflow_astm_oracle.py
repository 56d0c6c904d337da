#!/usr/bin/python3
"""Reference rainflow counts of repeating histories after ASTM E1049-85
(5.4.5, rainflow counting of a repeating history), written here from the
standard's steps and independent of the program:

  1. the history is treated as repeating: it is rearranged to start at its
     highest peak and to end at that peak again, and reduced to its peaks
     and valleys (equal neighbours merged, points on a monotone stretch
     dropped);
  2. points are read one by one; with three or more points X is the range
     of the two most recent, Y the range of the two before; X < Y reads
     the next point, X >= Y counts Y as one cycle and discards its peak and
     valley.

Each history here is the sequence of interior turning points of a random
integer series (plateaus merged first, the end samples are not turning
points), which is what the program's cycle counting hands to the rainflow
methods.  Writes ../golden/rainflow_astm.txt: per history one line

    series ; turning points ; ranges

(the ranges sorted ascending, all numbers integers).  Run:
    /usr/bin/python3 rainflow_astm_oracle.py
"""
import os
import random


def merge_repeats(x):
    out = []
    for v in x:
        if not out or v != out[-1]:
            out.append(v)
    return out


def interior_turning_points(series):
    """Peaks and valleys of a series, its first and last samples excluded."""
    x = merge_repeats(series)
    return [x[i] for i in range(1, len(x) - 1) if (x[i] - x[i - 1]) * (x[i + 1] - x[i]) < 0]


def peaks_and_valleys(x):
    """The sequence reduced to its peaks and valleys, both ends kept."""
    x = merge_repeats(x)
    if len(x) <= 2:
        return x
    out = [x[0]]
    for i in range(1, len(x) - 1):
        if (x[i] - x[i - 1]) * (x[i + 1] - x[i]) < 0:
            out.append(x[i])
    out.append(x[-1])
    return out


def astm_repeating_history(points):
    if not points:
        return []
    m = points.index(max(points))
    history = peaks_and_valleys(points[m:] + points[:m] + [points[m]])
    stack, cycles = [], []
    for p in history:
        stack.append(p)
        while len(stack) >= 3:
            x = abs(stack[-1] - stack[-2])
            y = abs(stack[-2] - stack[-3])
            if x < y:
                break
            cycles.append(y)
            del stack[-3:-1]
    return sorted(cycles)


def main():
    rng = random.Random(13)
    lines = []
    # The series of the issue first, then random ones of 5 to 30 samples
    # with levels 0 to 9 (ties and plateaus included).
    series_list = [[3, 2, 5, 0, 6, 1, 4]]
    while len(series_list) < 600:
        n = rng.randint(5, 30)
        series_list.append([rng.randint(0, 9) for _ in range(n)])
    for s in series_list:
        tp = interior_turning_points(s)
        ranges = astm_repeating_history(tp) if len(tp) > 3 else []
        lines.append("%s ; %s ; %s" % (" ".join(map(str, s)), " ".join(map(str, tp)), " ".join(map(str, ranges))))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "golden", "rainflow_astm.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
