# capacity_curve_oracle.py - independent reference values of the capacity-
# curve tests: the end polar angles and the polar radii of a straight-line
# ("diamond") capacity curve at a few polar angles, with numpy's linear
# interpolation of the normalised polar radius over the polar angle.
#
# Run: /usr/bin/python3 capacity_curve_oracle.py
import numpy as np

half_pi = float(np.float32(np.pi / 2))   # 1.5707963705062866
pull = float(np.float32(0.01))           # 0.009999999776482582
for nang in (100, 150):
    d = half_pi / (nang - 1)
    print("nang", nang, repr(0.0 * d + pull * d), repr((nang - 1) * d - pull * d))

# Straight lines: allowable curvature 0.05 (u - T/1000), at least 0.
u = np.array([0.5, 0.8, 1.0])
t = np.array([0.0, 200.0, 400.0, 600.0, 800.0, 1000.0])
b = np.maximum(0.0, 0.05 * (u[None, :] - t[:, None] / 1000.0))
tn, cn = 1.0 / t.max(), 1.0 / b.max()
nang = 100
d = half_pi / (nang - 1)
theta = np.arange(nang) * d
theta[0] += pull * d
theta[-1] -= pull * d
x = tn * t
for k in range(3):
    y = cn * b[:, k]
    r = np.hypot(x, y)
    phi = np.arctan2(y, x)
    # The angles fall with the tension: interpolate on the reversed table.
    radii = [np.interp(theta[j - 1], phi[::-1], r[::-1]) for j in (1, 17, 50, 83, 100)]
    print("u", u[k], " ".join(repr(v) for v in radii))
