** tendon_pipe.csd - cross-section data of a steel pipe armoured with two
** layers of round steel tendons laid at +35 and -35 degrees, inside a
** polyethylene sheath.  The layers touch: each inner radius is the outer
** radius of the layer below it.  Units: metres, pascals, newtons.
**
** Used by: tendon_pipe_solver2.inp, tendon_pipe_solver3.inp,
**          tendon_pipe_bending_solver2.inp, tendon_pipe_helix_bending.inp,
**          tendon_pipe_helix_ts_bending.inp,
**          tendon_pipe_bitumen_bending.inp,
**          tendon_pipe_response_tabulation.inp and
**          tendon_pipe_fatigue.inp, through CROSS SECTION DATA.
**
** --- Helix component ----------------------------------------------------
** Round wire: diameter, modulus E, shear modulus G.
HELIX COMPONENT
Tendon wire 5 mm
CIRCULAR  0.005  2.1E11  8.1E10
**
** --- Layers -----------------------------------------------------------------
** Steel pipe: identifier; inner radius, wall, E, Poisson ratio; pressures
** inside and outside.
THICK CYLINDER LAYER
Steel pipe
  0.100  0.010  2.1E11  0.3
  10.0E6  0.0
**
** Tendon layers: inner radius and lay angle; number of slots; elements and
** identifier; friction coefficients inside and outside.
HELIX TENDON LAYER
  0.110  35.0
  1
  100  Tendon wire 5 mm
  0.15  0.15
HELIX TENDON LAYER
  0.115  -35.0
  1
  100  Tendon wire 5 mm
  0.15  0.15
**
THICK CYLINDER LAYER
Outer sheath PE
  0.120  0.008  1.0E9  0.45
  0.0  0.0
END
