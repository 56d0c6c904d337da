# extreme_statistics_oracle.py - independent reference values of the
# extreme-value statistics tests (Weibull, largest of N, Gumbel and its
# estimators), from scipy in double precision.
#
# Run: /usr/bin/python3 extreme_statistics_oracle.py
import numpy as np
from scipy import integrate, optimize, special, stats

A, B, C = 1.0, 2.0, 1.8
w = stats.weibull_min(C, loc=A, scale=B)
print("# Weibull A=1 B=2 C=1.8: x cdf sf pdf")
for x in (2.5, 6.0):
    print(x, repr(w.cdf(x)), repr(w.sf(x)), repr(w.pdf(x)))
print("# shape: mean std skew kurt (A=1, B=2)")
for c in (0.7, 1.8, 3.6):
    d = stats.weibull_min(c, loc=A, scale=B)
    m, v, s, k = d.stats(moments="mvsk")
    print(c, repr(float(m)), repr(float(np.sqrt(v))), repr(float(s)), repr(float(k + 3)))
print("# quantiles: P=0.5, 0.9; exceedance Q=0.1")
print(repr(w.ppf(0.5)), repr(w.ppf(0.9)), repr(w.isf(0.1)))

print("# largest of N=10: cdf(4), pdf(4), quantile(0.9); characteristic largest N=100")
n = 10
print(repr(w.cdf(4.0) ** n), repr(n * w.pdf(4.0) * w.cdf(4.0) ** (n - 1)), repr(w.ppf(0.9 ** (1 / n))),
      repr(w.ppf(1 - 1 / 100)))
print("# largest of N: exact mean and std of the maximum (quadrature) and the Gumbel asymptote")
for n in (1, 50, 1000):
    pdf = lambda x: n * w.pdf(x) * w.cdf(x) ** (n - 1)
    m0 = integrate.quad(pdf, A, 60, limit=500, epsabs=1e-13)[0]
    m1 = integrate.quad(lambda x: x * pdf(x), A, 60, limit=500, epsabs=1e-13)[0]
    m2 = integrate.quad(lambda x: (x - m1) ** 2 * pdf(x), A, 60, limit=500, epsabs=1e-13)[0]
    m3 = integrate.quad(lambda x: (x - m1) ** 3 * pdf(x), A, 60, limit=500, epsabs=1e-13)[0]
    m4 = integrate.quad(lambda x: (x - m1) ** 4 * pdf(x), A, 60, limit=500, epsabs=1e-13)[0]
    L = np.log(n) if n > 1 else 0.0
    line = [n, repr(m0), repr(m1), repr(np.sqrt(m2)), repr(m3 / m2**1.5), repr(m4 / m2**2)]
    if n > 1:
        un = A + B * L ** (1 / C)
        an = L ** ((C - 1) / C) * C / B
        line += ["asymptote", repr(un + 0.577216 / an), repr(1.28255 / an)]
    print(*line)

print("# Gumbel alpha=0.8 u=3: x pdf cdf")
g = stats.gumbel_r(loc=3.0, scale=1 / 0.8)
for x in (-2.0, 3.0, 7.5):
    print(x, repr(g.pdf(x)), repr(g.cdf(x)))
print("# reduced variates of 10 plotting positions: SY YBAR")
y = -np.log(-np.log(np.arange(1, 11) / 11.0))
print(repr(np.sqrt((y**2).mean() - y.mean() ** 2)), repr(y.mean()))

print("# GLIEST on exact Gumbel quantiles alpha=0.8 u=3")
p = np.array([0.1, 0.3, 0.5, 0.8, 0.95])
print(" ".join(repr(float(3.0 - np.log(-np.log(q)) / 0.8)) for q in p))

print("# maximum likelihood fit of a sample")
xs = np.array([2.1, 3.4, 2.9, 4.8, 3.1, 2.5, 6.2, 3.9, 2.8, 3.3, 4.1, 5.0, 2.2, 3.6, 3.0])
loc, scale = stats.gumbel_r.fit(xs)
# refine the MLE equations directly
f = lambda a: 1 / a - xs.mean() + (xs * np.exp(-a * xs)).sum() / np.exp(-a * xs).sum()
a = optimize.brentq(f, 0.1, 10, xtol=1e-15)
u = -np.log(np.exp(-a * xs).sum() / len(xs)) / a
print(repr(a), repr(u), "(scipy fit:", 1 / scale, loc, ")")

print("# maximum likelihood fit of a Gumbel sample shifted by 50 (single-precision values)")
x0 = stats.gumbel_r.rvs(loc=2.0, scale=0.5, size=20, random_state=np.random.default_rng(13))
x0 = np.round(x0, 3)
print(", ".join("%.3ff" % v for v in x0))
xs = (x0 + 50.0).astype(np.float32).astype(np.float64)
loc, scale = stats.gumbel_r.fit(xs)
print(repr(1 / scale), repr(loc))

print("# maximum likelihood fit by the routine's steps in double precision, not shifted, from the")
print("# start values 0.5, 1 and 3: ALPHA, and U = -ln(S0/N)/ALPHA with S0 the last iteration's sum")
print("# (taken with the ALPHA before the one returned)")
def ml_steps(x, alpha):
    x = np.asarray(x, dtype=np.float32).astype(np.float64)
    xbar, change_old = x.mean(), 0.0
    for it in range(1, 51):
        s0 = np.exp(-alpha * x).sum()
        s1 = (x * np.exp(-alpha * x)).sum()
        nxt = s0 / (xbar * s0 - s1)
        change, alpha = abs(nxt - alpha), nxt
        if change <= 1e-5 * abs(nxt) or (it >= 11 and change > change_old):
            break
        change_old = change
    return it, alpha, -np.log(s0 / len(x)) / alpha
near = [2.1, 3.4, 2.9, 4.8, 3.1, 2.5, 6.2, 3.9, 2.8, 3.3, 4.1, 5.0, 2.2, 3.6, 3.0]
far = [v + np.float32(50.0) for v in np.asarray(x0, dtype=np.float32)]
for name, sample in (("near 0", near), ("shifted by 50", far)):
    print(name, " ".join(repr(float(ml_steps(sample, a)[2])) for a in (0.5, 1.0, 3.0)))
print("# a sample whose iteration from 1 swings about its root and stops after 50 steps")
it, a, u = ml_steps([-0.3249629, 1.954671, 2.182413, 2.357733, 2.689475, 3.782616], 1.0)
print(it, repr(float(a)), repr(float(u)))
