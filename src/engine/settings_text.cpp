/*
 * Converts the settings record to and from one JSON object through a table of Field entries, each
 * pairing a key with a getter and a setter bound by reference to a setting. Write walks the table
 * in its order and appends the key-equivalence list as KEQU. Read parses the text, hands each
 * present member to its setter, clamps the whole record and then reads KEQU. Members missing from
 * the text keep their current values.
 */
#include "engine/settings_text.h"

#include "engine/global_variables.h"
#include "engine/json_text.h"
#include "engine/key_table.h"
#include "engine/settings_vars.h"
#include "engine/stored_value.h"

#include <functional>

namespace SettingsText {
namespace {

namespace S = Settings_Vars;
namespace G = Global_Variables;

// One member of the file: its key, how to write the property and how to read
// it; the reading refuses a value of another JSON type and keeps the property.
struct Field {
  const char* key;
  std::function<JsonText::Value()> get;
  // Returns false, leaving the target unchanged, when the JSON value has the wrong type.
  std::function<bool(const JsonText::Value&)> set;
};

// The lambdas capture the target by reference, so each Field reads and writes the namespace-scope
// setting itself.
Field flag(const char* key, bool& target) {
  return {key, [&target] { return JsonText::Value(target); },
          [&target](const JsonText::Value& v) {
            if (v.isBool())
              target = v.toBool();
            return v.isBool();
          }};
}
Field text(const char* key, std::string& target) {
  return {key, [&target] { return JsonText::Value(target); },
          [&target](const JsonText::Value& v) {
            if (v.isString())
              target = v.toString();
            return v.isString();
          }};
}
// A number of any size: the range is clamped afterwards.
Field integer(const char* key, std::int64_t& target) {
  return {key, [&target] { return JsonText::Value(static_cast<long long>(target)); },
          [&target](const JsonText::Value& v) {
            if (v.isNumber())
              target = v.toInt();
            return v.isNumber();
          }};
}
// The value passes through clampOverflow before it is stored; a non-number is refused.
Field number(const char* key, double& target) {
  return {key, [&target] { return JsonText::Value(target); },
          [&target](const JsonText::Value& v) {
            if (v.isNumber())
              target = Global_Methods::clampOverflow(v.toDouble());
            return v.isNumber();
          }};
}

// Members 1 to 22, in the order of the file.
const std::vector<Field>& fields() {
  // Built once on first use; the order here is the order of the written members, 22 entries before
  // KEQU.
  static const std::vector<Field> table{
      flag("ALGM", S::bALG),        flag("BCLK", S::bClickSnd),    flag("N.XX", S::bDecPer),
      flag("CLXM", S::bDelDigit),   flag("BEFX", S::bEffSnd),      flag("FAST", S::bFast),
      flag("HIGH", S::bHilight),    flag("ONKEY", S::bOnKeyQuit),  flag("PRGIN", S::bPrgIns),
      flag("SPEAK", S::bSpeak),     flag("TRACE", S::bTrace),      text("DSEP", S::decSep),
      text("DATE", S::fDate),       text("FIXM", S::fixMode),      integer("VCLK", S::iClickVol),
      integer("BRGH", S::iDspBrth), integer("VEFX", S::iEffVol),   integer("DECS", S::nDecs),
      integer("NDIG", S::nDigits),  number("WScale", G::scrScale), flag("WTape", G::bWinTape),
      flag("WStkFin", G::bWinMem),
  };
  return table;
}

} // namespace

std::string KeyEquivalenceList() {
  std::string list;
  // The map iterates in ascending code order, so codes 48 and 49 mapped to 0 and 1 give
  // "48=0//49=1". An empty map gives an empty string.
  for (const auto& [code, index] : S::keyEquiv)
    list += (list.empty() ? "" : "//") + std::to_string(code) + "=" + std::to_string(index);
  return list;
}

void ReadKeyEquivalenceList(const std::string& list) {
  // The old map is cleared first, so an empty list leaves no key equivalents at all, not the
  // defaults.
  S::keyEquiv.clear();
  std::size_t start = 0;
  // The loop stops after the entry that no further "//" follows. An empty entry, as from a
  // trailing "//", is skipped.
  while (start <= list.size()) {
    const auto end = list.find("//", start);
    const std::string entry = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const auto eq = entry.find('=');
    if (!entry.empty()) {
      const std::string code = entry.substr(0, eq);
      // The code is everything before the first "=", and the index is the text between it and any
      // second "=".
      const std::string index = eq == std::string::npos ? "" : entry.substr(eq + 1, entry.find('=', eq + 1) - eq - 1);
      const auto keyIndex = Calculator::FieldValue(index);
      // Only indices 0..38 are kept, and a repeated code takes the last kept entry. For example,
      // "65=25//65=99" leaves 65 mapped to 25, while "65=25//65=3" maps it to 3.
      if (keyIndex >= 0 && keyIndex <= 38)
        S::keyEquiv[Calculator::FieldValue(code)] = keyIndex;
    }
    if (end == std::string::npos)
      break;
    start = end + 2;
  }
}

std::string Write() {
  JsonText::Object members;
  for (const auto& field : fields())
    members.push_back({field.key, field.get()});
  members.push_back({"KEQU", KeyEquivalenceList()});
  return JsonText::Write(members);
}

std::optional<std::vector<std::string>> Read(const std::string& text) {
  const auto document = JsonText::Parse(text);
  // A text that is not a JSON object returns nullopt before any setting is touched.
  if (!document || !document->isObject())
    return std::nullopt;
  std::vector<std::string> dropped;
  for (const auto& field : fields())
    if (const auto* value = document->find(field.key); value && !field.set(*value))
      dropped.emplace_back(field.key);
  // Clamping runs after all fields and before KEQU, and it also derives thSep, which has no member
  // of its own.
  S::ClampSettings();
  if (const auto* list = document->find("KEQU")) {
    if (list->isString())
      ReadKeyEquivalenceList(list->toString());
    else
      dropped.emplace_back("KEQU");
  }
  return dropped;
}

} // namespace SettingsText
