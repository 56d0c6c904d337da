** composite_pipe.csd - a composite pipe of orthotropic plies on a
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
