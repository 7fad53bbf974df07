#include "keys/statistics.h"

#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/math_functions.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <array>
#include <cmath>
#include <limits>

namespace Calculator {
namespace {

// The sums by register: R1 n, R2 Σx, R3 Σx², R4 Σy, R5 Σy², R6 Σxy.
StoredValue& n() { return StoReg[1]; }
StoredValue& sumX() { return StoReg[2]; }
StoredValue& sumX2() { return StoReg[3]; }
StoredValue& sumY() { return StoReg[4]; }
StoredValue& sumY2() { return StoReg[5]; }
StoredValue& sumXY() { return StoReg[6]; }

// Each of the n additions that built a sum may round, so a term worked out
// from the sums is known only to within about n·ε of its scale (ε = 2^-52).
// Equal values summed as Σ+ sums them leave at most 0.87·n·ε of nΣx² (values
// repeated 2 to 500 times; three is the worst case), and the rounding bound
// is near 1.5·n·ε: 4 stays clear of both, yet keeps 10000000, 10000001,
// 10000002, whose spread of 6 against nΣx² ≈ 9E14 a factor of 10 would lose.
constexpr double kRoundingFactor = 4;

// The largest error that rounding in the sums gives a term of this scale.
double roundingError(double scale) {
  return kRoundingFactor * std::fabs(n()) * std::numeric_limits<double>::epsilon() * std::fabs(scale);
}

// nΣv² − (Σv)², or 0 within the rounding error of nΣv². A spread below that
// is plainly negative (sums no data can give) and stays so for the keys'
// checks: s refuses it, the regression tests only the sign of the product.
double spread(double sum, double sumOfSquares) {
  const double scale = n() * sumOfSquares;
  const double value = scale - sum * sum;
  return std::fabs(value) <= roundingError(scale) ? 0 : value;
}

// nΣxy − ΣyΣx, or 0 within the rounding error: its scale is the geometric
// mean of the two spreads' scales, as |Σxy| ≤ √(Σx²·Σy²).
double crossSpread() {
  const double scale = std::sqrt(std::fabs(n() * sumX2())) * std::sqrt(std::fabs(n() * sumY2()));
  const double value = n() * sumXY() - sumY() * sumX();
  return std::fabs(value) <= roundingError(scale) ? 0 : value;
}

// The terms of the regression, each n times a centred sum.
struct Spread {
  double h = crossSpread();            // nΣxy − ΣyΣx
  double dx = spread(sumX(), sumX2()); // nΣx² − (Σx)²
  double dy = spread(sumY(), sumY2()); // nΣy² − (Σy)²
  double p = dx * dy;
};

// Sums near the double range give infinite or undefined results: an
// undefined one is refused with its error.
bool definedPair(double y, double x, const std::string& title) {
  return Global_Methods::definedResult(y, title) && Global_Methods::definedResult(x, title);
}

void printValue(const char* keystroke, double value) { Print(keystroke, Global_Methods::Display(value)); }

// x̄ and s: the y result into Y and the x result into X, lifting as a pair, both printed.
void showPair(double y, double x, const char* yKeystroke, const char* xKeystroke) {
  PairLift();
  Stk[2] = y;
  Stk[1] = x;
  EndOfEditing();
  printValue(yKeystroke, Stk[2]);
  printValue(xKeystroke, Stk[1]);
}

// Σ+ with sign 1, Σ− with sign −1. After the statistics marker Y is not a new
// y, and only R1..R3 change. A sum the display cannot hold would be kept as
// the overflow value and spoil every later result, so such a point is refused
// before anything changes; false then, with the error pending.
bool accumulate(double sign, const char* title) {
  PrintKeyedNumber();
  const double x = Stk[1];
  const double y = Stk[2];
  const std::array<double, 6> terms{1, x, x * x, y, y * y, x * y};
  const std::size_t changed = keyPrefix == kStatisticsMarker ? 3 : terms.size();
  std::array<double, 6> sums{};
  for (std::size_t k = 0; k < changed; ++k) {
    sums[k] = StoReg[k + 1] + sign * terms[k];
    if (!(std::fabs(sums[k]) < Global_Methods::kOverflowThreshold)) {
      Global_Methods::SetError(title, "Sum out of range");
      return false;
    }
  }
  for (std::size_t k = 0; k < changed; ++k)
    StoReg[k + 1] = sums[k];
  if (!Settings_Vars::bALG)
    Stk[0] = x;
  Stk[1] = n();
  EndOfEditing();
  bLift = false;
  return true;
}

// x̂,r and ŷ,r: r into Y and the estimate for the given X into X.
void estimate(const char* title, double (*estimateFor)(double given, const Spread& s), const char* keystroke) {
  PrintKeyedNumber();
  Global_Variables::errTitle = title;
  const Spread s;
  if (n() == 0)
    Global_Methods::SetError("Insufficient number of data samples. 'R₁' = 0");
  if (s.h == 0)
    Global_Methods::SetError("R₁•∑x•y - ∑x•∑y = 0");
  if (s.p <= 0)
    Global_Methods::SetError("[R₁•∑x^2-(∑x)^2]•[R₁•∑y^2-(∑y)^2] ≤ 0");
  if (Global_Variables::bError)
    return;
  double r = s.h / std::sqrt(s.p);
  double given = estimateFor(Stk[1], s);
  if (!definedPair(r, given, title))
    return;
  if (!Settings_Vars::bALG)
    Stk[0] = Stk[1];
  LiftStack();
  Stk[2] = r;
  Stk[1] = given;
  EndOfEditing();
  printValue("[ R² ] =", Stk[2]);
  printValue(keystroke, Stk[1]);
}

double xEstimate(double y, const Spread& s) {
  return (y * (n() * s.dx) - (sumY() * s.dx - sumX() * s.h)) / (n() * s.h);
}

double yEstimate(double x, const Spread& s) { return ((x * n() - sumX()) * s.h + sumY() * s.dx) / (n() * s.dx); }

constexpr std::array<KeyRoute, 7> kRoutes{{
    {"", 49, 49, &Key49},
    // Right after a Σ+ line, the line g Σ− removes x alone.
    {.head = "43", .first = 49, .last = 49, .proc = &Key4349, .keepsMarker = true},
    {"43", 0, 0, &Key430},
    {"43", 1, 1, &Key431},
    {"43", 2, 2, &Key432},
    {"43", 6, 6, &Key436},
    {"43", 48, 48, &Key4348},
}};

} // namespace

std::span<const KeyRoute> StatisticsRoutes() { return kRoutes; }

void PairLift() {
  if (bLift && !Settings_Vars::bALG)
    LiftStack();
  LiftStack();
}

// Σ+
void Key49() {
  if (!accumulate(1, "ERROR: 'Σ+' calculation"))
    return;
  keyPrefix = kStatisticsMarker;
  printValue("[ ∑+ ]", Stk[1]);
}

// g Σ−
void Key4349() {
  if (accumulate(-1, "ERROR: 'Σ-' calculation"))
    printValue("[ ∑- ] =", Stk[1]);
}

// g x̄
void Key430() {
  PrintKeyedNumber();
  if (n() == 0) {
    Global_Methods::SetError("ERROR: Mean calculation", "Division by 0. 'R₁' = 0.0");
    return;
  }
  double meanY = sumY() / n();
  double meanX = sumX() / n();
  if (!definedPair(meanY, meanX, "ERROR: Mean calculation"))
    return;
  showPair(meanY, meanX, "[ Y-mean ] =", "[ X-mean ] =");
}

// g x̂,r
void Key431() { estimate("ERROR: 'X,r' calculation", &xEstimate, "[ X-estimation ] ="); }

// g ŷ,r
void Key432() { estimate("ERROR: 'Y,r' calculation", &yEstimate, "[ Y-estimation ] ="); }

// g x̄w
void Key436() {
  PrintKeyedNumber();
  if (sumX() == 0) {
    Global_Methods::SetError("ERROR: 'X,w' calculation", "∑x in R₂ = 0.0");
    EndOfEditing();
    return;
  }
  double mean = sumXY() / sumX();
  if (!Global_Methods::definedResult(mean, "ERROR: 'X,w' calculation"))
    return;
  if (bLift)
    LiftStack();
  Stk[1] = mean;
  EndOfEditing();
  printValue("[ X,w ] =", Stk[1]);
}

// g s
void Key4348() {
  PrintKeyedNumber();
  Global_Variables::errTitle = "ERROR: 's' calculation";
  const Spread s;
  if (n() < 2)
    Global_Methods::SetError("Insufficient number of data samples. 'R₁' < 2");
  if (s.dx < 0)
    Global_Methods::SetError("n•∑x^2 - (∑x)^2 < 0");
  if (s.dy < 0)
    Global_Methods::SetError("n•∑y^2 - (∑y)^2 < 0");
  if (Global_Variables::bError)
    return;
  const double scale = (n() - 1) * n();
  double stdY = std::sqrt(s.dy / scale);
  double stdX = std::sqrt(s.dx / scale);
  if (!definedPair(stdY, stdX, "ERROR: 's' calculation"))
    return;
  showPair(stdY, stdX, "[ Y-std ] =", "[ X-std ] =");
}

} // namespace Calculator
