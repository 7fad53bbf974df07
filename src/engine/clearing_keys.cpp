#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> ClearingRoutes() { return {}; }

} // namespace Calculator
