/*
 * Checks the JSON layer behind the files. Write emits compact text with members in the order
 * given, and Parse returns a result that tests false for anything that is not strict JSON. Value
 * converts between kinds and falls back to a default when it cannot. Round trips through Write and
 * Parse show that doubles and escaped strings come back exactly.
 */
#include "engine/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using JsonText::Object;
using JsonText::Parse;
using JsonText::Value;
using JsonText::Write;

TEST(JsonText, WritesCompactlyInMemberOrder) {
  const Value value(
      Object{{"TYPE", "MEMORY"}, {"B", true}, {"A", 2.5}, {"Nj-00", 1}, {"list", JsonText::Array{1, "x"}}});
  // Members keep the order given rather than being sorted, and the whole number 1 is written
  // without a fraction.
  EXPECT_EQ(Write(value), R"({"TYPE":"MEMORY","B":true,"A":2.5,"Nj-00":1,"list":[1,"x"]})");
}

TEST(JsonText, DoublesRoundTripExactly) {
  // EXPECT_EQ compares with ==, so the -0.0 case passes whether or not the sign survives. The
  // thirds, the large values and the subnormal 5e-324 test full precision.
  for (double d : {0.1, 1.0 / 3, -2.5e-300, 9.999999999e99, 123456789012345678.0, 1e15, -0.0, 5e-324}) {
    const auto parsed = Parse(Write(Value(d)));
    ASSERT_TRUE(parsed) << d;
    EXPECT_EQ(parsed->toDouble(), d);
  }
}

TEST(JsonText, ReadsMembersInTheirOrderWithDuplicates) {
  const auto parsed = Parse(R"( { "REG-05" : 1 , "REG-5": 2, "s":"a\"b\\c\u00e9\ud83d\ude00\n" } )");
  ASSERT_TRUE(parsed);
  const auto& members = parsed->object();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name, "REG-05");
  EXPECT_EQ(members[1].value.toDouble(), 2);
  EXPECT_EQ(members[2].value.toString(), "a\"b\\c\xc3\xa9\xf0\x9f\x98\x80\n");
  EXPECT_EQ(Parse(Write(*parsed))->object()[2].value.toString(), members[2].value.toString());
}

TEST(JsonText, RefusesWhatIsNotJson) {
  // The last entry opens 101 brackets and closes 101, so it is refused for its nesting depth, not
  // for being unbalanced.
  const std::string bad[] = {"",
                             "{",
                             "{\"a\":}",
                             "{\"a\" 1}",
                             "[1,]",
                             "{\"a\":1,}",
                             "01",
                             "1.",
                             "-",
                             "1e",
                             "tru",
                             "\"abc",
                             "\"\\x\"",
                             "\"\\ud800\"",
                             "\"\\udc00\"",
                             "\"a\nb\"",
                             "{} {}",
                             "nul",
                             "[" + std::string(100, '[') + std::string(101, ']')};
  for (const auto& text : bad)
    EXPECT_FALSE(Parse(text)) << text;
}

TEST(JsonText, ConvertsOtherTypesLeniently) {
  EXPECT_TRUE(Value("true").toBool());
  EXPECT_TRUE(Value(1).toBool());
  EXPECT_EQ(Value("12.5").toDouble(), 12.5);
  EXPECT_EQ(Value("abc").toDouble(7), 7);
  EXPECT_EQ(Value(3.9).toInt(), 3);
  EXPECT_EQ(Value(-3.9).toInt(), -3);
  // Values beyond the integer range clamp to 9200000000000000000, which is below the int64
  // maximum, instead of overflowing.
  EXPECT_EQ(Value(1e300).toInt(), 9200000000000000000LL);
  EXPECT_EQ(Value(12).toString(), "12");
  EXPECT_EQ(Value(nullptr).toString("none"), "none");
  EXPECT_EQ(Value(Object{}).find("x"), nullptr);
  // Exponents past the double range clamp to plus or minus max instead of infinity, and underflow
  // gives a zero that keeps its sign.
  EXPECT_EQ(Parse("1e999")->toDouble(), std::numeric_limits<double>::max());
  EXPECT_EQ(Parse("-1e999")->toDouble(), -std::numeric_limits<double>::max());
  EXPECT_EQ(Parse("1e-400")->toDouble(), 0.0);
  EXPECT_TRUE(std::signbit(Parse("-1e-400")->toDouble()));
  EXPECT_EQ(Parse("0." + std::string(400, '0') + "1")->toDouble(), 0.0);
}

} // namespace
