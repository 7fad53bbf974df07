/*
 * Tests the overflow rule of clampOverflow and of StoredValue. Magnitudes from 1e100 up,
 * infinities included, become 9.999999999e99 with their sign. Smaller values are kept, -0 keeps
 * its sign and NaN stays NaN. StoredValue applies the rule on construction, assignment, += and
 * assignment of a whole array.
 */
#include "engine/stored_value.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

using Global_Methods::clampOverflow;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ClampOverflow, KeepsWhatTheDisplayCanShow) {
  // 9.9999999999e99 is above the clamp value yet below 1e100, so it is kept as it is.
  EXPECT_EQ(clampOverflow(9.9999999999E+99), 9.9999999999E+99);
  EXPECT_EQ(clampOverflow(1E100), 9.999999999E+99);
  EXPECT_EQ(clampOverflow(-1E308), -9.999999999E+99);
  EXPECT_EQ(clampOverflow(kInf), 9.999999999E+99);
  EXPECT_EQ(clampOverflow(-kInf), -9.999999999E+99);
  EXPECT_TRUE(std::signbit(clampOverflow(-0.0)));
  EXPECT_TRUE(std::isnan(clampOverflow(kNaN)));
}

// Every way a value gets into a stored value passes the rule.
TEST(StoredValue, EveryWriteKeepsTheOverflowValue) {
  const StoredValue made = 2e100;
  EXPECT_EQ(made, 9.999999999E+99);
  StoredValue assigned;
  assigned = -kInf;
  EXPECT_EQ(assigned, -9.999999999E+99);
  StoredValue added = 9e99;
  // 9e99 + 9e99 = 1.8e100, so the sum is clamped too.
  added += 9e99;
  EXPECT_EQ(added, 9.999999999E+99);
  std::array<StoredValue, 3> levels{};
  levels = {1, 1e200, -1e100};
  EXPECT_EQ(levels, (std::array<StoredValue, 3>{1, 9.999999999E+99, -9.999999999E+99}));
}

} // namespace
