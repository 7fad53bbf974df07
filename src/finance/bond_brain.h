#pragma once

#include "finance/date_brain.h"

#include <optional>

// A coupon bond between two coupon dates: its clean price at a yield, the
// yield at a price, and the interest accrued since the last coupon. Coupon
// dates are the maturity date less whole coupon periods, so a month-end
// maturity keeps month-end coupons.
class BondBrain {
public:
  // Reads and checks the dates and finds the coupon period that holds the
  // settlement date. A failed check records the pending error (an invalid
  // date, or settlement not before maturity) and leaves the engine unusable.
  BondBrain(double yield, double price, double settlement, double maturity, double coupon, double redemption, bool semi,
            bool basis360);

  // Clean price per 100 at an annual yield in percent; a yield at or below
  // -100 % a period records the pending error (the value is then meaningless).
  double Price(double yield) const;
  // The annual yield at which Price equals xPrice, also kept in xYtm. A search
  // that fails records the pending error and returns xYtm unchanged.
  double Yield();
  // Sets xAccr and xFpfr.
  void Acrrued();

  bool bSemi = false;             // two coupons a year, else one
  bool b360 = false;              // the coupon walk counts 30/360 days, else actual days
  std::optional<DateBrain> dSett; // settlement date
  std::optional<DateBrain> dMatu; // maturity; after the walk the last coupon date on or before settlement
  double xCpn = 0;                // annual coupon, percent of 100
  double xCall = 0;               // redemption value per 100
  double xA = 0;                  // days from the last coupon date to settlement
  double xDSC = 0;                // days from settlement to the next coupon date
  double xYtm = 0;                // annual yield in percent: the search's start and its result
  double xPrice = 0;              // the price Yield solves for
  double xN = 0;                  // coupons from settlement up to and including maturity
  double xAccr = 0;               // accrued interest per 100
  double xFpfr = 0;               // fraction of the current coupon period still to run

private:
  double CouponsPerYear() const { return bSemi ? 2 : 1; }
  // False for a yield at or below -100 % a coupon period, which Price rejects.
  bool IsPriceable(double yield) const { return yield / 100 / CouponsPerYear() > -1; }
  void WalkCoupons();
  // Price(t) - xPrice for a trial yield; a trial that Price rejects or that
  // gives no finite price is retried at 99 % of its value a bounded number of
  // times. False when no retry is accepted.
  bool TrialValue(double& t, double& ft) const;
};
