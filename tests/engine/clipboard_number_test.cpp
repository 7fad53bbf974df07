#include "engine/clipboard_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ClipboardNumber, TextReadsBackTheSameDouble) {
  for (double x : {0.1 + 0.2, -0.5, 1234.5, 1e21, 5e-324, std::numeric_limits<double>::max(), 0.0}) {
    const auto back = ClipboardNumber::Value(ClipboardNumber::Text(x));
    ASSERT_TRUE(back) << x;
    EXPECT_EQ(*back, x);
  }
  EXPECT_EQ(ClipboardNumber::Text(1234.5), "1234.5");
}

TEST(ClipboardNumber, OnlyAWholePlainNumberIsAValue) {
  EXPECT_EQ(ClipboardNumber::Value("  -12.5\r\n"), -12.5);
  EXPECT_EQ(ClipboardNumber::Value("+3"), 3);
  for (const char* text : {"", " ", "hello", "1,5", "1 234", "1.2.3", "inf", "nan", "1e999", "12abc", "--1", "+-1"})
    EXPECT_FALSE(ClipboardNumber::Value(text)) << text;
}

} // namespace
