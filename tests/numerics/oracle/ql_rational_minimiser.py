# ql_rational_minimiser.py - the exact minimiser of small quadratic programs
# in QL's terms, in rational arithmetic (python fractions), used offline for
# the expected points of ql_exact_points_test.cpp (its problems are in
# ql_exact_points.txt) and for the check of the tests' own exact references
# on problems their generators draw (ql_generated_problems.txt).
#
#   minimise x'Cx/2 + D'x  subject to  A(j,.)x + B(j) = 0 (j <= ME),
#   A(j,.)x + B(j) >= 0 (j > ME),  XL <= x <= XU
#
# C is the one QL solves: a last diagonal element below 1e-15 in magnitude
# is raised to the double nearest 1e-15, as QL raises it.  Every datum is
# taken as the exact value of its double.  Every set of at most N
# constraints (rows, finite bounds; a pin XL = XU is one equality) is tried
# as the active set; its optimality conditions are solved exactly, and the
# point that meets every constraint exactly with every inequality
# multiplier non-negative is the minimiser (one point, where C is positive
# definite).  Infinite bounds are no bounds; bounds of 1e10 are bounds.
#
# Input: problems in the driver format, each after a line "# name" (lines
# that begin "##" are comments): a line
# "N M ME HB", then C by columns (N*N numbers), D (N), A by columns (M*N),
# B (M), XL (N), XU (N), as whitespace-separated numbers over any lines
# ("inf", "-inf" and "-0" allowed).
# Output per problem: its name, each x(i) as the nearest double (repr) and
# as the exact fraction's relative distance from it, and the active set
# numbered as QL's U (row j: j; lower bound of i: M+i; upper: M+N+i).
# Usage: python3 ql_rational_minimiser.py ql_exact_points.txt
import itertools
import sys
from fractions import Fraction as F


def read_problems(text):
    problems, name, tokens = [], None, []

    def flush():
        if name is not None:
            problems.append((name, tokens[:]))

    for line in text.split('\n'):
        if line.startswith('##'):
            continue
        if line.startswith('#'):
            flush()
            name, tokens = line[1:].strip(), []
        else:
            tokens.extend(line.split())
    flush()
    return problems


def parse(tokens):
    vals = iter(tokens)
    n, m, me, _hb = (int(next(vals)) for _ in range(4))
    take = lambda k: [float(next(vals)) for _ in range(k)]
    c, d, a, b, xl, xu = take(n * n), take(n), take(m * n), take(m), take(n), take(n)
    return n, m, me, c, d, a, b, xl, xu


def solve(mat, rhs):
    t = len(rhs)
    a = [row[:] + [r] for row, r in zip(mat, rhs)]
    for k in range(t):
        piv = next((i for i in range(k, t) if a[i][k] != 0), None)
        if piv is None:
            return None
        a[k], a[piv] = a[piv], a[k]
        for i in range(k + 1, t):
            if a[i][k] != 0:
                f = a[i][k] / a[k][k]
                for j in range(k, t + 1):
                    a[i][j] -= f * a[k][j]
    z = [F(0)] * t
    for k in range(t - 1, -1, -1):
        z[k] = (a[k][t] - sum(a[k][j] * z[j] for j in range(k + 1, t))) / a[k][k]
    return z


def minimiser(n, m, me, c, d, a, b, xl, xu):
    C = [[F(c[i + j * n]) for j in range(n)] for i in range(n)]
    if abs(c[n * n - 1]) < 1e-15:
        C[n - 1][n - 1] = F(1e-15)
    D = [F(v) for v in d]
    cons = []  # (normal, constant, equality, U index)
    for j in range(m):
        cons.append(([F(a[j + i * m]) for i in range(n)], -F(b[j]), j < me, j + 1))
    for i in range(n):
        e = [F(0)] * n
        if xl[i] == xu[i] and abs(xl[i]) != float('inf'):
            e[i] = F(1)
            cons.append((e, F(xl[i]), True, m + i + 1))
            continue
        if xl[i] != -float('inf'):
            e = [F(0)] * n
            e[i] = F(1)
            cons.append((e, F(xl[i]), False, m + i + 1))
        if xu[i] != float('inf'):
            e = [F(0)] * n
            e[i] = F(-1)
            cons.append((e, -F(xu[i]), False, m + n + i + 1))
    for size in range(0, min(n, len(cons)) + 1):
        for act in itertools.combinations(range(len(cons)), size):
            t = n + size
            mat = [[F(0)] * t for _ in range(t)]
            rhs = [F(0)] * t
            for i in range(n):
                mat[i][:n] = C[i][:]
                rhs[i] = -D[i]
            for s, q in enumerate(act):
                normal, const = cons[q][0], cons[q][1]
                for i in range(n):
                    mat[i][n + s] = -normal[i]
                    mat[n + s][i] = normal[i]
                rhs[n + s] = const
            z = solve(mat, rhs)
            if z is None:
                continue
            x, lam = z[:n], z[n:]
            if any(lam[s] < 0 for s, q in enumerate(act) if not cons[q][2]):
                continue
            if all((sum(nm[i] * x[i] for i in range(n)) - cc == 0) if eq
                   else (sum(nm[i] * x[i] for i in range(n)) - cc >= 0)
                   for nm, cc, eq, _ in cons):
                active = []
                for s, q in enumerate(act):
                    k = cons[q][3]
                    if cons[q][2] and k > m and lam[s] < 0:  # a pin held from above
                        k += n
                    active.append(k)
                return x, active
    return None


def main():
    for name, tokens in read_problems(open(sys.argv[1]).read()):
        res = minimiser(*parse(tokens))
        print(name)
        if res is None:
            print('  no minimiser')
            continue
        x, active = res
        for i, v in enumerate(x):
            near = float(v)
            rel = abs(F(near) - v) / abs(v) if v != 0 else F(0)
            print('  x(%d) = %r   (exact within %.2g of it)' % (i + 1, near, float(rel)))
        print('  active:', ' '.join(str(k) for k in active))


main()
