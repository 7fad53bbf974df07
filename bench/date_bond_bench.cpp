#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "finance/bond_brain.h"
#include "finance/date_keys.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Yield of a bond with 16 coupons left, from a start value far from the answer.
void BM_BondYield(benchmark::State& state) {
  for (auto _ : state) {
    BondBrain bond(0, 95, 3.102023, 9.152030, 5, 100, true, false);
    benchmark::DoNotOptimize(bond.Yield());
  }
  Global_Variables::bError = false;
}
BENCHMARK(BM_BondYield);

// Yield of a 30-year bond (60 coupons) settled on its issue month end.
void BM_BondYieldLong(benchmark::State& state) {
  for (auto _ : state) {
    BondBrain bond(6, 87.5, 2.292024, 8.312053, 7.25, 100, true, false);
    benchmark::DoNotOptimize(bond.Yield());
  }
  Global_Variables::bError = false;
}
BENCHMARK(BM_BondYieldLong);

// The ∆DYS key over a century, through the whole key procedure; the second
// date alternates so that every result is a new number for the display.
void BM_DeltaDays(benchmark::State& state) {
  Settings_Vars::InitSettings();
  Calculator::FinData = std::make_unique<TvmBrain>();
  Calculator::InitMemory();
  bool other = false;
  for (auto _ : state) {
    Calculator::Stk[2] = 1.011950;
    Calculator::Stk[1] = other ? 12.302049 : 12.312049;
    other = !other;
    Calculator::Key4326();
    benchmark::DoNotOptimize(Calculator::Stk[1]);
  }
}
BENCHMARK(BM_DeltaDays);

} // namespace
