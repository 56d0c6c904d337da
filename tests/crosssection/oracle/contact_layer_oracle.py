# contact_layer_oracle.py - independent reference values for the contact
# layer tests (contact_layer_run_test.cpp). Run offline with python3 and
# numpy; the printed C++ table is pasted into the test. CI never runs this
# script.
#
# The section: a stiff core (thick cylinder, E 2.1e13, nu 0.3, wall 2.2 mm),
# a ring of N rods (diameter d = 10 mm, E 2e9, nu 0.4) whose centres lie at
# the pitch radius RP = N d / (2 pi), so that the rods fill that
# circumference side by side, and a soft sheath (E 1e8, nu 0.45, wall 2 mm)
# under 1 MPa outside; no applied tension or torque, the sheath's end cap
# the only axial load, ends free. The rods are laid straight along the pipe.
#
# The model is written from elasticity, not from the program's matrices:
# - each cylinder is a Lame tube in generalised plane strain: u(r) = C1 r +
#   C2 / r, strains (C1 - C2/r^2, C1 + C2/r^2, eps); its energy per unit
#   length is the integral of the strain energy density over the wall
#   (Gauss-Legendre, 400 points), a quadratic form in (u inner, u outer, eps);
# - each rod i has its own strain across the rod q_i; its three normal
#   strains are (eps, (u_out - u_in)/d, q_i), uniform over the section, its
#   energy per unit length A times the isotropic strain energy density;
# - the layers touch (u of the core's outer wall = the rods' inner side, the
#   rods' outer side = the sheath's inner wall; every contact force found
#   is checked to press);
# - the rods fill the circumference: their widths d (1 + q_i) add up to the
#   circumference 2 pi (RP + (u_in + u_out)/2), that is
#   sum(q_i)/N = (u_in + u_out)/(2 RP) (locked). Lock open: no such row.
# The energy minus the work of the loads is made stationary under these
# rows (a KKT system solved directly).
#
# Printed per N: the multiplier L of the locking row written as
# sum(q_i)/N - (u_in + u_out)/(2 RP) <= 0 (a force, N: minus the sum over
# the rods of the derivative of their energy by q_i), the side force
# between neighbouring rods per unit length f = -sigma_q A / d (sigma_q the
# rods' mean stress across the rod; the mean stress over a section pressed
# by a line force f at both ends of a diameter d is -f d / A), the force
# between the rods and the sheath f23 (N/m), the squeeze of the rods
# u_out - u_in, the axial strain, and the elastic estimate
# nu/(1 - nu) f23/N of the side force (a rod held at its sides, in plane
# strain, under the radial load f23/N).
import math

import numpy as np

D = 0.01
E_ROD, NU_ROD = 2.0e9, 0.4
E_CORE, NU_CORE, T_CORE = 2.1e13, 0.3, 0.0022
E_SHEATH, NU_SHEATH, T_SHEATH = 1.0e8, 0.45, 0.002
P_OUT = 1.0e6


def lame(e, nu):
    lam = e * nu / ((1 + nu) * (1 - 2 * nu))
    mu = e / (2 * (1 + nu))
    return lam, mu


def density(lam, mu, e):
    tr = sum(e)
    return 0.5 * (lam * tr * tr + 2 * mu * sum(x * x for x in e))


def tube_matrix(a, b, e, nu):
    """3 by 3 stiffness per unit length on (u(a), u(b), eps)."""
    lam, mu = lame(e, nu)
    xg, wg = np.polynomial.legendre.leggauss(400)
    r = 0.5 * (b - a) * xg + 0.5 * (b + a)
    w = 0.5 * (b - a) * wg

    def energy(v):
        ua, ub, eps = v
        # u(a) = C1 a + C2/a, u(b) = C1 b + C2/b
        m = np.array([[a, 1 / a], [b, 1 / b]])
        c1, c2 = np.linalg.solve(m, [ua, ub])
        er = c1 - c2 / r**2
        et = c1 + c2 / r**2
        tr = er + et + eps
        wd = 0.5 * (lam * tr * tr + 2 * mu * (er * er + et * et + eps * eps))
        return float(np.sum(wd * 2 * math.pi * r * w))

    k = np.zeros((3, 3))
    unit = np.eye(3)
    for i in range(3):
        for j in range(3):
            k[i, j] = energy(unit[i] + unit[j]) - energy(unit[i]) - energy(unit[j])
    return 0.5 * (k + k.T)


def rod_matrix(e, nu, d):
    """3 by 3 stiffness per unit length of one rod on its normal strains."""
    lam, mu = lame(e, nu)
    a = math.pi * d * d / 4
    c = np.full((3, 3), lam) + 2 * mu * np.eye(3)
    return a * c


def solve(n, locked):
    rp = n * D / (2 * math.pi)
    r1 = rp - D / 2  # core outer = rods' inner side
    r2 = rp + D / 2  # rods' outer side = sheath inner
    r0 = r1 - T_CORE
    r3 = r2 + T_SHEATH
    # unknowns: u0, u1, u2, u3, eps, q_1 .. q_n
    nu_ = 5 + n
    k = np.zeros((nu_, nu_))
    kc = tube_matrix(r0, r1, E_CORE, NU_CORE)
    ks = tube_matrix(r2, r3, E_SHEATH, NU_SHEATH)
    for kk, dofs in ((kc, [0, 1, 4]), (ks, [2, 3, 4])):
        for i in range(3):
            for j in range(3):
                k[dofs[i], dofs[j]] += kk[i, j]
    c = rod_matrix(E_ROD, NU_ROD, D)
    # rod strains: (eps, (u2 - u1)/D, q_i) = B x
    for i in range(n):
        b = np.zeros((3, nu_))
        b[0, 4] = 1.0
        b[1, 1], b[1, 2] = -1.0 / D, 1.0 / D
        b[2, 5 + i] = 1.0
        k += b.T @ c @ b
    f = np.zeros(nu_)
    f[3] = -2 * math.pi * r3 * P_OUT  # pressure on the sheath's outer wall
    f[4] = -math.pi * r3 * r3 * P_OUT  # the sheath's end cap
    if locked:
        g = np.zeros(nu_)
        g[5:] = 1.0 / n
        g[1] = g[2] = -1.0 / (2 * rp)
        kkt = np.zeros((nu_ + 1, nu_ + 1))
        kkt[:nu_, :nu_] = k
        kkt[:nu_, nu_] = g
        kkt[nu_, :nu_] = g
        sol = np.linalg.solve(kkt, np.concatenate([f, [0.0]]))
        x, mult = sol[:nu_], sol[nu_]
    else:
        x, mult = np.linalg.solve(k, f), 0.0
    # the sheath's push on the rods: the derivative of its energy by u2
    f23 = (ks @ x[[2, 3, 4]])[0]
    f12 = -(kc @ x[[0, 1, 4]])[1]
    assert f23 > 0 and f12 > 0, "a contact opens"
    e = np.array([x[4], (x[2] - x[1]) / D, x[5]])
    sig = (c @ e) / (math.pi * D * D / 4)
    side = -sig[2] * (math.pi * D * D / 4) / D
    if locked:
        assert mult > 0 and side > 0, "the rods do not press on each other"
        assert max(abs(x[5:] - x[5])) <= 1e-12 * abs(x[5])
    return dict(n=n, rp=rp, r0=r0, lam=mult, side=side, f23=f23, squeeze=x[2] - x[1], eps=x[4],
                estimate=NU_ROD / (1 - NU_ROD) * f23 / n)


if __name__ == "__main__":
    for n in (12, 24, 48):
        r = solve(n, True)
        print("    {%d, %.17g, %.17g, %.9e, %.9e, %.9e, %.9e, %.9e, %.9e}," %
              (n, r["rp"], r["r0"], r["lam"], r["side"], r["f23"], r["squeeze"], r["eps"], r["estimate"]))
