#pragma once

#include <cstdint>
#include <string>

// Guarded math: a bad argument records the pending error and the function
// returns a defined value; the caller tests Global_Variables::bError.
namespace Global_Methods {

double divideBy(double a, double b);             // a / b; b = 0 records "Division by 0.0" and returns a
double raiseTo(double base, double exponent);    // base^exponent; refusals return base
double intPart(double x);                        // integer part toward zero, after rounding to 11 digits
double fracPart(double x);                       // x - intPart(x)
double logFn(double x, const std::string& name); // LN, LNP1, LOG, LOG2, EXP, EXPM1, ALOG, ALOG2
double roundTo(double x, std::int64_t decimals); // x rounded to at most 12 decimals
double factorial(double x, bool integerOnly);    // x! as Gamma(x + 1)

} // namespace Global_Methods
