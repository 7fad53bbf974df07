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
double roundTo(double x, std::int64_t decimals); // x rounded to at most 12 decimals

// ln(1 + x), as the n solver takes it: exact where 1 + x would round, so
// tiny rates keep their answer. Every call presets the pending error's texts
// "ERROR: Illegal argument" / "'LN' of a x ≤ 0"; 1 + x <= 0 records the error and gives 0.
double logOnePlus(double x);

// n! of a whole n >= 0, correctly rounded; +infinity past 170!, the last
// factorial within the doubles; NaN for any other n.
double factorial(double n);

// INTG and FRAC of the keys: exact truncation toward zero, except that a
// value within a relative 1E-12 of a whole number is that whole number. The
// fraction is 0 or has the sign of x.
double exactIntPart(double x);
double exactFracPart(double x);

// Whether a key may keep its result: NaN records `title` / "Result is not a
// number" and gives false. A magnitude beyond the display is no refusal: the
// stored value keeps the overflow value instead (engine/stored_value.h).
bool definedResult(double result, const std::string& title);

} // namespace Global_Methods
