#pragma once

#include "engine/stored_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The time-value-of-money engine. Its fields are the financial registers,
// read and written directly by the keys; the solvers check them when they run.
//
// The registers balance PV·F + c·PMT·(1 − (1 + r)^−k)/r + FV·(1 + r)^−k = 0
// with r = i/100, c = 1 + r in BEGIN mode (else 1), k the whole periods of n
// and F the interest of the odd fraction of n (none in fractional-n mode,
// where k is n itself). A failed solve records the pending error and leaves
// its register as it was.
class TvmBrain {
public:
  StoredValue N;  // n, number of periods; the cash-flow keys keep the last flow index here
  StoredValue xI; // i, interest rate per period in percent
  StoredValue PV;
  StoredValue PMT;
  StoredValue FV;
  bool Begin = false;                 // payments at the beginning of each period
  bool Odd = false;                   // odd period by compound (set) or simple (clear) interest
  std::int64_t Group = 1;             // amortisation schedule group size, 1..99
  std::vector<std::string> AmrtTable; // amortisation schedule rows
  double xPrincipal = 0;              // principal part of the payments amortised last
  double xBalance = 0;                // balance after those payments
  double xInterest = 0;               // interest part of those payments

  // Amortises payments 1..last from PV, summing the parts of payments first..last.
  // Payment 1 is the loan's first, free of interest in BEGIN mode, unless
  // the registers still stand where the last batch left them.
  void Amort(std::int64_t first, std::int64_t last);
  // The registers as f AMORT leaves them: the next batch continues this loan.
  void MarkAmortised();
  // The next batch starts a new loan: the registers were set up again.
  void StartLoan();
  // Rebuilds AmrtTable from PV, PMT and i, Group payments per row.
  void Schedule();

  // Zeroes the five registers, resets Group and drops a pending error.
  void ClearTvmData();
  // Payments at the end, odd periods by simple interest.
  void ClearTvmMode();

  // The PV that balances the registers at this rate (percent per period).
  double PVforRate(double rate);
  void CalcPV();
  void CalcN(); // whole periods unrounded; rounding is the n key's business
  void CalcI(); // bracketing and bisection over -99 % .. 999 %
  void CalcPMT();
  void CalcFV();

  // True, with the pending error recorded, when the registers cannot be amortised.
  bool CheckData();

private:
  struct LoanPosition {
    double n, i, pv, pmt, fv;
    bool begin;
    friend bool operator==(const LoanPosition&, const LoanPosition&) = default;
  };
  LoanPosition Position() const;
  std::optional<LoanPosition> m_amortised; // where the last batch left the loan

  struct Periods {
    double whole; // periods with payments
    double odd;   // fraction of a period that only earns interest
  };
  Periods SplitPeriods() const;
  double OddInterest(double r, double odd) const; // growth factor of the odd fraction
  double PaymentFactor(double r) const;           // c: 1 + r in BEGIN mode, else 1
  double PresentValue(double rate, Periods periods) const;
  // lump·e^t + c·PMT·(e^t − 1)/r: what a lump and the payments grow into
  // over the periods of t = periods·ln(1 + r), negative ones discounting.
  double GrownBalance(double lump, double r, double t) const;
};
