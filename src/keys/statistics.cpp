#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> StatisticsRoutes() { return {}; }

} // namespace Calculator
