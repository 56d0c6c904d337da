# helix_least_distance.py - the least distance between the centre lines of
# neighbouring round helix elements of a layer, against the two measures
# that the cross-section reader takes for round elements of a ring
# stiffness layer and for the radius where the elements of a contact or
# COMPUTE layer touch. Run offline with python3 (no packages); CI never
# runs this script. Its numbers are committed in
# tests/crosssection/cross_section_reader_test.cpp
# (ReaderReports.RoundElementsOverlapAlongThePipe,
# ReaderReports.ImpossibleGeometryIsWarnedAbout) and
# tests/program/value_range_runs_test.cpp.
#
# The exact measure: n helices of radius R and pitch P, phase 2 pi/n apart.
# With c = P/(2 pi), the squared distance between a point of one and a
# point of its neighbour, the second's angle u further on, is
#   g(u) = 2 R^2 (1 - cos(u + 2 pi/n)) + c^2 u^2,
# minimised over every real u (dense sampling over the whole range where
# c^2 u^2 stays below 4 R^2 + c^2 (2 pi/n)^2, then golden-section search on
# the best bracket). Round elements of diameter d overlap when the least
# distance D is below d: the exact share is d/D. Neighbours other than the
# next are never nearer (checked for n <= 12 below).
#
# The reader's measures (in double precision):
#   across the pipe: R_touch(alpha)/R, R_touch = (d/2) sqrt((cot(pi/n)/cos
#     alpha)^2 + 1), the radius where n ellipses (the cuts across the pipe)
#     touch;
#   along the pipe: n d/(P sin alpha), tan alpha = 2 pi R/P;
#   overlap: across > 1 + 1e-6, or along > 1.01 (and above 1.01 x across).
# Both measures stay at or below the exact share (checked on every case);
# they lie closest to it at small and at large lay angles.
#
# Printed (the numbers the tests take):
#   3 x 4 mm, R 0.071, P 0.00726: exact 165.31 %, along 165.31 %, across
#     99.99 %
#   3 x 4 mm, R 71, P 7.26 (mm): the same shares
#   84 x 6.5 mm at COMPUTE, P 0.6: R 0.209173 (the search with its
#     single-precision constants), exact 100.03 %, along 100.03 %, across
#     100.00 %: the two plane models differ there by less than the 1 %
#     along the pipe
#   9999 x 1 mm, P 20: R 1.837763, across 99.99 % (100.0039 % with the
#     single-precision pi)
#   shortest pitch along the pipe, n d/(1.01 sin(88 pi/178)), and across it
#     (the search's): 3 x 4 mm 0.011883 m and 0.007260 m; 12 x 10 mm
#     0.118830 m and 0.117265 m; 84 x 6.5 mm 0.540678 m and 0.545831 m
#   untuned random cases (3000: n 3 to 200, d 1 to 20 mm, lay angles 1 to
#     89 degrees, radii 0.9 to 1.3 times the larger touching radius): no
#     measure above the exact share, the larger one at most 4.15 % below
#     it (3 elements at 40 degrees); no warning where the elements do not
#     overlap; the largest exact share not warned about 100.95 %
import math
import random

PI4 = 3.1415927410125732      # single-precision pi, widened
HALF_PI4 = 1.5707963705062866  # single-precision pi/2, widened
TOL_ALONG = 1.0e-2
TOL = 1.0e-6
X_MAX = 0.0
for _ in range(88):
    X_MAX += math.pi / 178


def least_distance(R, P, n, j=1):
    c = P / (2 * math.pi)
    phi = 2 * math.pi * j / n
    def g(u):
        return 2 * R * R * (1 - math.cos(u + phi)) + c * c * u * u
    span = math.sqrt(4 * R * R + c * c * phi * phi) / c + 2 * math.pi
    m = 40000
    lo, hi = -span, span
    h = (hi - lo) / m
    k = min(range(m + 1), key=lambda i: g(lo + h * i))
    a, b = lo + h * (k - 1), lo + h * (k + 1)
    r = (math.sqrt(5) - 1) / 2
    x1, x2 = b - r * (b - a), a + r * (b - a)
    for _ in range(200):
        if g(x1) < g(x2):
            b, x2 = x2, x1
            x1 = b - r * (b - a)
        else:
            a, x1 = x1, x2
            x2 = a + r * (b - a)
    return math.sqrt(g(0.5 * (a + b)))


def lay_angle(R, P):
    return math.atan(2 * math.pi * R / P)


def touching_radius(alpha, n, d, pi=math.pi, half_pi=math.pi / 2):
    q = math.tan(half_pi - pi / n) / math.cos(alpha)
    return d / 2 * math.sqrt(q * q + 1)


def across(R, P, n, d):
    return touching_radius(lay_angle(R, P), n, d) / R


def along(R, P, n, d):
    return n * d / (P * math.sin(lay_angle(R, P)))


def exact(R, P, n, d):
    return d / least_distance(R, P, n)


def rule_overlaps(R, P, n, d):
    a, b = across(R, P, n, d), along(R, P, n, d)
    lim = (1 + TOL_ALONG) * (1 + TOL)
    return a > 1 + TOL or (b > lim and b > lim * a)


def clpirad(P, n, rh):
    """The reader's search, with its single-precision constants."""
    def f(x):
        return touching_radius(x, n, 2 * rh, PI4, HALF_PI4) - math.tan(x) * P / (2 * math.pi)
    x, xp, fp = 0.0, None, None
    for i in range(1, 90):
        fx = f(x)
        if i >= 2 and fp * fx <= 0:
            a, b, fa = xp, x, fp
            for _ in range(100):
                m = (a + b) / 2
                fm = f(m)
                if fa * fm <= 0:
                    b = m
                else:
                    a, fa = m, fm
            return m, touching_radius(m, n, 2 * rh, PI4, HALF_PI4)
        xp, fp = x, fx
        x += math.pi / 178
    return None


def show(name, R, P, n, d):
    print("%s: exact %.2f %%, along %.2f %%, across %.2f %%" %
          (name, 100 * exact(R, P, n, d), 100 * along(R, P, n, d), 100 * across(R, P, n, d)))


if __name__ == "__main__":
    show("3 x 4 mm, R 0.071, P 0.00726", 0.071, 0.00726, 3, 0.004)
    show("3 x 4 mm, R 71, P 7.26 (mm)", 71.0, 7.26, 3, 4.0)
    a, R = clpirad(0.6, 84, 0.00325)
    show("84 x 6.5 mm at COMPUTE, P 0.6, R %.6f" % R, R, 0.6, 84, 0.0065)
    # 9999 wires of 1 mm at a pitch of 20 m, at 99.99 % of the touching
    # radius across the pipe (found by bisection on R, then rounded to
    # the six digits the file gives).
    lo, hi = 1.0, 10.0
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if touching_radius(lay_angle(mid, 20.0), 9999, 0.001) / mid > 0.9999:
            lo = mid
        else:
            hi = mid
    R = round(hi, 6)
    print("9999 x 1 mm, P 20: R %.6f, across %.4f %%, along %.4f %%, single-precision pi %.4f %%" %
          (R, 100 * across(R, 20.0, 9999, 0.001), 100 * along(R, 20.0, 9999, 0.001),
           100 * touching_radius(lay_angle(R, 20.0), 9999, 0.001, PI4, HALF_PI4) / R))
    for n, d, name in [(3, 0.004, "3 x 4 mm"), (12, 0.010, "12 x 10 mm"), (84, 0.0065, "84 x 6.5 mm")]:
        along_limit = n * d / ((1 + TOL_ALONG) * math.sin(X_MAX))
        across_limit = 2 * math.pi * touching_radius(X_MAX, n, d, PI4, HALF_PI4) / math.tan(X_MAX)
        print("shortest pitch of %s: along %.6f m, across %.6f m" % (name, along_limit, across_limit))
    # Neighbours beyond the next are never nearer.
    for n in range(3, 13):
        for R, P in [(0.05, 0.01), (0.05, 0.3), (0.2, 2.0)]:
            assert min(least_distance(R, P, n, j) for j in range(1, n)) >= least_distance(R, P, n) * (1 - 1e-12)
    # Untuned cases: n from 3 to 200, d from 1 to 20 mm, lay angles from 1
    # to 89 degrees, radii from 0.9 to 1.3 times the larger of the two
    # touching radii (so that shares on both sides of 1 occur).
    rng = random.Random(20240611)
    cases = above = false_warnings = 0
    worst_below = 0.0     # how far the larger measure lies below the exact share
    largest_unwarned = 0.0  # the largest exact share of a case not warned about
    for _ in range(3000):
        n = rng.randint(3, 200)
        d = rng.uniform(0.001, 0.020)
        alpha = math.radians(rng.uniform(1.0, 89.0))
        r_across = touching_radius(alpha, n, d)
        r_along = n * d / (2 * math.pi * math.cos(alpha))
        R = rng.uniform(0.9, 1.3) * max(r_across, r_along)
        P = 2 * math.pi * R / math.tan(alpha)
        e = exact(R, P, n, d)
        m = max(across(R, P, n, d), along(R, P, n, d))
        cases += 1
        if m > e * (1 + 1e-9):
            above += 1
        worst_below = max(worst_below, (e - m) / e)
        if rule_overlaps(R, P, n, d):
            if e <= 1:
                false_warnings += 1
        else:
            largest_unwarned = max(largest_unwarned, e)
    print("untuned cases: %d; a measure above the exact share: %d; the larger measure at most %.2f %% below it"
          % (cases, above, 100 * worst_below))
    print("warnings where the elements do not overlap: %d; largest exact share not warned about: %.2f %%"
          % (false_warnings, 100 * largest_unwarned))
