#include "face/lcd_colour.h"

Global_Variables::Rgb LcdColour(std::int64_t brightness) {
  const double k = (0.5 * static_cast<double>(brightness)) / 9 + 0.5;
  return {static_cast<int>(210 * k), static_cast<int>(230 * k), static_cast<int>(180 * k)};
}
