#include "engine/calculator_state.h"
#include "engine/display_line.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "support/case_name.h"
#include "support/key_driver.h"
#include "support/key_press.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>

namespace {

// The key count of the whole soak, split between the entry modes and speeds
// (a million takes about 15 s in the sanitizer build).
std::int64_t SoakKeys() {
  if (const char* keys = std::getenv("LUMARINE_SOAK_KEYS"))
    return std::strtoll(keys, nullptr, 10);
  return 1'000'000;
}

struct SoakCase {
  const char* name;
  bool alg;
  bool fast;
  std::uint64_t seed;
};

void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

class Soak : public ::testing::TestWithParam<SoakCase> {
protected:
  void SetUp() override {
    Global_Methods::InstallServices(nullptr); // a recording of a million keys would only cost memory
    ResetEngine();
  }
  void TearDown() override {
    KeyDriver::StopRun();
    ResetEngine();
  }
};

// ON switches the calculator off and on: pressed as often as the others, it
// would leave the calculator off for half the soak.
std::int64_t RandomKey(std::mt19937_64& rng) {
  std::uniform_int_distribution<std::size_t> pick(0, KeyDriver::kKeyCodes.size() - 1);
  std::int64_t code = KeyDriver::kKeyCodes[pick(rng)];
  while (code == 41 && rng() % 16 != 0)
    code = KeyDriver::kKeyCodes[pick(rng)];
  return code;
}

std::string Recent(const std::deque<std::int64_t>& codes) {
  std::ostringstream text;
  for (const auto code : codes)
    text << code << ' ';
  return text.str();
}

TEST_P(Soak, RandomKeysKeepTheInvariants) {
  const SoakCase& c = GetParam();
  Settings_Vars::bALG = c.alg;
  Settings_Vars::bFast = c.fast;
  Settings_Vars::bSpeak = true; // the spoken names take part, though nobody listens
  Global_Variables::bPrint = true;
  Calculator::InitMemory();
  Calculator::DisplayX();

  std::mt19937_64 rng(c.seed);
  std::uniform_int_distribution<int> runTime(1, 300);
  std::deque<std::int64_t> recent;
  std::int64_t runs = 0;
  const std::int64_t keys = SoakKeys() / 4;
  for (std::int64_t i = 0; i < keys; ++i) {
    const std::int64_t code = RandomKey(rng);
    recent.push_back(code);
    if (recent.size() > 24)
      recent.pop_front();
    KeyDriver::Press(code);
    // A started program runs for a while, then the next key stops it.
    if (Calculator::RunTimers().runTimerOn) {
      ++runs;
      KeyDriver::FireTimers(runTime(rng));
    }
    const std::string broken = KeyDriver::BrokenInvariant();
    ASSERT_EQ(broken, "") << "after key " << i << " (seed " << c.seed << "), last keys: " << Recent(recent);
  }
  EXPECT_GT(runs, keys / 1000) << "programs ran during the soak";
  ASSERT_TRUE(KeyDriver::StopRun());
  EXPECT_EQ(KeyDriver::BrokenInvariant(), "");
}

INSTANTIATE_TEST_SUITE_P(BothModes, Soak,
                         ::testing::Values(SoakCase{"RPN", false, false, 20'261'212},
                                           SoakCase{"ALG", true, false, 1'103},
                                           SoakCase{"RPN_fast", false, true, 4'711},
                                           SoakCase{"ALG_fast", true, true, 99'991}),
                         CaseName());

} // namespace
