// helix_stress_series.cpp - the seven series of one helix element analysis
// (see helix_stress_series.h).
#include "bending/helix_stress_series.h"

#include <cstddef>
#include <new>

HelixStressSeries HELIX_STRESS_SERIES;

void HELIX_STRESS_SERIES_FREE() {
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  h.FRIC.clear();
  h.SAX.clear();
  h.SBA.clear();
  h.SB.clear();
  h.SF.clear();
  h.KR.clear();
  h.KDIR.clear();
  h.N = 0;
}

void HELIX_STRESS_SERIES_ALLOCATE(int N, int& ISTAT) {
  HELIX_STRESS_SERIES_FREE();
  const std::size_t n = N > 0 ? static_cast<std::size_t>(N) : 0;
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  try {
    h.FRIC.resize(n, 0.0);
    h.SAX.resize(n, 0.0);
    h.SBA.resize(n, 0.0);
    h.SB.resize(n, 0.0);
    h.SF.resize(n, 0.0);
    h.KR.resize(n, 0.0);
    h.KDIR.resize(n, 0.0);
  } catch (const std::bad_alloc&) {
    HELIX_STRESS_SERIES_FREE();
    ISTAT = -1;
    return;
  }
  h.N = static_cast<int>(n);
  ISTAT = 0;
}

bool HELIX_STRESS_SERIES_ALLOCATED() { return HELIX_STRESS_SERIES.N > 0; }
