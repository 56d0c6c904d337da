** contact_ring_pipe.csd - cross-section data of a steel pipe wrapped in a
** layer of touching polymer rods (a veduvil contact layer) and a layer of
** steel wires given a circumferential ring stiffness (a veduvil ring
** stiffness layer), inside a polyethylene sheath.  Units: metres, pascals,
** newtons.
**
** Used by: contact_ring_pipe_solver3.inp, through CROSS SECTION DATA.
**
** --- Helix components ----------------------------------------------------
** Contact rod: diameter, modulus E, Poisson ratio.
HELIX CONTACT COMPONENT
Polymer rod 10 mm
ISOTROPIC  0.010  2.0E9  0.40
** Flat wire: width, thickness, modulus E, shear modulus G.
HELIX COMPONENT
Ring wire 10x4
RECTANGULAR  0.010  0.004  2.07E11  7.96E10
**
** --- Layers -----------------------------------------------------------------
THICK CYLINDER LAYER
Steel pipe
  0.100  0.010  2.1E11  0.3
  0.0  0.0
**
** Contact layer: pitch radius and helix pitch; number of slots; elements
** and identifier; friction coefficients inside, outside and between the
** rods.  Sixty rods of 10 mm at this pitch touch at the pitch radius
** R = 0.11936 m = (0.010/2) sqrt((tan(pi/2 - pi/60)/cos a)^2 + 1), tan a =
** 2 pi R/1.0 (60 circles laid at a touch at the corners of their polygon);
** the 0.115 m given is less, so the locking pitch radius is the pitch
** radius: the rods touch from the start, with no room between them.
HELIX CONTACT LAYER
  0.115  1.0
  1
  60  Polymer rod 10 mm
  0.1  0.1  0.1
**
** Ring stiffness layer: as the contact layer, then the circumferential
** (ring) stiffness of the layer.
HELIX RING STIFFNESS LAYER
  0.122  -1.0
  1
  60  Ring wire 10x4
  0.1  0.1  0.1
  1.0E7
**
THICK CYLINDER LAYER
Outer sheath PE
  0.124  0.006  1.0E9  0.45
  0.0  5.0E6
END
