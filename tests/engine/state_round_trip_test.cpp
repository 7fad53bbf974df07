// Every file the program writes, it opens again: random engine states, with
// extreme values among them, go through Memory.txt, a memory file and
// Settings.txt and come back as a key could hold them.
#include "engine/global_variables.h"
#include "engine/memory_file_text.h"
#include "engine/memory_text.h"
#include "engine/settings_text.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Calculator;
namespace S = Settings_Vars;

// States per test; each test seeds its own generator, so a failing state number always shows the
// same values again.
constexpr int kStates = 150;

// The value a file gives back for a value the state held: the overflow rule,
// and 0 for what is no number at all.
double Stored(double x) { return std::isnan(x) ? 0 : Global_Methods::clampOverflow(x); }

// Draws values and whole engine states from one seeded mt19937_64, so every call depends only on
// the seed and the calls before it.
class RandomState {
public:
  explicit RandomState(unsigned seed) : m_random(seed) {}

  double value() {
    // Values on both sides of the overflow bound 9.999999999e99, signed zeros, the smallest
    // subnormal, the largest finite double, infinities and NaN, plus 0.1 and 1/3, which have no
    // short exact decimal form.
    static const std::vector<double> extremes{0.0,
                                              -0.0,
                                              9.999999999e99,
                                              -9.999999999e99,
                                              1e100,
                                              -1e300,
                                              1e308,
                                              std::numeric_limits<double>::max(),
                                              std::numeric_limits<double>::denorm_min(),
                                              -std::numeric_limits<double>::min(),
                                              std::numeric_limits<double>::infinity(),
                                              -std::numeric_limits<double>::infinity(),
                                              std::numeric_limits<double>::quiet_NaN(),
                                              0.1,
                                              1.0 / 3};
    // Each of the three sources is chosen with probability one in three.
    switch (pick(3)) {
    case 0:
      return extremes[pick(extremes.size())];
    case 1: // any bit pattern: every exponent, subnormals, infinities and NaNs
      return std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(m_random));
    default:
      return std::uniform_real_distribution<double>(-1e6, 1e6)(m_random);
    }
  }

  // A state the keys could reach, except for the values, which may be anything.
  void fill() {
    // Program line texts, the empty one among them, from which about one line in four is filled.
    static const std::vector<std::string> lines{"", "1", "40", "44|40|3", "43|33|012", "42|11", "45|15", "20"};
    for (auto& level : Stk)
      level = value();
    FinData->N = value();
    FinData->xI = value();
    FinData->PV = value();
    FinData->PMT = value();
    FinData->FV = value();
    // Begin and Odd are coin flips; Group ranges over -100 to 99, since pick(200) gives 0 to 199.
    FinData->Begin = pick(2) == 1;
    FinData->Odd = pick(2) == 1;
    FinData->Group = static_cast<std::int64_t>(pick(200)) - 100;
    for (std::size_t i = 0; i < StoReg.size(); ++i) {
      StoReg[i] = value();
      // Counts run from 1 to 99.
      Nj[i] = static_cast<std::int64_t>(pick(99)) + 1;
    }
    // Starting at 1 leaves PrgLst[0] as InitMemory set it.
    for (std::size_t j = 1; j < PrgLst.size(); ++j)
      PrgLst[j] = pick(4) == 0 ? lines[pick(lines.size())] : "";
  }

  // Uniform in 0 to n-1; n must be at least 1.
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

private:
  std::mt19937_64 m_random;
};

// A snapshot of every field the files carry, so the state after reading can be compared with the
// one before writing.
struct Memory {
  decltype(Stk) stk;
  std::array<double, 5> fin;
  bool begin, odd;
  std::int64_t group;
  decltype(StoReg) regs;
  std::array<std::int64_t, 100> counts;
  std::array<std::string, 1000> prg;
};

Memory Capture() {
  return {Stk,
          {FinData->N, FinData->xI, FinData->PV, FinData->PMT, FinData->FV},
          FinData->Begin,
          FinData->Odd,
          FinData->Group,
          StoReg,
          Nj,
          PrgLst};
}

// Only the doubles change: 1e300 becomes 9.999999999e99, NaN becomes 0 and -0.0 keeps its sign;
// flags, counts and program lines are expected back as they were.
Memory AsStored(Memory m) {
  for (auto& x : m.stk)
    x = Stored(x);
  for (double& x : m.fin)
    x = Stored(x);
  for (auto& x : m.regs)
    x = Stored(x);
  return m;
}

// Doubles compared bit for bit, so that -0 and 0 differ.
void ExpectSame(const Memory& got, const Memory& want, int state) {
  const auto same = [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  };
  for (std::size_t i = 0; i < want.stk.size(); ++i)
    EXPECT_TRUE(same(got.stk[i], want.stk[i])) << "state " << state << " stack " << i << ": " << got.stk[i];
  for (std::size_t i = 0; i < want.fin.size(); ++i)
    EXPECT_TRUE(same(got.fin[i], want.fin[i])) << "state " << state << " financial " << i << ": " << got.fin[i];
  for (std::size_t i = 0; i < want.regs.size(); ++i)
    EXPECT_TRUE(same(got.regs[i], want.regs[i])) << "state " << state << " register " << i << ": " << got.regs[i];
  EXPECT_EQ(got.begin, want.begin);
  EXPECT_EQ(got.odd, want.odd);
  EXPECT_EQ(got.group, want.group);
  EXPECT_EQ(got.counts, want.counts);
  EXPECT_EQ(got.prg, want.prg);
}

class StateRoundTrip : public EngineTest {};

// Per state: fill, note the expected result, write, reset with InitMemory, read and compare. A
// second Write must then give the very same text, so a read loses nothing that was written.
TEST_F(StateRoundTrip, MemoryTxtGivesBackEveryValueAsAKeyCouldHoldIt) {
  RandomState random(20240601);
  for (int state = 0; state < kStates; ++state) {
    random.fill();
    const Memory want = AsStored(Capture());
    const std::string text = MemoryText::Write();
    // No "null" in the text means every value, NaN and infinity among them, was written as a
    // number.
    EXPECT_EQ(text.find("null"), std::string::npos);
    InitMemory();
    // An engaged optional means the text parsed; an empty list means no entry was dropped.
    const auto dropped = MemoryText::Read(text);
    ASSERT_TRUE(dropped.has_value()) << text;
    EXPECT_TRUE(dropped->empty());
    ExpectSame(Capture(), want, state);
    EXPECT_EQ(MemoryText::Write(), text);
  }
}

TEST_F(StateRoundTrip, AMemoryFileGivesBackEveryValueAsAKeyCouldHoldIt) {
  RandomState random(77);
  for (int state = 0; state < kStates; ++state) {
    random.fill();
    const Memory want = AsStored(Capture());
    // All sections are written, so the file carries the same fields Capture takes.
    const std::string text = File_Actions::MemoryFileText(File_Actions::MemorySections::All());
    EXPECT_EQ(text.find("null"), std::string::npos);
    InitMemory();
    ASSERT_TRUE(File_Actions::ApplyMemoryFile(text)) << text;
    ExpectSame(Capture(), want, state);
  }
  // A reading that succeeds must not have shown any error box either.
  EXPECT_TRUE(services.errorBoxes.empty());
}

TEST_F(StateRoundTrip, SettingsTxtReadsBackWhole) {
  // The loop writes random values, NaN and infinity among them, into scrScale, so the old value is
  // kept to restore at the end.
  const double scale = Global_Variables::scrScale; // not the engine's: the reset leaves it alone
  RandomState random(5);
  for (int state = 0; state < kStates; ++state) {
    S::bALG = random.pick(2) == 1;
    S::bTrace = random.pick(2) == 1;
    S::decSep = random.pick(2) == 1 ? "," : ".";
    // Clamped right after the separator is chosen, so thSep matches decSep before the text is
    // written.
    S::ClampSettings();
    S::nDecs = static_cast<std::int64_t>(random.pick(10));
    S::nDigits = static_cast<std::int64_t>(random.pick(7)) + 10;
    S::fixMode = std::vector<std::string>{"FIX", "SCI", "ENG", "ALL"}[random.pick(4)];
    Global_Variables::scrScale = random.value();
    // One random pair, key code 0 to 499 mapped to key index 0 to 38, replaces the whole map.
    S::keyEquiv = {{static_cast<std::int64_t>(random.pick(500)), static_cast<std::int64_t>(random.pick(39))}};
    const std::string text = SettingsText::Write();
    EXPECT_EQ(text.find("null"), std::string::npos);
    S::InitSettings();
    const auto dropped = SettingsText::Read(text);
    ASSERT_TRUE(dropped.has_value()) << text;
    EXPECT_TRUE(dropped->empty());
    // The text, not the fields, is compared: reading and writing again must reproduce it exactly.
    EXPECT_EQ(SettingsText::Write(), text);
  }
  Global_Variables::scrScale = scale;
}

} // namespace
