** thick_steel_pipe.csd - cross-section data of a thick-walled steel pipe.
THICK CYLINDER LAYER
Steel pipe X65
  0.100   0.020   2.07E11   0.3   3.0E8
  25.0E6  2.0E6
END
