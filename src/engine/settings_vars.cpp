/*
 * Resets the settings record to factory values and repairs out-of-range values after loading.
 * InitSettings fills the keyboard map from a fixed table of 39 pairs that gives each key index
 * 0..38 exactly once. ClampSettings replaces any unknown text choice by its default and clamps
 * each count and volume.
 */
#include "engine/settings_vars.h"

#include "engine/global_variables.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Settings_Vars {
namespace {

// Typed character -> key index; digits first, then the keys in key-code order.
constexpr std::array<std::pair<std::int64_t, std::int64_t>, 39> kDefaultKeyMap{{
    {'0', 0},  {'1', 1},  {'2', 2},  {'3', 3},  {'4', 4},  {'5', 5},  {'6', 6},  {'7', 7},  {'8', 8},  {'9', 9},
    {'/', 10}, {'n', 11}, {'i', 12}, {'p', 13}, {'m', 14}, {'v', 15}, {'c', 16}, {'*', 17}, {'y', 18}, {'x', 19},
    {'t', 20}, {'d', 21}, {'%', 22}, {'e', 23}, {'-', 24}, {'R', 25}, {'S', 26}, {'D', 27}, {9, 28},   {8, 29},
    {13, 30},  {'+', 31}, {'q', 32}, {'f', 33}, {'g', 34}, {'s', 35}, {'r', 36}, {'.', 37}, {'z', 38},
}};

// Compares by string value against each choice in turn.
bool isOneOf(const std::string& value, std::initializer_list<const char*> choices) {
  return std::any_of(choices.begin(), choices.end(), [&](const char* c) { return value == c; });
}

} // namespace

void InitSettings() {
  bALG = false;
  bClickSnd = true;
  bDecPer = false;
  bDelDigit = false;
  bEffSnd = true;
  bFast = false;
  bHilight = true;
  bOnKeyQuit = false;
  bPrgIns = false;
  bSpeak = false;
  decSep = ".";
  fDate = "M.DY";
  fixMode = "FIX";
  iClickVol = 100;
  iDspBrth = 9;
  iEffVol = 50;
  nDecs = 2;
  nDigits = 10;
  thSep = ",";
  Global_Variables::bWinTape = false;
  Global_Variables::bWinMem = false;
  // The map is replaced, not merged, so equivalents added by the user are gone after a reset.
  keyEquiv.clear();
  keyEquiv.insert(kDefaultKeyMap.begin(), kDefaultKeyMap.end());
}

void ClampSettings() {
  if (!isOneOf(decSep, {".", ","}))
    decSep = ".";
  // The group separator is always rewritten as the other one of "." and ",", even when decSep was
  // already valid.
  thSep = decSep == "." ? "," : ".";
  if (!isOneOf(fDate, {"M.DY", "D.MY", "Y.MD"}))
    fDate = "M.DY";
  if (!isOneOf(fixMode, {"FIX", "SCI", "ENG", "ALL"}))
    fixMode = "FIX";
  iClickVol = std::clamp<std::int64_t>(iClickVol, 0, 100);
  iEffVol = std::clamp<std::int64_t>(iEffVol, 0, 100);
  iDspBrth = std::clamp<std::int64_t>(iDspBrth, 0, 9);
  nDecs = std::clamp<std::int64_t>(nDecs, 0, 9);
  // Example: a loaded nDigits of 20 becomes 16 and 3 becomes 10; an nDecs of -1 becomes 0.
  nDigits = std::clamp<std::int64_t>(nDigits, 10, 16);
}

} // namespace Settings_Vars
