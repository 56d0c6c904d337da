# ql_exact_kkt.py - exact rational solution of a small strictly convex
# quadratic program in QL's terms (minimise x'Cx/2 + D'x subject to
# A(j,.)x + B(j) = 0 for j <= ME, >= 0 after, XL <= x <= XU), used offline
# for the expected values of ql_solver_test.cpp.  Every set of at most N
# constraints with independent normals is tried as the active set; the
# optimality conditions are solved in exact fractions of the double input,
# and the first point that meets every constraint exactly with non-negative
# inequality multipliers is the minimiser.  Bounds of magnitude 1e10 stand
# for no bound.
#
# Input: a file with the lines N=.. M=.. ME=.., then C=, D=, A=, B=, XL=,
# XU= with the numbers of the arrays by columns.
# Usage: python3 ql_exact_kkt.py case.txt
import sys, itertools
from fractions import Fraction as F

BIG = 1e10

def parse(text):
    d = {}
    for line in text.strip().split('\n'):
        if line.startswith('N='):
            for kv in line.split():
                k, v = kv.split('='); d[k] = int(v)
        elif line.split('=', 1)[0] in ('C', 'D', 'A', 'B', 'XL', 'XU'):
            k, v = line.split('=', 1)
            d[k] = [float(t) for t in v.split()]
    return d

def solve(mat, rhs):
    n = len(rhs)
    a = [row[:] + [r] for row, r in zip(mat, rhs)]
    for k in range(n):
        piv = next((i for i in range(k, n) if a[i][k] != 0), None)
        if piv is None:
            return None
        a[k], a[piv] = a[piv], a[k]
        for i in range(k + 1, n):
            if a[i][k] != 0:
                f = a[i][k] / a[k][k]
                for j in range(k, n + 1):
                    a[i][j] -= f * a[k][j]
    x = [F(0)] * n
    for k in range(n - 1, -1, -1):
        s = a[k][n] - sum(a[k][j] * x[j] for j in range(k + 1, n))
        x[k] = s / a[k][k]
    return x

def qp(d):
    n, m, me = d['N'], d['M'], d['ME']
    C = [[F(d['C'][i + j * n]) for j in range(n)] for i in range(n)]
    D = [F(v) for v in d['D']]
    # constraints a'x >= c (equality for general j < me)
    cons = []
    for j in range(m):
        a = [F(d['A'][j + i * m]) for i in range(n)]
        cons.append((a, -F(d['B'][j]), j < me, ('row', j + 1)))
    for i in range(n):
        if d['XL'][i] > -BIG:
            e = [F(0)] * n; e[i] = F(1)
            cons.append((e, F(d['XL'][i]), False, ('lower', i + 1)))
        if d['XU'][i] < BIG:
            e = [F(0)] * n; e[i] = F(-1)
            cons.append((e, -F(d['XU'][i]), False, ('upper', i + 1)))
    k = len(cons)
    for size in range(0, min(n, k) + 1):
        for act in itertools.combinations(range(k), size):
            act = list(act)
            t = n + len(act)
            mat = [[F(0)] * t for _ in range(t)]
            rhs = [F(0)] * t
            for i in range(n):
                for j in range(n):
                    mat[i][j] = C[i][j]
                rhs[i] = -D[i]
            for s, c in enumerate(act):
                a, cc = cons[c][0], cons[c][1]
                for i in range(n):
                    mat[i][n + s] = -a[i]
                    mat[n + s][i] = a[i]
                rhs[n + s] = cc
            z = solve(mat, rhs)
            if z is None:  # dependent normals
                continue
            x = z[:n]
            lam = z[n:]
            if any(lam[s] < 0 for s, c in enumerate(act) if not cons[c][2]):
                continue
            ok = True
            for c in range(k):
                a, cc, iseq, _ = cons[c]
                r = sum(a[i] * x[i] for i in range(n)) - cc
                if (iseq and r != 0) or (not iseq and r < 0):
                    ok = False; break
            if ok:
                return x, [(cons[c][3], lam[s]) for s, c in enumerate(act)]
    return None

def main():
    text = open(sys.argv[1]).read()
    d = parse(text)
    n, m = d['N'], d['M']
    res = qp(d)
    if res is None:
        print('no KKT point with independent active normals'); return
    x, act = res
    C = [[F(d['C'][i + j * n]) for j in range(n)] for i in range(n)]
    f = sum(F(d['D'][i]) * x[i] for i in range(n)) + sum(x[i] * C[i][j] * x[j] for i in range(n) for j in range(n)) / 2
    print('x =', ', '.join(repr(float(v)) for v in x))
    print('objective =', repr(float(f)))
    for name, l in act:
        print('active', name, 'multiplier', repr(float(l)))

main()
