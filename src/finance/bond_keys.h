#pragma once

// The bond keys: price and yield to maturity of a semi-annual coupon bond.
namespace Calculator {

void Key4221(); // f PRICE
void Key4222(); // f YTM

} // namespace Calculator
