#pragma once

#include "engine/global_variables.h"

#include <cstdint>

namespace Global_Methods {

// LCD colour for a brightness of 0..9: full at 9, half at 0 (the switched-off colour).
Global_Variables::Rgb LcdColor(std::int64_t brightness);

} // namespace Global_Methods
