# contact_layer_limits.py - where the contact layer's model stops: figures
# quoted in docs/mechanics.md (section 4, "Contact layers lock by the hoop
# strain"; section 10, the ring force at a lay angle). Run offline with
# python3 and numpy; CI never runs this script, and no test reads its
# output.
#
# A model of n rods written from elasticity, not from the program's
# matrices:
# - each cylinder is a Lame tube in generalised plane strain (that of
#   contact_layer_oracle.py), twisted by phi: the shear r phi adds
#   G pi (b^4 - a^4)/2 phi^2/2 to its energy per unit length, a quadratic
#   form in (u inner, u outer, eps, phi);
# - each rod i (diameter d, lay angle a, pitch radius Rp) has uniform
#   normal strains over its section: along itself
#   cos^2 a eps + sin^2 a (u_in + u_out)/(2 Rp) + sin a cos a Rp phi (the
#   strain of the pipe surface along the rod), through the layer
#   (u_out - u_in)/d, and across itself its own unknown e_i; its energy per
#   unit length of pipe is A/cos a times the isotropic strain energy
#   density (the rods' own bending and torsion, small beside it, left out);
# - the layers touch (every contact force found is checked to press);
# - one locking row, written three ways:
#     hoop:    the rods' circumferential strain e/cos^2 a, their mean, at
#              most the hoop strain (u_in + u_out)/(2 Rp) (the program's
#              row, with no room: rods placed where they touch);
#     surface: the rods' strain across, their mean, at most the strain of
#              the pipe surface across the rods,
#              cos^2 a (u_in + u_out)/(2 Rp) + sin^2 a eps - sin a cos a Rp phi
#              (the change of lay angle under stretch and twist);
#     chord:   rods that touch along the chord between neighbouring centres:
#              their strain along the chord, cos^2(pi/n) e + sin^2(pi/n)
#              (u_out - u_in)/d, at most the hoop strain (the side contact
#              also squeezes them radially);
#   the row is held when the free solution breaks it (a KKT system solved
#   directly), and its multiplier must press.
# The printed ring force follows from the side force per unit length of
# rod f_s = -sigma_e A/d (sigma_e the rods' mean stress across):
# f = f_s d cos a/(2 Rp sin(pi/n)).
#
# Checked against the program: the hoop row on the 12 rods of
# docs/mechanics.md section 10 gives the printed multiplier 1000.09 N, ring
# force 8473.81 N/m and push on the sheath 152695 N/m; on the 60 rods below
# (given COMPUTE and the pitch 2 pi R/tan a) under 200 kN and 2 MPa the
# printed ring forces 14703.68 and 11352.71 N/m at 10 and 30 degrees,
# axial strains 0.150637E-03 and 0.124409E-03 and twists 0.359694E-04 and
# 0.849864E-04 (model 14703.7, 11352.7, 1.50637e-4, 1.24409e-4, 3.59689e-5,
# 8.49796e-5).
import math

import numpy as np

from contact_layer_oracle import lame, tube_matrix


def tube(a, b, e, nu):
    """4 by 4 stiffness per unit length on (u(a), u(b), eps, phi): the Lame
    tube of contact_layer_oracle.py, and its twist, which an isotropic tube
    carries apart from the rest (shear r phi over the wall: G pi (b^4 - a^4)/2)."""
    k = np.zeros((4, 4))
    k[:3, :3] = tube_matrix(a, b, e, nu)
    k[3, 3] = lame(e, nu)[1] * math.pi * (b**4 - a**4) / 2
    return k


def touching_radius(n, d, a):
    """The radius at which n circles of diameter d laid at a touch."""
    t = math.tan(math.pi / 2 - math.pi / n) / math.cos(a)
    return d / 2 * math.sqrt(t * t + 1)


def solve(sec, lock, tension=0.0, torque=0.0):
    """SEC: n, d, alpha, rp, rod (E, nu), core and sheath (wall, E, nu),
    p_out. Unknowns u0 u1 u2 u3 eps phi e_1 .. e_n."""
    n, d, al, rp = sec["n"], sec["d"], sec["alpha"], sec["rp"]
    s, c = math.sin(al), math.cos(al)
    r1, r2 = rp - d / 2, rp + d / 2
    r0, r3 = r1 - sec["core"][0], r2 + sec["sheath"][0]
    nu_ = 6 + n
    k = np.zeros((nu_, nu_))
    kc = tube(r0, r1, *sec["core"][1:])
    ks = tube(r2, r3, *sec["sheath"][1:])
    for kk, dofs in ((kc, [0, 1, 4, 5]), (ks, [2, 3, 4, 5])):
        k[np.ix_(dofs, dofs)] += kk
    lam, mu = lame(*sec["rod"])
    area = math.pi * d * d / 4
    cmat = np.full((3, 3), lam) + 2 * mu * np.eye(3)
    for i in range(n):
        b = np.zeros((3, nu_))
        b[0, 4] = c * c
        b[0, 1] = b[0, 2] = s * s / (2 * rp)
        b[0, 5] = s * c * rp
        b[1, 1], b[1, 2] = -1 / d, 1 / d
        b[2, 6 + i] = 1.0
        k += b.T @ (area / c * cmat) @ b
    f = np.zeros(nu_)
    p = sec["p_out"]
    f[3] = -2 * math.pi * r3 * p
    f[4] = -math.pi * r3 * r3 * p + tension
    f[5] = torque
    g = np.zeros(nu_)  # the row g x >= 0
    if lock == "hoop":
        g[1] = g[2] = 1 / (2 * rp)
        g[6:] = -1 / (c * c) / n
    elif lock == "surface":
        g[1] = g[2] = c * c / (2 * rp)
        g[4] = s * s
        g[5] = -s * c * rp
        g[6:] = -1 / n
    elif lock == "chord":
        t = math.pi / n
        g[1] = 1 / (2 * rp) + math.sin(t)**2 / d
        g[2] = 1 / (2 * rp) - math.sin(t)**2 / d
        g[6:] = -math.cos(t)**2 / n
    x = np.linalg.solve(k, f)
    mult = 0.0
    if lock and g @ x < 0:
        kkt = np.zeros((nu_ + 1, nu_ + 1))
        kkt[:nu_, :nu_] = k
        kkt[:nu_, nu_] = -g
        kkt[nu_, :nu_] = -g
        sol = np.linalg.solve(kkt, np.concatenate([f, [0.0]]))
        x, mult = sol[:nu_], sol[nu_]
        assert mult > 0, "the row pulls"
    f23 = (ks @ x[[2, 3, 4, 5]])[0]
    f12 = -(kc @ x[[0, 1, 4, 5]])[1]
    assert f23 > 0 and f12 > 0, "a contact opens"
    e = np.array([c * c * x[4] + s * s * (x[1] + x[2]) / (2 * rp) + s * c * rp * x[5], (x[2] - x[1]) / d, x[6]])
    side = -(cmat @ e)[2] * area / d
    ring = side * d * c / (2 * rp * math.sin(math.pi / n))
    return dict(mult=mult, side=side, ring=ring, f23=f23, eps=x[4], phi=x[5])


def section(n, deg, core, sheath, p_out, rp=None):
    a = math.radians(deg)
    return dict(n=n, d=0.01, alpha=a, rp=touching_radius(n, 0.01, a) if rp is None else rp, rod=(2.0e9, 0.4),
                core=core, sheath=sheath, p_out=p_out)


def per_cent(a, b):
    return 100 * (a / b - 1)


if __name__ == "__main__":
    # The check against the program: docs/mechanics.md section 10, 12 rods.
    sec = section(12, math.degrees(math.atan(2 * math.pi * 0.019 / 100)), (0.0022, 2.1e13, 0.3),
                  (0.002, 1.0e8, 0.45), 1.0e6, rp=0.019)
    r = solve(sec, "hoop")
    print("12 rods of section 10: multiplier %.2f N, ring force %.2f N/m, f23 %.0f N/m" % (r["mult"], r["ring"], r["f23"]))

    # The ring force at the touching radius over the side force, 24 rods.
    t = math.pi / 24
    print("24 rods, f/f_s at 10, 20, 30 deg:", ", ".join(
        "%.4f (cos^2 %.4f)" % (math.cos(a)**2 / math.sqrt(math.cos(t)**2 + math.sin(t)**2 * math.cos(a)**2), math.cos(a)**2)
        for a in map(math.radians, (10, 20, 30))))

    # The lock across the rods against the hoop lock: rods at the radius
    # where they touch, 200 kN tension and 2 MPa outside, and 2 MPa alone.
    cases = (("60 rods, steel pipe 10 mm, PE sheath 6 mm", 60, (0.010, 2.1e11, 0.3), (0.006, 1.0e9, 0.45)),
             ("12 rods, steel core 2.2 mm, sheath 2 mm of 0.1 GPa", 12, (0.0022, 2.1e11, 0.3), (0.002, 1.0e8, 0.45)))
    for name, n, core, sheath in cases:
        print(name)
        for deg in (10, 20, 30):
            sec = section(n, deg, core, sheath, 2.0e6)
            h, u = solve(sec, "hoop", tension=2.0e5), solve(sec, "surface", tension=2.0e5)
            h0, u0 = solve(sec, "hoop"), solve(sec, "surface")
            tension = ("%+.1f %%" % per_cent(h["ring"], u["ring"])) if u["mult"] > 0 else "rods apart in the surface model"
            print("  %2d deg, Rp %.5f: 200 kN and 2 MPa: ring %.1f against %.1f N/m (%s); 2 MPa alone: %+.2f %%, "
                  "twist %.3g against %.3g rad/m" % (deg, sec["rp"], h["ring"], u["ring"], tension,
                                                     per_cent(h0["ring"], u0["ring"]), h0["phi"], u0["phi"]))

    # A torque of 20 N m beside the 2 MPa: the change of the ring force.
    sec = section(12, 10, (0.0022, 2.1e11, 0.3), (0.002, 1.0e8, 0.45), 2.0e6)
    h0, u0 = solve(sec, "hoop"), solve(sec, "surface")
    h, u = solve(sec, "hoop", torque=20.0), solve(sec, "surface", torque=20.0)
    print("12 rods, thin core, 10 deg, 20 N m beside 2 MPa: ring force %+.1f %%, surface model %+.1f %%" %
          (per_cent(h["ring"], h0["ring"]), per_cent(u["ring"], u0["ring"])))

    # Rods that touch along the chord: the multiplier of the hoop row
    # against that of the chord row, rods laid straight (pitch 100 m) at
    # n d/(2 pi), the section of docs/mechanics.md section 10.
    out = []
    for n in (6, 8, 12, 24, 40):
        rp = n * 0.01 / (2 * math.pi)
        sec = section(n, math.degrees(math.atan(2 * math.pi * rp / 100)), (0.0022, 2.1e13, 0.3), (0.002, 1.0e8, 0.45),
                      1.0e6, rp=rp)
        out.append("%d rods %+.1f %%" % (n, per_cent(solve(sec, "hoop")["mult"], solve(sec, "chord")["mult"])))
    print("hoop multiplier against the chord row's:", ", ".join(out))
