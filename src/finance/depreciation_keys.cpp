#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> DepreciationRoutes() { return {}; }

} // namespace Calculator
