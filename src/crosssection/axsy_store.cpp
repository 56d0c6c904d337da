// axsy_store.cpp - operations on the stored axisymmetric system (see
// axsy_store.h).
#include "crosssection/axsy_store.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "crosssection/axsy_solution.h"
#include "crosssection/cross_section_model.h"
#include "runtime/runtime.h"

void AXSY_STORE_CLEAR() { AXSY_SOLUTION = AxsySolution(); }

int AXSY_HELIX_ENTRY_ROOM() {
  const CrossSectionModel& cs = CROSS_SECTION_MODEL;
  int room = 1;
  const int nl = std::min(cs.NLAYER, MAX_LAYERS);
  for (int L = 1; L <= nl; ++L) {
    const int type = cs.LAYER_TYPE(L);
    if (type < 1 || type > 5 || type == 4) continue;
    room = std::max(room, cs.LAYER_FIRST_ENTRY(L) + cs.LAYER_NSLOT(L) - 1);
  }
  return room;
}

void AXSY_STORE_ALLOCATE(int NL, int NDOF, int M, int NHEL) {
  AxsySolution& s = AXSY_SOLUTION;
  const auto nl = static_cast<std::size_t>(std::max(NL, 0));
  const auto ndof = static_cast<std::size_t>(std::max(NDOF, 0));
  const auto m = static_cast<std::size_t>(std::max(M, 0));
  const auto nhel = static_cast<std::size_t>(std::max(NHEL, 1));
  s.MRDOF.resize(nl + 1, 0);
  s.NLDOF.resize(nl, 0);
  s.LDOF.resize(4, nl, 0);
  s.KLAY.resize(16, nl, 0.0);
  s.KHEL.resize(9, nhel, 0.0);
  s.KSYS.resize(ndof, ndof, 0.0);
  s.Q0.resize(ndof, 0.0);
  s.A.resize(m, ndof, 0.0);
  s.X.resize(ndof, 0.0);
  s.FCONT.resize(nl, 0.0);
}

int AXSY_OUTER_RADIAL_DOF(int L) {
  const AxsySolution& s = AXSY_SOLUTION;
  return s.NLDOF(L) >= 4 ? s.MRDOF(L) + 1 : s.MRDOF(L);
}

void AXSY_STORE_REQUIRE(std::string_view ROUTINE, int IPRINT, int& ISTAT) {
  if (AXSY_SOLUTION.SYSTEM_BUILT) {
    ISTAT = 0;
    return;
  }
  const std::string header = "** Error in routine " + std::string(ROUTINE) + " **";
  rt::write(IPRINT, "(/5X,A/5X,A)", header, "No axi-symmetrical system has been built in this run");
  ISTAT = -1;
}
