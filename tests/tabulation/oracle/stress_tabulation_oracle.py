# stress_tabulation_oracle.py - independent reference values of the stress
# tabulation tests, from closed forms and from the helix stress formulas
# written out here again with numpy:
#
#   1. single cylinder layers (thin 11, thick 12, thin beam 13; ri 0.1,
#      t 0.02, E 2.1e11, nu 0.3, 10 MPa inside, 2 MPa outside) over the
#      tension grid -1, 0, 1, 2 MN and the curvatures 0, 0.005, 0.01: the
#      thin-wall stresses (hoop (ri pin - ro pout)/t), the Lame stresses at
#      both walls, the wall area stress of the thin beam with the thick-wall
#      pipe formula, the axial stress (T + end cap)/area, and the largest
#      von Mises stress over both walls and both bending signs (end caps and
#      wall areas with the single-precision pi of the program's layer
#      matrices and loads);
#   2. the capacity curve of a free thin tube (ri 0.2, t 0.01, E 2e11,
#      stress capacity 3e8, no pressure), whose von Mises stress T/A + E K ro
#      is a straight line in K: allowable K = (u SCAP - T/A)/(E ro), not
#      below 0;
#   3. the tendons of the tendon pipe (tendon_pipe.csd) at 0.5 and 2 MN:
#      the layers' solutions U (radial displacement, axial strain, twist)
#      and available friction of the stored system re-solved are inputs
#      (copied from the program's re-solution, 17 digits), everything else
#      is computed here: axial and bending stress, element axial force,
#      slip curvature, and over 11 curvatures 0 .. 0.02 and the helix
#      positions the friction stress (curvature method, monotone path), the
#      bending parts at unit section distance, the total stress at the 16
#      hot spots of the 5 mm wire and its largest absolute value.
#
# Run: /usr/bin/python3 stress_tabulation_oracle.py   (numpy)
import numpy as np

f32 = lambda v: float(np.float32(v))
PI = f32(np.pi)                    # 3.1415927410125732
TWO_PI = f32(2 * np.pi)            # 6.2831854820251465
HALF_PI = f32(np.pi / 2)           # 1.5707963705062866
SMALL = f32(0.01)


def vm(s1, s2, s3):
    return np.sqrt(0.5 * ((s1 - s2) ** 2 + (s2 - s3) ** 2 + (s3 - s1) ** 2))


def fmt(v):
    return repr(float(v))


# ---- 1. single cylinder layers ----------------------------------------------
ri, t, E, nu, pin, pout = 0.1, 0.02, 2.1e11, 0.3, 10.0e6, 2.0e6
ro = ri + t
tension = [-1.0e6, 0.0, 1.0e6, 2.0e6]
curv = [0.0, 0.005, 0.01]
cap = PI * (ri * ri * pin - ro * ro * pout)


def tube_max(pint, pext, dout, wt, sax, sb):
    di = dout - 2 * wt
    q = dout * dout - di * di
    ho = 2 * (pint - pext) * di * di / q - pext
    hi = (pint - pext) * (dout * dout + di * di) / q - pext
    return max(vm(ho, sax + sb, -pext), vm(ho, sax - sb, -pext),
               vm(hi, sax + sb * di / dout, -pint), vm(hi, sax - sb * di / dout, -pint))


print("// 1. cylinder layers: type, T, AXF, S6, SVM(K = 0, 0.005, 0.01)")
for typ in (11, 12, 13):
    for T in tension:
        axf = T + cap
        if typ == 11:
            area = PI * (ro * ro - ri * ri)
            sh = (ri * pin - ro * pout) / t
            sa = axf / area
            s6 = [-pout, sh, sa, -pin, sh, sa]
            svm = [max(vm(sh, sa + E * k * ro, -pout), vm(sh, sa - E * k * ro, -pout),
                       vm(sh, sa + E * k * ri, -pin), vm(sh, sa - E * k * ri, -pin)) for k in curv]
        elif typ == 12:
            a = (pin * ri * ri - pout * ro * ro) / (ro * ro - ri * ri)
            b = (pin - pout) * ri * ri * ro * ro / (ro * ro - ri * ri)
            sz = axf / (PI * (ro * ro - ri * ri))   # wall area with the program's pi
            sro, sho = a - b / ro ** 2, a + b / ro ** 2
            sri, shi = a - b / ri ** 2, a + b / ri ** 2
            s6 = [sro, sho, sz, sri, shi, sz]
            svm = [max(vm(sho, sz + E * k * ro, sro), vm(sho, sz - E * k * ro, sro),
                       vm(shi, sz + E * k * ri, sri), vm(shi, sz - E * k * ri, sri)) for k in curv]
        else:
            sax = axf / (PI * (ro * ro - ri * ri))
            s6 = [0.0, 0.0, sax, 0.0, 0.0, sax]
            svm = [tube_max(pin, pout, 2 * ro, ro - ri, sax, E * k * ro) for k in curv]
        print("{%d, %s, %s, {%s}, {%s}}," % (typ, fmt(T), fmt(axf), ", ".join(fmt(v) for v in s6),
                                              ", ".join(fmt(v) for v in svm)))

# ---- 2. capacity curve of a free thin tube ----------------------------------
ri2, t2, E2, scap = 0.2, 0.01, 2.0e11, 3.0e8
ro2 = ri2 + t2
area2 = PI * (ro2 * ro2 - ri2 * ri2)
print("// 2. capacity: T, allowable K at u = 0.5, 0.8, 1.0")
for T in [0.0, 1.0e6, 2.0e6, 3.0e6, 4.0e6]:
    ks = [max(0.0, (u * scap - T / area2) / (E2 * ro2)) for u in (0.5, 0.8, 1.0)]
    print("{%s, {%s}}," % (fmt(T), ", ".join(fmt(v) for v in ks)))

# ---- 3. tendons of the tendon pipe ------------------------------------------
A = f32(np.pi / 4) * (0.005 * 0.005)        # wire area: single-precision pi/4 times d^2
Ew, D = 2.1e11, 0.005
alpha = {2: 0.61086525519688928, 3: -0.61086525519688928}
rin = {2: 0.110, 3: 0.115}
# Inputs: the re-solution of the stored system (radial displacement, axial
# strain, twist) and the available friction of one tendon.
inputs = {
    (5.0e5, 2): ([2.8530636203607323e-05, 0.00032441031122945493, 2.9047888139222503e-05], 1627.0589400932263),
    (5.0e5, 3): ([2.8530636203607323e-05, 0.00032441031122945493, 2.9047888139222503e-05], 567.1150611175907),
    (2.0e6, 2): ([-1.0080753274673167e-05, 0.001202554541247071, 0.00010767743375071639], 4157.9399413305982),
    (2.0e6, 3): ([-1.0080753274673167e-05, 0.001202554541247071, 0.00010767743375071639], 1403.2440563793432),
}


def wrap(a):
    if abs(a) > PI:
        a = np.fmod(a, TWO_PI)
        if a > PI:
            a = a - TWO_PI
        if a < -PI:
            a = a + TWO_PI
    if a < 0.0:
        a = a + TWO_PI
    return a


def fold(p):
    if p < HALF_PI:
        return p
    if p < PI:
        return PI - p
    if p < 3.0 * HALF_PI:
        return p - PI
    return TWO_PI - p


ncirc = 16
ang = [j * TWO_PI / ncirc for j in range(ncirc)]
spots = [(0.5 * D * np.cos(a), 0.5 * D * np.sin(a)) for a in ang]
h = 0.02 / 10.0
ck = [k * h for k in range(11)]


def helix(T, L, npos):
    u, fric = inputs[(T, L)]
    al = alpha[L]
    R = (2.0 * rin[L] + D) * 0.5
    s, c = np.sin(al), np.cos(al)
    sa = Ew * (u[0] * s * s / R + u[1] * c * c + u[2] * R * s * c)
    sb = Ew * (u[0] * s * s * np.cos(2 * al) - 2 * R * u[1] * s * s * c * c + 2 * R * R * u[2] * s * c ** 3) / R ** 2
    axf = A * sa
    kslip = fric / (Ew * A * np.sin(abs(al)) * c * c)
    cfac = 1.0 / (c * c * np.sin(abs(al)) * A * Ew)
    dphi = TWO_PI / (npos - 1)
    smax = np.full(11, -np.inf)
    smin = np.full(11, np.inf)
    sfpos, phis, comps = [], [], {}
    for p in range(npos):
        phi = wrap(p * dphi)
        phis.append(phi)
        pf = fold(phi)
        g = 1 + pf * pf / 6 + 7 * pf ** 4 / 360 if abs(np.sin(pf)) < SMALL else pf / np.sin(pf)
        klim = fric * cfac * g
        sf = np.array([-(min(k, klim) * R * Ew * c * c * np.sin(phi)) for k in ck])
        sb1 = np.array([k * Ew * c * (1 + s * s) * np.cos(phi) for k in ck])
        sb2 = np.array([-(k * Ew * c ** 4 * np.sin(phi)) for k in ck])
        for x2, x3 in spots:
            tot = sa + sf + x2 * sb1 + x3 * (sb2 + sb)
            smax = np.maximum(smax, tot)
            smin = np.minimum(smin, tot)
        sfpos.append(sf[-1])
        comps[p + 1] = (sa + sf, sb1, sb + sb2)
    saxmax = np.maximum(abs(smax), abs(smin))
    return sa, sb, axf, kslip, saxmax, sfpos, phis, comps


print("// 3a. HELIX_STRESS, 9 positions: T, L, SA, SB, AXF, KSLIP, SAXMAX(11), SFPOS(9)")
for (T, L) in inputs:
    sa, sb, axf, kslip, saxmax, sfpos, phis, _ = helix(T, L, 9)
    print("{%s, %d, %s, %s, %s, %s,\n {%s},\n {%s}}," % (
        fmt(T), L, fmt(sa), fmt(sb), fmt(axf), fmt(kslip), ", ".join(fmt(v) for v in saxmax),
        ", ".join(fmt(v) for v in sfpos)))
print("// phipos(9):", ", ".join(fmt(v) for v in helix(5.0e5, 2, 9)[6]))

print("// 3b. records of the tabulation with 17 positions: it, L, ipos, k, sa, sb2, sb3, stot at hot spots 1, 5, 11")
for (T, it) in ((5.0e5, 2), (2.0e6, 5)):
    for L in (2, 3):
        _, _, _, _, saxmax, _, _, comps = helix(T, L, 17)
        for ipos, k in ((4, 6), (13, 11), (9, 3)):
            a, b2, b3 = (v[k - 1] for v in comps[ipos])
            st = [a + spots[hh - 1][0] * b2 + spots[hh - 1][1] * b3 for hh in (1, 5, 11)]
            print("{%d, %d, %d, %d, %s, %s, %s, {%s}}," % (it, L, ipos, k, fmt(a), fmt(b2), fmt(b3),
                                                          ", ".join(fmt(v) for v in st)))
        print("// saxmax it %d L %d:" % (it, L), ", ".join(fmt(v) for v in saxmax))
