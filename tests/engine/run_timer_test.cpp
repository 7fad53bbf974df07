/*
 * Checks how a program runs once R/S starts it. press("31") runs a program to its stop within the
 * call, while Key31 followed by RunTimerTick, RunContinuation and PauseTimerAction steps through a
 * run one event at a time. These tests cover one line per tick with a blink at normal speed,
 * batches that yield through a continuation at fast speed, pauses, and key presses that end a run.
 * They also cover errors shown at the stop and a FailingFace whose throwing calls must stop the
 * run and its timers. The RunTest fixture turns printing on and counts stop lines and sounds on
 * the recording services.
 */
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/program_run.h"
#include "engine/run_timer.h"
#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Calculator::prgLine;
using Calculator::PrgLst;
using Calculator::Stk;
using Tape = std::vector<RecordingServices::TapeLine>;

// The tape line each stop prints; stopLines counts copies of it.
const RecordingServices::TapeLine kStop{"[ R/S ]->STOP", ""};

class RunTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The RUN and STOP lines are only counted if printing is on.
    Global_Variables::bPrint = true;
  }

  // Stores the lines from line `first` on and puts the pointer there. Line 0,
  // the mode marker, is left to program entry.
  void program(std::initializer_list<const char*> lines, std::int64_t first = 1) {
    prgLine = first;
    for (const char* line : lines)
      PrgLst[static_cast<std::size_t>(first++)] = line;
  }

  long stopLines() const { return std::count(services.tape.begin(), services.tape.end(), kStop); }
  // Counts sounds of one kind, used to check that a stop plays the Glass sound once.
  long soundsPlayed(EngineServices::Sound sound) const {
    return std::count_if(services.sounds.begin(), services.sounds.end(),
                         [&](const RecordingServices::PlayedSound& s) { return s.sound == sound; });
  }
};

// Lines stored from line first; x is the X expected at the stop and pointerAfter is the pointer
// expected then.
struct RunCase {
  const char* name;
  std::vector<const char*> lines;
  std::int64_t first;
  double x;
  std::int64_t pointerAfter;
  // The counts can differ by speed: malformed_line prints one stop line at normal speed and two at
  // fast speed.
  long normalStops, fastStops; // "[ R/S ]->STOP" lines at each speed
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// Each case is paired with a fast flag, so it runs at both speeds.
class ProgramRun : public RunTest, public ::testing::WithParamInterface<std::tuple<RunCase, bool>> {};

TEST_P(ProgramRun, RunsToItsStop) {
  const auto& [c, fast] = GetParam();
  Settings_Vars::bFast = fast;
  prgLine = c.first;
  for (std::size_t i = 0; i < c.lines.size(); ++i)
    PrgLst[static_cast<std::size_t>(c.first) + i] = c.lines[i];

  // Runs the whole program inside this call, up to its stop.
  press("31");

  EXPECT_EQ(x(), c.x);
  EXPECT_EQ(prgLine, c.pointerAfter);
  EXPECT_EQ(stopLines(), fast ? c.fastStops : c.normalStops);
  EXPECT_EQ(services.tape.front(), (RecordingServices::TapeLine{"[ R/S ]->RUN", ""}));
  const auto& last = services.tape.back();
  // The tape ends either on the stop line or, after an error, on the error line that follows it.
  EXPECT_TRUE(last == kStop || last.keystroke.starts_with("*ERROR")) << "the stop line, then the error shown";
  EXPECT_FALSE(Global_Variables::bError);
  EXPECT_FALSE(Calculator::bPrgRun);
  // However the run ended, there is one timer stop, one stop sound and a visible display.
  EXPECT_FALSE(Calculator::RunTimers().runTimerOn);
  EXPECT_EQ(services.runTimerStops, 1);
  EXPECT_EQ(soundsPlayed(EngineServices::Sound::Glass), 1) << "one stop sound";
  EXPECT_TRUE(services.displayVisible);
  EXPECT_GE(services.displayUpdates, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgramRun,
    ::testing::Combine(::testing::Values(RunCase{"ends_at_empty_line", {"1", "36", "2"}, 1, 2, 0, 1, 1},
                                         RunCase{"starts_on_empty_line", {}, 4, 0, 0, 1, 1},
                                         RunCase{"run_stop_line_stops_after_itself", {"1", "31", "2"}, 1, 1, 3, 2, 2},
                                         RunCase{"gto_zero_ends", {"5", "43|33|000", "7"}, 1, 5, 0, 1, 1},
                                         RunCase{"gto_jumps", {"5", "43|33|004", "7", "8"}, 1, 8, 0, 1, 1},
                                         RunCase{"x_le_y_runs_next", {"5", "36", "3", "43|34", "9"}, 1, 9, 0, 1, 1},
                                         RunCase{"x_le_y_skips", {"3", "36", "5", "43|34", "9", "8"}, 1, 8, 0, 1, 1},
                                         RunCase{"x_eq_0_runs_next", {"0", "43|35", "1", "2"}, 1, 12, 0, 1, 1},
                                         RunCase{"x_eq_0_skips_next", {"4", "43|35", "1", "2"}, 1, 2, 0, 1, 1},
                                         RunCase{"failed_test_leaves_memory", {"1", "43|35"}, 997, 1, 1000, 1, 2},
                                         RunCase{"run_stop_on_last_line", {"31"}, 999, 0, 1000, 2, 2},
                                         RunCase{"malformed_line", {"5", "abc", "7"}, 1, 5, 2, 1, 2},
                                         RunCase{"refused_line", {"5", "43|9", "7"}, 1, 5, 3, 1, 2}),
                       ::testing::Bool()),
    [](const auto& info) {
      // Builds names such as ends_at_empty_line_fast.
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_fast" : "_normal");
    });

TEST_F(RunTest, ErrorThatStopsARunIsShownAtTheStopAndCleared) {
  program({"5", "44|48|-3", "7"});
  Stk[3] = 42;
  press("31");
  EXPECT_EQ(services.errorBoxes, std::vector<std::string>{"ERROR: Program line 002\nInvalid key code '44|48|-3'"});
  const Tape tail(services.tape.end() - 2, services.tape.end());
  EXPECT_EQ(tail, (Tape{kStop, {"*ERROR: Program line 002*", ""}}));
  EXPECT_FALSE(Global_Variables::bError);
  EXPECT_EQ(Stk, (decltype(Stk){0, 5, 0, 0, 42})) << "only line 1 ran";
  EXPECT_TRUE(std::all_of(Calculator::StoReg.begin(), Calculator::StoReg.end(), [](double r) { return r == 0; }));
  press("36");
  EXPECT_EQ(services.errorBoxes.size(), 1u) << "no stale error on the next key";
}

TEST_F(RunTest, RunFromLineZeroSwitchesToTheModeOfItsMarker) {
  if (!Calculator::FindRoute(Calculator::SplitLine("42|26")))
    GTEST_SKIP() << "needs the mode keys";
  PrgLst[0] = "42|26";
  prgLine = 0;
  press("31");
  EXPECT_TRUE(Settings_Vars::bALG);
  EXPECT_EQ(prgLine, 0);
  EXPECT_EQ(stopLines(), 1);
  EXPECT_TRUE(services.errorBoxes.empty());
}

TEST_F(RunTest, RunStopContinuesAfterTheRunStopLine) {
  program({"1", "31", "2"});
  press("31");
  EXPECT_EQ(prgLine, 3);
  press("31");
  EXPECT_EQ(x(), 2);
  EXPECT_EQ(Stk[2], 1);
  EXPECT_EQ(prgLine, 0);
}

// Each tick runs one line and toggles the display: it is hidden after the first tick and shown
// after the second. No continuation is queued at normal speed.
TEST_F(RunTest, NormalSpeedRunsOneLinePerTickAndBlinks) {
  program({"1", "2", "3"});
  Calculator::Key31();
  Calculator::RunTimerTick();
  EXPECT_EQ(prgLine, 2);
  EXPECT_FALSE(services.displayVisible);
  Calculator::RunTimerTick();
  EXPECT_EQ(prgLine, 3);
  EXPECT_TRUE(services.displayVisible);
  EXPECT_EQ(services.continuations, 0);
}

// Once bPrgRun is cleared, the next tick runs no line and only stops the run, so the pointer stays
// on 2.
TEST_F(RunTest, KeyPressEndsTheRunAtTheNextTick) {
  program({"1", "2", "3"});
  Calculator::Key31();
  Calculator::RunTimerTick();
  Calculator::bPrgRun = false; // what the face's key handler does
  Calculator::RunTimerTick();
  EXPECT_EQ(prgLine, 2);
  EXPECT_EQ(stopLines(), 1);
  EXPECT_EQ(services.runTimerStops, 1);
  EXPECT_FALSE(Calculator::RunTimers().runTimerOn);
}

TEST_F(RunTest, RunStartedOverAPendingErrorStopsAtTheFirstTick) {
  program({"1"});
  Global_Variables::bError = true;
  Global_Variables::errTitle = "ERROR: Test";
  Calculator::Key31();
  Calculator::RunTimerTick();
  EXPECT_FALSE(Calculator::RunTimers().runTimerOn);
  EXPECT_EQ(prgLine, 1) << "no line ran";
  EXPECT_EQ(services.errorBoxes.size(), 1u);
}

// The first tick runs "7" and the second runs PSE, which sets bPause, starts the pause timer,
// draws X and plays the stop sound. Ticks change nothing until PauseTimerAction ends the pause and
// redraws the banner. The next tick then runs "8", lifting 7 into Y.
TEST_F(RunTest, PauseShowsXWithTheStopSoundThenRunsOn) {
  program({"7", "43|31", "8"});
  Calculator::Key31();
  Calculator::RunTimerTick();
  Calculator::RunTimerTick();
  EXPECT_TRUE(Calculator::bPause);
  EXPECT_EQ(services.pauseTimerStarts, 1);
  EXPECT_EQ(services.drawn.back(), Calculator::dspLine);
  EXPECT_TRUE(services.displayVisible);
  EXPECT_EQ(soundsPlayed(EngineServices::Sound::Glass), 1);
  const auto toggles = services.displayVisible;
  Calculator::RunTimerTick(); // ticks do nothing during the pause
  EXPECT_EQ(services.displayVisible, toggles);
  EXPECT_EQ(prgLine, 3);
  Calculator::PauseTimerAction();
  EXPECT_FALSE(Calculator::bPause);
  EXPECT_EQ(services.pauseTimerStops, 1);
  EXPECT_EQ(services.drawn.back(), "  RUNNIN9  ");
  Calculator::RunTimerTick();
  EXPECT_EQ(x(), 8);
  EXPECT_EQ(Stk[2], 7);
  EXPECT_EQ(services.tape[1], (RecordingServices::TapeLine{"[ PSE ] ", " 7.00"}));
}

// A key press during the pause ends the run only at the first tick after the pause, so the line
// holding 5 never runs.
TEST_F(RunTest, KeyPressDuringAPauseStopsAfterThePause) {
  program({"43|31", "5"});
  Calculator::Key31();
  Calculator::RunTimerTick();
  Calculator::bPrgRun = false;
  Calculator::RunTimerTick();
  EXPECT_EQ(stopLines(), 0);
  Calculator::PauseTimerAction();
  Calculator::RunTimerTick();
  EXPECT_EQ(stopLines(), 1);
  EXPECT_EQ(x(), 0) << "the line after the pause never ran";
}

TEST_F(RunTest, PauseElapsesAtOnceInASynchronousRun) {
  for (const bool fast : {false, true}) {
    Settings_Vars::bFast = fast;
    program({"7", "43|31", "8"});
    press("31");
    EXPECT_EQ(x(), 8) << fast;
    EXPECT_EQ(prgLine, 0) << fast;
  }
}

// At fast speed a tick runs a batch of lines, queues a continuation and leaves bPrgRun set. Each
// RunContinuation queues the next batch until a key press clears bPrgRun. After that a
// continuation runs no line and queues nothing, and the next tick stops the run.
TEST_F(RunTest, FastRunOfAnEndlessLoopYieldsAndStopsOnAKeyPress) {
  Settings_Vars::bFast = true;
  program({"36", "43|33|001"});
  Calculator::Key31();
  Calculator::RunTimerTick();
  EXPECT_TRUE(Calculator::bPrgRun) << "the batch returned to the event loop";
  EXPECT_EQ(services.continuations, 1);
  ASSERT_TRUE(Calculator::RunTimers().continuationQueued);
  Calculator::RunContinuation();
  EXPECT_EQ(services.continuations, 2) << "the next batch follows at once";

  Calculator::bPrgRun = false; // a key press between batches
  const auto pointer = prgLine;
  Calculator::RunContinuation();
  EXPECT_EQ(prgLine, pointer) << "no line after the key press";
  EXPECT_EQ(services.continuations, 2);
  Calculator::RunTimerTick();
  EXPECT_EQ(stopLines(), 1);
  EXPECT_FALSE(Calculator::RunTimers().runTimerOn);
}

// Ten thousand rounds keep this well inside the driver's time limit on a busy
// machine under the sanitizers; the benchmark runs the long loop.
TEST_F(RunTest, FastRunCountsDownTenThousandTimes) {
  // Skipped when no route exists for the subtraction key.
  if (!Calculator::FindRoute(Calculator::SplitLine("30")))
    GTEST_SKIP() << "needs the subtraction key";
  Settings_Vars::bFast = true;
  // Printing is off so the tape does not grow on every one of the ten thousand rounds.
  Global_Variables::bPrint = false;
  press({"1", "0", "0", "0", "0"});
  program({"1", "30", "43|35", "43|33|000", "43|33|001"}); // X - 1 until X = 0
  press("31");
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(prgLine, 0);
  EXPECT_EQ(services.runTimerStops, 1);
}

// A face whose calls fail where the test says.
class FailingFace final : public EngineServices {
public:
  // Set by a test to make printKey throw; failBlink does the same for toggleDisplay.
  bool failPrint = false;
  bool failBlink = false;
  // Boxes and timer stops are recorded so a test can check the run was stopped once; the other
  // calls do nothing.
  std::vector<std::string> errorBoxes;
  int runTimerStops = 0, pauseTimerStops = 0;

  void printKey(const std::string&, const std::string&) override {
    if (failPrint)
      throw std::runtime_error("tape");
  }
  void playSound(Sound, int) override {}
  void speak(const std::string&) override {}
  void showErrorBox(const std::string& message) override { errorBoxes.push_back(message); }
  void dspNumber(const std::string&) override {}
  void startRunTimer() override {}
  void stopRunTimer() override { ++runTimerStops; }
  void startPauseTimer() override {}
  void stopPauseTimer() override { ++pauseTimerStops; }
  void toggleDisplay() override {
    if (failBlink)
      throw std::runtime_error("display");
  }
  void showDisplay() override {}
  void updateDisplay() override {}
  void continueRun() override {}
};

TEST_F(RunTest, FailingLineIsReportedWithItsNumber) {
  FailingFace face;
  Global_Methods::InstallServices(&face);
  face.failPrint = true;
  program({"36"});
  EXPECT_NO_THROW(Calculator::ExecuteCommand());
  EXPECT_TRUE(Global_Variables::bError);
  EXPECT_EQ(Global_Variables::errTitle, "ERROR: Program line 001");
  EXPECT_EQ(Global_Variables::errText, "Operation failed");
  EXPECT_EQ(prgLine, 1);
}

// When the blink throws inside a tick, the tick stops the run and both timers once each, shows the
// program-run box and clears bError. A later tick stops nothing again.
TEST_F(RunTest, FailingTickStopsTheRunAndBothTimers) {
  FailingFace face;
  Global_Methods::InstallServices(&face);
  program({"1", "43|33|001"});
  Calculator::Key31();
  face.failBlink = true;
  EXPECT_NO_THROW(Calculator::RunTimerTick());
  EXPECT_FALSE(Calculator::bPrgRun);
  EXPECT_FALSE(Calculator::RunTimers().runTimerOn);
  EXPECT_EQ(face.runTimerStops, 1);
  EXPECT_EQ(face.pauseTimerStops, 1);
  Calculator::RunTimerTick(); // a late tick repeats nothing
  EXPECT_EQ(face.runTimerStops, 1);
  EXPECT_EQ(face.errorBoxes,
            std::vector<std::string>{"ERROR: Program run\nThe program stopped on an internal failure"});
  EXPECT_FALSE(Global_Variables::bError);
}

} // namespace
