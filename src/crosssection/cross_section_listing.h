// cross_section_listing.h - the cross-section listing: the banner, the
// initial helix contact pressure and additional end-cap force, and one block
// per layer with its geometry, friction, pressures and, for helix layers,
// one block per component-type slot with the component's properties.
#pragma once

// Writes the listing of CROSS_SECTION_MODEL to IPRINT and counts its
// capacity items NCAP_ITEM and NCAP_STRESS while it writes.
void CROSS_SECTION_LISTING(int IPRINT);
