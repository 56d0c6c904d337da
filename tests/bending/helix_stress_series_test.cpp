// helix_stress_series_test.cpp - allocation and release of the seven
// helix stress series.
#include "bending/helix_stress_series.h"

#include <gtest/gtest.h>

namespace {

TEST(HelixStressSeries, AllocateReplaceAndFree) {
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  int istat = 5;
  HELIX_STRESS_SERIES_ALLOCATE(4, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_TRUE(HELIX_STRESS_SERIES_ALLOCATED());
  EXPECT_EQ(h.N, 4);
  for (rt::Array1<double>* a : {&h.FRIC, &h.SAX, &h.SBA, &h.SB, &h.SF, &h.KR, &h.KDIR}) {
    ASSERT_EQ(a->size(), 4u);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ((*a)(i), 0.0);
  }
  h.SB(2) = 5.0;
  // A later producer replaces the series, cleared.
  HELIX_STRESS_SERIES_ALLOCATE(2, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_EQ(h.N, 2);
  EXPECT_EQ(h.SB.size(), 2u);
  EXPECT_EQ(h.SB(2), 0.0);
  HELIX_STRESS_SERIES_FREE();
  EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED());
  EXPECT_EQ(h.N, 0);
  for (rt::Array1<double>* a : {&h.FRIC, &h.SAX, &h.SBA, &h.SB, &h.SF, &h.KR, &h.KDIR}) EXPECT_EQ(a->size(), 0u);
  HELIX_STRESS_SERIES_FREE();  // harmless twice
  HELIX_STRESS_SERIES_ALLOCATE(0, istat);
  EXPECT_EQ(istat, 0);
  EXPECT_FALSE(HELIX_STRESS_SERIES_ALLOCATED());
}

// A producer that allocates only the series its run reads: those of the
// selection get the length, the others stay empty (their readers find
// nothing there), and a later full allocation or the release treats all
// seven alike.
TEST(HelixStressSeries, AllocateOnlyTheSelectedSeries) {
  HelixStressSeries& h = HELIX_STRESS_SERIES;
  const rt::Array1<double>* series[] = {&h.FRIC, &h.SAX, &h.SBA, &h.SB, &h.SF, &h.KR, &h.KDIR};
  const unsigned bits[] = {HSS_FRIC, HSS_SAX, HSS_SBA, HSS_SB, HSS_SF, HSS_KR, HSS_KDIR};
  for (const unsigned which : {HSS_SAX | HSS_SB, HSS_SAX | HSS_SB | HSS_SF | HSS_KR | HSS_KDIR | HSS_FRIC,
                               HSS_SBA, 127u}) {
    SCOPED_TRACE(which);
    int istat = 5;
    HELIX_STRESS_SERIES_ALLOCATE(3, istat);
    HELIX_STRESS_SERIES_ALLOCATE_ONLY(6, which, istat);
    EXPECT_EQ(istat, 0);
    EXPECT_EQ(h.N, 6);
    EXPECT_TRUE(HELIX_STRESS_SERIES_ALLOCATED());
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(series[k]->size(), (which & bits[k]) != 0 ? 6u : 0u) << k;
    HELIX_STRESS_SERIES_FREE();
    for (const rt::Array1<double>* a : series) EXPECT_EQ(a->size(), 0u);
  }
}

}  // namespace
