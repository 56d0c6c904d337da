// damage_contribution_files.cpp - creation and records of the long-term
// scratch files of weighted damages.
#include "fatigue/damage_contribution_files.h"

#include <cstdint>
#include <vector>

#include "frame/record_files.h"
#include "frame/shared_helpers.h"
#include "runtime/runtime.h"

void CREATE_CONTRIBUTION_FILE(std::string_view NAME, int UNIT, int NR, int NW, int IPRINT, int& ISTAT) {
  std::string name = NAME_FIELD(NAME);
  ADD_FOLDER_PATH(name);
  int lrec = NR;
  CREATE_SCRATCH_DAF(rt::trim(name), UNIT, lrec, IPRINT, ISTAT);
  if (ISTAT != 0) return;
  // The header holds NR and the last record number, NW + 1, because condition w occupies record w
  // + 1.
  const std::int32_t words[2] = {NR, NW + 1};
  WRITE_HEADER_RECORD(UNIT, words, IPRINT, ISTAT);
  // A failed header write is reported to the caller as -1, like every other failure here.
  if (ISTAT != 0) ISTAT = -1;
}

void WRITE_CONTRIBUTION_RECORD(int UNIT, int W, std::span<const float> X, int NR, float FACTOR, int IPRINT,
                               int& ISTAT) {
  // Scales a copy of the first NR values, so X is left unchanged.
  std::vector<float> v(X.begin(), X.begin() + NR);
  for (float& x : v) x = x * FACTOR;
  WRAREC(W + 1, UNIT, v, NR, IPRINT, ISTAT);
  if (ISTAT != 0) ISTAT = -1;
}
