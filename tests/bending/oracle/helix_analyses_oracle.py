# helix_analyses_oracle.py - independent reference values for the tests of
# the helix element bending analyses on the tendon pipe examples
# (helix_bending_analysis_test.cpp, helix_bending_time_series_test.cpp,
# helix_bitumen_bending_test.cpp). Run offline with python3 and numpy:
#
#   python3 helix_analyses_oracle.py ../golden/helix_ts_bending_stress.dat
#
# The printed C++ tables are pasted into the tests; CI never runs this.
#
# The element stresses are evaluated straight from their definitions: the
# local bending stress, the friction stress of full stick, the quarter-turn
# fold of the position angle, the two stick/slip rules (force method with
# the previous step's limit in the reversal test, curvature method with the
# current one; in both a step of zero curvature keeps the relative angle of
# the last step that had a direction), the closed-form friction cap. The bitumen model is not run
# through its step recursion: the slip equation
#     C dZ/dt + K Z = (EA/G) (U - Z),  U the full-stick slip displacement,
# is integrated with a fine Runge-Kutta scheme between the time steps (U
# linear over each step), and the friction stress is (E s/R)(Z - U) sin phi,
# phi again that of the last step with a direction at a step of zero curvature.
#
# Inputs from the axisymmetric analysis of the tendon pipe at 1 MN (the
# standard solver, tested on its own): the available friction per unit
# length of a tendon of layer 2 and its axial and axisymmetric bending
# stress at X3 = 0.0025, as the analyses hand them on (single precision in
# the plot files; the listing of the standard solver prints the same values
# to six digits: 0.247069E+04 and 0.971909E+08). For the time-series
# example the per-step values come from the TFRIC, TSA and TSB1 columns of
# ts_bending_stress.dat.
import math
import sys

import numpy as np

PI = 3.1415927410125732
HALF_PI = 1.5707963705062866
THREE_HALF_PI = 3 * HALF_PI
TWO_PI = 6.2831854820251465
DEG = 0.017453293005625408  # degrees to radians
RAD = 57.29577791868205  # radians to degrees
DIR_T = 0.9999899864196777
SMALL = 0.009999999776482582
PI4 = 0.7853981852531433

# The tendon of layer 2 of tendon_pipe.csd.
ALPHA = 35.0 * DEG
RIN = 0.110
D = 0.005
E = 2.1e11
A = PI4 * D * D
R = (2 * RIN + D) * 0.5
FRIC0 = 2470.68604
SAX0 = 97190904.0
SBA0 = -1180128.50


def wrap(a):
    if abs(a) > PI:
        a = math.fmod(a, TWO_PI)
        if a > PI:
            a -= TWO_PI
        elif a < -PI:
            a += TWO_PI
    if a < 0:
        a += TWO_PI
    return a


def fold(p):
    if p < HALF_PI:
        return p
    if p < PI:
        return PI - p
    if p < THREE_HALF_PI:
        return p - PI
    return TWO_PI - p


def local(k, al, phi, x2, x3):
    ca, sa = math.cos(al), math.sin(al)
    return k * E * (x2 * ca * (1 + sa * sa) * math.cos(phi) - x3 * ca ** 4 * math.sin(phi))


def stick(k, phi):
    return -(k * R * E * math.cos(ALPHA) ** 2 * math.sin(phi))


def cap(phi, f):
    return fold(phi) * R * f / (A * math.sin(abs(ALPHA)))


def force_method(k1s, k2s, x2, x3, phi, fric):
    phi = wrap(phi)
    qs = qprev = qlimprev = 0.0
    sb, sf, kr, kd = [], [], [], []
    rel = phi  # a step of zero curvature keeps the last relative angle
    for i, (k1, k2) in enumerate(zip(k1s, k2s)):
        k = math.sqrt(k1 * k1 + k2 * k2)
        if k > 0:
            d = math.atan2(k2 / k, k1 / k)
            rel = wrap(phi - wrap(d))
        else:
            d = 0.0
        b = local(k, ALPHA, rel, x2, x3)
        sb.append(0.0 if abs(b) < 1e-8 else b)
        q = A * stick(k, rel)
        qlim = fric[i] * R * fold(rel) / abs(math.sin(ALPHA))
        if i >= 1 and qlimprev < abs(qprev - qs) and (qprev - qs) * (q - qprev) < 0:
            s = -1.0 if q - qs < 0 else 1.0
            qs = qprev - s * qlimprev
        dq = q - qs
        f = dq / A if abs(dq) <= qlim else (-1.0 if dq < 0 else 1.0) * qlim / A
        sf.append(0.0 if abs(f) < 1e-8 else f)
        qprev, qlimprev = q, qlim
        if k > 0 and k1 / k < 0:
            kd.append(math.atan2(-k2 / k, -k1 / k))
            kr.append(-k)
        else:
            kd.append(d)
            kr.append(k)
    return np.array(sb), np.array(sf), np.array(kr), np.array(kd), phi


def resultant(k1, k2, phi):
    k = math.sqrt(k1 * k1 + k2 * k2)
    if not k > 0:
        return None, k, phi
    u1, u2 = k1 / k, k2 / k
    if abs(u2) > DIR_T:
        kr, d = k2, HALF_PI
    elif u1 < 0:
        kr, d = -k, math.atan2(-u2, -u1)
    else:
        kr, d = k, math.atan2(u2, u1)
    return d, kr, wrap(phi - wrap(d))


def curvature_method(k1s, k2s, x2, x3, phi, fric):
    phi = wrap(phi)
    c = 1.0 / (math.cos(ALPHA) ** 2 * math.sin(abs(ALPHA)) * A * E)
    ks = kprev = 0.0
    sb, sf, kr, kd = [], [], [], []
    last_rel = phi  # a step of zero curvature keeps the last relative angle
    for i, (k1, k2) in enumerate(zip(k1s, k2s)):
        d, k, rel = resultant(k1, k2, phi)
        if d is None:
            rel = last_rel
        last_rel = rel
        sb.append(local(k, ALPHA, rel, x2, x3))
        pf = fold(rel)
        g = 1 + pf * pf / 6 + 7 * pf ** 4 / 360 if abs(math.sin(pf)) < SMALL else pf / math.sin(pf)
        klim = fric[i] * c * g
        if i >= 1 and klim < abs(kprev - ks) and (kprev - ks) * (k - kprev) < 0:
            s = -1.0 if k - ks < 0 else 1.0
            ks = kprev - s * klim
        dk = k - ks
        keff = dk if abs(dk) <= klim else (-1.0 if dk < 0 else 1.0) * klim
        sf.append(stick(keff, rel))
        kr.append(k)
        kd.append(d if d is not None else 0.0)
        kprev = k
    return np.array(sb), np.array(sf), np.array(kr), np.array(kd), phi


def table(name, rows, fmt="%.17g"):
    print("// %s" % name)
    for row in rows:
        print("    {" + ", ".join(fmt % v for v in row) + "},")


# ---------------------------------------------------------------------------
# Helix element bending analysis: tendon_pipe_helix_bending.inp
# ---------------------------------------------------------------------------
def helix_bending():
    n = 1000
    kamp, kdir = 0.01, 30.0 * DEG
    x2, x3 = 0.0, 0.0025
    dt = TWO_PI / n
    j = np.arange(1, n + 1)
    k1 = kamp * math.cos(kdir) * np.sin(j * dt)
    k2 = kamp * math.sin(kdir) * np.sin(j * dt)
    dphi = 90.0 * DEG / 2
    fric = [FRIC0] * n
    print("// ---- helix bending: per position phi(deg), max SF, min SF, cap, min SB, max SB,"
          " min KR, max KR, min TOTAL, max TOTAL, steps on the plateaus of slip (within 1e-6 of the extremes)")
    rows, samples = [], []
    picks = [1, 100, 200, 250, 300, 400, 500, 600, 750, 900, 1000]
    for i in range(3):
        sb, sf, kr, kd, phi = force_method(k1, k2, x2, x3, i * dphi, fric)
        tot = SAX0 + sf
        c = cap(wrap(i * dphi - wrap(kdir)), FRIC0)
        at_cap = int(np.sum(np.abs(sf - sf.max()) <= 1e-6 * sf.max()) +
                     np.sum(np.abs(sf - sf.min()) <= 1e-6 * abs(sf.min())))
        rows.append([phi * RAD, sf.max(), sf.min(), c, sb.min(), sb.max(), kr.min(), kr.max(), tot.min(),
                     tot.max(), at_cap])
        for p in picks:
            samples.append([i + 1, p, kr[p - 1], tot[p - 1], sf[p - 1], sb[p - 1], kd[p - 1] * RAD])
    table("positions", rows)
    table("hysteresis samples: position, step, KR, TOTAL, SF, SB, KDIR(deg)", samples)
    # Circumference plots: the nine section points, angles 0 .. 2pi.
    rdim, tdim = D, D
    pts = [(0.5 * tdim, 0.5 * rdim), (-0.5 * tdim, 0.5 * rdim), (0.5 * tdim, -0.5 * rdim), (-0.5 * tdim, -0.5 * rdim),
           (0.5 * tdim, 0.0), (-0.5 * tdim, 0.0), (0.0, 0.5 * rdim), (0.0, -0.5 * rdim), (0.0, 0.0)]
    dpsi = TWO_PI / (n - 1)
    circ = []
    for p, (a2, a3) in enumerate(pts):
        for l in [1, 126, 251, 400, 500, 750, 1000]:
            psi = (l - 1) * dpsi
            circ.append([p + 1, l, psi * 180.0 / PI, local(kamp, ALPHA, psi, a2, a3)])
    table("circumference: curve, point, angle(deg), SB", circ)


# ---------------------------------------------------------------------------
# Time-series analysis: tendon_pipe_helix_ts_bending.inp
# ---------------------------------------------------------------------------
def time_series(dat):
    rows = []
    with open(dat) as f:
        lines = f.read().split("\n")[12:]
    for line in lines:
        if line.strip():
            rows.append([float(v.replace("-.", "-0.")) for v in line.split()])
    data = np.array(rows)
    t, axf, c2, c3, tsa, tsb1 = data[:, 0], data[:, 1], data[:, 2], data[:, 3], data[:, 4], data[:, 5]
    fric = data[:, 9]
    sb, sf, kr, kd, phi = curvature_method(c2, c3, 0.0, 0.0025, 60.0 * DEG, fric)
    out = []
    for i in range(len(t)):
        out.append([t[i], sb[i], sf[i], kr[i], tsa[i] + tsb1[i] + sb[i] + sf[i]])
    table("time series: time, TSB2, TSF, TCURV, TTOT", out)
    print("// position %.17g deg" % (phi * RAD))


def saturation():
    # Eight steps at 1 MN, curvature about axis 2 growing by 0.0005 1/m per
    # step, position 90 degrees, force method: full stick until the cap.
    k1 = [0.0005 * i for i in range(1, 9)]
    k2 = [0.0] * 8
    sb, sf, kr, kd, phi = force_method(k1, k2, 0.0, 0.0025, 90.0 * DEG, [FRIC0] * 8)
    table("saturation: TSF per step, then the cap", [list(sf) + [cap(90.0 * DEG, FRIC0)]])
    # The methods at a curvature direction of 89.9 degrees, position 90.
    n = 1000
    j = np.arange(1, n + 1)
    kdir = 89.9 * DEG
    k1 = 0.01 * math.cos(kdir) * np.sin(j * TWO_PI / n)
    k2 = 0.01 * math.sin(kdir) * np.sin(j * TWO_PI / n)
    a = force_method(k1, k2, 0.0, 0.0025, 90.0 * DEG, [FRIC0] * n)[1]
    b = curvature_method(k1, k2, 0.0, 0.0025, 90.0 * DEG, [FRIC0] * n)[1]
    print("// direction 89.9, position 90: largest SF force method %.17g, curvature method %.17g" % (a.max(),
                                                                                                   b.max()))


# ---------------------------------------------------------------------------
# Bitumen bending analysis: tendon_pipe_bitumen_bending.inp
# ---------------------------------------------------------------------------
def bitumen_ode(k1s, k2s, phi, dt, bk, bc, substeps=400):
    s, c = math.sin(ALPHA), math.cos(ALPHA)
    g = (R / s) ** 2
    ea = A * E
    lfac = 1 + bk * g / ea
    cratio = g * bc / ea
    sf, kr = [], []
    z = 0.0
    uprev = 0.0
    last_rel = phi  # a step of zero curvature keeps the last relative angle
    for i, (k1, k2) in enumerate(zip(k1s, k2s)):
        d, k, rel = resultant(k1, k2, phi)
        if d is None:
            rel = last_rel
        last_rel = rel
        u = g * c * c * s * k
        if bc > 1e-12:
            # C' dZ/dt = U(t) - LFAC Z over one step, U linear from uprev to u.
            h = dt / substeps

            def rhs(tau, zz):
                return ((uprev + (u - uprev) * tau / dt) - lfac * zz) / cratio

            tau = 0.0
            for _ in range(substeps):
                a1 = rhs(tau, z)
                a2 = rhs(tau + h / 2, z + h / 2 * a1)
                a3 = rhs(tau + h / 2, z + h / 2 * a2)
                a4 = rhs(tau + h, z + h * a3)
                z += h / 6 * (a1 + 2 * a2 + 2 * a3 + a4)
                tau += h
        else:
            z = u / lfac
        sf.append(E * s / R * (z - u) * math.sin(rel))
        kr.append(k)
        uprev = u
    return np.array(sf), np.array(kr)


def bitumen():
    kamp, kdir = 0.01, 30.0 * DEG
    tper, ntper, nper = 10.0, 20, 2
    bk, bc = 1.0e8, 1.0e8
    ns = ntper * nper
    dt = tper / ntper
    omega = TWO_PI / tper
    t = np.arange(ns) * dt
    k1 = np.sin(omega * t) * (kamp * math.cos(kdir))
    k2 = np.sin(omega * t) * (kamp * math.sin(kdir))
    dphi = 90.0 * DEG / 2
    rows, samples = [], []
    for j in range(3):
        phi = wrap(j * dphi)
        sf, kr = bitumen_ode(k1, k2, phi, dt, bk, bc)
        full = np.array([stick(resultant(a, b, phi)[1], resultant(a, b, phi)[2]) for a, b in zip(k1, k2)])
        _, ss, _, _, _ = curvature_method(k1, k2, 0.0, 0.0025, phi, [FRIC0] * ns)
        rows.append([phi * RAD, full.max(), sf.max(), sf.max() / full.max(), kr.max(), ss.max(), ss.min(),
                     cap(wrap(phi - kdir), FRIC0)])
        for i in [2, 5, 8, 17, 26, 40]:
            samples.append([j + 1, i, t[i - 1], full[i - 1], sf[i - 1], ss[i - 1], SAX0 + sf[i - 1]])
    table("bitumen positions: APOS, SSMAX, SFMAX, ratio, KRMAX, stick/slip max, min, cap", rows)
    table("bitumen samples: position, step, time, full stick, bitumen SF, stick/slip SF, hysteresis W", samples)
    ea = A * E
    print("// EA %.17g  R %.17g  DT %.17g  C/T %.17g  (C/T)R^2/EA %.17g" % (ea, R, dt, bc / tper,
                                                                        bc * R * R / tper / ea))
    # Undamped model and no bitumen at all, one position, for the kernel.
    sfu, _ = bitumen_ode(k1, k2, wrap(90.0 * DEG), dt, bk, 0.0)
    table("undamped K=1e8 C=0 at 90 deg, steps 2, 5, 11", [[sfu[1], sfu[4], sfu[10]]])
    # Zero steps after bent ones, damped: the remembered slip gives a
    # friction stress there. The series at 90 degrees about axis 2, and the
    # same bending about either axis at the positions of the mirrored
    # bendings of the kernel test, each its series times the sine of its
    # relative angle.
    ks = [0.0, 0.004, 0.01, 0.0, 0.0, -0.006, 0.0]
    zero = [0.0] * len(ks)
    unit, _ = bitumen_ode(ks, zero, HALF_PI, dt, bk, bc)
    for comp, p in [(2, 0.0), (1, 1.5 * PI), (2, PI / 3), (1, 11 * PI / 6)]:
        rel = p if comp == 1 else p - math.pi / 2
        mirrored, _ = bitumen_ode(ks if comp == 1 else zero, zero if comp == 1 else ks, wrap(p), dt, bk, bc)
        assert np.allclose(mirrored, unit * math.sin(rel), rtol=1e-6, atol=1e-6 * abs(unit).max())
    table("bitumen zero steps, K1 series %s at 90 deg, K=C=1e8, DT 0.5" % ks, [unit])


if __name__ == "__main__":
    helix_bending()
    if len(sys.argv) > 1:
        time_series(sys.argv[1])
    saturation()
    bitumen()
