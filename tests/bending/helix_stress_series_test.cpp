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

}  // namespace
