#include "finance/cashflow_math.h"

#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/math_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Global_Methods {
namespace {

const std::string kTitle = "ERROR: 'NPV' calculation";
const std::string kIllegalN = "Illegal 'n'. Must be an integer in range 1...99";
const std::string kRateTooLow = "Interest rate ≤ -100%";
const std::string kNoSignChange = "Can't Calculate the IRR%. The Cash Flows never change sign.";
// The two characters backslash and n stand in these texts as they are.
const std::string kDiscontinuity = "Can't Calculate the IRR%.\\nThe solution is a discontinuity.";
const std::string kBestEstimate = "The best estimate is shown.\\nPlease review the Cash Flow Data.";

constexpr std::int64_t kMostRepeats = 99;
// The search compares rates and residuals at this many decimals.
constexpr std::int64_t kDecimals = 10;
// A collapsed pair of points and an exhausted search accept residuals up to these.
constexpr double kCollapsedTolerance = 1e-10;
constexpr double kExhaustedTolerance = 1e-6;
// A secant step is at most this many times the distance of the two points.
constexpr double kStepFactor = 100;

bool isLastIndex(double n) { return n >= 1 && n <= 99 && std::floor(n) == n; }

std::size_t lastIndex() { return static_cast<std::size_t>(Calculator::FinData->N); }

// A rate of return exists only when money flows both ways.
bool flowsChangeSign() {
  bool paid = false;
  bool received = false;
  for (std::size_t j = 0; j <= lastIndex(); ++j) {
    paid = paid || Calculator::StoReg[j] < 0;
    received = received || Calculator::StoReg[j] > 0;
  }
  return paid && received;
}

struct Point {
  double rate = 0;
  double residual = 0;
};

// Bisect a bracket, else a secant step of limited length, else a long step
// away from a flat stretch.
double nextRate(const Point& low, const Point& high) {
  const double width = std::fabs(high.rate - low.rate);
  if (low.residual * high.residual < 0)
    return (low.rate + high.rate) / 2;
  if (low.residual == high.residual)
    return low.rate + kStepFactor * width;
  double step = low.residual * (high.rate - low.rate) / (high.residual - low.residual);
  if (std::fabs(step) > kStepFactor * width)
    step = kStepFactor * step * width / std::fabs(step);
  return low.rate - step;
}

// Lets the estimate replace one of the points; false when it improves on
// neither and lies on one of them, so the search has stalled.
bool takeEstimate(Point& low, Point& high, const Point& estimate) {
  const double y = std::fabs(estimate.residual);
  const double y0 = std::fabs(low.residual);
  const double y1 = std::fabs(high.residual);
  if ((y < y0 && y0 < y1) || (y0 < y && y < y1)) {
    high = estimate;
    return true;
  }
  if ((y < y1 && y1 < y0) || (y1 < y && y < y0)) {
    low = estimate;
    return true;
  }
  if (estimate.rate == low.rate || estimate.rate == high.rate)
    return false;
  low = estimate;
  return true;
}

} // namespace

double cfloNPV(double rate) {
  Global_Variables::errTitle = kTitle;
  if (!isLastIndex(Calculator::FinData->N)) {
    SetError(kIllegalN);
    return 0;
  }
  const double r = rate / 100;
  if (r <= -1) {
    SetError(kRateTooLow);
    return 0;
  }
  double sum = 0;
  double period = 0;
  for (std::size_t j = 0; j <= lastIndex(); ++j) {
    // Counts beyond what the Nj key accepts can only come from a damaged file;
    // bounding them keeps NPV and IRR from running for ever.
    const std::int64_t count = std::clamp<std::int64_t>(Calculator::Nj[j], 1, kMostRepeats);
    for (std::int64_t c = 0; c < count; ++c, ++period)
      sum += Calculator::StoReg[j] / std::pow(1 + r, period);
  }
  return sum;
}

// A safeguarded secant search on target - NPV, keeping two points ordered by rate.
double cfloRateFor(double target, double guess) {
  if (!isLastIndex(Calculator::FinData->N)) {
    SetError(kTitle, kIllegalN);
    return 0;
  }
  if (guess / 100 <= -1) {
    SetError(kTitle, kRateTooLow);
    return 0;
  }
  if (target == 0 && !flowsChangeSign()) {
    SetError(kTitle, kNoSignChange);
    return 0;
  }
  if (Global_Variables::bError)
    return guess;

  const auto residual = [target](double rate) { return roundTo(target - cfloNPV(rate), kDecimals); };
  Point low{roundTo(guess, kDecimals), residual(guess)};
  Point high{roundTo(guess + 1, kDecimals), residual(guess + 1)};
  Point estimate;
  std::int64_t iteration = 0;
  for (; iteration < Global_Variables::maxIteration; ++iteration) {
    const double next = nextRate(low, high);
    if (!std::isfinite(next)) {
      SetError(kTitle, kBestEstimate);
      break;
    }
    estimate.rate = roundTo(next, kDecimals);
    estimate.residual = residual(estimate.rate);
    if (Global_Variables::bError)
      break;
    if (low.rate == high.rate) {
      if (std::fabs(estimate.residual) > kCollapsedTolerance) {
        SetError(kDiscontinuity);
        return estimate.rate;
      }
      break;
    }
    if (estimate.residual == 0 || !takeEstimate(low, high, estimate))
      break;
    if (low.rate > high.rate)
      std::swap(low, high);
  }
  const bool exhausted = iteration == Global_Variables::maxIteration;
  if ((exhausted && std::fabs(estimate.residual) > kExhaustedTolerance) || Global_Variables::bError)
    SetError(kBestEstimate);
  return estimate.rate;
}

void CheckFlowIndex(double n, double highest) {
  if (n < 0)
    SetError("Negative Cash Flow Index. 'n' < 0");
  if (std::floor(n) != n)
    SetError("Non-integer Cash Flow Index 'n'");
  if (n > highest)
    SetError("Cash Flow Index Overflow. 'n' > 99.");
}

} // namespace Global_Methods
