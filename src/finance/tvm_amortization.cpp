#include "engine/global_variables.h"
#include "engine/math_functions.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "finance/tvm_brain.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

double sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// Keeps the number format of the settings record for one scope.
class SavedNumberFormat {
public:
  SavedNumberFormat() : mode_(Settings_Vars::fixMode), decs_(Settings_Vars::nDecs) {}
  ~SavedNumberFormat() {
    Settings_Vars::fixMode = mode_;
    Settings_Vars::nDecs = decs_;
  }
  SavedNumberFormat(const SavedNumberFormat&) = delete;
  SavedNumberFormat& operator=(const SavedNumberFormat&) = delete;

private:
  std::string mode_;
  std::int64_t decs_;
};

} // namespace

TvmBrain::LoanPosition TvmBrain::Position() const { return {N, xI, PV, PMT, FV, Begin}; }

void TvmBrain::MarkAmortised() { m_amortised = Position(); }

void TvmBrain::StartLoan() { m_amortised.reset(); }

// Amounts are rounded to the display decimals, as a lender's statement is. In
// BEGIN mode only the loan's very first payment is interest-free, so one batch
// of two payments and two batches of one end on the same balance.
void TvmBrain::Amort(std::int64_t first, std::int64_t last) {
  const std::int64_t decs = Settings_Vars::nDecs;
  const double rate = xI / 100;
  const double payment = Global_Methods::roundTo(PMT, decs);
  const bool loanStarts = m_amortised != Position();
  double balance = Global_Methods::roundTo(PV, decs);
  double interestSum = 0;
  double principalSum = 0;
  for (std::int64_t k = 1; k <= last; ++k) {
    const double amount = Begin && loanStarts && k == 1 ? 0 : Global_Methods::roundTo(balance * rate, decs);
    const double interest = std::fabs(amount) * sign(payment);
    const double principal = payment - interest;
    // Every amount is a whole number of the smallest unit shown, as on a
    // statement: binary noise must not tip a later rounding.
    balance = Global_Methods::roundTo(balance + principal, decs);
    if (k >= first) {
      interestSum = Global_Methods::roundTo(interestSum + interest, decs);
      principalSum = Global_Methods::roundTo(principalSum + principal, decs);
    }
  }
  xBalance = balance;
  xInterest = interestSum;
  xPrincipal = principalSum;
}

// Rows of at most two decimals until the loan is paid off or the rows would
// reach payment 999; a group size below 1 gives no table at all.
void TvmBrain::Schedule() {
  AmrtTable.clear();
  if (Group < 1)
    return;
  const SavedNumberFormat saved;
  const std::int64_t decs = std::min<std::int64_t>(Settings_Vars::nDecs, 2);
  Settings_Vars::fixMode = "FIX";
  Settings_Vars::nDecs = decs;

  double balance = std::fabs(Global_Methods::roundTo(PV, decs));
  const double payment = std::fabs(Global_Methods::roundTo(PMT, decs));
  const double rate = xI / 100;
  AmrtTable.push_back("Period\tInterest\tPrincipal\tBalance");
  for (std::int64_t first = 1, last = Group; balance > 0 && last < Global_Variables::maxlistsize;
       first += Group, last = first + Group - 1) {
    double interestSum = 0;
    double principalSum = 0;
    for (std::int64_t k = first; k <= last; ++k) {
      const double interest = Begin && k == 1 ? 0 : Global_Methods::roundTo(balance * rate, decs);
      double principal = Global_Methods::roundTo(payment - interest, decs);
      if (balance - principal < 0) {
        principal = balance;
        balance = 0;
      } else {
        balance = Global_Methods::roundTo(balance - principal, decs);
      }
      interestSum = Global_Methods::roundTo(interestSum + interest, decs);
      principalSum = Global_Methods::roundTo(principalSum + principal, decs);
    }
    const std::string label =
        first == last ? std::to_string(first) : std::to_string(first) + "To" + std::to_string(last);
    AmrtTable.push_back(label + "\t" + Global_Methods::Display(sign(PMT) * interestSum) + "\t" +
                        Global_Methods::Display(sign(PMT) * principalSum) + "\t" +
                        Global_Methods::Display(sign(PV) * balance));
  }
}
