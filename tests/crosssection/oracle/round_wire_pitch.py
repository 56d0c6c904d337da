# round_wire_pitch.py - the shortest helix pitch at which n round wires of
# diameter d lie side by side, as the cross-section reader's search for the
# radius where they touch reaches it: at the search's last lay angle
# a = 88 pi/178 (88.99 degrees). Run offline with python3 (no packages);
# CI never runs this script. Its number is committed in
# tests/program/value_range_runs_test.cpp (84 wires of 6.5 mm: 0.5458E+00
# as printed) and tests/crosssection/cross_section_checks_test.cpp.
#
# Found from the geometry, not from the reader's closed form: in a plane
# across the pipe, a wire laid at a is an ellipse of half-axes d/2 (radial)
# and d/(2 cos a) (along the circumference). n such ellipses stand on a
# circle of radius R; the radius where two neighbours touch is found by
# bisection on R, testing whether any point of one ellipse's boundary lies
# inside the other. The pitch of a helix of radius R at lay angle a is
# 2 pi R / tan a.
#
# Printed: alpha 88.98876404494396 degrees, R 4.921562330 m, pitch
# 0.545830533351 m. The reader's value, 0.5458311566862611 m, lies 1.1E-6
# above it: its touching radius takes pi/2 and pi as single-precision
# constants, and tan(pi/2 - pi/84), near 26.7, is sensitive to them.
# Helical wires lying nearly across the pipe need a pitch of about n d
# (84 x 0.0065 = 0.546 m) as the lay angle nears 90 degrees.
import math


def depth(R, n, d, alpha):
    """How far the boundary of one ellipse reaches into its neighbour: the
    largest 1 - q over the boundary, q the neighbour's quadratic form
    (above 0: they overlap)."""
    a, b = d / 2, d / (2 * math.cos(alpha))
    phi = 2 * math.pi / n
    cs, sn = math.cos(phi), math.sin(phi)

    def f(t):
        x, y = R + a * math.cos(t), b * math.sin(t)
        dx, dy = x - R * cs, y - R * sn
        u, v = dx * cs + dy * sn, -dx * sn + dy * cs
        return 1.0 - ((u / a) ** 2 + (v / b) ** 2)

    m = 2000
    k = max(range(m), key=lambda i: f(2 * math.pi * i / m))
    lo, hi = 2 * math.pi * (k - 1) / m, 2 * math.pi * (k + 1) / m
    for _ in range(200):
        t1, t2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        if f(t1) < f(t2):
            lo = t1
        else:
            hi = t2
    return f(0.5 * (lo + hi))


def touching_radius(n, d, alpha):
    lo, hi = d / 2, 1000 * d
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if depth(mid, n, d, alpha) > 0:
            lo = mid
        else:
            hi = mid
    return hi


if __name__ == "__main__":
    n, d = 84, 0.0065
    alpha = 0.0
    for _ in range(88):
        alpha += math.pi / 178
    R = touching_radius(n, d, alpha)
    print("alpha", math.degrees(alpha), "degrees, R", R, "m, pitch %.12f m" % (2 * math.pi * R / math.tan(alpha)))
