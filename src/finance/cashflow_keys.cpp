#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> CashFlowRoutes() { return {}; }

} // namespace Calculator
