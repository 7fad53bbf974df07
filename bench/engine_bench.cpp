/*
 * Times the number text for X under the four display modes, and a burst of key codes split and
 * dispatched as the key table routes them. Both start from the factory settings; the key burst
 * also needs FinData and fresh memory before any key runs.
 */
#include "engine/calculator_state.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

void displayIn(benchmark::State& state, const char* mode) {
  Settings_Vars::InitSettings();
  Settings_Vars::fixMode = mode;
  // The values rotate so each call formats a different number: a grouped one, a small negative,
  // one with a large exponent, and an integer.
  const std::array<double, 4> values{1234.567, -0.000123456, 9.87654321e45, 42};
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(Global_Methods::Display(values[i++ % values.size()]));
}

void BM_DisplayFIX(benchmark::State& state) { displayIn(state, "FIX"); }
void BM_DisplaySCI(benchmark::State& state) { displayIn(state, "SCI"); }
void BM_DisplayENG(benchmark::State& state) { displayIn(state, "ENG"); }
void BM_DisplayALL(benchmark::State& state) { displayIn(state, "ALL"); }
BENCHMARK(BM_DisplayFIX);
BENCHMARK(BM_DisplaySCI);
BENCHMARK(BM_DisplayENG);
BENCHMARK(BM_DisplayALL);

// 1 2 . 5 ENTER 3 x⇄y R↓ f 4: a typical burst of keys through the table.
void BM_KeySequence(benchmark::State& state) {
  Settings_Vars::InitSettings();
  Calculator::FinData = std::make_unique<TvmBrain>();
  Calculator::InitMemory();
  // The codes in the order of the keys named above, the last carrying an argument.
  const std::array<const char*, 9> keys{"1", "2", "48", "5", "36", "3", "34", "33", "42|4"};
  for (auto _ : state) {
    for (const char* key : keys) {
      const auto line = Calculator::SplitLine(key);
      // Only a code with more than one field, here "42|4", sets pendArg before its route's
      // procedure runs.
      if (line.fields.size() > 1)
        Calculator::pendArg = line.argument();
      Calculator::FindRoute(line)->proc();
    }
    benchmark::DoNotOptimize(Calculator::dspLine);
  }
  // Each iteration presses all 9 codes.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_KeySequence);

} // namespace
