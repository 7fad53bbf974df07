#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The time-value-of-money engine. Its fields are the financial registers,
// read and written directly by the keys; the solvers check them when they run.
class TvmBrain {
public:
  double N = 0;  // n, number of periods; the cash-flow keys keep the last flow index here
  double xI = 0; // i, interest rate per period in percent
  double PV = 0;
  double PMT = 0;
  double FV = 0;
  bool Begin = false;                 // payments at the beginning of each period
  bool Odd = false;                   // odd period by compound (set) or simple (clear) interest
  std::int64_t Group = 1;             // amortisation schedule group size, 1..99
  std::vector<std::string> AmrtTable; // amortisation schedule rows
  double xPrincipal = 0;              // principal part of the payments amortised last
  double xBalance = 0;                // balance after those payments
  double xInterest = 0;               // interest part of those payments

  // Amortises payments 1..last from PV, summing the parts of payments first..last.
  void Amort(std::int64_t first, std::int64_t last);
  // Rebuilds AmrtTable from PV, PMT and i, Group payments per row.
  void Schedule();

  // Zeroes the five registers, resets Group and drops a pending error.
  void ClearTvmData();
  // Payments at the end, odd periods by simple interest.
  void ClearTvmMode();
};
