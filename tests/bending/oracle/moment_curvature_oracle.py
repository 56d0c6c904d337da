# moment_curvature_oracle.py - independent reference values for
# layer_moment_curvature_test.cpp. Run offline with python3 and scipy; the
# printed numbers are pasted into the test. CI never runs this script.
#
# The stiffness law of a helix entry (stick S0 up to KS, the arc-cosine
# loss up to KF = Q KS, nothing beyond), its moment as the exact integral
# (scipy quad) and as the 100-point trapezoidal curve the program builds,
# and the cross-section curve on its piecewise-equidistant grid.
import math
from scipy.integrate import quad

Q = 1.5707963705062866
SCALE = 1.7835987864890663
PI = 3.1415927410125732


def law(s0, ks, k):
    if k <= ks:
        return s0
    if k <= Q * ks:
        t = math.acos(ks / k) * SCALE
        return (1 - (t - math.sin(2 * t) * 0.5) * 2.0 / PI) * s0
    return 0.0


def linspace(a, b, n):
    h = (b - a) / (n - 1)
    return [i * h + a for i in range(n)]


def entry_curve(s0, ks, n=100):
    if ks <= 1.0000000031710769e-30:
        return linspace(0, 1, n), [0.0] * n, [0.0] * n
    kf = Q * ks
    k = [0.0, ks]
    s = [s0, s0]
    dk = (kf - ks) / (n - 3)
    for j in range(3, n):
        k.append(k[-1] + dk)
        s.append(law(s0, ks, k[-1]))
    s[n - 2] = 0.0
    k.append(5 * kf)
    s.append(0.0)
    m = [0.0, ks * s0]
    acc = 0.0
    for j in range(1, n - 2):
        acc += (s[j] + s[j + 1]) * (k[j + 1] - k[j])
        m.append(ks * s0 + 0.5 * acc)
    m.append(m[-1])
    return k, s, m


def interp(xt, yt, x):
    n = len(xt)
    if n == 1:
        return yt[0]
    lo, hi = 0, n - 1
    if x <= xt[0]:
        j = 0
    elif x >= xt[-1]:
        j = n - 2
    else:
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if xt[mid] <= x:
                lo = mid
            else:
                hi = mid
        j = lo
    x1, x2, y1, y2 = xt[j], xt[j + 1], yt[j], yt[j + 1]
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1)


def section(s0s, kss, stiff0, kmax, npts):
    d = sorted(v for v in kss if v > 1e-12)
    i = 0
    while i < len(d) and d[i] <= kmax:
        i += 1
    nb = min(max(i, 1), len(d))
    k = [0.0] * npts
    if nb == 1:
        k[: npts - 1] = linspace(0, Q * d[0], npts - 1)
    else:
        ns = npts // nb
        lower, j = 0.0, 1
        for b in range(1, nb):
            k[j - 1: j - 1 + ns] = linspace(lower, Q * d[b - 1], ns)
            lower, j = Q * d[b - 1], ns * b
        j = ns * (nb - 1)
        k[j - 1: npts - 1] = linspace(Q * d[nb - 2], Q * d[nb - 1], npts - j)
    k[npts - 1] = kmax if kmax > Q * d[nb - 1] else 1.0099999904632568 * kmax
    s = [stiff0] * npts
    m = [kk * stiff0 for kk in k]
    for s0, ks in zip(s0s, kss):
        ek, es, em = entry_curve(s0, ks)
        for j in range(npts):
            s[j] += interp(ek, es, k[j])
            m[j] += interp(ek, em, k[j])
    return k, s, m


# One entry: stick stiffness 2.5e5, KS 0.004.
S0, KS = 2.5e5, 0.004
k, s, m = entry_curve(S0, KS)
exact = S0 * KS + quad(lambda x: law(S0, KS, x), KS, Q * KS, limit=200)[0]
print("// entry curve S0 %r KS %r: exact slip moment %r" % (S0, KS, exact))
for j in [3, 10, 50, 98]:
    print("    {%d, %r, %r, %r}," % (j, k[j - 1], s[j - 1], m[j - 1]))
print("    M(100) %r K(100) %r" % (m[99], k[99]))
for kk in [0.0045, 0.0055, 0.006]:
    print("    law at %r: %r" % (kk, law(S0, KS, kk)))

# Cross section of three entries.
S0S = [3.0e5, 1.0e5, 2.0e5]
KSS = [0.0002, 0.0001, 0.0003]
for kmax, npts in [(0.001, 300), (0.00015, 300), (0.00005, 300)]:
    k, s, m = section(S0S, KSS, 4.0e4, kmax, npts)
    print("// section KMAX %r NPTS %d" % (kmax, npts))
    for j in [1, 2, 50, 99, 100, 101, 150, 199, 200, 201, 250, 299, 300]:
        print("    {%d, %r, %r, %r}," % (j, k[j - 1], s[j - 1], m[j - 1]))
