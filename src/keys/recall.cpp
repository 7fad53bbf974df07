#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> RecallRoutes() { return {}; }

} // namespace Calculator
