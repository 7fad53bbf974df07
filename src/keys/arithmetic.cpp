#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> ArithmeticRoutes() { return {}; }

} // namespace Calculator
