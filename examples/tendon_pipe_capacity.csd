** tendon_pipe_capacity.csd - the tendon pipe of tendon_pipe.csd with stress
** capacities for the stress tabulation: a steel pipe armoured with two
** layers of round steel tendons laid at +35 and -35 degrees, inside a
** polyethylene sheath.  The steel pipe may take a von Mises stress of
** 400 MPa, a tendon an axial stress of 200 MPa; the sheath has no capacity
** and gets no capacity curve.  Units: metres, pascals, newtons.
**
** Used by: tendon_pipe_stress_tabulation.inp, through CROSS SECTION DATA.
**
** --- Helix component ----------------------------------------------------
** Round wire: diameter, modulus E, shear modulus G, stress capacity.
HELIX COMPONENT
Tendon wire 5 mm
CIRCULAR  0.005  2.1E11  8.1E10  2.0E8
**
** --- Layers -----------------------------------------------------------------
** Steel pipe: identifier; inner radius, wall, E, Poisson ratio, stress
** capacity; pressures inside and outside.
THICK CYLINDER LAYER
Steel pipe
  0.100  0.010  2.1E11  0.3  4.0E8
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
