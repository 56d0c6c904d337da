// cross_section_groups.h - the layer and load data groups of the
// cross-section data file, as READ_CROSS_SECTION reads them after their
// identifier line: each reads the group's value lines into
// CROSS_SECTION_MODEL (a layer group adds its layer, a composite pipe one
// layer per ply).  Each returns false after the reader's error report.
//
// Value checks: radii, thicknesses, widths and moduli must be greater than
// 0, the wall of a cylinder layer and each composite ply thick enough that
// its outer radius is greater than its inner radius in double precision,
// lay angles (in radians, as stored) lie strictly between -pi/2 and
// pi/2, the pitch of a pitch layer is larger than 1e-10 in magnitude (the
// pitch that the lay-angle routine takes as 0), counts are at least 1, and
// no entry passes the room of a table (200 layers, 50 slots per layer, 8
// composite pipes).
#pragma once

#include "crosssection/cross_section_reader_state.h"
#include "crosssection/layer_kinds.h"

namespace xsread {

// "VEDUVIL TENDON LAYER" (KIND VeduvilTendon) and the beam layer groups
// (KIND VeduvilBeam).
bool helix_layer(CrossSectionReader& r, LayerKind kind);
// "VEDUVIL PITCH LAYER".
bool pitch_layer(CrossSectionReader& r);
// "VEDUVIL CONTACT LAYER" (KIND VeduvilContact) and "VEDUVIL RING STIFFNESS
// LAYER" (KIND VeduvilRing).
bool contact_layer(CrossSectionReader& r, LayerKind kind);
// "HELIX RING STIFFNESS": the ring stiffness of a given layer number.
bool ring_stiffness(CrossSectionReader& r);
// Isotropic cylinder layers: KIND ThinCylinder, ThickCylinder or
// ThinCylinderBeam.
bool isotropic_cylinder(CrossSectionReader& r, LayerKind kind);
// "GENERAL CYLINDER LAYER", of 3 or 4 unknowns.
bool general_cylinder(CrossSectionReader& r);
// "ORTHOTROPIC CYLINDER LAYER".
bool orthotropic_cylinder(CrossSectionReader& r);
// "COMPOSITE PIPE": one orthotropic cylinder layer per ply.
bool composite_pipe(CrossSectionReader& r);
// "INITIAL CONTACT PRESSURE", "INITIAL CYLINDER CONTACT PRESSURE",
// "ADDITIONAL ENDCAP FORCE", "CIRCULAR ELEMENT HOTSPOTS".
bool helix_contact_pressure(CrossSectionReader& r);
bool cylinder_contact_pressure(CrossSectionReader& r);
bool endcap_force(CrossSectionReader& r);
bool circular_hotspots(CrossSectionReader& r);

}  // namespace xsread
