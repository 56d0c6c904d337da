// hotspot_setup.h - HOTSPOT_SETUP gives every helix component of the
// cross-section model its hot spots: the points of the element's section,
// as coordinates X2 (tangential) and X3 (radial) from its centre, at which
// helix stresses are later evaluated; and it prints the hot-spot tables.
#pragma once

// NCIRC  hot spots on a circular section (kept within 1 .. 50)
// MODE   GENERAL components: 1 circular hot spots, any other value the four
//        corners of the rectangle
// IPRT   2 or more: the header and every component's table; 1: the header
//        when a helix slot has a stress capacity and no capacity curve
//        (NCAP_STRESS > 0) and the table of each component with a stress
//        capacity and no capacity curve; 0 or less: those tables only
// IPRINT listing unit
// Circular and pipe components get NCIRC points on their outer diameter
// (value 1 of the record), rectangular ones the corners of value 2 (width)
// by value 1 (thickness); resulting and contact components take the kind of
// the component before them (rectangular for the first one).
void HOTSPOT_SETUP(int NCIRC, int MODE, int IPRT, int IPRINT);
