#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> DateRoutes() { return {}; }

} // namespace Calculator
