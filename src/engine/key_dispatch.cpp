#include "engine/key_dispatch.h"

#include "engine/calculator_state.h"
#include "engine/display_colors.h"
#include "engine/display_line.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/program_entry.h"
#include "engine/program_run.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "engine/stack_keys.h"

#include <algorithm>
#include <array>
#include <string>

namespace Calculator {
namespace {

KeyboardActions* installedActions = nullptr;

// Spoken names of the keys with no prefix, under f and under g; null where the
// key has no meaning of its own there or its name depends on the state.
struct SpokenNames {
  std::int64_t code;
  const char* plain;
  const char* f;
  const char* g;
};

constexpr std::array<SpokenNames, 24> kSpoken{{
    {10, "Divide", nullptr, "Undo"},
    {11, "Number of periods", "Amort", "12 times"},
    {12, "Interest rate", "Simple interest", "12 divide"},
    {13, "Present Value", "Net Present Value", "Initial Cash Flow"},
    {14, "Payment", "Round", "Cash Flow"},
    {15, "Future Value", "Internal Rate of Return", "Cash Flow Repetition"},
    {16, "Change sign", "Reverse Polish Notation Mode", "Date"},
    {20, "Times", nullptr, "Square"},
    {21, "Power", "Bond Price", "Square root"},
    {22, "Reciprocal", "Bond Yield to Maturity", "Exponential"},
    {23, "Percent of Total", "Straight Line Depreciation", "Natural Logarithm"},
    {24, "Percent Change", "Sum of the years digits Depreciation", "Fractional part"},
    {25, "Percent", "Declining balance Depreciation", "Integer part"},
    {26, "Exponent", "Algebraic Mode", "Number of Days"},
    {30, "Minus", "Decrease display brightness", nullptr},
    {31, nullptr, "Program mode", "Pause"},
    {32, "Program step Advance", "Clear Statistics", "Program step Back"},
    {33, "Roll down", "clear Program", "Go to"},
    {34, "Swap X by Y", "clear Financial registers", "X less than Y?"},
    {35, nullptr, "clear Registers", "X equal 0?"},
    {36, nullptr, "PREFIX", nullptr},
    {40, "Plus", "Increase display brightness", "Last X"},
    {48, "point", "Set Scientific format", "Standard deviation"},
    {49, "Sum", nullptr, "Sum minus"},
}};

constexpr std::array<const char*, 10> kSpokenGDigits{"Statistic mean",
                                                     "X Estimation",
                                                     "Y Estimation",
                                                     "Factorial",
                                                     "Date format, Day point Month year",
                                                     "Date format, Month point Day year",
                                                     "Weigthed mean",
                                                     "Set Begin mode",
                                                     "Set End mode",
                                                     "Memory."};

const SpokenNames* spokenNames(std::int64_t code) {
  const auto it = std::find_if(kSpoken.begin(), kSpoken.end(), [code](const SpokenNames& n) { return n.code == code; });
  return it == kSpoken.end() ? nullptr : &*it;
}

bool isDigit(std::int64_t code) { return code >= 0 && code <= 9; }
bool isOperator(std::int64_t code) { return code == 10 || code == 20 || code == 21 || code == 30 || code == 40; }
bool isFinancial(std::int64_t code) { return code >= 11 && code <= 15; }

void say(const std::string& text) {
  if (Settings_Vars::bSpeak)
    Global_Methods::Services().speak(text);
}

// The no-prefix name of a key, as the register and GTO states speak it too.
std::string plainName(std::int64_t code) {
  if (isDigit(code))
    return std::to_string(code);
  if (code == 31)
    return bPrgMode ? "Program Stop" : "Program Run";
  if (code == 35)
    return bPrgMode || !Settings_Vars::bDelDigit ? "Clear display" : "Delete digit";
  if (code == 36)
    return Settings_Vars::bALG ? "Equal" : "Enter";
  const auto* names = spokenNames(code);
  return names && names->plain ? names->plain : "";
}

// Runs a line's key procedure, in either mode. Only the sequences that end in
// an argument digit hand it over in pendArg; GTO collects its own digits there.
void runLine(const std::string& text, const std::string& argument = "") {
  const auto* route = FindRoute(SplitLine(text));
  if (!route)
    return;
  if (!argument.empty())
    pendArg = argument;
  route->proc();
}

// A finished sequence: stored in program mode, run otherwise.
void complete(const std::string& line, const std::string& runAs = "", const std::string& argument = "") {
  if (bPrgMode)
    PrgCodeEntry(line);
  else
    runLine(runAs.empty() ? line : runAs, argument);
}

// A key that shows its display only while held: drawn at once, put back at release.
void showWhileHeld() {
  Global_Methods::Services().dspNumber(dspLine);
  Global_Variables::buUpEvent = true;
}

void enterState(const std::string& prefix, const std::string& sequence) {
  keyPrefix = prefix;
  keySequence = sequence;
}

void stepBrightness(std::int64_t step) {
  Settings_Vars::iDspBrth = std::clamp<std::int64_t>(Settings_Vars::iDspBrth + step, 0, 9);
  Global_Variables::dspColor = Global_Methods::LcdColor(Settings_Vars::iDspBrth);
  if (installedActions)
    installedActions->repaintDisplayFrame();
  keyPrefix.clear();
}

const char* operatorSymbol(std::int64_t code) {
  switch (code) {
  case 10:
    return "÷";
  case 20:
    return "x";
  case 21:
    return "^";
  case 30:
    return "-";
  default:
    return "+";
  }
}

void plainKey(std::int64_t code) {
  say(plainName(code));
  const std::string line = std::to_string(code);
  if (code == 32) {
    runLine(line);
    showWhileHeld();
    keyPrefix = "SST";
  } else if (code == 35 && !bPrgMode && Settings_Vars::bDelDigit) {
    runLine("43|30");
  } else {
    complete(line);
  }
}

void fKey(std::int64_t code) {
  const auto* names = spokenNames(code);
  if (code == 10 || code == 20 || code == 49) {
    plainKey(code);
    return;
  }
  if (isDigit(code)) {
    say("Set Fix format to " + std::to_string(code) + " decimals");
    complete("42|" + std::to_string(code), "", std::to_string(code));
    return;
  }
  if (names && names->f)
    say(names->f);
  switch (code) {
  case 30:
    stepBrightness(-1);
    break;
  case 40:
    stepBrightness(+1);
    break;
  case 31:
    runLine("42|31");
    say(bPrgMode ? "ON" : "OFF");
    break;
  case 33:
    runLine("42|33");
    break;
  case 36:
    if (bPrgMode) {
      keyPrefix.clear();
    } else {
      runLine("42|36");
      showWhileHeld();
    }
    break;
  default:
    complete("42|" + std::to_string(code));
  }
}

void gKey(std::int64_t code) {
  if (code == 36) {
    plainKey(code);
    return;
  }
  const std::string line = "43|" + std::to_string(code);
  if (isDigit(code)) {
    say(kSpokenGDigits[static_cast<std::size_t>(code)]);
    if (code == 9) {
      runLine(line);
      showWhileHeld();
    } else {
      complete(line);
    }
    return;
  }
  if (code == 30) {
    say(Settings_Vars::bDelDigit ? "Clear Display" : "Delete last digit");
    if (Settings_Vars::bDelDigit) {
      complete("35");
    } else {
      runLine(line);
      keyPrefix.clear();
    }
    return;
  }
  if (const auto* names = spokenNames(code); names && names->g)
    say(names->g);
  switch (code) {
  case 10:
    runLine(line);
    break;
  case 32:
    runLine(line);
    showWhileHeld();
    break;
  case 33:
    enterState("43|33", "GTO___");
    break;
  default:
    complete(line);
  }
}

// A GTO digit: two are collected, the third goes to the line.
void gtoDigit(std::int64_t d, bool point) {
  const std::size_t collected = pendArg.size();
  pendArg += std::to_string(d);
  const std::string lead = point ? "GTO ." : "GTO ";
  if (collected == 0) {
    keySequence = lead + pendArg + "__";
  } else if (collected == 1) {
    keySequence = lead + pendArg + "_";
  } else if (point) {
    runLine("43|33|48|" + pendArg);
  } else {
    complete("43|33|" + pendArg);
  }
}

// The STO, RCL and GTO states; false when the key acts as with no prefix.
bool registerStateKey(std::int64_t code) {
  const std::string prefix = keyPrefix;
  const bool sto = prefix.starts_with("44");
  const std::string base = sto ? "44" : "45";
  const std::string name = sto ? "STO" : "RCL";
  if (prefix == "43|33" || prefix == "43|33|48") {
    const bool point = prefix == "43|33|48";
    if (isDigit(code)) {
      say(plainName(code));
      gtoDigit(code, point);
      return true;
    }
    if (code == 48 && !point) {
      say("point");
      enterState("43|33|48", "GTO.___");
      return true;
    }
    return false;
  }
  if (!sto && !prefix.starts_with("45"))
    return false;
  const bool plainState = prefix == base;
  const bool pointState = prefix == base + "|48";
  const bool rclG = prefix == "45|43";
  if (isDigit(code)) {
    say(plainName(code));
    complete(prefix + "|" + std::to_string(code), rclG ? "45|" + std::to_string(code) : "", std::to_string(code));
    return true;
  }
  if (isOperator(code)) {
    say(plainName(code));
    enterState(base + "|" + std::to_string(code), name + operatorSymbol(code) + "_");
    return true;
  }
  if (isFinancial(code)) {
    say(plainName(code));
    complete(prefix + "|" + std::to_string(code), pointState ? base + "|" + std::to_string(code) : "");
    return true;
  }
  if (code == 48 && plainState) {
    say("point");
    enterState(base + "|48", name + " 1_");
    return true;
  }
  if (code == 26 && sto && plainState) {
    say("Odd Periods toggle");
    complete("44|26");
    return true;
  }
  if (code == 49 && !sto && plainState) {
    say("Sum");
    complete("45|49");
    return true;
  }
  if (code == 31 && rclG) {
    say("Internal rate of return seed");
    complete("45|43|31");
    return true;
  }
  return false;
}

void onKey() {
  if (keyPrefix == "42" || keyPrefix == "43") {
    const bool help = keyPrefix == "42";
    say(help ? "Show Help view" : "Show The Calculator's settings");
    EndOfEditing();
    if (!installedActions)
      return;
    installedActions->showKeyReleased();
    installedActions->updateDisplay();
    if (help)
      installedActions->openHelpPage();
    else
      installedActions->showSettingsWindow();
    return;
  }
  if (Settings_Vars::bOnKeyQuit) {
    say("Exit");
    if (installedActions)
      installedActions->quitApplication();
    return;
  }
  Global_Variables::bOFF = !Global_Variables::bOFF;
  say(Global_Variables::bOFF ? "OFF" : "ON");
  if (installedActions)
    installedActions->setCalculatorMenusVisible(!Global_Variables::bOFF);
}

// f, g, STO and RCL work in every state.
bool prefixKey(std::int64_t code) {
  const bool parenthesis = keyPrefix == "43" && Settings_Vars::bALG;
  switch (code) {
  case 42:
    say("F functions");
    Key42();
    keySequence = keyPrefix == "42" ? "FIX _" : "";
    return true;
  case 43:
    say("G functions");
    Key43();
    keySequence = keyPrefix == "45|43" ? "RCL G _" : "";
    return true;
  case 44:
    say(parenthesis ? "Open parenthesis" : "Store");
    if (parenthesis)
      runLine("43|44");
    else
      enterState("44", "STO_");
    return true;
  case 45:
    say(parenthesis ? "Close parenthesis" : "Recall");
    if (parenthesis)
      runLine("43|45");
    else
      enterState("45", "RCL_");
    return true;
  default:
    return false;
  }
}

} // namespace

void InstallKeyboardActions(KeyboardActions* actions) { installedActions = actions; }

void DispatchKey(std::int64_t code) {
  if (prefixKey(code))
    return;
  if (code == 41) {
    onKey();
    return;
  }
  if (registerStateKey(code))
    return;
  if (keyPrefix == "42")
    fKey(code);
  else if (keyPrefix == "43")
    gKey(code);
  else
    plainKey(code);
}

void FinishHeldKey() {
  if (!Global_Variables::buUpEvent)
    return;
  Global_Methods::PlaySound(1);
  Global_Variables::buUpEvent = false;
  const bool step = keyPrefix == "SST";
  if (step)
    keyPrefix.clear();
  if (bPrgMode) {
    if (step)
      ++prgLine;
    DisplayPrg();
  } else {
    if (step)
      ExecuteCommand();
    DisplayX();
  }
}

} // namespace Calculator
