// result_locations.h - the identity of a short-term fatigue result location
// (load case, helix position, hot spot of the analysed layer and component
// slot): the result-location identifier that names the location's series
// and results in the output files, and the block that introduces the
// location's results in the listing.
//
// Identifiers are 80-character texts, blank padded, made of fixed words and
// the decimal digits of the indices (left-adjusted, no blanks; a negative
// index keeps its minus sign); a longer text is cut at 80.  Under the helix
// model (STRESS_CALCULATION_METHOD 1):
//   case<k>_layer<j>_component<c>_location<m>_hotspot<l>
// under the tube models (2, 3) the same without the location part, and for
// a cylinder layer (method 0 with CYLINDER_ELEMENT CYLINDER_LAYER_ELEMENT)
//   case<k>_layer<j>_hotspot<l>
#pragma once

#include <string>

// NAME (80 characters, out) the identifier of case ICASE, position IPOS and
// hot spot IHOT of component slot SLOT of layer LAYER.  Under method 0
// without a cylinder element NAME is left unchanged.
void CASE_HOTSPOT_FILE_NAME(int LAYER, int SLOT, int ICASE, int IPOS, int IHOT, std::string& NAME);

// layer<j>_component<c>_location<m>_hotspot<l>, m = IPOS under the helix
// model and 0 otherwise; all four parts always present.
void HOTSPOT_FILE_NAME(int LAYER, int SLOT, int IPOS, int IHOT, std::string& NAME);

// The heading block of one location on IPRINT: the layer, component,
// hot-spot geometry and coordinates, helix location and case (a helix
// element), or the layer, hot-spot location and coordinates (a cylinder
// layer), then "ID : " and the trimmed NAME.  Nothing under method 0
// without a cylinder element.
void PRINT_HOTSPOT_HEADER(int ICASE, int LAYER, int SLOT, int IPOS, int IHOT, const std::string& NAME, int IPRINT);
