/*
 * Pins LcdColour for brightness 0 to 9, where 0 gives half of 9's colour and fractions are
 * dropped; for example, red at brightness 1 is 105 + 105/9 = 116.67, which becomes 116.
 */
#include "face/lcd_colour.h"

#include <gtest/gtest.h>

namespace {

TEST(LcdColour, BrightnessScalesTheGreenWithTruncation) {
  struct Case {
    std::int64_t brightness;
    Global_Variables::Rgb colour;
  };
  const Case cases[] = {{9, {210, 230, 180}}, {1, {116, 127, 100}}, {5, {163, 178, 140}}, {0, {105, 115, 90}}};
  for (const auto& c : cases)
    EXPECT_EQ(LcdColour(c.brightness), c.colour) << "brightness " << c.brightness;
}

} // namespace
