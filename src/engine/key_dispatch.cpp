#include "engine/key_dispatch.h"

#include "engine/key_dispatch_tables.h"

#include "engine/calculator_state.h"
#include "engine/clearing_keys.h"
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
#include <span>
#include <string>

namespace Calculator {
namespace {

using namespace KeyCells;

KeyboardActions* installedActions = nullptr;

const Cell* findCell(std::span<const Cell> table, std::int64_t code) {
  const auto it = std::find_if(table.begin(), table.end(), [code](const Cell& c) { return c.code == code; });
  return it == table.end() ? nullptr : &*it;
}

const OperatorSign* findOperator(std::int64_t code) {
  const auto it = std::find_if(kOperators.begin(), kOperators.end(), [code](const auto& o) { return o.code == code; });
  return it == kOperators.end() ? nullptr : &*it;
}

bool isDigit(std::int64_t code) { return code >= 0 && code <= 9; }
bool isFinancial(std::int64_t code) { return code >= 11 && code <= 15; }

void say(const std::string& text) {
  if (Settings_Vars::bSpeak && !text.empty())
    Global_Methods::Services().speak(text);
}

std::string spokenText(const Cell& cell) {
  if (cell.choose && cell.choose())
    return cell.alternative;
  return cell.spoken ? cell.spoken : "";
}

// The no-prefix name of a key, as the register and GTO states speak it too.
std::string plainName(std::int64_t code) {
  if (isDigit(code))
    return std::to_string(code);
  const Cell* cell = findCell(kPlainKeys, code);
  return cell ? spokenText(*cell) : "";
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

void plainKey(std::int64_t code);

// Carries out a cell of the f, g or no-prefix table; `line` is the key-code
// line the key completes there.
void act(const Cell& cell, std::int64_t code, const std::string& line) {
  if (cell.act == Act::Plain) {
    plainKey(code);
    return;
  }
  say(spokenText(cell));
  switch (cell.act) {
  case Act::Line:
    complete(line);
    break;
  case Act::AtOnce:
    runLine(line);
    break;
  case Act::Held:
    runLine(line);
    showWhileHeld();
    break;
  case Act::Step:
    runLine(line);
    showWhileHeld();
    keyPrefix = "SST";
    break;
  case Act::Clear:
    if (clxDeletesDigit())
      Key4330(); // backspace alone: unlike g ←, the key leaves the marker backspace left
    else
      complete("35");
    break;
  case Act::Backspace:
    if (Settings_Vars::bDelDigit) {
      complete("35");
    } else {
      runLine(line);
      keyPrefix.clear();
    }
    break;
  case Act::Brightness:
    stepBrightness(code == 30 ? -1 : +1);
    break;
  case Act::ProgramMode:
    runLine(line);
    say(bPrgMode ? "ON" : "OFF");
    break;
  case Act::Prefix:
    if (bPrgMode) {
      keyPrefix.clear();
    } else {
      runLine(line);
      showWhileHeld();
    }
    break;
  case Act::Goto:
    enterState("43|33", "GTO___");
    break;
  case Act::Plain:
    break;
  }
}

void plainKey(std::int64_t code) {
  const std::string line = std::to_string(code);
  if (isDigit(code)) {
    say(line);
    complete(line);
  } else if (const Cell* cell = findCell(kPlainKeys, code)) {
    act(*cell, code, line);
  }
}

void fKey(std::int64_t code) {
  const std::string digit = std::to_string(code);
  if (isDigit(code)) {
    say("Set Fix format to " + digit + " decimals");
    complete("42|" + digit, "", digit);
  } else if (const Cell* cell = findCell(kFKeys, code)) {
    act(*cell, code, "42|" + digit);
  } else {
    plainKey(code);
  }
}

void gKey(std::int64_t code) {
  if (const Cell* cell = findCell(kGKeys, code))
    act(*cell, code, "43|" + std::to_string(code));
  else
    plainKey(code);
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

// The GTO and GTO point states; false when the key acts as with no prefix.
bool gotoStateKey(std::int64_t code) {
  const bool point = keyPrefix == "43|33|48";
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

// The STO and RCL states and their continuations; false when the key acts as
// with no prefix.
bool registerStateKey(std::int64_t code) {
  const std::string prefix = keyPrefix;
  const bool sto = prefix.starts_with("44");
  const std::string base = sto ? "44" : "45";
  const std::string name = sto ? "STO" : "RCL";
  const bool pointState = prefix == base + "|48";
  const bool rclG = prefix == "45|43";
  const std::string line = prefix + "|" + std::to_string(code);
  if (isDigit(code)) {
    say(plainName(code));
    complete(line, rclG ? "45|" + std::to_string(code) : "", std::to_string(code));
  } else if (const auto* op = findOperator(code)) {
    say(plainName(code));
    enterState(base + "|" + std::to_string(code), name + op->sign + "_");
  } else if (isFinancial(code)) {
    say(plainName(code));
    complete(line, pointState ? base + "|" + std::to_string(code) : "");
  } else if (code == 48 && prefix == base) {
    say("point");
    enterState(base + "|48", name + " 1_");
  } else if (const auto it = std::find_if(kStateKeys.begin(), kStateKeys.end(),
                                          [&](const StateKey& k) { return k.prefix == prefix && k.code == code; });
             it != kStateKeys.end()) {
    say(it->spoken);
    complete(line);
  } else {
    return false;
  }
  return true;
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

// f, g, STO and RCL work in every state. In algebraic mode g STO and g RCL
// are the parentheses, stored in program mode as every other key is.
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
      complete("43|44");
    else
      enterState("44", "STO_");
    return true;
  case 45:
    say(parenthesis ? "Close parenthesis" : "Recall");
    if (parenthesis)
      complete("43|45");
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
  if (keyPrefix == "43|33" || keyPrefix == "43|33|48") {
    if (gotoStateKey(code))
      return;
  } else if (keyPrefix.starts_with("44") || keyPrefix.starts_with("45")) {
    if (registerStateKey(code))
      return;
  }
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
