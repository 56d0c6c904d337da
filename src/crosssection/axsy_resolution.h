// axsy_resolution.h - re-solution of the stored axisymmetric system
// (AXSY_SOLUTION) for other loads, and the axisymmetric response file
// "axisymmetrical_response.dat" that holds such solutions level by level.
//
// The stiffness, the pressure and end-cap loads (Q0), the constraint rows
// and their constants (B) of the stored system stay as the solver of the
// run left them; a re-solution adds its effective tension to the axial
// entry of the load vector (on top of the end-cap force), sets the torque
// entry to its own torque, and solves the quadratic program again with QL
// (equality rows, such as held axial or torsional dofs, stay in force: a
// held dof turns the applied load into a reaction). Each dof is bounded as
// the solvers bound theirs, by 1e10 times its natural displacement under
// the loads of this re-solution (AXSY_DOF_BOUNDS), and each solution gets
// the solvers' verdict (AXSY_RESTRAINED): one that lies at a bound or
// leaves the layers out of balance with its tension or torque belongs to a
// cross section that is a mechanism and is refused. The solver's verdict
// cannot stand for the re-solutions: its loads (none at all, or loads the
// layers happen to carry) may leave a mechanism unmoved that a re-solution's
// tension moves. So a re-solution at the solver's own tension and torque is
// the solver's own problem and gives back its solution, also where a veduvil
// contact layer stands off its locking radius. The results go into the
// caller's arrays; nothing is written into the store.
//
// The work arrays of the solutions (bounds, loads, multipliers, QL's work
// space, one record) are kept from call to call: each call sets them up
// afresh, and once they have the size of the stored system no call
// allocates, so that a series solved level by level or in blocks of levels
// costs no allocation per level or block.
//
// Every routine here first tests that a solver built a system in this run;
// without one it writes its error header and "No axi-symmetrical system
// has been built in this run" and fails (ISTAT = -1). A QL failure, a
// solution or contact force that is not a finite number (after the header:
// "No solution of the stored axi-symmetrical system found by QL", "QL
// error code.....: " and "Effective tension.: " of the load case), a
// cross section that is a mechanism (after the header: "The cross section
// is not restrained (a mechanism)" and "Effective tension.: "), and result
// arrays too short for the stored system are failures too.
//
// Interface contact forces: FCONT(k) is the contact force per unit pipe
// length between layers k and k + 1, the multiplier of that interface's
// constraint row (row NBC + k without bonded ply interfaces; with them the
// bonded interfaces of the composite pipes come first, see axsy_solution.h).
//
// The response file: direct access, unformatted, no header record, REAL*8
// values. With NL layers and N = NDOF unknowns, NC = NL - 1 (1 for a single
// layer); every record is 2*(NC + N) words of 4 bytes: FC(1 .. NC), the
// interface contact forces (one 0 for a single layer), then X(1 .. N), the
// solution in the numbering of the store. Record r holds the r-th level
// written. The caller opens the file (status REPLACE, record length
// AXSYRESP_RECORD_LENGTH() words times RUN_CONTROL.RECORD_UNIT bytes),
// counts the records in IREC (starting from 0), reads them back by number
// with rt::read_record and closes the file with deletion.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Re-solves the stored system for the effective tension T and the torque
// TORQ.
// X      out (NDOF) the solution
// FCONT  out (NL - 1) interface contact forces; nothing is written for a
//            single layer. Left as it was on a failure.
// ISTAT  out 0, or -1 after the error lines on IPRINT: QL's own message,
//            an empty line and "** Error in routine AXSYRESP **" and the
//            reason (a mechanism, or QL's failure)
// IPRINT in  listing unit, also QL's message unit
void AXSYRESP(double T, double TORQ, std::span<double> X, std::span<double> FCONT, int& ISTAT, int IPRINT);

// Solves the stored system for each effective tension T(1 .. NT) (torque 0)
// and appends one record per level to the open response file IUNIT: IREC
// goes up by 1 and record IREC receives the level. NT <= 0 writes nothing
// (ISTAT 0). On a failure at level i: QL's message, an empty line and
// "** Error in routine AXSYRESP_FILE **" on IPRINT, ISTAT = -1; the records
// of levels 1 .. i - 1 stay written and IREC counts them, later levels are
// not solved. A record that cannot be written is a failure too (with the
// record number, the unit and the I/O code after the header).
void AXSYRESP_FILE(int NT, std::span<const double> T, int IUNIT, int& IREC, int& ISTAT, int IPRINT);

// The levels a caller has solved into the response file, kept so that a
// level that comes again is written from the memory instead of being
// solved again: a fatigue load case whose tension (and contact pressure)
// takes the same values at many steps.  QL's solution is a function of its
// problem alone, not of what its work space held before, so the record is
// the one a new solution gives, bit for bit; a level is the same when its
// tension (and contact pressure) has the same bits.  A memory belongs to
// the stored system as it stands: a caller keeps it for one analysis, in
// which the store does not change, and hands it to every call that solves
// a level of that analysis (a memory handed on to a system built or sized
// since starts empty).  It holds up to AXSY_LEVELS_KEPT levels;
// a level beyond them is solved each time it comes.  Its memory is taken
// at the first level it holds, the room for its levels at once, so that no
// level allocates.
inline constexpr int AXSY_LEVELS_KEPT = 4096;
struct AxsyLevelMemory {
  struct Level {
    std::uint64_t tension = 0, pressure = 0;  // bits of the load values
    bool with_pressure = false;
  };
  unsigned generation = 0;            // AXSY_STORE_GENERATION of the levels held
  std::size_t record_words = 0;       // doubles per record (0 until the first level)
  std::vector<std::uint32_t> slots;   // open addressing: level index + 1, 0 free
  std::vector<Level> levels;          // the levels held, in the order solved
  std::vector<double> records;        // their records, one after the other
};

// Empties KNOWN; the memory it took stays for the levels to come, so that
// a caller that runs one analysis after another (the conditions of a
// long-term fatigue analysis) does not take it anew for each.
void AXSY_LEVEL_MEMORY_CLEAR(AxsyLevelMemory& KNOWN);

// As AXSYRESP_FILE, the levels that KNOWN holds written from it and the
// others solved and added to it (a failed level is not added).
void AXSYRESP_FILE(int NT, std::span<const double> T, int IUNIT, int& IREC, int& ISTAT, int IPRINT,
                   AxsyLevelMemory& KNOWN);

// As AXSYRESP_FILE, each level i with an external contact pressure PC(i)
// on the outermost layer as well: the load on the outer radial dof of the
// outermost layer becomes Q0 - PC(i) * 2 pi RO (single-precision 2 pi; a
// positive pressure pushes inward), RO the outer radius of the outermost
// layer (CYLINDER_DATA value 2, the average outer radius of a helix layer;
// the outer radius of the layer geometry for a contact or ring-stiffness
// layer). Its error lines name AXSYRESP_FILE as well.
void AXSYRESP_PRESSURE_FILE(int NT, std::span<const double> T, std::span<const double> PC, int IUNIT, int& IREC,
                            int& ISTAT, int IPRINT);

// As AXSYRESP_PRESSURE_FILE, with the levels that KNOWN holds (see
// AXSYRESP_FILE with a memory).
void AXSYRESP_PRESSURE_FILE(int NT, std::span<const double> T, std::span<const double> PC, int IUNIT, int& IREC,
                            int& ISTAT, int IPRINT, AxsyLevelMemory& KNOWN);

// The record length of the response file of the stored system, in 4-byte
// words: 2*(NC + NDOF); 0 when no system has been built in this run.
int AXSYRESP_RECORD_LENGTH();
