/*
 * Checks that the label table has 106 entries, that sample codes map to their labels and others
 * are absent, and that Normalised turns codes 0 to 7 and 10 to 12 into 13 while every other code
 * below 128 keeps its own value.
 */
#include "settings/key_equiv_labels.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyEquivLabels, EveryAssignableCharacterHasItsLabel) {
  const auto& table = KeyEquivLabels::Table();
  EXPECT_EQ(table.size(), 106u);
  const struct {
    std::int64_t code;
    const char* label;
  } named[] = {
      {1, "\u2b90"},  {2, "\u2b90"}, {3, "\u2b90"},  {8, "\u2190"}, {9, "TAB"},    {10, "LF"},
      {11, "\u2b90"}, {12, "FF"},    {13, "\u2b90"}, {27, "ESC"},   {32, "SPACE"}, {33, "!"},
      {34, "\""},     {65, "A"},     {92, "\\"},     {97, "a"},     {126, "~"},    {127, "DEL"},
  };
  for (const auto& [code, label] : named) {
    ASSERT_TRUE(table.contains(code)) << code;
    EXPECT_EQ(table.at(code), label) << code;
  }
  for (const std::int64_t code : {0, 4, 7, 14, 26, 28, 31, 128, 233})
    EXPECT_FALSE(table.contains(code)) << code;
}

TEST(KeyEquivLabels, ControlCodesAreLookedUpAsReturn) {
  for (std::int64_t code = 0; code < 128; ++code) {
    // For example, 9 and 8 keep their codes, while 11 becomes 13.
    const bool asReturn = code < 8 || (code >= 10 && code <= 12);
    EXPECT_EQ(KeyEquivLabels::Normalised(code), asReturn ? 13 : code) << code;
  }
}

} // namespace
