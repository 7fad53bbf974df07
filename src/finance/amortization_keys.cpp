#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> AmortizationRoutes() { return {}; }

} // namespace Calculator
