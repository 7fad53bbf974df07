#pragma once

// Discounted cash flows: the flows CF0..CFn live in StoReg(0..n) with their
// repeat counts in Nj(0..n), n being the financial register n.
namespace Global_Methods {

// Net present value of the flows at a rate in percent per period; 0 with the
// error pending when n is not a whole 1..99 or the rate is -100 % or less.
double cfloNPV(double rate);

// The rate in percent, rounded to 10 decimals, at which the net present value
// reaches target, searched from guess. On a refusal or a failed search the
// error is pending and the result is not to be used.
double cfloRateFor(double target, double guess);

// The checks of a cash-flow index n (whole, 0..highest) under the pending
// error title; every check runs and the last failing one gives the detail.
void CheckFlowIndex(double n, double highest);

} // namespace Global_Methods
