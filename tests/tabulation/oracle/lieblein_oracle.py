# lieblein_oracle.py - independent reference values of Lieblein's
# coefficients: the best linear unbiased estimate of the location U and the
# scale 1/ALPHA of the Gumbel (type I largest) distribution from an
# ascending sample of n = 2 .. 6 values, computed from the means and the
# covariance matrix of the order statistics of the reduced variate
# y = -ln(-ln F) by quadrature (scipy, double precision):
#   W = (A' S^-1 A)^-1 A' S^-1,  A = [1, mu],
# row 1 of W the location weights, row 2 the scale weights.
#
# Run: /usr/bin/python3 lieblein_oracle.py   (about a minute)
import numpy as np
from math import factorial
from scipy import integrate


def y(u):
    return -np.log(-np.log(u))


def order_statistics(n):
    mu = np.zeros(n)
    m2 = np.zeros((n, n))
    for i in range(1, n + 1):
        c = factorial(n) / (factorial(i - 1) * factorial(n - i))
        mu[i - 1] = integrate.quad(lambda u: y(u) * c * u ** (i - 1) * (1 - u) ** (n - i), 0, 1,
                                   epsabs=1e-13, epsrel=1e-13, limit=200)[0]
        m2[i - 1, i - 1] = integrate.quad(lambda u: y(u) ** 2 * c * u ** (i - 1) * (1 - u) ** (n - i), 0, 1,
                                          epsabs=1e-13, epsrel=1e-13, limit=200)[0]
    for i in range(1, n + 1):
        for j in range(i + 1, n + 1):
            c = factorial(n) / (factorial(i - 1) * factorial(j - i - 1) * factorial(n - j))
            f = lambda u, v: c * y(u) * y(v) * u ** (i - 1) * (v - u) ** (j - i - 1) * (1 - v) ** (n - j)
            m2[i - 1, j - 1] = m2[j - 1, i - 1] = integrate.dblquad(f, 0, 1, lambda v: 0, lambda v: v,
                                                                  epsabs=1e-12, epsrel=1e-12)[0]
    return mu, m2 - np.outer(mu, mu)


for n in range(2, 7):
    mu, s = order_statistics(n)
    a = np.column_stack([np.ones(n), mu])
    si = np.linalg.inv(s)
    w = np.linalg.solve(a.T @ si @ a, a.T @ si)
    print(n, "location", " ".join("%.9f" % v for v in w[0]))
    print(n, "scale   ", " ".join("%.9f" % v for v in w[1]))
