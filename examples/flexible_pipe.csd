** flexible_pipe.csd - cross-section data of a 7-inch (0.178 m bore)
** unbonded flexible riser, layers from the inside out.
** Units: metres, pascals, newtons; angles in degrees.
**
** Used by: flexible_pipe.inp (data check), flexible_pipe_solver3.inp,
**          flexible_pipe_fatigue.inp, flexible_pipe_long_term.inp and
**          flexible_pipe_histogram.inp, through CROSS SECTION DATA.
**
** --- Helix components --------------------------------------------------
** Rectangular wires: width, thickness, modulus E, shear modulus G, and
** optionally the stress capacity.
HELIX COMPONENT
Zeta wire
RECTANGULAR  0.0140  0.0062  2.07E11  7.96E10
HELIX COMPONENT
Locking clip
RECTANGULAR  0.0060  0.0030  2.07E11  7.96E10
HELIX COMPONENT
Tensile armour wire 10x4
RECTANGULAR  0.0100  0.0040  2.07E11  7.96E10  8.7E8
**
** --- Layers ------------------------------------------------------------
** Pressure sheath: inner radius, wall, E, Poisson ratio; pressures.
THICK CYLINDER LAYER
Pressure sheath PA11
  0.0890  0.0070  3.5E8  0.45
  20.0E6  0.0
**
** Pressure armour: pitch 0.0205 m; per slot: number of elements, pitch
** radius, contact pressure width (STRUCTURAL: the width of the wire),
** identifier; then the friction coefficients inside and outside.
HELIX PITCH LAYER
  0.0205
  2
  1  0.0991  STRUCTURAL  Zeta wire
  1  0.0975  0.0060      Locking clip
  0.15  0.15
**
THIN CYLINDER LAYER
Anti-wear tape 1
  0.1022  0.0015  5.0E8  0.40
  0.0  0.0
**
** Tensile armour: inner radius and lay angle; number of slots; elements
** and identifier; friction coefficients.
HELIX TENDON LAYER
  0.1037  35.0
  1
  48  Tensile armour wire 10x4
  0.15  0.15
**
THIN CYLINDER LAYER
Anti-wear tape 2
  0.1077  0.0015  5.0E8  0.40
  0.0  0.0
**
HELIX TENDON LAYER
  0.1092  -35.0
  1
  50  Tensile armour wire 10x4
  0.15  0.15
**
THICK CYLINDER LAYER
Outer sheath PE
  0.1132  0.0080  4.0E8  0.45
  0.0  1.0E6
END
