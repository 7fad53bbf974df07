#pragma once

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A row of the register-key tables: keys pressed quietly, then keys pressed
// with printing on, and what one register (or X) holds afterwards, the tape
// the second part printed and the error it showed.
struct RegisterCase {
  const char* name;
  std::vector<std::string> setup;
  std::vector<std::string> keys;
  const char* target; // "R3", "R.4" (index 14 is "R14"), "n", "i", "PV", "PMT", "FV", "X", "Y"
  double expected;
  std::vector<RecordingServices::TapeLine> tape;
  const char* error = ""; // "title\ntext" of the error shown, or ""
};

inline void PrintTo(const RegisterCase& c, std::ostream* os) { *os << c.name; }

class RegisterCaseTest : public EngineTest, public ::testing::WithParamInterface<RegisterCase> {
protected:
  static double target(const std::string& name) {
    using namespace Calculator;
    if (name == "X")
      return Stk[1];
    if (name == "Y")
      return Stk[2];
    if (name == "n")
      return FinData->N;
    if (name == "i")
      return FinData->xI;
    if (name == "PV")
      return FinData->PV;
    if (name == "PMT")
      return FinData->PMT;
    if (name == "FV")
      return FinData->FV;
    return StoReg.at(std::stoul(name.substr(1)));
  }

  void run() {
    const auto& c = GetParam();
    for (const auto& key : c.setup)
      press(key);
    Global_Variables::bPrint = true;
    for (const auto& key : c.keys)
      press(key);
    EXPECT_DOUBLE_EQ(target(c.target), c.expected);
    EXPECT_EQ(services.tape, c.tape);
    const std::vector<std::string> errors = *c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{};
    EXPECT_EQ(services.errorBoxes, errors);
  }
};
