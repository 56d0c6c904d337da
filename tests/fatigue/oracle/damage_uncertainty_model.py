#!/usr/bin/python3
"""Independent model of the bootstrap estimates of the fatigue damage
uncertainty, driven by a model of the program's random generator (the
shuffled linear congruential generator of modulus 714025, multiplier 1366,
increment 150889 and a 97-entry shuffle table, in 32-bit integers).

Every quantity the program holds in single precision is held here as a
numpy float32 and every operation is rounded to float32 in the order the
program's description gives; powers come from the C library's powf.

Prints, per case, the trace lines' values and the resulting mean and
standard deviation; damage_uncertainty_test.cpp holds these numbers, and
long_term_layout_oracle.f90 the values of its long-term report.  Run:
    /usr/bin/python3 damage_uncertainty_model.py
The layout of the trace lines (golden/uncertainty_trace.txt) is printed by
gfortran from the model's values:
    /usr/bin/python3 -c "import damage_uncertainty_model as m; m.write_trace_oracle('trace.f90')"
    gfortran trace.f90 -o trace && ./trace > ../golden/uncertainty_trace.txt
"""
import ctypes
import math
import numpy as np

libm = ctypes.CDLL("libm.so.6")
libm.powf.restype = ctypes.c_float
libm.powf.argtypes = [ctypes.c_float, ctypes.c_float]
f32 = np.float32


class Ran2:
    M, IA, IC = 714025, 1366, 150889
    RM = f32(1.0) / f32(714025.0)

    def __init__(self):
        self.ready = False
        self.iy = 0
        self.ir = [0] * 97

    def draw(self, idum):
        """Returns (r, new idum)."""
        if idum < 0 or not self.ready:
            self.ready = True
            idum = (self.IC - idum) % self.M
            for j in range(97):
                idum = (self.IA * idum + self.IC) % self.M
                self.ir[j] = idum
            idum = (self.IA * idum + self.IC) % self.M
            self.iy = idum
        j = 1 + (97 * self.iy) // self.M
        assert 1 <= j <= 97
        self.iy = self.ir[j - 1]
        r = f32(self.iy) * self.RM
        idum = (self.IA * idum + self.IC) % self.M
        self.ir[j - 1] = idum
        return r, idum


G = Ran2()


class Seed:
    def __init__(self, v):
        self.v = v


def random_in_range(a, b, init, seed):
    a, b = f32(a), f32(b)
    if init > 0:
        r, seed.v = G.draw(seed.v)
    else:
        r, _ = G.draw(-seed.v)
    return f32(a + f32(r * f32(b - a)))


def nint(x):
    x = float(x)
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


def random_integer(lo, hi, init, seed):
    r = random_in_range(f32(lo) - f32(0.5), f32(hi) + f32(0.5), init, seed)
    return min(max(nint(r), lo), hi)


def resample(x, seed):
    n = len(x)
    return [x[random_integer(1, n, i - 1, seed) - 1] for i in range(1, n + 1)]


# One SN segment without cut-off: damage = S**m / a.
A_SN, M_SN = f32(1.0e12), f32(3.0)


def cycle_damage(s):
    return f32(f32(libm.powf(float(abs(s)), float(M_SN))) / A_SN)


def miner_sum(sr):
    acc = 0.0
    for s in sr:
        acc += float(f32(libm.powf(float(abs(s)), float(M_SN))))
    return f32(acc / float(A_SN))


def mean_and_std(h):
    n = len(h)
    s = 0.0
    for x in h:
        s += float(x)
    mean = f32(s / n)
    q = 0.0
    for x in h:
        d = f32(mean - x)
        q += float(f32(d * d))
    std = f32(math.sqrt(q / (n - 1))) if n >= 2 else f32(0.0)
    return mean, std


def table_locate(xx, x):
    n = len(xx)
    lo, hi = 0, n + 1
    asc = xx[-1] > xx[0]
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if asc:
            if x < xx[mid - 1]:
                hi = mid
            else:
                lo = mid
        else:
            if x > xx[mid - 1]:
                hi = mid
            else:
                lo = mid
    return lo


def linear_interpolate(x1, y1, x2, y2, x):
    return f32(f32(f32(f32(x2 - x) * y1) + f32(f32(x - x1) * y2)) / f32(x2 - x1))


def damage_uncertainty(dist, xc, T, F, nsamp, seed, trace):
    dist = [f32(d) for d in dist]
    xc = [f32(x) for x in xc]
    T, F = f32(T), f32(F)
    nclass = len(dist)
    tot0 = f32(0.0)
    for d in dist:
        tot0 = f32(tot0 + d)
    ntot = nint(tot0)
    trace.append(("NR=", ntot))

    def retained(ic):
        return nint(f32(f32(f32(f32(1.0001) * T) * dist[ic - 1]) / F)) >= 1

    lo, hi = {}, {}
    if ntot <= 1000:
        lo[1], hi[1], npart = 1, nclass, 1
    else:
        q, cmax = ntot // 5, nclass // 5
        hi[1], k = nclass, 1
        while True:
            i, a, closed = 0, f32(0.0), False
            for ic in range(hi[k], 0, -1):
                if not retained(ic):
                    continue
                i += 1
                a = f32(a + dist[ic - 1])
                if ic == 1:
                    break
                if (nint(a) >= q and i >= 3) or i >= cmax:
                    lo[k], hi[k + 1] = ic, ic - 1
                    k += 1
                    closed = True
                    break
            if not closed:
                lo[k] = 1
                held = i
                break
        if held <= 2 and k > 1:
            lo[k - 1] = 1
            npart = k - 1
        else:
            npart = k
    trace.append(("NPART=", npart))
    mc = max(hi[k] - lo[k] + 1 for k in range(1, npart + 1))
    trace.append(("MC=", mc))
    cumf, srng, pcum = {}, {}, [f32(0.0)]
    tot = f32(0.0)
    for k in range(1, npart + 1):
        c, s_ = [f32(0.0)], [f32(0.0)]
        s = f32(0.0)
        for ic in range(lo[k], hi[k] + 1):
            if not retained(ic):
                continue
            if len(c) == 1:
                s_[0] = xc[ic - 1]
            s = f32(s + dist[ic - 1])
            c.append(s)
            s_.append(xc[ic])
        if s > 0:
            c = [f32(v / s) for v in c]
        cumf[k], srng[k] = c, s_
        pcum.append(f32(pcum[-1] + s))
        tot = f32(tot + s)
        trace.append(("PRNR=", s))
    if tot > 0:
        pcum = [f32(v / tot) for v in pcum]
    trace.append((" ",))
    for i, v in enumerate(pcum, 1):
        trace.append(("icdf=", i, "  pcdf=", v))
    random_in_range(0.0, 1.0, -1, seed)
    nc = nint(tot)
    trace.append(("NR=", nc))
    h = []
    for _ in range(nsamp):
        d = f32(0.0)
        for _c in range(nc):
            part = 1
            if npart >= 2:
                x = random_in_range(pcum[0], pcum[npart], 1, seed)
                part = min(max(table_locate(pcum, x), 1), npart)
            c, s_ = cumf[part], srng[part]
            n = len(c)
            y = random_in_range(c[0], c[n - 1], 1, seed)
            j = table_locate(c, y)
            if j <= 0:
                r = s_[0]
            elif j >= n:
                r = s_[n - 1]
            else:
                r = linear_interpolate(c[j - 1], s_[j - 1], c[j], s_[j], y)
            d = f32(d + cycle_damage(r))
        h.append(f32(f32(d * T) / F))
    mean, std = mean_and_std(h)
    return mean, std


def setup(dist, xc, T, SF, ncond, tdur, nsamp, seed):
    F = f32(f32(ncond) * f32(tdur))
    d = [f32(f32(x) * F) for x in dist]
    x = [f32(f32(v) * f32(SF)) for v in xc]
    trace = []
    mean, std = damage_uncertainty(d, x, T, F, nsamp, seed, trace)
    return mean, std, trace


def damage_rate_uncertainty(sr, tp, tf, nres, iseed0):
    sr = [f32(s) for s in sr]
    d0 = f32(f32(len(sr) - 1) * f32(tp))
    h = []
    for i in range(1, nres + 1):
        s = Seed(i + iseed0)
        y = resample(sr, s)
        d = miner_sum(y)
        h.append(f32(f32(f32(tf) * d) / d0))
    return mean_and_std(h)


def fortran_trace(trace):
    """The trace as list-directed writes of a Fortran program (the layout
    oracle of the trace lines)."""
    out = []
    for t in trace:
        items = []
        for v in t:
            if isinstance(v, str):
                items.append("'" + v + "'")
            elif isinstance(v, np.floating):
                items.append("%.9e" % float(v))
            else:
                items.append(str(v))
        out.append("      write(*,*) " + ", ".join(items))
    return out


def show(name, mean, std, trace=None, seed=None):
    print(name)
    if trace:
        for t in trace:
            print("   ", " | ".join(repr(float(v)) if isinstance(v, np.floating) else repr(v) for v in t))
    print("    mean = %.9e  std = %.9e" % (float(mean), float(std)))
    if seed is not None:
        print("    seed after =", seed.v)


if __name__ == "__main__":
    # Case 1: one part (fewer than 1000 cycles), a stress correction factor.
    xc1 = [0.0, 20.0, 40.0, 60.0, 80.0, 100.0]
    dist1 = [1.0e-3, 5.0e-4, 2.0e-4, 0.0, 1.0e-5]
    s = Seed(12345)
    m, sd, tr = setup(dist1, xc1, 3.1536e7, 1.5, 2, 1800.0, 20, s)
    show("case 1 (one part)", m, sd, tr, s)
    # The same histogram again from the seed the first call left.
    m, sd, tr = setup(dist1, xc1, 3.1536e7, 1.5, 2, 1800.0, 20, s)
    show("case 1 repeated with the updated seed", m, sd, tr, s)

    # Case 2: split into parts; the accumulation time equals the analysed
    # duration, so the classes below half a cycle are not retained.
    xc2 = [float(10 * i) for i in range(13)]
    counts2 = [900, 700, 500, 0, 300, 200, 120, 0.3, 60, 30, 0.6, 8]
    dist2 = [c / 3600.0 for c in counts2]
    s = Seed(4711)
    m, sd, tr = setup(dist2, xc2, 3600.0, 1.0, 1, 3600.0, 10, s)
    show("case 2 (parts)", m, sd, tr, s)

    # Case 3: the last part of two retained classes joined to the one above.
    xc3 = [float(5 * i) for i in range(11)]
    counts3 = [2.0, 1.0, 0.0, 400.0, 300.0, 200.0, 100.0, 60.0, 30.0, 20.0]
    dist3 = [c / 1000.0 for c in counts3]
    s = Seed(99)
    m, sd, tr = setup(dist3, xc3, 1000.0, 1.0, 1, 1000.0, 8, s)
    show("case 3 (join)", m, sd, tr, s)

    # Case 4: a part closed by its count (three classes), and a last part
    # of four classes that stays a part of its own.
    xc4 = [float(4 * i) for i in range(24)]
    counts4 = [5, 5, 5, 5, 10, 10, 10, 50, 50, 50, 50, 20, 900, 20, 20, 20, 20, 1, 1, 1, 1, 1, 1]
    s = Seed(2024)
    m, sd, tr = setup([float(c) for c in counts4], xc4, 1.0, 1.0, 1, 1.0, 5, s)
    show("case 4 (count closure, last part kept)", m, sd, tr, s)

    # Short term: 12 ranges, 25 resamples from offset 100, and 2 from 7.
    sr = [12.0, 45.5, 33.0, 80.25, 5.0, 61.0, 27.5, 90.0, 14.0, 38.0, 70.5, 22.0]
    m, sd = damage_rate_uncertainty(sr, 2.0, 60.0, 25, 100)
    show("short term, 25 resamples", m, sd)
    m, sd = damage_rate_uncertainty(sr, 2.0, 60.0, 2, 7)
    show("short term, 2 resamples", m, sd)

    # Short term as the result processing asks for it: 40 ranges of a record
    # of 401 steps of 0.25 s (DUR = 100 s, the time per range 100.25 / 40),
    # multiplied by the stress correction factor 1.63466 before the
    # resampling; the values of the damage file are MEAN / DUR and STD / DUR,
    # next to the damage rate D of the scaled ranges.
    sf = f32(1.63466)
    r40 = [f32(((k * 37) % 23) * 2.5 + 5.0) for k in range(1, 41)]
    scaled = [f32(sf * r) for r in r40]
    dur = f32(100.0)
    tp = f32(f32(401.0) * f32(0.25)) / f32(40.0)
    d = f32(miner_sum(scaled) / dur)
    m, sd = damage_rate_uncertainty(scaled, tp, dur, 50, 11)
    print("short term, scaled ranges: D = %.9e  MEAN / DUR = %.9e  STD / DUR = %.9e"
          % (float(d), float(f32(m / dur)), float(f32(sd / dur))))


def write_trace_oracle(path):
    """A Fortran program printing the trace lines of cases 1, 2 and 4 (run
    with gfortran; its output is golden/uncertainty_trace.txt)."""
    global G
    G = Ran2()
    cases = [
        ([1.0e-3, 5.0e-4, 2.0e-4, 0.0, 1.0e-5], [0.0, 20.0, 40.0, 60.0, 80.0, 100.0], 3.1536e7, 1.5, 2, 1800.0, 20, 12345),
        ([c / 3600.0 for c in [900, 700, 500, 0, 300, 200, 120, 0.3, 60, 30, 0.6, 8]],
         [float(10 * i) for i in range(13)], 3600.0, 1.0, 1, 3600.0, 10, 4711),
        ([float(c) for c in [5, 5, 5, 5, 10, 10, 10, 50, 50, 50, 50, 20, 900, 20, 20, 20, 20, 1, 1, 1, 1, 1, 1]],
         [float(4 * i) for i in range(24)], 1.0, 1.0, 1, 1.0, 5, 2024),
    ]
    lines = ["      program uncertainty_trace"]
    for dist, xc, T, SF, nc, td, ns, seed in cases:
        _, _, tr = setup(dist, xc, T, SF, nc, td, ns, Seed(seed))
        lines += fortran_trace(tr)
    lines.append("      end program")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def long_term_report_case():
    """The uncertainty columns of the long-term test run: accumulated
    distributions 0.25 * c1 + 0.75 * c2 of 4 classes 0 .. 100 (response 5
    without data in condition 2), SF 1.5, two conditions of mean duration
    2700 s, 10 samples from seed 321, the critical responses of the load
    cases 1, 2, 3 in case order (the seed carried from case to case)."""
    global G
    G = Ran2()
    c1 = [f32(2e-3), f32(1e-3), f32(2e-4), f32(1e-5)]
    c2 = [f32(4e-3), f32(5e-4), f32(1e-4), f32(0.0)]
    acc = [f32(f32(f32(0.0) + f32(f32(0.25) * a)) + f32(f32(0.75) * b)) for a, b in zip(c1, c2)]
    only1 = [f32(f32(0.0) + f32(f32(0.25) * a)) + f32(0.0) for a in c1]
    xc = [0.0, 25.0, 50.0, 75.0, 100.0]
    s = Seed(321)
    out = []
    for dist in (acc, only1, acc):
        mean, std, _ = setup(dist, xc, 3.1536e7, 1.5, 2, 2700.0, 10, s)
        out.append((mean, std))
    return out, s.v


if __name__ == "__main__":
    res, seed = long_term_report_case()
    print("long-term report (mean, std per load case):")
    for m, sd in res:
        print("    %.9e %.9e" % (float(m), float(sd)))
    print("    seed after =", seed)
