/*
 * Maps the property names given to keyrun --set onto the settings and process-wide variables they
 * write. Each table entry is a Setter closure built by boolean, integer or choice. The closure
 * parses the text, checks it, and only then writes its captured variable, so a rejected value
 * leaves the variable as it was. SetProperty looks up a name, applies it and then clamps the
 * settings, and PropertyNames lists the same table.
 */
#include "keyrun/keyrun_options.h"

#include "engine/global_variables.h"
#include "engine/settings_vars.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace {

// Accepts only "true"/"1" and "false"/"0". Anything else, including empty text, returns false and
// leaves out untouched.
bool parseBool(const std::string& text, bool& out) {
  if (text == "true" || text == "1")
    out = true;
  else if (text == "false" || text == "0")
    out = false;
  else
    return false;
  return true;
}

// The whole text must parse, so "12" passes while "12a", " 12" and "+12" fail.
bool parseInt(const std::string& text, std::int64_t& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

using Setter = std::function<bool(const std::string&)>;

Setter boolean(bool& target) {
  return [&target](const std::string& v) { return parseBool(v, target); };
}
// Both bounds are inclusive; nDigits, for example, accepts 10 through 16.
Setter integer(std::int64_t& target, std::int64_t low, std::int64_t high) {
  return [&target, low, high](const std::string& v) {
    std::int64_t value = 0;
    if (!parseInt(v, value) || value < low || value > high)
      return false;
    target = value;
    return true;
  };
}
// The match is exact and case-sensitive, so "sci" is refused for fixMode.
Setter choice(std::string& target, std::initializer_list<const char*> choices) {
  return [&target, values = std::vector<std::string>(choices.begin(), choices.end())](const std::string& v) {
    if (std::find(values.begin(), values.end(), v) == values.end())
      return false;
    target = v;
    return true;
  };
}

const std::map<std::string, Setter>& setters() {
  namespace S = Settings_Vars;
  namespace G = Global_Variables;
  // Built once, on the first call. Being a std::map, it yields PropertyNames in sorted name order.
  static const std::map<std::string, Setter> table{
      {"bALG", boolean(S::bALG)},
      {"bClickSnd", boolean(S::bClickSnd)},
      {"bDecPer", boolean(S::bDecPer)},
      {"bDelDigit", boolean(S::bDelDigit)},
      {"bEffSnd", boolean(S::bEffSnd)},
      {"bFast", boolean(S::bFast)},
      {"bHilight", boolean(S::bHilight)},
      {"bOnKeyQuit", boolean(S::bOnKeyQuit)},
      {"bPrgIns", boolean(S::bPrgIns)},
      {"bSpeak", boolean(S::bSpeak)},
      {"bTrace", boolean(S::bTrace)},
      {"decSep", choice(S::decSep, {".", ","})},
      {"fDate", choice(S::fDate, {"M.DY", "D.MY", "Y.MD"})},
      {"fixMode", choice(S::fixMode, {"FIX", "SCI", "ENG", "ALL"})},
      {"iClickVol", integer(S::iClickVol, 0, 100)},
      {"iDspBrth", integer(S::iDspBrth, 0, 9)},
      {"iEffVol", integer(S::iEffVol, 0, 100)},
      {"nDecs", integer(S::nDecs, 0, 9)},
      {"nDigits", integer(S::nDigits, 10, 16)},
      {"bPrint", boolean(G::bPrint)},
      {"bOFF", boolean(G::bOFF)},
      {"bWinMem", boolean(G::bWinMem)},
      {"bWinTape", boolean(G::bWinTape)},
  };
  return table;
}

} // namespace

bool SetProperty(const std::string& name, const std::string& value) {
  const auto it = setters().find(name);
  if (it == setters().end() || !it->second(value))
    return false;
  // ClampSettings runs after every successful set, so later settings see values already clamped.
  Settings_Vars::ClampSettings();
  return true;
}

std::string PropertyNames() {
  std::string names;
  for (const auto& [name, setter] : setters())
    names += (names.empty() ? "" : " ") + name;
  return names;
}
