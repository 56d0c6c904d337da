** composite_pipe.csd - a composite pipe of orthotropic plies on a
** 0.075 m inner radius.  Units: metres, pascals.
**
** Used by: composite_pipe.inp (data check), composite_pipe_solver2.inp,
**          composite_pipe_solver3.inp and
**          composite_pipe_bending_solver2.inp, through CROSS SECTION DATA.
**
** COMPOSITE PIPE: inner radius and number of ply specifications; each
** specification: its kind, then ply thickness, winding angle (degrees),
** E11, E22, E33, G23, P12, P13, P23 (direction 1 radial, 2 hoop and 3
** axial at winding angle 0, so the fibre modulus is E33; Pij is the
** contraction in j under a stress in i) (and for crosswound plies the number
** of ply pairs); last the pressures inside and outside the pipe.
COMPOSITE PIPE
  0.075  3
SINGLE PLY
  0.0040   0.0  2.2E9   2.2E9   2.2E9   8.1E8   0.35  0.35  0.35
DOUBLE CROSSWOUND PLIES
  0.0008  55.0  1.0E10   1.0E10  1.35E11  3.5E9   0.45  0.022 0.022
  4
SINGLE PLY
  0.0050   0.0  1.0E9   1.0E9   1.0E9   3.7E8   0.35  0.35  0.35
  30.0E6  0.0
END
