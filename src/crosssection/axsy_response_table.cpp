// axsy_response_table.cpp - the one instance of the tabulated axisymmetric
// helix response and the routine that replaces its arrays (see
// axsy_response_table.h).
#include "crosssection/axsy_response_table.h"

#include <algorithm>
#include <cstddef>

AxsyResponseTable AXSY_RESPONSE_TABLE;

void AXSY_RESPONSE_TABLE_REPLACE(int N) {
  AxsyResponseTable& t = AXSY_RESPONSE_TABLE;
  // Release first, so that the old arrays and the new ones never need room
  // at the same time.
  t.TENSION.clear();
  t.FRICTION.clear();
  t.AXIAL_STRESS.clear();
  t.BENDING_STRESS.clear();
  const auto n = static_cast<std::size_t>(std::max(N, 0));
  t.TENSION.resize(n, 0.0);
  t.FRICTION.resize(n, 0.0);
  t.AXIAL_STRESS.resize(n, 0.0);
  t.BENDING_STRESS.resize(n, 0.0);
  t.NLEVEL = N;
}

bool AXSY_RESPONSE_TABLE_USABLE() {
  const AxsyResponseTable& t = AXSY_RESPONSE_TABLE;
  if (t.NLEVEL < 2) return false;
  const auto n = static_cast<std::size_t>(t.NLEVEL);
  return t.TENSION.size() == n && t.FRICTION.size() == n && t.AXIAL_STRESS.size() == n && t.BENDING_STRESS.size() == n;
}
