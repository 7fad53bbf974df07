#include "engine/key_table.h"

namespace Calculator {

std::span<const KeyRoute> TvmRoutes() { return {}; }

} // namespace Calculator
