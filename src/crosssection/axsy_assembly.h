// axsy_assembly.h - the assembly of the axisymmetric system that both
// axisymmetric solvers (the standard solver TORVEX2 and the extended solver
// TORVEX3) build the same way: the error report, the checks of the layer
// count and of the layer types and helix slots, the numbering of the radial,
// axial and twist dofs, the boundary-condition rows, the matrices and loads
// of the tendon, beam, pitch, ring-stiffness and cylinder layers assembled
// into AXSY_SOLUTION, the finite-number checks, the load vector of the
// solved state, the interface rows, the QL solution with its failure
// handling and the interface contact forces.
//
// A solver makes one AxsyAssembly per call and runs its steps in order,
// adding its own layer types and constraint rows in between (the extended
// solver's contact layers, ring stiffness, bonded interfaces and locking
// rows). Where the two solvers differ in a detail of a shared step (where
// the axial dof stands, the order of the factors of a pressure load), the
// step takes it as an argument.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct LayerKindRow;

// The whole number value as text without blanks.
std::string axsy_number_text(int value);

// Where the axial and twist dofs stand after the NR radial dofs.
enum class AxsyAxialDof {
  AfterSpareDof,   // NRAD = MRDOF(NL + 1) = NR + 1, a dof that carries
                   // nothing; IAXIAL = NR + 2 (the standard solver)
  AfterLastRadial  // NRAD = MRDOF(NL + 1) = NR; IAXIAL = NR + 1 (the
                   // extended solver)
};

// The order of the factors of a cylinder layer's pressure loads: the
// pressure first (2 pi p1 ri, pi p1 ri ri) or the radius first (2 pi ri p1,
// pi ri ri p1). The products round differently; each solver keeps its own.
enum class AxsyLoadProducts { PressureFirst, RadiusFirst };

// A solver's own terms of the 3 by 3 matrix KE of helix layer L, added after
// the element matrices of its slots (the extended solver's ring stiffness).
using AxsyHelixTerms = std::function<void(int L, std::span<double> KE)>;

// A solver's own test of layer L of kind KIND ("Layer n" in LAYER): true to
// take the layer, or false after its own report.
using AxsyLayerTest = std::function<bool(int L, const LayerKindRow& KIND, const std::string& LAYER)>;

class AxsyAssembly {
 public:
  // HEADER the first line of the solver's error reports ("** Error in
  // routine TORVEX2 **"), IBC its boundary flags, IPRINT its listing unit
  // (also QL's message unit), ISTAT its status, set to -1 by every report.
  // Clears AXSY_SOLUTION.SYSTEM_BUILT: no later analysis may use the store
  // until this call has solved it.
  AxsyAssembly(std::string_view HEADER, std::span<const int> IBC, int IPRINT, int& ISTAT);

  // Boundary flag K (0 axial displacement, 1 twist, 2 inner radial
  // displacement of a thick first layer); 0 when IBC is shorter.
  int flag(std::size_t K) const;

  // An empty line, the header and LINES, each after five blanks, to the
  // listing, then the inputs the system comes from: the cross-section data
  // file (with the line of layer LAYER's geometry when LAYER > 0) and the
  // main input (its lines of the boundary conditions and loads, and
  // MAIN_LINE when > 0; CROSS_SECTION_INPUT_LINES); ISTAT = -1.
  void report(std::initializer_list<std::string> LINES, int LAYER = 0, int MAIN_LINE = 0) const;

  // 1 .. MAX_LAYERS layers, every type code a layer kind, and each layer
  // passing OWN, in layer order: true, or false after a report.
  bool layers_accepted(const AxsyLayerTest& OWN) const;

  // The component slots of helix layer L: 1 .. MAX_SLOTS of them, the
  // layer's first entry number set, each naming a helix component (for a
  // contact layer a helix contact element). True, or false after a report.
  bool helix_slots_accepted(int L, const std::string& LAYER) const;

  // Numbers the radial dofs of the layers from the inside out and puts the
  // axial and twist dofs after them as AXIAL says; sets mrdof, nrad,
  // iaxial, itors and nnumbered.
  void number_dofs(AxsyAxialDof AXIAL);

  // The boundary-condition rows of the held dofs: twist, axial
  // displacement, inner radial displacement of a thick first layer; sets
  // nbc, bcdof and bclabel.
  void boundary_rows();

  // Sizes the store for NDOF dofs, ME equality rows and M constraint rows
  // (everything zero), and keeps the numbering and the row counts in it.
  void allocate_store(int NDOF, int ME, int M) const;

  // A held direction carries no applied load: TORQ = 0 when the twist is
  // held, TEFF = 0 when the axial displacement is.
  void drop_held_loads(double& TEFF, double& TORQ) const;

  // The matrix and loads of every layer but the veduvil contact layers,
  // assembled into KSYS and Q0 and kept in NLDOF, LDOF and KLAY (and the
  // element matrix of each helix entry in KHEL). OWN adds a solver's own
  // terms to a helix layer's matrix (may be empty). True, or false after a
  // report naming the first layer whose matrix or loads are not finite.
  bool assemble_layers(AxsyLoadProducts ORDER, const AxsyHelixTerms& OWN) const;

  // The report of a layer whose matrix or loads are not finite.
  void report_layer_not_finite(int L) const;

  // Adds the additional end-cap force to Q0(IAXIAL) and makes q, the load
  // of the solved state: Q0 with TEFF added at IAXIAL and TORQ set at ITORS
  // when ILOAD = 1. True, or false after a report when KSYS or q holds a
  // number that is not finite.
  bool solved_loads(int ILOAD, double TEFF, double TORQ);

  // Rows 1 .. NBC of A: the held dofs; then one row per layer interface,
  // u(inner side of layer k + 1) - u(outer side of layer k) (= 0 for a
  // bonded interface, >= 0 for another), the bonded ones first, each group
  // ascending. BONDED(k - 1) = 1 for a bonded interface k; empty: none.
  // Returns the number of rows written.
  int interface_rows(std::span<const int> BONDED) const;

  // Solves the quadratic program of the stored system under q with QL into
  // X and u. True when the solution passed, SYSTEM_BUILT then set; false
  // after a report when QL failed, a value is not finite, or the cross
  // section is a mechanism (AXSY_RESTRAINED).
  bool solve();

  // FCONT(k) = the multiplier of interface k's own row (BONDED as for
  // interface_rows), FCONT(NL) = 0.
  void interface_forces(std::span<const int> BONDED) const;

  // The labels of the boundary-condition rows, NBC of them.
  std::span<const std::string> boundary_labels() const;

  // ---- what the steps found, for the solver's own steps -------------------
  std::vector<int> mrdof;  // (NL + 1) first radial dof per layer, NRAD last
  int nrad = 0, iaxial = 0, itors = 0;
  // The count of the unknowns number_dofs numbered (the radial ones, a
  // spare one, the axial and the twist): the system's size before any
  // unknowns of a solver's own.
  int nnumbered = 0;
  int nbc = 0;
  std::array<int, 3> bcdof{};
  std::array<std::string, 3> bclabel;
  std::vector<double> q;  // the load of the solved state (NDOF)
  std::vector<double> u;  // QL's multipliers (M + 2 NDOF)

 private:
  std::string_view header_;
  std::span<const int> ibc_;
  int iprint_;
  int& istat_;

  void helix_layer(int L, std::span<double> KE) const;
  void cylinder_layer(int L, AxsyLoadProducts ORDER, std::span<double> KE) const;
};
