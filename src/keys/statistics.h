#pragma once

// Two-variable statistics over the sums in R1..R6: n, Σx, Σx², Σy, Σy², Σxy.
namespace Calculator {

// Left by Σ+ and RCL Σ+ (number entry keeps it): the next Σ+ or Σ− counts x only.
inline constexpr const char* kStatisticsMarker = "49";

// Room for two results: one lift when the lift is enabled in RPN mode, then one more always.
void PairLift();

void Key49();   // Σ+
void Key4349(); // g Σ−
void Key430();  // g x̄
void Key431();  // g x̂,r
void Key432();  // g ŷ,r
void Key436();  // g x̄w
void Key4348(); // g s

} // namespace Calculator
