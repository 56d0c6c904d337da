// hotspot_setup.h - HOTSPOT_SETUP gives every helix component of the
// cross-section model its hot spots: the points of the element's section,
// as coordinates X2 (tangential) and X3 (radial) from its centre, at which
// helix stresses are later evaluated; and it prints the hot-spot tables.
#pragma once

// MODE of HOTSPOT_SETUP: the hot spots of GENERAL components.
struct GeneralHotspots {
  enum : int { CIRCULAR = 1, RECTANGULAR = 2 };
};

// IPRT of HOTSPOT_SETUP: which hot-spot tables it prints.
struct HotspotPrint {
  enum : int { CAPACITY_TABLES = 0, CAPACITY_HEADER = 1, EVERY_TABLE = 2 };
};

// NCIRC  hot spots on a circular section (kept within 1 .. 50)
// MODE   GeneralHotspots: CIRCULAR the circular hot spots, any other value
//        (RECTANGULAR) the four corners of the rectangle
// IPRT   HotspotPrint: EVERY_TABLE or more: the header and every
//        component's table; CAPACITY_HEADER: the header when a helix slot
//        has a stress capacity and no capacity curve (NCAP_STRESS > 0) and
//        the table of each component with a stress capacity and no capacity
//        curve; CAPACITY_TABLES or less: those tables only
// IPRINT listing unit
// Circular and pipe components get NCIRC points on their outer diameter
// (value 1 of the record), rectangular ones the corners of value 2 (width)
// by value 1 (thickness); resulting and contact components take the kind of
// the component before them (rectangular for the first one).
void HOTSPOT_SETUP(int NCIRC, int MODE, int IPRT, int IPRINT);
