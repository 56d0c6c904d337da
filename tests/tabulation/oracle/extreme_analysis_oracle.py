# extreme_analysis_oracle.py - independent reference values of the extreme
# capacity check and driver tests, from numpy/scipy in double precision:
#  - the utilisation series of the "long" test condition against the
#    elliptical capacity curve (closed form sqrt((T/1000)^2 + (k/0.1)^2),
#    resultant curvature formed in single precision, utilisation rounded to
#    single precision), its largest value;
#  - the statistical extreme of that series: global maxima between
#    crossings of the mean, 3-parameter Weibull fit of the maxima by their
#    mean, variance and skewness (scipy.special.gamma, brentq), the Gumbel
#    asymptote of the largest of NEXT = round(DUR / TM) maxima and its 0.9
#    percentile, for DUR = 10800 s.
#
# The series (i = 0 .. 2000, t = 0.5 i):
#   cy = 0.05 + 0.03 sin(0.7 i) + 0.01 sin(1.9 i + 0.3)
#   cz = 0.02 cos(0.45 i)
#   T  = 500 + 200 sin(0.31 i + 1)
# each rounded to single precision.
#
# Run: /usr/bin/python3 extreme_analysis_oracle.py
import numpy as np
from scipy import optimize, special

f32 = np.float32

i = np.arange(2001, dtype=np.float64)
cy = (0.05 + 0.03 * np.sin(0.7 * i) + 0.01 * np.sin(1.9 * i + 0.3)).astype(f32)
cz = (0.02 * np.cos(0.45 * i)).astype(f32)
ten = (500.0 + 200.0 * np.sin(0.31 * i + 1.0)).astype(f32)
kappa = np.sqrt(cy * cy + cz * cz).astype(f32)  # single precision
u = np.sqrt((ten.astype(np.float64) / 1000.0) ** 2 + (kappa.astype(np.float64) / 0.1) ** 2).astype(f32)
print("# long series: largest utilisation", repr(float(u.max())), "at", int(u.argmax()) + 1)

ud = u.astype(np.float64)
mean = ud.mean()
print("# mean", repr(mean), "std (divisor N)", repr(ud.std()))

# Global maxima: one per complete excursion above the mean.
d = ud - mean
crossings = [k for k in range(1, len(d)) if d[k - 1] * d[k] <= 0.0]
maxima = []
for s, e in zip(crossings[:-1], crossings[1:]):
    seg = ud[s:e]
    ext = seg[0]
    for v in seg[1:]:
        ext = min(ext, v) if ext < mean else max(ext, v)
    if ext > mean:
        maxima.append(ext)
maxima = np.array(maxima)
nmax = len(maxima)
print("# global maxima", nmax)


def g(k, c):
    return special.gamma(1.0 + k / c)


def skew_of_shape(c):
    g1, g2, g3 = g(1, c), g(2, c), g(3, c)
    return (g3 - 3 * g1 * g2 + 2 * g1**3) / (g2 - g1**2) ** 1.5


wm = maxima.mean()
var = ((maxima - wm) ** 2).mean()
m3 = ((maxima - wm) ** 3).mean()
target = m3 / var**1.5
c = optimize.brentq(lambda c: skew_of_shape(c) - target, 0.3, 75.0, xtol=1e-15, rtol=1e-15)
b = np.sqrt(var / (g(2, c) - g(1, c) ** 2))
a = wm - g(1, c) * b
print("# Weibull A B C", repr(a), repr(b), repr(c))
dt, dur = 0.5, 10800.0
tm = (len(u) - 1) * dt / nmax
nx = int(np.floor(dur / tm + 0.5))
L = np.log(nx)
un = a + b * L ** (1 / c)
an = L ** ((c - 1) / c) * c / b
p90 = un - np.log(-np.log(0.9)) / an
print("# TM", repr(tm), "NEXT", nx, "UN", repr(un), "AN", repr(an))
print("STATISTICAL EXTREME (0.9 percentile)", repr(p90))
