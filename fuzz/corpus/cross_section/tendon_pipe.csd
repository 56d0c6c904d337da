** tendon_pipe.csd - cross-section data of a steel pipe armoured with two
HELIX COMPONENT
Tendon wire 5 mm
CIRCULAR  0.005  2.1E11  8.1E10
THICK CYLINDER LAYER
Steel pipe
  0.100  0.010  2.1E11  0.3
  10.0E6  0.0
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
THICK CYLINDER LAYER
Outer sheath PE
  0.120  0.008  1.0E9  0.45
  0.0  0.0
END
