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

print("# maximum likelihood iteration that stops after 50 steps before it converges: ALPHA from")
print("# the steps as the routine's header states them, in single precision, sums about 0 (not")
print("# shifted); U the location that maximises the likelihood for that ALPHA, in double precision")
def ml_steps(x, alpha):
    f = np.float32
    x = np.asarray(x, dtype=f)
    xbar = f(0)
    for v in x:
        xbar = f(xbar + v)
    xbar = f(xbar / f(len(x)))
    alpha, change_old = f(alpha), f(0)
    for it in range(1, 51):
        s0 = s1 = f(0)
        for v in x:
            e = f(np.exp(f(-alpha * v)))
            s0, s1 = f(s0 + e), f(s1 + f(v * e))
        nxt = f(s0 / f(f(xbar * s0) - s1))
        change, alpha = f(abs(nxt - alpha)), nxt
        if change <= f(1e-5) * abs(nxt) or (it >= 11 and change > change_old):
            break
        change_old = change
    return it, alpha
xs = [-0.3249629, 1.954671, 2.182413, 2.357733, 2.689475, 3.782616]
it, a = ml_steps(xs, 1.0)
xd = np.asarray(xs, dtype=np.float32).astype(np.float64)
print(it, repr(float(a)), repr(-np.log(np.exp(-float(a) * xd).mean()) / float(a)))

print("# standard error: STD=1.5 N=20 NT=100, mode 1 and 2")
yy = -np.log(-np.log(np.arange(1, 21) / 21.0))
sy = np.sqrt((yy**2).mean() - yy.mean() ** 2)
for mode in (1, 2):
    k = (np.log(100) + 0.57722 - yy.mean()) / sy if mode == 1 else np.log(100) / 1.28255
    print(mode, repr(1.5 * np.sqrt((1 + 1.13955 * k + 1.1 * k * k) / 20)))

print("# Lieblein: expected order statistics of the reduced Gumbel (largest), n = 2..6")
F = lambda x: np.exp(-np.exp(-x))
fd = lambda x: np.exp(-x) * np.exp(-np.exp(-x))
for n in range(2, 7):
    m = []
    for i in range(1, n + 1):
        c = special.factorial(n) / (special.factorial(i - 1) * special.factorial(n - i))
        m.append(c * integrate.quad(lambda x: x * F(x) ** (i - 1) * (1 - F(x)) ** (n - i) * fd(x), -8, 40,
                                    epsabs=1e-13, limit=400)[0])
    print(n, " ".join(repr(v) for v in m))

print("# Lieblein fits with the split of the design and the 5-decimal coefficients")
LOC = {2: [0.91637, 0.08363], 3: [0.65632, 0.25571, 0.08797], 4: [0.51100, 0.26394, 0.15368, 0.07138],
       5: [0.41893, 0.24628, 0.16761, 0.10882, 0.05835],
       6: [0.35545, 0.22549, 0.16562, 0.12105, 0.08352, 0.04887]}
SCL = {2: [-0.72135, 0.72135], 3: [-0.63054, 0.25582, 0.37473], 4: [-0.55862, 0.08590, 0.22392, 0.24880],
       5: [-0.50313, 0.00653, 0.13045, 0.18166, 0.18448],
       6: [-0.45927, -0.03599, 0.07320, 0.12672, 0.14953, 0.14581]}


def sizes(n):
    if n <= 6:
        return [n]
    r6, r5 = n % 6, n % 5
    if r6 == 0:
        return [6] * (n // 6)
    if r6 < r5 or r6 == 1:
        if r5 == 1:
            return [6] * (n // 6 - 1) + [5, 2]
        return [5] * (n // 5) + ([r5] if r5 else [])
    return [6] * (n // 6) + [r6]


def sample(n):
    return np.array([3.0 + 0.37 * ((7 * i) % 11) + 0.05 * i for i in range(1, n + 1)])


for n in (5, 10, 13, 31):
    x = sample(n)
    s = sizes(n)
    start, ls, ss = 0, 0.0, 0.0
    for k in s:
        sub = np.sort(x[start:start + k])
        start += k
        ls += k * np.dot(LOC[k], sub)
        ss += k * np.dot(SCL[k], sub)
    print(n, s, repr(ls / n), repr(n / ss))
