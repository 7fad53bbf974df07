#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> CashFlowRecallRoutes() { return {}; }

} // namespace Calculator
