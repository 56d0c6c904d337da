// runtime_float_env_test.cpp - flushing of denormal results to zero.
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

#include "runtime/runtime.h"

namespace {

TEST(FloatEnv, DenormalResultsFlushToZero) {
  std::fenv_t saved;
  std::fegetenv(&saved);
  volatile float tiny = std::numeric_limits<float>::min();  // smallest normal
  volatile double dtiny = std::numeric_limits<double>::min();
  EXPECT_NE(tiny / 4.0f, 0.0f);  // a denormal before
  rt::flush_denormals_to_zero();
  EXPECT_EQ(tiny / 4.0f, 0.0f);
  EXPECT_EQ(dtiny / 4.0, 0.0);
  EXPECT_EQ(tiny * 2.0f, 2.0f * std::numeric_limits<float>::min());  // normal results unchanged
  std::fesetenv(&saved);  // the other tests run with the default environment
}

}  // namespace
