** contact_ring_pipe.csd - cross-section data of a steel pipe wrapped in a
HELIX CONTACT COMPONENT
Polymer rod 10 mm
ISOTROPIC  0.010  2.0E9  0.40
HELIX COMPONENT
Ring wire 10x4
RECTANGULAR  0.010  0.004  2.07E11  7.96E10
THICK CYLINDER LAYER
Steel pipe
  0.100  0.010  2.1E11  0.3
  0.0  0.0
HELIX CONTACT LAYER
  0.115  1.0
  1
  60  Polymer rod 10 mm
  0.1  0.1  0.1
HELIX RING STIFFNESS LAYER
  0.122  -1.0
  1
  60  Ring wire 10x4
  0.1  0.1  0.1
  1.0E7
THICK CYLINDER LAYER
Outer sheath PE
  0.124  0.006  1.0E9  0.45
  0.0  5.0E6
END
