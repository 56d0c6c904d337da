** tendon_pair.csd - the two tendon layers of tendon_pipe.csd (100 round
** steel wires of 5 mm each, laid at +35 and -35 degrees) on a core that
** holds their radius and carries nothing else: a general cylinder layer
** whose only stiffness is a very large radial one.  No pressure, no
** other layer, so the axial stiffness that a run prints is the pair's
** own.  Units: metres, pascals, newtons.
**
** Used by: tendon_pair_twist_held.inp and tendon_pair_twist_free.inp,
**          through CROSS SECTION DATA; docs/mechanics.md works the check.
**
** --- Helix component ----------------------------------------------------
** Round wire: diameter, modulus E, shear modulus G.
HELIX COMPONENT
Tendon wire 5 mm
CIRCULAR  0.005  2.1E11  8.1E10
**
** --- Layers -----------------------------------------------------------------
** Core: identifier; 3 degrees of freedom (radial displacement, axial
** strain, twist), inner radius and wall; the upper triangle of its
** stiffness matrix row by row; pressures inside and outside.
GENERAL CYLINDER LAYER
Radially rigid core
  3  0.100  0.010
  1.0E16  0.0  0.0
  0.0  0.0
  0.0
  0.0  0.0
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
END
