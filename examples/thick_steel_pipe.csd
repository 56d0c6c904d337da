** thick_steel_pipe.csd - cross-section data of a thick-walled steel pipe.
** Units: metres, pascals, newtons.
**
** Used by: thick_steel_pipe.inp (data check), thick_pipe_solver2.inp and
**          thick_pipe_solver3.inp, through CROSS SECTION DATA.
**
** Identifier, then: inner radius, wall thickness, modulus of elasticity,
** Poisson ratio, stress capacity; then inner and outer pressure.
THICK CYLINDER LAYER
Steel pipe X65
  0.100   0.020   2.07E11   0.3   3.0E8
  25.0E6  2.0E6
END
