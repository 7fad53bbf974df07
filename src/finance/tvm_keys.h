#pragma once

#include <string_view>

// The time-value-of-money keys. Each leaves the marker "TVM" in keyPrefix;
// a register key pressed while it stands solves its register instead of
// storing X.
namespace Calculator {

inline constexpr std::string_view kTvmMarker = "TVM";

void Key11();   // n
void Key12();   // i
void Key13();   // PV
void Key14();   // PMT
void Key15();   // FV
void Key437();  // g BEG
void Key438();  // g END
void Key4311(); // g 12×
void Key4312(); // g 12÷

} // namespace Calculator
