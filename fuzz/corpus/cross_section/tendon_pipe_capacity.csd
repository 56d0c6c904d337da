** tendon_pipe_capacity.csd - the tendon pipe of tendon_pipe.csd with stress
HELIX COMPONENT
Tendon wire 5 mm
CIRCULAR  0.005  2.1E11  8.1E10  2.0E8
THICK CYLINDER LAYER
Steel pipe
  0.100  0.010  2.1E11  0.3  4.0E8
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
