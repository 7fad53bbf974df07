#pragma once

#include "engine/global_variables.h"

#include <cstdint>

// The LCD colour for a display brightness 0..9 (9 is the brightest), each
// component truncated; brightness 0 is also the colour of a switched-off
// calculator.
Global_Variables::Rgb LcdColour(std::int64_t brightness);
