// cross_section_model.h - CROSS_SECTION_MODEL, the one description of the
// pipe cross section for the whole run: the stack of layers (numbered from
// the inside out) and the table of helix components the helix layers refer
// to. READ_CROSS_SECTION fills it from the cross-section data file and
// derives its geometry and counts at END; HOTSPOT_SETUP fills the hot
// spots; afterwards every analysis reads it and none changes it.
//
// Storage has fixed room (MAX_LAYERS layers, MAX_COMPONENTS components,
// MAX_SLOTS component-type slots per helix layer, MAX_HOTSPOTS hot spots per
// component, MAX_COMPOSITE_PIPES composite pipes); every table holds its
// room inside the one static instance and is addressed from 1
// (rt::StaticArray1/rt::StaticArray2, column-major). At program start every
// value is zero and every text empty (a blank text of no length), and the
// memory of a table is only taken as it is used, so the room costs a run
// that reads a small cross section (or none) nothing. A filler stores whole
// blank-padded texts and must not store past a table.
//
// Units are those of the input file; angles are radians; friction
// coefficients are plain numbers.
//
// The layer type codes (LAYER_TYPE) and what each kind of layer is are the
// table of layer_kinds.h; the helix component type codes (COMP_TYPE) and
// their kinds the table of component_kinds.h.
//
// A helix entry is one slot of a layer whose kind has helix entries (tendon,
// beam, pitch; per-entry tables of the analyses, such as the 3 by 3 element
// matrices, are indexed by it); a contact entry is one slot of a veduvil
// contact layer. LAYER_FIRST_ENTRY numbers the slots of the tendon, beam,
// pitch and ring stiffness layers in one running count over the layers in
// file order, so a tendon, beam or pitch layer that follows a ring
// stiffness layer has entries above NHELIX_ENTRY: per-entry tables must
// cover every entry number used (up to the sum of the slots of those four
// kinds).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frame/listing_lines.h"

#include "runtime/runtime.h"
#include "runtime/static_arrays.h"

// Room of the tables.
inline constexpr int MAX_LAYERS = 200;
inline constexpr int MAX_COMPONENTS = 100;
inline constexpr int MAX_SLOTS = 50;
inline constexpr int MAX_HOTSPOTS = 50;
inline constexpr int MAX_COMPOSITE_PIPES = 8;
// Helix elements of one layer, all its slots together: armour layers have
// tens to a few hundred wires; the listing shows the counts in four
// columns.
inline constexpr int MAX_LAYER_ELEMENTS = 9999;
inline constexpr int GENERAL_CYL_MATRIX_SIZE = 20;  // 9 or 16 values used, by columns
inline constexpr int ID_LENGTH = 200;               // identifiers and file names

// Number of values of the three records.
inline constexpr int HELIX_COMPONENT_RECORD_SIZE = 23;
inline constexpr int LAYER_GEOMETRY_RECORD_SIZE = 11;
inline constexpr int CYLINDER_LAYER_RECORD_SIZE = 11;

// HELIX_COMPONENT_RECORD: 23 values per component, COMP_RECORD(v, i).
//  (d diameter; Do = Di + 2t outer diameter of a pipe; w width (tangential)
//   and t thickness (radial) of a rectangular, general or resulting element)
//   1 radial dimension (d, Do, t)          13 stress capacity (-1 not given,
//   2 tangential dimension (d, Do, w)         1 when a capacity curve is named)
//   3 cross-sectional area A               14 axial stiffness EA = v3*v7
//   4 tangential second moment of area     15 tangential bending stiff. = v4*v7
//   5 radial second moment of area         16 radial bending stiffness = v5*v7
//   6 torsional second moment of area      17 torsional stiffness GJ = v6*v8
//     (0 for an orthotropic contact elem.)    (the given GJ, orthotropic contact)
//   7 modulus E (1 resulting; E1 ortho c.) 18 external surface area per length
//   8 shear modulus G (1 resulting)        19 Poisson ratio (isotropic contact)
//   9 outer diameter or thickness          20 axial modulus E1 (ortho contact)
//  10 wall thickness or width              21 plane modulus E23 (ortho contact)
//  11 inner pipe pressure (pipe)           22 Poisson ratio nu12 (ortho contact)
//  12 outer pipe pressure (pipe)           23 Poisson ratio nu23 (ortho contact)
inline constexpr int HC_RADIAL_DIM = 1;
inline constexpr int HC_TANGENTIAL_DIM = 2;
inline constexpr int HC_AREA = 3;
inline constexpr int HC_I_TANGENTIAL = 4;
inline constexpr int HC_I_RADIAL = 5;
inline constexpr int HC_I_TORSION = 6;
inline constexpr int HC_E = 7;
inline constexpr int HC_G = 8;
inline constexpr int HC_OUTER_DIAMETER = 9;
inline constexpr int HC_WALL_THICKNESS = 10;
inline constexpr int HC_PRESSURE_INNER = 11;
inline constexpr int HC_PRESSURE_OUTER = 12;
inline constexpr int HC_STRESS_CAPACITY = 13;
inline constexpr int HC_EA = 14;
inline constexpr int HC_EI_TANGENTIAL = 15;
inline constexpr int HC_EI_RADIAL = 16;
inline constexpr int HC_GJ = 17;
inline constexpr int HC_SURFACE_AREA = 18;
inline constexpr int HC_POISSON = 19;
inline constexpr int HC_E1 = 20;
inline constexpr int HC_E23 = 21;
inline constexpr int HC_NU12 = 22;
inline constexpr int HC_NU23 = 23;

// LAYER_GEOMETRY_RECORD: 11 values per helix layer, LAYER_GEOMETRY(v, L).
//   1 lay angle (rad, signed)          6 (average) pitch radius
//   2 (average) inner radius           7 average radial dimension (contact, ring)
//   3 total contact pressure width     8 locking pitch radius (contact; ring
//   4 helix pitch (signed as value 1)    stiffness with COMPUTE, else 0)
//   5 (average) outer radius           9 not used
//                                     10 circumferential (ring) layer stiffness
//                                     11 not used
inline constexpr int LG_LAY_ANGLE = 1;
inline constexpr int LG_INNER_RADIUS = 2;
inline constexpr int LG_CP_WIDTH = 3;
inline constexpr int LG_PITCH = 4;
inline constexpr int LG_OUTER_RADIUS = 5;
inline constexpr int LG_PITCH_RADIUS = 6;
inline constexpr int LG_RADIAL_DIM = 7;
inline constexpr int LG_LOCKING_RADIUS = 8;
inline constexpr int LG_RING_STIFFNESS = 10;

// CYLINDER_LAYER_RECORD: 11 values per layer, CYLINDER_DATA(v, L).
//        isotropic (11,12,13)  orthotropic / ply (14)  general (21,22)  helix (1,2,3)
//   1    inner radius          inner radius            inner radius     inner radius
//   2    outer radius          outer radius            outer radius     avg outer radius
//   3    modulus E             material direction(rad) 0
//   4    Poisson ratio         E11                     0
//   5    stress capacity (-1)  E22
//   6                          E33
//   7                          G23
//   8                          P12
//   9                          P13
//  10                          P23
//  11                          -1.0
inline constexpr int CY_INNER_RADIUS = 1;
inline constexpr int CY_OUTER_RADIUS = 2;
inline constexpr int CY_E = 3;
inline constexpr int CY_POISSON = 4;
inline constexpr int CY_STRESS_CAPACITY = 5;
inline constexpr int CY_DIRECTION = 3;
inline constexpr int CY_E11 = 4;
inline constexpr int CY_E22 = 5;
inline constexpr int CY_E33 = 6;
inline constexpr int CY_G23 = 7;
inline constexpr int CY_P12 = 8;
inline constexpr int CY_P13 = 9;
inline constexpr int CY_P23 = 10;

// The table types of the model: one value per component or per layer, and
// N values per component or per layer (a record, or the slots of a layer).
// Each checks its indices and names itself when one is outside.
template <class T>
using ComponentTable = rt::StaticArray1<T, MAX_COMPONENTS, "component table">;
template <class T, std::size_t N>
using ComponentRecords = rt::StaticArray2<T, N, MAX_COMPONENTS, "component records">;
template <class T>
using LayerTable = rt::StaticArray1<T, MAX_LAYERS, "layer table">;
template <class T, std::size_t N>
using LayerRecords = rt::StaticArray2<T, N, MAX_LAYERS, "layer records">;

struct CrossSectionModel {
  // ---- Scalars -------------------------------------------------------------
  int NLAYER = 0;                           // layers, in file order
  int NCOMP = 0;                            // helix components, in file order
  double HELIX_CONTACT_PRESSURE_INIT = 0;   // initial helix contact pressure
  double ENDCAP_FORCE_ADD = 0;              // additional end-cap force
  int NCOMPOSITE_PIPE = 0;                  // composite pipes
  int NCYL_CONTACT_PRESSURE = 0;            // INITIAL CYLINDER CONTACT PRESSURE groups read
  int NHELIX_LAYER = 0;                     // (END) veduvil layers
  int NHELIX_ENTRY = 0;                     // (END) slots of the tendon, beam and pitch layers
  int NCONTACT_LAYER = 0;                   // (END) veduvil contact layers
  int NCONTACT_ENTRY = 0;                   // (END) slots of the veduvil contact layers
  int NRING_LAYER = 0;                      // (END) ring stiffness layers + ring-flagged tendon, beam, pitch layers
  int NCAP_ITEM = 0;                        // (listing) items with a positive stress capacity
  int NCAP_STRESS = 0;                      // (listing) helix slots with capacity and no curve

  // ---- Component tables, i = 1 .. MAX_COMPONENTS ----------------------------
  ComponentRecords<double, HELIX_COMPONENT_RECORD_SIZE> COMP_RECORD;   // (23, i) HELIX_COMPONENT_RECORD of component i
  ComponentTable<int> COMP_TYPE;                                       // (i) component type code (component_kinds.h)
  ComponentTable<int> COMP_CAPCURVE;                                   // (i) 1 when a capacity-curve file is named
  ComponentTable<std::string> COMP_ID;                                 // (i) identifier line as read, 200 characters
  ComponentTable<std::string> COMP_CAPCURVE_FILE;                      // (i) capacity-curve file, 200 characters (longer whole), blank if none
  ComponentTable<int> COMP_NHOTSPOT;                                   // (i) hot spots (HOTSPOT_SETUP)
  ComponentRecords<double, MAX_HOTSPOTS> HOTSPOT_X2;                   // (j, i), j = 1 .. 50: tangential section coordinate
  ComponentRecords<double, MAX_HOTSPOTS> HOTSPOT_X3;                   // (j, i): radial section coordinate

  // ---- Layer tables, L = 1 .. MAX_LAYERS, slot k = 1 .. MAX_SLOTS ------------
  LayerTable<int> LAYER_TYPE;                                          // (L) layer type code (layer_kinds.h)
  LayerTable<std::string> LAYER_ID;                                    // (L) cylinder layer identifier or "Cpipe<p>_ply<n>", 200 characters
  LayerTable<int> LAYER_NSLOT;                                         // (L) component-type slots of a helix layer
  LayerRecords<int, MAX_SLOTS> SLOT_NELEM;                             // (k, L) helix elements of slot k
  LayerRecords<int, MAX_SLOTS> SLOT_COMP;                              // (k, L) component of slot k (resolved at END)
  LayerTable<int> LAYER_NELEM;                                         // (L) (END) elements of the layer, sum of SLOT_NELEM
  LayerTable<int> LAYER_FIRST_ENTRY;                                   // (L) first helix entry of a tendon, beam, pitch or ring stiffness layer
  LayerTable<int> CONTACT_FIRST_ENTRY;                                 // (L) first contact entry of a veduvil contact layer
  LayerTable<int> LAYER_CONTACT_NO;                                    // (L) (END) ordinal among the contact layers, else 0
  LayerTable<int> CONTACT_LAYER;                                       // (m) (END) layer number of the m-th contact layer
  LayerRecords<double, MAX_SLOTS> SLOT_CP_WIDTH;                       // (k, L) contact pressure width of one element
  LayerRecords<double, MAX_SLOTS> SLOT_INNER_RADIUS;                   // (k, L) inner radius of the elements
  LayerRecords<double, MAX_SLOTS> SLOT_PITCH_RADIUS;                   // (k, L) pitch (centre) radius of the elements
  LayerRecords<double, MAX_SLOTS> SLOT_LAY_ANGLE;                      // (k, L) lay angle of the elements (rad)
  LayerRecords<double, LAYER_GEOMETRY_RECORD_SIZE> LAYER_GEOMETRY;     // (11, L) LAYER_GEOMETRY_RECORD of a helix layer
  LayerRecords<double, 2> LAYER_FRICTION;                              // (1, L) inner side, (2, L) outer side friction coefficient
  LayerTable<double> LAYER_FRICTION_CIRC;                              // (L) circumferential friction coefficient
  LayerTable<int> LAYER_RING_FLAG;                                     // (L) 1 when a ring layer stiffness is given
  LayerRecords<double, CYLINDER_LAYER_RECORD_SIZE> CYLINDER_DATA;      // (11, L) CYLINDER_LAYER_RECORD
  LayerRecords<double, GENERAL_CYL_MATRIX_SIZE> GENERAL_CYL_MATRIX;    // (20, L) general cylinder matrix, 9 or 16 values by columns
  LayerRecords<double, 2> LAYER_PRESSURE;                              // (1, L) inner, (2, L) outer hydrostatic pressure
  LayerRecords<double, 2> CYL_CONTACT_PRESSURE;                        // (1, L) inner, (2, L) outer initial contact pressure
  LayerTable<int> CYL_CONTACT_PRESSURE_FLAG;                           // (L) 1 when CYL_CONTACT_PRESSURE is given
  LayerTable<int> LAYER_COMPOSITE_PIPE;                                // (L) composite pipe of a ply layer, else 0
  rt::StaticArray2<int, 2, MAX_COMPOSITE_PIPES, "composite pipe plies"> COMPOSITE_PIPE_PLIES;  // (1, p) first, (2, p) last ply layer of pipe p = 1 .. 8

  // ---- Where the values were read, for the reports that refuse them -------
  // The file as READ_CROSS_SECTION opened it (FOLDER prefix included), whole;
  // empty while no file was read.  A line number of 0 stands for none.
  std::string FILE_NAME;
  ComponentTable<int> COMP_LINE;                                       // (i) the line of component i's kind and numbers
  ComponentTable<int> COMP_CAPCURVE_LINE;                              // (i) the line of its capacity-curve file's name
  LayerTable<int> LAYER_LINE;                                          // (L) the line of layer L's geometry (radius and lay angle, pitch, radii of a cylinder or ply)
  LayerRecords<int, MAX_SLOTS> SLOT_LINE;                              // (k, L) the line of slot k (its element count and component)
};

extern CrossSectionModel CROSS_SECTION_MODEL;

// Restores the empty model of program start: every count and value zero,
// every text empty.
void RESET_CROSS_SECTION_MODEL();

// After a report of a value of the cross-section data: "File name.....: "
// with FILE_NAME and "Line number...: " NLINE, each after five blanks;
// nothing when no file was read or NLINE is 0.
void CROSS_SECTION_LINE_LINES(int IPRINT, int NLINE);

// The same for a value that several lines give: the file, then each line of
// NLINES that is not 0 once, ascending; nothing when no file was read or no
// line is given.
void CROSS_SECTION_LINES_LINES(int IPRINT, std::vector<int> NLINES);

// The lines of the cross-section data that give helix layer L's elements:
// the line of its geometry, of each slot and of each slot's component.
std::vector<int> HELIX_LAYER_LINES(int L);

// The cross-section data file and its lines LINES, as one of the inputs
// that a value or result comes from (input_files_lines,
// frame/listing_lines.h); no name while no file was read.
InputLines CROSS_SECTION_AT(std::vector<int> LINES);

// A report of a result that the cross section and the loads of the main
// input give (the axisymmetric system and what is derived from it): LEAD,
// then the cross-section data file with the lines LINES and the main input
// with its lines of BOUNDARY CONDITIONS and AXI-SYMMETRICAL LOADS and the
// lines MAIN_LINES (input_files_lines).
void CROSS_SECTION_INPUT_LINES(int IPRINT, std::string_view LEAD, std::vector<int> LINES,
                               std::vector<int> MAIN_LINES = {});
