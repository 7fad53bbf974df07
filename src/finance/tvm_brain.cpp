#include "finance/tvm_brain.h"

#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/math_functions.h"
#include "engine/settings_vars.h"

#include <cmath>
#include <numbers>

using Global_Methods::SetError;

namespace {

// Writes a solved value, or records the error when it is no finite number;
// the register keeps its value then.
void StoreSolved(StoredValue& reg, double value, const std::string& title, const std::string& detail) {
  if (std::isfinite(value))
    reg = value;
  else
    SetError(title, detail);
}

// Powers of 1 + r are taken as e^t with t = periods·ln(1 + r), and their
// difference from 1 as expm1(t): a rate too small to change 1 + r in a
// double keeps its effect, and the difference does not cancel, so tiny rates
// agree with the 0 % results.
double exponent(double r, double periods) { return periods * std::log1p(r); }
double growth(double r, double periods) { return std::exp(exponent(r, periods)); }

// x·e^t, finite whenever the product is, though e^t alone may not be.
double timesPower(double x, double t) {
  if (x == 0)
    return 0;
  const double power = std::exp(t);
  return std::isfinite(power) ? x * power : std::copysign(std::exp(t + std::log(std::fabs(x))), x);
}

} // namespace

void TvmBrain::ClearTvmData() {
  Global_Variables::bError = false;
  N = xI = PV = PMT = FV = 0;
  Group = 1;
  AmrtTable.clear();
  StartLoan();
}

void TvmBrain::ClearTvmMode() {
  Begin = false;
  Odd = false;
  StartLoan();
}

TvmBrain::Periods TvmBrain::SplitPeriods() const {
  if (Settings_Vars::bDecPer)
    return {N, 0};
  return {Global_Methods::intPart(N), Global_Methods::fracPart(N)};
}

double TvmBrain::OddInterest(double r, double odd) const { return Odd ? growth(r, odd) : 1 + r * odd; }

double TvmBrain::PaymentFactor(double r) const { return Begin ? 1 + r : 1; }

double TvmBrain::PVforRate(double rate) { return PresentValue(rate, SplitPeriods()); }

double TvmBrain::PresentValue(double rate, Periods periods) const {
  const auto [whole, odd] = periods;
  // The same whole periods as PMT and FV use, so the solutions agree at 0 %.
  if (rate == 0)
    return -(PMT * whole + FV);
  const double r = rate / 100;
  if (r <= -1) {
    Global_Variables::bError = true;
    return 0;
  }
  // −FV·(1 + r)^−k − c·PMT·(1 − (1 + r)^−k)/r
  return GrownBalance(-FV, r, exponent(r, -whole)) / OddInterest(r, odd);
}

double TvmBrain::GrownBalance(double lump, double r, double t) const {
  const double payment = PaymentFactor(r) * PMT;
  // Up to a doubling expm1 keeps tiny rates exact.
  if (t <= std::numbers::ln2)
    return lump * std::exp(t) + payment * std::expm1(t) / r;
  // Past it the power multiplies only the balance's change in one period (its
  // interest, a BEGIN payment earning it too, and a payment): no two terms
  // overflow against each other, and a balance that the payments keep level
  // stays finite over any number of periods.
  const double changePerPeriod = PMT + r * (lump + (Begin ? static_cast<double>(PMT) : 0));
  return timesPower(changePerPeriod / r, t) - payment / r;
}

void TvmBrain::CalcPV() {
  const std::string title = "ERROR: 'PV' calculation";
  Global_Variables::errTitle = title;
  if (xI <= -100) {
    SetError("Can't calculate 'PV' with 'i' ≤ -100%");
    return;
  }
  const double pv = PVforRate(xI);
  if (!Global_Variables::bError)
    StoreSolved(PV, pv, title, "Can't calculate 'PV': result out of range");
}

void TvmBrain::CalcN() {
  const std::string title = "ERROR: 'N' calculation";
  Global_Variables::errTitle = title;
  const double r = xI / 100;
  if (r == 0 && PMT == 0) {
    SetError("Can't calculate 'N' with 'i' = 0% & 'PMT' = 0.0");
    return;
  }
  if (r <= -1) {
    SetError("Can't calculate 'N' with 'i' ≤ -100%");
    return;
  }
  const std::string outOfRange = "Can't calculate 'N': result out of range";
  if (r == 0) {
    StoreSolved(N, -(PV + FV) / PMT, title, outOfRange);
    return;
  }
  // n = ln((b − FV)/(b + PV)) / ln(1 + r) with b = c·PMT/r. The quotient is
  // 1 + g, g = −(FV + PV)·r/(c·PMT + PV·r), taken through ln(1 + g) so that
  // nothing cancels when the rate is tiny.
  const double g = Global_Methods::divideBy(-(FV + PV) * r, PaymentFactor(r) * PMT + PV * r);
  if (Global_Variables::bError)
    return;
  // The logarithm overwrites the title, so its refusal reads "Illegal argument".
  const double q = Global_Methods::logOnePlus(g);
  if (!Global_Variables::bError)
    StoreSolved(N, q / std::log1p(r), title, outOfRange);
}

void TvmBrain::CalcPMT() {
  const std::string title = "ERROR: 'PMT' calculation";
  Global_Variables::errTitle = title;
  const double r = xI / 100;
  if (N == 0)
    SetError("Can't calculate 'PMT' with 'N' = 0");
  if (r <= -1)
    SetError("Can't calculate 'PMT' with 'i' ≤ -100%");
  if (Global_Variables::bError)
    return;
  const auto [whole, odd] = SplitPeriods();
  if (whole == 0) {
    SetError("Can't calculate 'PMT' with 0 < abs('N') < 1");
    return;
  }
  const double pv = PV * OddInterest(r, odd);
  if (r == 0) {
    StoreSolved(PMT, -(pv + FV) / whole, title, "Can't calculate 'PMT': result out of range");
    return;
  }
  // −(v·FV + PV)·r/(1 − v)/c with v = (1 + r)^−k = e^t; a v above 1 is
  // divided out of the quotient, so that no power can overflow.
  const double t = exponent(r, -whole);
  const bool divided = t > 0;
  const double numerator = divided ? FV + pv * std::exp(-t) : std::exp(t) * FV + pv;
  const double denominator = divided ? -std::expm1(-t) : std::expm1(t);
  StoreSolved(PMT, numerator * r / denominator / PaymentFactor(r), title, "Can't calculate 'PMT': result out of range");
}

void TvmBrain::CalcFV() {
  const std::string title = "ERROR: 'FV' calculation";
  Global_Variables::errTitle = title;
  const double r = xI / 100;
  if (r <= -1) {
    SetError("Can't calculate 'FV' with 'i' ≤ -100%.");
    return;
  }
  const auto [whole, odd] = SplitPeriods();
  const double pv = PV * OddInterest(r, odd);
  double fv = 0;
  if (r == 0) {
    fv = -(PMT * whole + pv);
  } else {
    // −(c·PMT·(1 − v)/r + PV)/v with v = (1 + r)^−k
    fv = -GrownBalance(pv, r, exponent(r, whole));
  }
  StoreSolved(FV, fv, title, "Can't calculate 'FV': result out of range");
}

bool TvmBrain::CheckData() {
  Global_Variables::bError = false;
  Global_Variables::errTitle = "ERROR: Amortization calculation";
  if (PV * PMT > 0)
    SetError("'PV' and 'PMT' equal sign");
  if (PV == 0)
    SetError("'PV' is equal 0");
  if (PMT == 0)
    SetError("'PMT' is equal 0");
  if (Group < 1 || Group > 99)
    SetError("'Group' out range (1...99)");
  return Global_Variables::bError;
}
