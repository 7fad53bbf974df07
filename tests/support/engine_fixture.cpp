/*
 * Installs recording services and resets the engine before each test, and removes the services
 * afterwards; press sends key-code lines through PressLine and records a fatal failure for any
 * line it rejects.
 */
#include "support/engine_fixture.h"

#include "engine/calculator_state.h"
#include "support/key_press.h"

void EngineTest::SetUp() {
  Global_Methods::InstallServices(&services);
  ResetEngine();
}

void EngineTest::TearDown() { Global_Methods::InstallServices(nullptr); }

void EngineTest::press(std::initializer_list<const char*> lines) {
  for (const char* line : lines)
    press(std::string(line));
}

void EngineTest::press(const std::string& line) { ASSERT_TRUE(PressLine(line)) << "no key procedure for " << line; }

double EngineTest::x() const { return Calculator::Stk[1]; }

const std::string& EngineTest::display() const { return Calculator::dspLine; }
