# ring_layer_coverage.py - the per cent of the circumference that the
# elements of a ring stiffness layer need at a given pitch radius, for the
# coverage warning of the cross-section reader. Run offline with python3
# (no packages); CI never runs this script. Its numbers are committed in
# tests/crosssection/cross_section_reader_test.cpp
# (ReaderReports.ImpossibleGeometryIsWarnedAbout) and
# tests/program/value_range_runs_test.cpp (the pitch of 0.5459 m).
#
# Flat wires: n w / (2 pi R cos a), their widths side by side across the
# lay, with tan a = 2 pi R / P.
#
# Round wires: found from the geometry, not from the reader's closed form,
# with the model of round_wire_pitch.py: in a plane across the pipe, a wire
# laid at a is an ellipse of half-axes d/2 (radial) and d/(2 cos a) (along the
# circumference); the radius at which n such ellipses on a circle touch
# their neighbours is found by bisection, testing whether any point of one
# ellipse's boundary lies inside the other. The wires need the
# circumference of that radius: the per cent is that radius over R.
#
# Printed:
#   round 84 x 6.5 mm, R 0.1172, P 0.6: 117.36 % (width formula 117.38 %)
#   round 84 x 6.5 mm, R 0.2093, P 0.6:  99.99 % (width formula 100.02 %:
#     the wires touch at R = 0.209172 m, inside 0.2093)
#   round 84 x 6.5 mm, R 0.1172, P 0.5459: 124.48 % (width formula 124.50 %)
#   flat 84 x 8 mm wide, R 0.1172, P 0.5355: 155.16 %
#   flat 84 x 4.7 mm wide, R 0.1172, P 0.5355: 91.16 %
import math
import os
import sys

# The touching of the wires' sections, as round_wire_pitch.py finds it.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from round_wire_pitch import touching_radius  # noqa: E402


def lay_angle(R, P):
    return math.atan(2 * math.pi * R / P)


def flat(n, w, R, P):
    return 100 * n * w / (2 * math.pi * R * math.cos(lay_angle(R, P)))


def round_wires(n, d, R, P):
    return 100 * touching_radius(n, d, lay_angle(R, P)) / R


for R, P in [(0.1172, 0.6), (0.2093, 0.6), (0.1172, 0.5459)]:
    print("round 84 x 6.5 mm, R", R, "P", P, "%.2f %%" % round_wires(84, 0.0065, R, P),
          "(width formula %.2f %%)" % flat(84, 0.0065, R, P))
lo, hi = 0.15, 0.3
for _ in range(60):
    mid = 0.5 * (lo + hi)
    if touching_radius(84, 0.0065, lay_angle(mid, 0.6)) > mid:
        lo = mid
    else:
        hi = mid
print("round 84 x 6.5 mm touch at P 0.6: R %.6f" % hi)
for w in (0.008, 0.0047):
    print("flat 84 x", w, "wide, R 0.1172, P 0.5355: %.2f %%" % flat(84, w, 0.1172, 0.5355))
