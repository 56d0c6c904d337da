// helix_stress_series.cpp - the seven series of one helix element analysis
// (see helix_stress_series.h).
#include "bending/helix_stress_series.h"

#include <cstddef>
#include <new>
#include <utility>

// The one shared instance that producers fill and readers use. Its N is set by the allocate
// routines and is 0 while nothing is allocated.
HelixStressSeries HELIX_STRESS_SERIES;

namespace {

// The seven series with their bits.
std::pair<rt::Array1<double>*, unsigned> each_series(std::size_t k) {
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  // The order here is the order in which allocate and free walk the series. For example, WHICH =
  // HSS_SB | HSS_SF = 24 selects only indices 3 and 4.
  const std::pair<rt::Array1<double>*, unsigned> series[] = {{&h.FRIC, HSS_FRIC}, {&h.SAX, HSS_SAX}, {&h.SBA, HSS_SBA},
                                                             {&h.SB, HSS_SB},     {&h.SF, HSS_SF},   {&h.KR, HSS_KR},
                                                             {&h.KDIR, HSS_KDIR}};
  return series[k];
}
constexpr std::size_t kSeries = 7;
// All seven bits, 127: the full allocation uses this selection.
constexpr unsigned kAll = (1u << kSeries) - 1;

// The series of WHICH with N entries each, zeros when CLEARED, else unset.
void allocate(int N, unsigned WHICH, bool cleared, int& ISTAT) {
  // Freeing first makes every call a replacement, so a series left out of WHICH ends with size 0
  // rather than an earlier size.
  HELIX_STRESS_SERIES_FREE();
  // A negative N is taken as 0: the series stay empty and N stays 0, so
  // HELIX_STRESS_SERIES_ALLOCATED reports false.
  const std::size_t n = N > 0 ? static_cast<std::size_t>(N) : 0;
  try {
    for (std::size_t k = 0; k < kSeries; ++k) {
      const auto [a, bit] = each_series(k);
      if ((WHICH & bit) == 0) continue;
      if (cleared) {
        a->resize(n, 0.0);
      } else {
        a->resize_for_overwrite(n);
      }
    }
  } catch (const std::bad_alloc&) {
    // A failure part way leaves earlier series sized; freeing again returns every series to size 0
    // and N to 0 before ISTAT reports -1.
    HELIX_STRESS_SERIES_FREE();
    ISTAT = -1;
    return;
  }
  // N is set only after every selected series has its size.
  HELIX_STRESS_SERIES.N = static_cast<int>(n);
  ISTAT = 0;
}

}  // namespace

void HELIX_STRESS_SERIES_FREE() {
  for (std::size_t k = 0; k < kSeries; ++k) each_series(k).first->clear();
  HELIX_STRESS_SERIES.N = 0;
}

void HELIX_STRESS_SERIES_ALLOCATE(int N, int& ISTAT) { allocate(N, kAll, true, ISTAT); }

void HELIX_STRESS_SERIES_ALLOCATE_ONLY(int N, unsigned WHICH, int& ISTAT) { allocate(N, WHICH, false, ISTAT); }

bool HELIX_STRESS_SERIES_ALLOCATED() { return HELIX_STRESS_SERIES.N > 0; }
