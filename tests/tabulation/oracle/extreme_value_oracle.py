# extreme_value_oracle.py - independent reference values of the extreme
# value estimation tests, from scipy in double precision:
#  - the Weibull parameters whose mean, variance and third central moment
#    are those of known Weibull distributions (moment fit);
#  - the covariance of the fitted parameters by the finite differences of
#    the method (1 % steps of mean, variance and third moment) on exact
#    moment fits, with the covariance of the moment estimators;
#  - WEIPEX of the test series: maxima of the series, their moments (sums in
#    double precision of the single-precision samples, moments rounded to
#    single precision as they enter the fit), fit, Gumbel asymptote of the
#    largest of NEXT maxima, its 0.9 percentile, expected value and
#    standard error;
#  - Gumbel quantile and mean, largest-of-N asymptote and standard error in
#    single-precision arithmetic where they are pure arithmetic.
#
# Run: /usr/bin/python3 extreme_value_oracle.py
import numpy as np
from scipy import optimize, special, stats

f32 = np.float32


def g(k, c):
    return special.gamma(1.0 + k / c)


def skew_of_shape(c):
    g1, g2, g3 = g(1, c), g(2, c), g(3, c)
    return (g3 - 3 * g1 * g2 + 2 * g1**3) / (g2 - g1**2) ** 1.5


def w3m(mean, var, m3):
    target = m3 / var**1.5
    c = optimize.brentq(lambda c: skew_of_shape(c) - target, 0.3, 75.0, xtol=1e-15, rtol=1e-15)
    g1, g2 = g(1, c), g(2, c)
    b = np.sqrt(var / (g2 - g1**2))
    return mean - g1 * b, b, c


print("# moment fit of known Weibull distributions: A B C -> mean var m3")
for a, b, c in [(1.0, 2.0, 1.8), (-0.5, 0.3, 0.7), (10.0, 4.0, 3.6), (2.0, 1.5, 9.5), (0.0, 1.0, 60.0)]:
    d = stats.weibull_min(c, loc=a, scale=b)
    mean, var, sk = d.stats(moments="mvs")
    m3 = sk * var**1.5
    print(repr(float(f32(mean))), repr(float(f32(var))), repr(float(f32(m3))), "->",
          " ".join(repr(float(v)) for v in w3m(float(f32(mean)), float(f32(var)), float(f32(m3)))))


def w3mcov(cm, n):
    a, b, c = w3m(cm[0], cm[1], cm[2])
    d = np.zeros((3, 3))  # rows: A, B, C; columns: mean, var, m3
    for j in range(3):
        m = list(cm[:3])
        h = 1.01 * m[j] - m[j]
        m[j] = 1.01 * m[j]
        ap, bp, cp = w3m(*m)
        d[:, j] = [(ap - a) / h, (bp - b) / h, (cp - c) / h]
    d[1, 0] = d[2, 0] = 0.0
    m2, m3, m4, m5, m6 = cm[1:6]
    cov = np.array([[m2, m3, m4 - 3 * m2**2],
                    [m3, m4 - m2**2, m5 - 4 * m2 * m3],
                    [m4 - 3 * m2**2, m5 - 4 * m2 * m3, m6 - m3**2 - 6 * m2 * m4 + 9 * m2**3]]) / n
    return (a, b, c), d @ cov @ d.T


# The test series: 50 maxima w_i = 1 + k_i^2/512, k_i = (37 i) mod 50,
# each between two samples of -1; 101 samples at DT = 0.5.
k = (37 * np.arange(1, 51)) % 50
w = (1.0 + k.astype(np.float64) ** 2 / 512.0).astype(np.float32)
x = np.empty(101, dtype=np.float32)
x[0::2] = -1.0
x[1::2] = w
xd = x.astype(np.float64)
mean = xd.mean()
cmx = [((xd - mean) ** j).mean() for j in range(2, 5)]
print("# series: mean std skew kurt (single precision)")
m2 = float(f32(cmx[0]))
print(repr(float(f32(mean))), repr(float(f32(np.sqrt(m2)))),
      repr(float(f32(f32(cmx[1]) / (f32(np.sqrt(m2)) * f32(m2))))), repr(float(f32(f32(cmx[2]) / (f32(m2) * f32(m2))))))
wd = w.astype(np.float64)
wm = wd.mean()
cm = [float(f32(wm))] + [float(f32(((wd - wm) ** j).mean())) for j in range(2, 7)]
print("# maxima central moments (single precision)", " ".join(repr(v) for v in cm))
(a, b, c), wcov = w3mcov(cm, 50)
print("# fit A B C", repr(a), repr(b), repr(c))
print("# WCOV", " ".join(repr(v) for v in wcov.flatten()))
tm = 100 * 0.5 / 50
for dur in (1000.0,):
    nx = int(np.floor(dur / tm + 0.5))
    L = np.log(nx)
    un = a + b * L ** (1 / c)
    an = L ** ((c - 1) / c) * c / b
    p90 = un - np.log(-np.log(0.9)) / an
    expd = un + 0.577216 / an
    t1 = 0.57722 / L
    h = t1 / c + 1
    p = L ** (1 / c)
    grad = np.array([1.0, h * p, -(b * p * (t1 + h * np.log(L))) / c**2])
    se = np.sqrt(grad @ wcov @ grad)
    print("# duration", dur, "NEXT", nx, "UN", repr(un), "AN", repr(an), "P90", repr(p90), "EXPECTED", repr(expd),
          "SE", repr(se))

print("# single-precision arithmetic")
un, an = f32(3.25), f32(1.75)
print("GUMBEL_MEAN", repr(float(un + f32(0.577216) / an)))
print("GUMBEL_QUANTILE 0.9", repr(float(un - np.log(-np.log(f32(0.9))) / an)))
print("GUMBEL_QUANTILE 0.57", repr(float(un - np.log(-np.log(f32(0.57))) / an)))
A, B, C, N = f32(1.0), f32(2.0), f32(1.8), 1000
L = np.log(f32(N))
print("LARGEST_OF_N", repr(float(A + B * np.power(L, f32(1) / C))), repr(float(np.power(L, (C - f32(1)) / C) * C / B)))
