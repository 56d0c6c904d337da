# modal_damping_oracle.py - independent reference values for
# modal_damping_test.cpp. Run offline with python3, numpy and scipy; the
# printed numbers are pasted into the test. CI never runs this script.
#
# Case A: two modes given with slope and curvature at five nodes that are
# the evaluation points. Everything in single precision as the assessment
# computes it: normalisation by the largest absolute displacement, slip
# curvature interpolated linearly in the tension table, then per amplitude
# the sums over the points
#   UB += 0.5 M K, M = EIS K + (EI - EIS) KS (K > KS), M = EI K otherwise
#   D  += 4 (((EI - EIS) KS) (K - KS))   (K > KS),  0 otherwise
#   UT += T 0.5 Q^2
# and Z = D / ((UB + UT) 12.566371). The dissipation is the area of the
# bilinear stick/slip (Masing) loop of amplitude K; the script checks the
# closed form against the loop integrated numerically (section "law"). The
# bending energy is the secant energy under the backbone moment M at K,
# which is 0.5 EI KS^2 from both sides at K = KS (section "energy").
#
# Case B: one mode given by displacements only, resampled onto 14
# equidistant points: the natural cubic spline through the nodes (scipy,
# double precision) gives shape, slope and curvature, normalised by the
# largest absolute shape value.
import numpy as np
from scipy.interpolate import CubicSpline

f32 = np.float32

# ---- case A --------------------------------------------------------------
x = np.array([0, 25, 50, 75, 100], dtype=f32)
tension = np.array([3000, 2500, 2000, 1500, 1000], dtype=f32)
modes = [
    (f32(4.0), np.array([[0, 0.0628, 0], [1.4142, 0.0444, -0.0070], [2.0, 0, -0.0099],
                         [1.4142, -0.0444, -0.0070], [0, -0.0628, 0]], dtype=f32)),
    (f32(2.0), np.array([[0, -0.094, 0], [-1.5, 0, 0.0237], [0, 0.094, 0], [1.5, 0, -0.0237],
                         [0, -0.094, 0]], dtype=f32)),
]
tt = np.array([1000, 3000], dtype=f32)
kt = np.array([1.0e-3, 3.0e-3], dtype=f32)
EI, EIS = f32(2.0e5), f32(5.0e4)
NA, RMAX, DIA = 3, f32(1.5), f32(0.5)


def lin(x1, y1, x2, y2, xx):
    return f32((f32(f32(x2 - xx) * y1) + f32(f32(xx - x1) * y2)) / f32(x2 - x1))


ks = np.array([lin(tt[0], kt[0], tt[1], kt[1], t) for t in tension], dtype=f32)
a = f32(f32(RMAX * DIA) / f32(NA))
amp = np.array([f32(f32(k) * a) for k in range(1, NA + 1)], dtype=f32)
half, four, fourpi = f32(0.5), f32(4.0), f32(12.566371)
print("# case A: slip curvature at the points")
print([float(v) for v in ks])
print("# amplitudes", [float(v) for v in amp], "ratios", [float(f32(v / DIA)) for v in amp])
for m, (period, v) in enumerate(modes, 1):
    y, s, c = v[:, 0], v[:, 1], v[:, 2]
    ymax = np.max(np.abs(y))
    y, s, c = (y / ymax).astype(f32), (s / ymax).astype(f32), (c / ymax).astype(f32)
    print(f"# mode {m}: normalised shape, slope, curvature")
    print([float(q) for q in y], [float(q) for q in s], [float(q) for q in c])
    for k in range(NA):
        ub = ut = d = f32(0)
        for j in range(len(x)):
            K = f32(abs(f32(c[j] * amp[k])))
            Q = f32(abs(f32(s[j] * amp[k])))
            KS = ks[j]
            if K > KS:
                M = f32(f32(EIS * K) + f32(f32(EI - EIS) * KS))
                d = f32(d + f32(four * f32(f32(f32(EI - EIS) * KS) * f32(K - KS))))
            else:
                M = f32(EI * K)
            ub = f32(ub + f32(f32(half * M) * K))
            ut = f32(ut + f32(f32(tension[j] * half) * f32(Q * Q)))
        z = f32(d / f32(f32(ub + ut) * fourpi))
        print(f"mode {m} level {k + 1}: Z {float(z)!r} D {float(d)!r} UT {float(ut)!r} UB {float(ub)!r}")

# ---- law -----------------------------------------------------------------
# The dissipation of one cycle of amplitude K is the area between the
# ascending branch from (-K, -Mmax), above, and the descending one from
# (K, Mmax), each the backbone doubled (Masing): M = -Mmax + 2 f((K + k) / 2)
# and M = Mmax - 2 f((K - k) / 2), with the backbone f(k) = EI k up to KS,
# EI KS + EIS (k - KS) beyond. Integrated here in double precision by the
# trapezoid rule on a grid that holds the corners of the loop.


def backbone(k, ei, eis, kss):
    return np.where(k <= kss, ei * k, ei * kss + eis * (k - kss))


def loop_area(ei, eis, kss, kk, n=20000):
    if kk <= kss:
        return 0.0
    corners = [-kk, kk, kk - 2 * kss, -kk + 2 * kss]
    g = np.unique(np.concatenate([np.linspace(-kk, kk, n + 1), [c for c in corners if -kk <= c <= kk]]))
    mmax = backbone(kk, ei, eis, kss)
    down = mmax - 2 * backbone((kk - g) / 2, ei, eis, kss)
    up = -mmax + 2 * backbone((kk + g) / 2, ei, eis, kss)
    h = up - down
    return float(np.sum((h[1:] + h[:-1]) / 2 * np.diff(g)))


print("# law: EI, EIS, KS, K, float closed form, loop area integrated (double)")
for ei, eis, kss, kk in [(2.0e5, 5.0e4, 0.002, 0.005), (2.0e5, 0.0, 0.002, 0.005), (2.0e5, 2.0e5, 0.002, 0.005),
                         (1.07e7, 7.70e6, 1.0e-4, 3.5e-4), (2.0e5, 5.0e4, 0.002, 0.0021),
                         (2.0e5, 5.0e4, 0.002, 0.002), (2.0, 1.0, 0.5, 3.0), (2.0, 0.0, 0.5, 3.0)]:
    e, es, s_, k_ = f32(ei), f32(eis), f32(kss), f32(kk)
    closed = f32(four * f32(f32(f32(e - es) * s_) * f32(k_ - s_))) if k_ > s_ else f32(0)
    area = loop_area(float(e), float(es), float(s_), float(k_))
    print(f"{ei:g} {eis:g} {kss:g} {kk:g}: {float(closed)!r} {area!r}")

# ---- energy --------------------------------------------------------------
# The secant energy 0.5 M K of the backbone in exact arithmetic (fractions):
# EI = 2, EIS = 1, KS = 1/2 gives 1/4 at KS from both sides (the product form
# ((EI - EIS) KS + 0.5 EIS K) K jumps to 3/8 there) and 21/4 at K = 3.
from fractions import Fraction as Fr


def secant(ei, eis, kss, kk):
    m = eis * kk + (ei - eis) * kss if kk > kss else ei * kk
    return m * kk / 2


ei, eis, kss = Fr(2), Fr(1), Fr(1, 2)
print("# energy: at KS", secant(ei, eis, kss, kss), "just beyond", secant(ei, eis, kss, kss + Fr(1, 10**6)),
      "at 3", secant(ei, eis, kss, Fr(3)), "product form at KS+", ((ei - eis) * kss + eis * kss / 2) * kss)
for e_, es_, k_s, kk in [(2.0e5, 5.0e4, 0.002, 0.001), (2.0e5, 5.0e4, 0.002, 0.002), (2.0e5, 5.0e4, 0.002, 0.0021),
                         (2.0e5, 5.0e4, 0.002, 0.005), (2.0e5, 0.0, 0.002, 0.005), (2.0e5, 2.0e5, 0.002, 0.005),
                         (2.0e5, 5.0e4, 0.0, 0.005), (1.07e7, 7.70e6, 1.0e-4, 3.5e-4), (1.07e7, 7.70e6, 1.0e-4, 0.1),
                         (2.0, 1.0, 0.5, 0.5), (2.0, 1.0, 0.5, 3.0), (2.0, 0.0, 0.5, 3.0), (2.0, 2.0, 0.5, 3.0)]:
    e = secant(Fr(str(e_)), Fr(str(es_)), Fr(str(k_s)), Fr(str(kk)))
    print(f"energy {e_:g} {es_:g} {k_s:g} {kk:g}: {float(e)!r}")

# ---- case B --------------------------------------------------------------
# Nodes up to 3.7, 14 points: in single precision 13 steps of 3.7/13 end
# above 3.7, so the last point is taken as the last node itself.
xb = np.array([0.0, 0.8, 1.9, 2.6, 3.7], dtype=f32).astype(np.float64)
db = np.array([0.0, 0.3, 0.45, 0.2, -0.1], dtype=f32).astype(np.float64)
cs = CubicSpline(xb, db, bc_type="natural")
n = 14
dx = f32(f32(xb[-1]) / f32(n - 1))
xs = np.array([f32(f32(0) + f32(f32(j) * dx)) for j in range(n)], dtype=np.float64)
print("# case B: the last point before it is set to the last node:", repr(xs[-1]), ">", repr(xb[-1]))
xs[-1] = xb[-1]
yv, sv, cv = cs(xs), cs(xs, 1), cs(xs, 2)
ymax = np.max(np.abs(yv))
print("# case B: points, shape, slope, curvature (normalised)")
for j in range(n):
    print(f"{{{xs[j]!r}, {yv[j] / ymax!r}, {sv[j] / ymax!r}, {cv[j] / ymax!r}}},")
