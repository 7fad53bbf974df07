#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_names.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "keys/statistics.h"
#include "support/key_driver.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Random key sequences, keyed directly and keyed in program mode then run,
// leave the same stack, registers, settings and tape: every line program mode
// stores runs as its keys do from the keyboard, and has a name.
namespace {

using Keys = std::vector<std::int64_t>; // the face keys of one program line
using Tape = std::vector<RecordingServices::TapeLine>;

constexpr std::int64_t kF = 42, kG = 43, kSto = 44, kRcl = 45, kPoint = 48;
constexpr std::array<std::int64_t, 5> kOperators{10, 20, 21, 30, 40};
constexpr std::array<std::int64_t, 5> kFinancial{11, 12, 13, 14, 15};

// Every key sequence that program mode stores as a line in the given mode.
// Left out by design: the keys that act at once in program mode (P/R, SST,
// BST, MEM, Undo, ←, CLEAR PRGM, f ENTER, brightness, ON), the mode switches
// that the mode marker stands for, and the lines that steer a run (R/S, PSE,
// GTO, the tests), which do nothing else from the keyboard. The lines are
// grouped by their first prefix key (0: none), so that a random pick can
// give each group its share.
std::map<std::int64_t, std::vector<Keys>> ProgramLines(bool algebraic) {
  std::map<std::int64_t, std::vector<Keys>> lines;
  const auto each = [&lines](Keys prefix, std::initializer_list<std::int64_t> codes) {
    auto& group = lines[prefix.empty() ? 0 : prefix.front()];
    for (const std::int64_t code : codes) {
      prefix.push_back(code);
      group.push_back(prefix);
      prefix.pop_back();
    }
  };
  const std::initializer_list<std::int64_t> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  each({}, digits);
  each({}, {48, 26, 16, 10, 20, 21, 22, 23, 24, 25, 30, 40, 11, 12, 13, 14, 15, 33, 34, 35, 36, 49});
  each({kF}, digits);
  each({kF}, {11, 12, 13, 14, 15, 21, 22, 23, 24, 25, 32, 34, 35, 48});
  each({kG}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 36, 40, 48, 49});
  if (algebraic) // the parentheses; in RPN mode g STO and g RCL are STO and RCL
    each({kG}, {44, 45});
  for (const std::int64_t key : {kSto, kRcl}) {
    each({key}, digits);
    each({key, kPoint}, digits);
    each({key, kPoint}, {11, 12, 13, 14, 15});
    each({key}, {11, 12, 13, 14, 15});
    for (const std::int64_t op : kOperators) {
      each({key, op}, digits);
      for (const std::int64_t reg : kFinancial)
        each({key, op}, {reg});
    }
  }
  each({kSto}, {26});
  each({kRcl}, {49});
  each({kRcl, kG}, {11, 12, 13, 14, 15, 31});
  each({kRcl, kG}, digits);
  return lines;
}

// A calculator with something in every register the keys read.
struct Start {
  bool algebraic = false;
  std::array<double, 5> stack{};
  std::array<double, 20> registers{};
  std::array<std::int64_t, 10> counts{};
  std::array<double, 5> financial{}; // n, i, PV, PMT, FV
  bool begin = false;
};

Start RandomStart(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> small(-40, 40);
  const auto value = [&] { return small(rng) / 4.0; };
  Start start;
  start.algebraic = rng() % 2 == 0;
  for (auto& v : start.stack)
    v = value();
  for (auto& v : start.registers)
    v = value();
  for (auto& count : start.counts)
    count = 1 + static_cast<std::int64_t>(rng() % 3);
  start.financial = {static_cast<double>(1 + rng() % 40), 0.5 + static_cast<double>(rng() % 20) / 2,
                     static_cast<double>(100 + rng() % 9900), -static_cast<double>(1 + rng() % 300), value()};
  start.begin = rng() % 2 == 0;
  return start;
}

// What the keys leave behind.
struct Outcome {
  decltype(Calculator::Stk) stack{};
  decltype(Calculator::StoReg) registers{};
  std::array<std::int64_t, 100> counts{};
  std::array<double, 5> financial{};
  bool begin = false, odd = false, algebraic = false;
  std::string fixMode, fDate;
  std::int64_t nDecs = 0;
  Tape tape;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "stack";
  for (const double v : o.stack)
    *os << ' ' << v;
  *os << ", financial";
  for (const double v : o.financial)
    *os << ' ' << v;
  *os << ", " << (o.algebraic ? "ALG " : "RPN ") << o.fixMode << o.nDecs << ", tape:";
  for (const auto& line : o.tape)
    *os << " [" << line.keystroke << "|" << line.display << "]";
}

class ProgramRunProperty : public ::testing::Test {
protected:
  void SetUp() override { Global_Methods::InstallServices(&services); }
  void TearDown() override {
    KeyDriver::StopRun();
    ResetEngine();
    Global_Methods::InstallServices(nullptr);
  }

  void begin(const Start& start) {
    ResetEngine();
    Settings_Vars::bALG = start.algebraic;
    Global_Variables::bPrint = true;
    using namespace Calculator;
    std::copy(start.stack.begin(), start.stack.end(), Stk.begin());
    std::copy(start.registers.begin(), start.registers.end(), StoReg.begin());
    std::copy(start.counts.begin(), start.counts.end(), Nj.begin());
    auto& fin = *FinData;
    fin.N = start.financial[0];
    fin.xI = start.financial[1];
    fin.PV = start.financial[2];
    fin.PMT = start.financial[3];
    fin.FV = start.financial[4];
    fin.Begin = start.begin;
    EndOfEditing();
    services = RecordingServices();
  }

  Outcome outcome() const {
    using namespace Calculator;
    const auto& fin = *FinData;
    return {Stk,
            StoReg,
            Nj,
            {fin.N, fin.xI, fin.PV, fin.PMT, fin.FV},
            fin.Begin,
            fin.Odd,
            Settings_Vars::bALG,
            Settings_Vars::fixMode,
            Settings_Vars::fDate,
            Settings_Vars::nDecs,
            services.tape};
  }

  static void press(const Keys& keys) {
    for (const std::int64_t code : keys)
      KeyDriver::Press(code);
  }

  // Keys the lines directly, up to and including the first that shows an
  // error: a run stops there too. Gives the number of lines keyed.
  std::size_t keyDirectly(const Start& start, const std::vector<Keys>& lines) {
    begin(start);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The one difference by design: the line g Σ− finds the statistics
      // marker of a Σ+ line before it, where the keyed g ends it.
      if (lines[k] == Keys{kG, 49} && Calculator::keyPrefix == Calculator::kStatisticsMarker)
        Calculator::Key4349();
      else
        press(lines[k]);
      if (!services.errorBoxes.empty())
        return k + 1;
    }
    return lines.size();
  }

  // Keys the lines in program mode, then runs the program from line 0. The
  // tape keeps what the run printed, less the lines of the run itself: R/S,
  // the mode marker and the stop.
  void keyAsProgram(const Start& start, const std::vector<Keys>& lines) {
    begin(start);
    press({kF, 31});
    for (const auto& line : lines)
      press(line);
    press({kF, 31});
    services.tape.clear();
    press({31});
    ASSERT_TRUE(KeyDriver::FireTimers(10'000)) << "the run did not stop";
    Tape& tape = services.tape;
    ASSERT_GE(tape.size(), 2u);
    ASSERT_EQ(tape.front().keystroke, "[ R/S ]->RUN");
    tape.erase(tape.begin(), tape.begin() + 2);
    std::erase_if(tape, [](const auto& line) { return line.keystroke == "[ R/S ]->STOP"; });
  }

  RecordingServices services;
};

std::string Describe(const std::vector<Keys>& lines) {
  std::ostringstream text;
  for (const auto& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i)
      text << (i ? "|" : "") << line[i];
    text << ' ';
  }
  return text.str();
}

constexpr int kCases = 2000;
constexpr std::size_t kMostLines = 12;

TEST_F(ProgramRunProperty, ProgramsRunAsTheirKeysDo) {
  std::mt19937_64 rng(25'2026);
  std::array<std::vector<std::vector<Keys>>, 2> groupsByMode; // RPN, ALG
  for (const bool algebraic : {false, true})
    for (auto& [prefix, group] : ProgramLines(algebraic))
      groupsByMode[algebraic].push_back(std::move(group));
  for (int c = 0; c < kCases; ++c) {
    const Start start = RandomStart(rng);
    const auto& groups = groupsByMode[start.algebraic];
    std::vector<Keys> lines(1 + rng() % kMostLines);
    for (auto& line : lines) {
      const auto& group = groups[rng() % groups.size()];
      line = group[rng() % group.size()];
    }

    lines.resize(keyDirectly(start, lines));
    const Outcome keyed = outcome();
    keyAsProgram(start, lines);
    const Outcome run = outcome();
    ASSERT_EQ(run, keyed) << "case " << c << ", " << (start.algebraic ? "ALG" : "RPN") << ": " << Describe(lines);
  }
}

// Every line program mode stores says what it does on the tape and in the program list.
TEST_F(ProgramRunProperty, EveryStoredLineHasAName) {
  for (const bool algebraic : {false, true}) {
    for (const auto& [prefix, group] : ProgramLines(algebraic)) {
      for (const auto& line : group) {
        begin(Start{.algebraic = algebraic});
        press({kF, 31});
        press(line);
        const std::string& code = Calculator::PrgLst[1];
        const std::string name = Calculator::CodeToKeySeq(code);
        EXPECT_FALSE(name.empty() || name == code) << code;
        ASSERT_FALSE(services.tape.empty());
        EXPECT_EQ(services.tape.back().keystroke, name) << code;
      }
    }
  }
}

} // namespace
