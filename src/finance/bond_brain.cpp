#include "finance/bond_brain.h"

#include "engine/error_report.h"
#include "engine/global_variables.h"

#include <cmath>

namespace {

const char* const kSettlementTitle = "ERROR: Bond Settlement date";
const char* const kMaturityTitle = "ERROR: Bond Maturity date";
const char* const kInvalidDate = "Invalid date";
const char* const kNoYield = "The yield can't be found. Review data";

// How close the solved price must come to the asked price, per unit of price.
constexpr double kPriceTolerance = 1e-9;

} // namespace

BondBrain::BondBrain(double yield, double price, double settlement, double maturity, double coupon, double redemption,
                     bool semi, bool basis360) {
  using Global_Variables::bError;
  using Global_Variables::errTitle;
  const bool pending = bError;
  // A date read while an error is pending takes over that error's title.
  const auto readDate = [pending](double number, const char* title) {
    auto date = DateBrain::FromNumber(number);
    if (!date)
      Global_Methods::SetError(title, kInvalidDate);
    else if (pending)
      errTitle = title;
    return date;
  };
  dSett = readDate(settlement, kSettlementTitle);
  if (!dSett)
    return;
  dMatu = readDate(maturity, kMaturityTitle);
  if (!dMatu)
    return;
  if (dSett->DaysTotal("ACT") >= dMatu->DaysTotal("ACT"))
    Global_Methods::SetError("ERROR: Bond incompatible dates", "Maturity Date can't be before of Settlement Date");
  if (bError)
    return;
  bSemi = semi;
  b360 = basis360;
  xYtm = yield;
  xPrice = price;
  xCall = redemption;
  xCpn = coupon;
  WalkCoupons();
}

// Steps back from maturity one coupon period at a time until the coupon date
// falls on or before settlement; each date is taken from the maturity date
// itself, so no clamped day carries over to earlier coupons.
void BondBrain::WalkCoupons() {
  const char* const basis = b360 ? "360" : "ACT";
  const int monthsPerCoupon = bSemi ? 6 : 12;
  const DateBrain maturity = *dMatu;
  const double o = dSett->DaysTotal(basis);
  double t = dMatu->DaysTotal(basis);
  double v = 0;
  xN = 0;
  while (o < t) {
    xN += 1;
    dMatu = maturity;
    dMatu->AddMonths(-monthsPerCoupon * static_cast<int>(xN));
    v = t;
    t = dMatu->DaysTotal(basis);
  }
  xA = o - t;
  xDSC = v - o;
}

double BondBrain::Price(double yield) const {
  if (!IsPriceable(yield)) { // the caller discards the price of such a yield
    Global_Methods::SetError("Yield can't be ≤ -100%");
    return 0;
  }
  const double c = CouponsPerYear();
  const double x = yield / 100 / c;
  const double e = xA + xDSC;
  const double accrued = xA * xCpn / e / c;
  if (xN <= 1)
    return (xCpn / c + xCall) / (1 + xDSC * x / e) - accrued;
  // Discounting by exp(-t·log1p(x)) keeps a yield near 0 % exact; the
  // coupons form one geometric sum, so a bond of thousands of coupons costs
  // no more than a short one inside the yield search.
  const double fraction = xDSC / e;
  const double l = std::log1p(x);
  const double couponPeriods = l == 0 ? xN : std::expm1(-xN * l) / std::expm1(-l);
  const double coupons = (xCpn / c) * std::exp(-fraction * l) * couponPeriods;
  return xCall * std::exp(-(xN - 1 + fraction) * l) + coupons - accrued;
}

bool BondBrain::TrialValue(double& t, double& ft) const {
  for (std::int64_t retry = 0; retry <= Global_Variables::maxIteration; ++retry) {
    if (!std::isfinite(t))
      return false;
    // A trial far below -100 % takes many retries: only those Price would
    // take are priced.
    if (IsPriceable(t)) {
      ft = Price(t) - xPrice;
      if (std::isfinite(ft))
        return true;
    }
    t *= 0.99;
  }
  return false;
}

// A safeguarded secant search: bisection while the root is bracketed, a
// capped secant step otherwise.
double BondBrain::Yield() {
  double y0 = xYtm, y1 = y0 + 1;
  double f0 = Price(y0) - xPrice;
  if (Global_Variables::bError)
    return xYtm;
  double f1 = Price(y1) - xPrice;
  if (Global_Variables::bError)
    return xYtm;
  const auto fail = [this] {
    Global_Methods::SetError(kNoYield);
    return xYtm;
  };
  if (!std::isfinite(f0) || !std::isfinite(f1))
    return fail();
  const auto finish = [this](double root) { return xYtm = root; };
  double t = y0, ft = f0;
  for (std::int64_t iteration = 0; iteration < Global_Variables::maxIteration; ++iteration) {
    const double width = std::fabs(y1 - y0);
    if (f0 * f1 < 0) {
      t = (y0 + y1) / 2;
      if (t == y0 || t == y1) // the bracket holds no other number: the root is here
        return finish(t);
    } else if (f0 != f1) {
      double d = f0 * (y1 - y0) / (f1 - f0);
      if (100 * width < std::fabs(d))
        d = std::copysign(100 * width, d);
      t = y0 - d;
    } else {
      t = y0 + 100 * width;
    }
    if (!TrialValue(t, ft))
      return fail();
    if (std::fabs(ft) < 1e-99)
      return finish(t);
    const double a0 = std::fabs(f0), a1 = std::fabs(f1), at = std::fabs(ft);
    const bool replacesY1 = f0 * ft < 0 || (f1 * ft >= 0 && ((at < a0 && a0 < a1) || (a0 < at && at < a1)));
    const bool replacesY0 = !replacesY1 && (f1 * ft < 0 || (at < a1 && a1 < a0) || (a1 < at && at < a0));
    if (replacesY1) {
      y1 = t, f1 = ft;
    } else if (replacesY0 || (t != y0 && t != y1)) {
      y0 = t, f0 = ft;
    } else {
      break; // the search is back at a point it has tried
    }
  }
  if (std::fabs(ft) <= kPriceTolerance * std::fmax(1.0, std::fabs(xPrice)))
    return finish(t);
  return fail();
}

void BondBrain::Acrrued() {
  const double c = CouponsPerYear();
  xAccr = xCpn * xA / (xA + xDSC) / c;
  xFpfr = xDSC / (xA + xDSC);
}
