# helix_kernels_oracle.py - independent reference values for the helix
# element stress kernel tests (helix_bending_stress_test.cpp and
# helix_friction_history_test.cpp). Run offline with python3 (numpy not
# needed); the printed C++ tables are pasted into the tests. CI never runs
# this script.
#
# It evaluates the element formulas straight from their definitions: the
# local bending stress, the resultant curvature and its direction, the
# quarter-turn fold of the position angle, and the two stick/slip rules
# (curvature method with the current limit, force method with the previous
# step's limit in the reversal test; in both a step of zero curvature keeps
# the relative angle of the last step that had a direction).
import math

HALF_PI = 1.5707963705062866
PI = 3.1415927410125732
TWO_PI = 6.2831854820251465
THREE_HALF_PI = 3 * HALF_PI
DIR_T = 0.9999899864196777
SMALL = 0.009999999776482582
PI4 = 0.7853981852531433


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


def local(k, al, phi, e, x2, x3):
    ca, sa = math.cos(al), math.sin(al)
    n = k * e * x2 * ca * (1 + sa * sa) * math.cos(phi)
    t = -(k * e * x3 * ca ** 4 * math.sin(phi))
    return n, t


def curvature_method(k1s, k2s, x2, x3, phi, el, ifric, fr):
    al, rin, d, a, e = el
    r = (2 * rin + d) * 0.5
    c = 1.0 / (math.cos(al) ** 2 * math.sin(abs(al)) * a * e)
    phi = wrap(phi)
    ks = kprev = sf = 0.0
    phirel = phi  # a step of zero curvature keeps the last relative angle
    out = []
    for i, (k1, k2) in enumerate(zip(k1s, k2s)):
        k = math.sqrt(k1 * k1 + k2 * k2)
        kdir = 0.0  # no curvature, no direction: 0, as the force method has it
        if k > 0:
            u1, u2 = k1 / k, k2 / k
            if abs(u2) > DIR_T:
                kr, kdir = k2, HALF_PI
            elif u1 < 0:
                kr, kdir = -k, math.atan2(-u2, -u1)
            else:
                kr, kdir = k, math.atan2(u2, u1)
            phirel = wrap(phi - wrap(kdir))
        else:
            kr = 0.0
        n, t = local(kr, al, phirel, e, x2, x3)
        if ifric > 0:
            pf = fold(phirel)
            g = 1 + pf ** 2 / 6 + 7 * pf ** 4 / 360 if abs(math.sin(pf)) < SMALL else pf / math.sin(pf)
            klim = fr[i] * c * g
            if i >= 1 and klim < abs(kprev - ks) and (kprev - ks) * (kr - kprev) < 0:
                s = -1.0 if kr - ks < 0 else 1.0
                ks = kprev - s * klim
            dk = kr - ks
            keff = dk if abs(dk) <= klim else (-klim if dk < 0 else klim)
            sf = -(keff * r * e * math.cos(al) ** 2 * math.sin(phirel))
        out.append((n + t, n, t, sf, kr, kdir))
        kprev = kr
    return phi, out


def force_method(k1s, k2s, x2, x3, phi, el, ifric, fr):
    al, rin, d, a, e = el
    r = (2 * rin + d) * 0.5
    phi = wrap(phi)
    qs = qprev = qlimprev = sf = 0.0
    phirel = phi  # a step of zero curvature keeps the last relative angle
    out = []
    for i, (k1, k2) in enumerate(zip(k1s, k2s)):
        k = math.sqrt(k1 * k1 + k2 * k2)
        if k > 0:
            kdir = math.atan2(k2 / k, k1 / k)
            phirel = wrap(phi - wrap(kdir))
        else:
            kdir = 0.0
        n, t = local(k, al, phirel, e, x2, x3)
        sb = n + t
        if abs(sb) < 1e-8:
            sb = 0.0
        if ifric > 0:
            pf = fold(phirel)
            q = -a * k * r * e * math.cos(al) ** 2 * math.sin(phirel)
            qlim = fr[i] * r * pf / abs(math.sin(al))
            if i >= 1 and qlimprev < abs(qprev - qs) and (qprev - qs) * (q - qprev) < 0:
                s = -1.0 if q - qs < 0 else 1.0
                qs = qprev - s * qlimprev
            dq = q - qs
            sf = dq / a if abs(dq) <= qlim else (-qlim if dq < 0 else qlim) / a
            if abs(sf) < 1e-8:
                sf = 0.0
            qprev, qlimprev = q, qlim
        kr = k
        if k > 0 and k1 / k < 0:
            kdir = math.atan2(-k2 / k, -k1 / k)
            kr = -k
        out.append((sb, sf, kr, kdir))
    return phi, out


# The fixture elements of the tests.
D1, E1 = 0.006, 2.07e11
A1 = PI4 * D1 * D1
BEAM = (0.6108652381980153, 0.1, D1, A1, E1)          # layer 1 (beam), 35 degrees
PITCH2 = (-0.55, 0.1063, 0.004, 4.8e-5, 1.9e11)       # layer 2 (pitch), slot 2
X2, X3 = 0.002, -0.0025

rise = [0.005, 0.012, 0.02, 0.031, 0.04, 0.033, 0.018, -0.004, -0.027, -0.041, -0.022, -0.006, 0.0]
CASES = {
    # Rising past the limit, reversing twice, direction drifting.
    "reversals": (BEAM, 1.1, rise, [0.0011 * i - 0.004 for i in range(13)],
                  [38000 + 1700 * i for i in range(13)]),
    # A slowly growing magnitude turning once around the pipe.
    "rotation": (BEAM, 2.5, [0.03 * (1 + 0.02 * i) * math.cos(math.radians(30 * i + 7)) for i in range(13)],
                 [0.03 * (1 + 0.02 * i) * math.sin(math.radians(30 * i + 7)) for i in range(13)], [41000.0] * 13),
    # Zero steps, curvature along axis 3 (both signs), a position beyond 2 pi.
    "axis3": (BEAM, 7.0, [0.0, 0.0, 1e-8, 0.02, 0.0, 0.0, -0.015], [0.0, -0.02, -0.03, 0.0, 0.0, 0.01, 0.0],
              [52000.0] * 7),
    # Curvature along axis 3 that passes through exact zeros between steps
    # of both signs, then along axis 2: the zero steps hold the friction
    # within the limit of the last direction.
    "zero_steps": (BEAM, 0.4, [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.012, 0.0, 0.0],
                   [0.0, 0.05, 0.0, -0.004, -0.05, 0.0, 0.0, 0.0, 0.02],
                   [45000.0, 45000.0, 47000.0, 46000.0, 45000.0, 44000.0, 45000.0, 46000.0, 45000.0]),
    # A position close to pi (small folded angle), on the pitch layer slot.
    "near_pi": (PITCH2, 3.1395, [0.01, 0.025, 0.04, 0.02, -0.01, -0.03], [0.002, 0.004, 0.0, -0.003, -0.002, 0.0],
                [30000.0, 32000.0, 31000.0, 29000.0, 30500.0, 30000.0]),
    # A negative position angle.
    "negative_phi": (PITCH2, -1.0, [0.02, 0.035, 0.01, -0.02], [-0.01, 0.0, 0.015, 0.005],
                     [20000.0, 21000.0, 22000.0, 23000.0]),
}


def fmt(v):
    return repr(float(v))


ELEMENT = {BEAM: "1, 1", PITCH2: "2, 2"}


def arr(v):
    return "{" + ", ".join(repr(float(x)) for x in v) + "}"


for name, (el, phi, k1, k2, fr) in CASES.items():
    pw, cm = curvature_method(k1, k2, X2, X3, phi, el, 1, fr)
    _, fm = force_method(k1, k2, X2, X3, phi, el, 1, fr)
    print("// %s" % name)
    print("const SeriesCase %s_CASE = {" % name)
    print("    \"%s\", %s, %r, %r," % (name, ELEMENT[el], phi, pw))
    print("    %s," % arr(k1))
    print("    %s," % arr(k2))
    print("    %s," % arr(fr))
    print("    {")
    for o in cm:
        print("        {%s}," % ", ".join(fmt(x) for x in o))
    print("    },")
    print("    {")
    for o in fm:
        print("        {%s}," % ", ".join(fmt(x) for x in o))
    print("    }};")

# Single values of the local bending stress, the friction stress and the
# closed-form largest friction stress.
print("// local bending stress: K, ALPHA, PHI, E, X2, X3 -> SBN, SBT")
for k, al, phi, e, x2, x3 in [(0.02, 0.6, 0.3, 2.1e11, 0.003, 0.0025), (-0.05, -0.9, 4.0, 1.9e11, -0.001, 0.004),
                              (0.013, 1.2, 5.9, 2.0e11, 0.0, -0.003), (0.0, 0.4, 1.0, 2.0e11, 0.003, 0.003)]:
    n, t = local(k, al, phi, e, x2, x3)
    print("    {%r, %r, %r, %r, %r, %r, %r, %r}," % (k, al, phi, e, x2, x3, n, t))
print("// friction formula: PHI, R, A, ALPHA, F -> SF")
for phi, r, a, al, f in [(0.4, 0.103, 2.8e-5, 0.6, 40000.0), (2.0, 0.103, 2.8e-5, -0.6, 40000.0),
                         (3.9, 0.2, 5e-5, 0.9, 1000.0), (5.5, 0.2, 5e-5, 0.9, 1000.0),
                         (HALF_PI, 0.2, 5e-5, 0.9, 1000.0), (PI, 0.2, 5e-5, 0.9, 1000.0)]:
    print("    {%r, %r, %r, %r, %r, %r}," % (phi, r, a, al, f, fold(phi) * r * f / (a * math.sin(abs(al)))))
