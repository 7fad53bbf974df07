// The rate solver of TvmBrain: a bracket in -99 % .. 999 %, then bisection.
#include "finance/tvm_brain.h"

#include "engine/error_report.h"
#include "engine/global_variables.h"

#include <cmath>
#include <cstdint>
#include <utility>

using Global_Methods::SetError;

namespace {

constexpr double kLowestRate = -99;
constexpr double kHighestRate = 999;
constexpr double kScanStart = kLowestRate + 0.01;

struct Point {
  double rate = 0;
  double gap = 0; // PV minus the PV at this rate: zero at the solution
};
using Bracket = std::pair<Point, Point>;

// A product that is 0 or no number is no sign change.
bool SignChange(const Point& a, const Point& b) { return a.gap * b.gap < 0; }

bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }

} // namespace

void TvmBrain::CalcI() {
  Global_Variables::errTitle = "ERROR: 'I%YR' calculation";
  // Every check runs, so the last that holds is the one shown.
  const std::pair<bool, const char*> checks[] = {
      {N == 0, "Can't calculate. 'N' = 0"},
      {(PV > 0 && PMT > 0 && FV > 0) || (PV < 0 && PMT < 0 && FV < 0),
       "Can't calculate. 'PV', 'PMT' & 'FV' of same sign"},
      {PMT == 0 && SameSign(PV, FV), "Can't calculate. 'PMT' = 0 and 'PV','FV' of same sign"},
      {PV == 0 && SameSign(PMT, FV), "Can't calculate. 'PV' = 0 and 'PMT', 'FV' of same sign"},
      {FV == 0 && SameSign(PV, PMT), "Can't calculate. 'FV' = 0 and 'PV', 'PMT' of same sign"},
      {PV == 0 && (PMT == 0 || FV == 0), "Can't calculate. 'PV' = 0 and 'PMT' or 'FV' equal 0"},
      {PMT == 0 && (PV == 0 || FV == 0), "Can't calculate. 'PMT' = 0 and 'PV' or 'FV' equal 0"},
      {FV == 0 && (PV == 0 || PMT == 0), "Can't calculate. 'FV' = 0 and 'PV' or 'PMT' equal 0"},
  };
  for (const auto& [holds, detail] : checks)
    if (holds)
      SetError(detail);
  if (Global_Variables::bError)
    return;

  const Periods periods = SplitPeriods();
  const auto at = [&](double rate) { return Point{rate, PV - PresentValue(rate, periods)}; };
  // The register is only written on success: a rate at or below -100 % is
  // replaced by the lowest rate as the start of the search.
  const Point guess = at(xI <= -100 ? kLowestRate : static_cast<double>(xI));
  const Point lowest = at(kLowestRate);
  const Point zero = at(0);
  const Point highest = at(kHighestRate);
  const auto ordered = [](const Point& a, const Point& b) { return a.rate <= b.rate ? Bracket{a, b} : Bracket{b, a}; };

  Bracket bracket;
  if (SignChange(guess, highest)) {
    bracket = guess.rate >= kHighestRate ? Bracket{highest, guess} : Bracket{guess, highest};
  } else if (SignChange(guess, zero)) {
    bracket = ordered(guess, zero);
  } else if (SignChange(guess, lowest)) {
    bracket = ordered(guess, lowest);
  } else if (SignChange(zero, highest)) {
    bracket = {zero, highest};
  } else if (SignChange(zero, lowest)) {
    bracket = {lowest, zero};
  } else if (SignChange(lowest, highest)) {
    bracket = {lowest, highest};
  } else {
    Point previous = lowest;
    Point next = at(kScanStart);
    while (next.rate < kHighestRate && !SignChange(previous, next)) {
      previous = next;
      next = at(next.rate + 1);
    }
    if (next.rate >= kHighestRate) {
      SetError("No Solution in the range -99% to 999%. Review the values.");
      return;
    }
    bracket = {previous, next};
  }

  auto [lo, hi] = bracket;
  double rate = lo.rate;
  for (std::int64_t step = 0; step < Global_Variables::maxIteration; ++step) {
    const Point mid = at((lo.rate + hi.rate) / 2);
    rate = mid.rate;
    // Once the middle is an end the bracket can no longer shrink.
    if (std::fabs(mid.gap) < 1e-99 || std::fabs(hi.rate - lo.rate) < 1e-99 || mid.rate == lo.rate ||
        mid.rate == hi.rate)
      break;
    if (SignChange(lo, mid))
      hi = mid;
    else
      lo = mid;
  }
  xI = rate;
}
