#include "engine/algebraic.h"
#include "engine/calculator_state.h"
#include "engine/number_entry.h"
#include "engine/settings_vars.h"
#include "engine/stack_keys.h"
#include "keys/arithmetic.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

void freshEngine(bool algebraic) {
  Settings_Vars::InitSettings();
  Settings_Vars::bALG = algebraic;
  Calculator::FinData = std::make_unique<TvmBrain>();
  Calculator::InitMemory();
}

// A chain of 200 keyed operands joined by every operator, with parentheses,
// closed by "=": each operator folds the pair before it.
void BM_AlgebraicChain(benchmark::State& state) {
  constexpr int kOperands = 200;
  constexpr std::array<void (*)(), 4> kOperators{&Calculator::Key40, &Calculator::Key20, &Calculator::Key30,
                                                 &Calculator::Key10};
  freshEngine(true);
  for (auto _ : state) {
    for (int i = 0; i < kOperands; ++i) {
      if (i % 10 == 5)
        Calculator::Key4344();
      Calculator::Key0_9(1 + i % 9);
      if (i % 10 == 8)
        Calculator::Key4345();
      kOperators[static_cast<std::size_t>(i) % kOperators.size()]();
    }
    Calculator::Key0_9(7);
    Calculator::AlgebraicEquals();
    benchmark::DoNotOptimize(Calculator::Stk[1]);
  }
  state.SetItemsProcessed(state.iterations() * kOperands);
}
BENCHMARK(BM_AlgebraicChain);

// One math key in RPN mode, the stack refilled each time with one of two X in
// turn: every result is a new number for the display, as at a key press.
void BM_MathKey(benchmark::State& state, void (*key)(), double x, double otherX) {
  freshEngine(false);
  bool other = false;
  for (auto _ : state) {
    Calculator::Stk = {0, other ? otherX : x, 3, 2, 1};
    other = !other;
    key();
    benchmark::DoNotOptimize(Calculator::Stk[1]);
  }
}
BENCHMARK_CAPTURE(BM_MathKey, divide, &Calculator::Key10, 7.0, 9.0);
BENCHMARK_CAPTURE(BM_MathKey, power, &Calculator::Key21, 2.5, 3.5);
BENCHMARK_CAPTURE(BM_MathKey, percent_change, &Calculator::Key24, 4.0, 5.0);
BENCHMARK_CAPTURE(BM_MathKey, round, &Calculator::Key4214, 2.3456, 3.4567);
BENCHMARK_CAPTURE(BM_MathKey, factorial, &Calculator::Key433, 69.0, 68.0);
BENCHMARK_CAPTURE(BM_MathKey, square_root, &Calculator::Key4321, 2.0, 3.0);
BENCHMARK_CAPTURE(BM_MathKey, ln, &Calculator::Key4323, 10.0, 20.0);
BENCHMARK_CAPTURE(BM_MathKey, frac, &Calculator::Key4324, 123456789012.5, 123456789012.25);
BENCHMARK_CAPTURE(BM_MathKey, intg, &Calculator::Key4325, -2.9999999999999996, -3.5);

} // namespace
