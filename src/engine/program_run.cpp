#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> ExecutionRoutes() { return {}; }

} // namespace Calculator
