// fatigue_hotspots.h - PRINT_FATIGUE_HOTSPOTS gives the analysed fatigue
// element its default hot spots (section points X2, X3 at which stresses are
// evaluated) and prints them as the "Hotspots for fatigue damage
// calculation" table.
#pragma once

inline constexpr int HOTSPOT_TABLE_LISTED = 1;

// LAYER   layer of the analysed element (ELEMENT_LAYER)
// ISLOT   component-type slot of a helix element (ELEMENT_SLOT); not used
//         for a cylinder
// IPRT    HOTSPOT_TABLE_LISTED: print the table (when there are hot spots);
//         any other value: set the hot spots only
// IPRINT  listing unit
// Sets HOTSPOT_COUNT and HOTSPOT_X2/X3(1 .. count) of FATIGUE_PARAMETERS
// from CROSS_SECTION_MODEL and the settings:
//   a cylinder (CYLINDER_LAYER_ELEMENT) on a layer of code above 3: the
//     CIRCULAR_ELEMENT_HOTSPOTS angles on the layer's outer radius;
//   a helix element (layer code 1 to 3): with the full stick tube model
//     the angles on the layer's outer radius at the element (inner radius
//     plus radial dimension d1); else circular and pipe components on half
//     d1, any component with a helix fatigue stress specification on half
//     the bending stress diameter, rectangular and general components on
//     their four corners (helix model) or on the circle through them;
//   anything else (and a layer or slot outside the cross section): count 0,
//     nothing printed.
// Entries beyond the count are not touched.
void PRINT_FATIGUE_HOTSPOTS(int LAYER, int ISLOT, int IPRT, int IPRINT);
