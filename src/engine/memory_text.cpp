/*
 * Writes the stack, the TVM registers, the storage registers with their Nj counts and the
 * non-empty program lines as one flat JSON object, and reads such text back. Each member name
 * joins a section and an item with a dash. Read parses the text once and passes each member to
 * readMember. readMember dispatches on the section to typed readers that write straight into the
 * live Calculator state. A refused member stops nothing: the rest are still taken, and the refused
 * names are returned.
 */
#include "engine/memory_text.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/json_text.h"
#include "engine/key_table.h"
#include "finance/tvm_registers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace MemoryText {
namespace {

using namespace Calculator;

constexpr long long kMostRepeats = 99;
// Whole numbers are exact far beyond any group size the engine keeps.
constexpr double kWholeLimit = 1e15;
// Position is the Stk index: LX is Stk[0], X is Stk[1] and T is Stk[4]. Write and readMember both
// map names to levels through this order.
constexpr std::array<std::string_view, 5> kStackItems{"LX", "X", "Y", "Z", "T"};

// Each reader takes a value into its target and says whether it could: a
// value of another JSON type, or a fraction where a count belongs, is refused
// and the target keeps what it held.
bool readNumber(StoredValue& target, const JsonText::Value& value) {
  if (!value.isNumber())
    return false;
  target = value.toDouble();
  return true;
}

bool readFlag(bool& target, const JsonText::Value& value) {
  if (!value.isBool())
    return false;
  target = value.toBool();
  return true;
}

// Only whole values pass: 3 passes, while 3.5 or a non-number gives nothing. The caller checks the
// range.
std::optional<double> wholeNumber(const JsonText::Value& value) {
  if (!value.isNumber() || value.toDouble() != std::trunc(value.toDouble()))
    return std::nullopt;
  return value.toDouble();
}

bool readGroup(std::int64_t& target, const JsonText::Value& value) {
  const auto group = wholeNumber(value);
  if (!group || std::fabs(*group) > kWholeLimit)
    return false;
  target = static_cast<std::int64_t>(*group);
  return true;
}

// The Nj key makes counts of 1 to 99; a larger one would stall NPV and IRR.
bool readCount(std::int64_t& target, const JsonText::Value& value) {
  const auto count = wholeNumber(value);
  if (!count)
    return false;
  // A whole count outside 1..99 is kept at the nearest end: 0 or -4 become 1, and 250 becomes 99.
  target = static_cast<std::int64_t>(std::clamp<double>(*count, 1, kMostRepeats));
  return true;
}

bool readLine(std::string& target, const JsonText::Value& value) {
  if (!value.isString())
    return false;
  target = value.toString();
  return true;
}

bool readFinancial(const std::string& item, const JsonText::Value& value) {
  TvmBrain& fin = *FinData;
  // A TVM register is found by name and written through its member pointer, the same way Write
  // reads it.
  const auto reg =
      std::find_if(kTvmRegisters.begin(), kTvmRegisters.end(), [&](const TvmRegister& r) { return r.name == item; });
  if (reg != kTvmRegisters.end())
    return readNumber(fin.*reg->field, value);
  if (item == "BEG")
    return readFlag(fin.Begin, value);
  if (item == "ODD")
    return readFlag(fin.Odd, value);
  if (item == "GRP")
    return readGroup(fin.Group, value);
  return true; // a member the file may hold and nothing reads
}

// False when the member names a value and cannot give it.
bool readMember(const std::string& name, const JsonText::Value& value) {
  // The section is the text before the first dash, and the item is the text up to any second dash:
  // "REG-05-x" gives "REG" and "05". A name with no dash gives an empty item.
  const auto dash = name.find('-');
  const std::string section = name.substr(0, dash);
  const std::string item = dash == std::string::npos ? "" : name.substr(dash + 1, name.find('-', dash + 1) - dash - 1);
  const std::int64_t k = FieldValue(item);
  const auto index = static_cast<std::size_t>(k);
  if (section == "Stk") {
    const auto it = std::find(kStackItems.begin(), kStackItems.end(), item);
    // An unknown item answers true, as do an unknown section and an index out of range, so it is
    // ignored rather than listed as dropped.
    return it == kStackItems.end() || readNumber(Stk[static_cast<std::size_t>(it - kStackItems.begin())], value);
  }
  if (section == "Fin")
    return readFinancial(item, value);
  if (section == "REG" && k >= 0 && k <= 99)
    return readNumber(StoReg[index], value);
  if (section == "Nj" && k >= 0 && k <= 99)
    return readCount(Nj[index], value);
  if (section == "PRG" && k >= 0 && k <= 999)
    return readLine(PrgLst[index], value);
  return true;
}

} // namespace

std::string Write() {
  JsonText::Object members{{"TYPE", "MEMORY"}};
  for (std::size_t level = 0; level < kStackItems.size(); ++level)
    members.push_back({"Stk-" + std::string(kStackItems[level]), static_cast<double>(Stk[level])});
  const TvmBrain& fin = *FinData;
  for (const auto& reg : kTvmRegisters)
    members.push_back({"Fin-" + std::string(reg.name), static_cast<double>(fin.*reg.field)});
  members.insert(members.end(),
                 {{"Fin-BEG", fin.Begin}, {"Fin-ODD", fin.Odd}, {"Fin-GRP", static_cast<long long>(fin.Group)}});
  for (std::size_t i = 0; i < StoReg.size(); ++i) {
    members.push_back({"REG-" + DecimalText::ZeroPadded(i, 2), static_cast<double>(StoReg[i])});
    members.push_back({"Nj-" + DecimalText::ZeroPadded(i, 2), static_cast<long long>(Nj[i])});
  }
  // Empty lines are skipped, and Read clears nothing, so reading this text back leaves those lines
  // as memory held them.
  for (std::size_t j = 0; j < PrgLst.size(); ++j)
    if (!PrgLst[j].empty())
      members.push_back({"PRG-" + DecimalText::ZeroPadded(j, 3), PrgLst[j]});
  return JsonText::Write(members);
}

std::optional<std::vector<std::string>> Read(const std::string& text) {
  const auto document = JsonText::Parse(text);
  if (!document || !document->isObject())
    return std::nullopt;
  std::vector<std::string> dropped;
  // Every member is tried, even after a refusal; the refused names come out in document order.
  for (const auto& member : document->object())
    if (!readMember(member.name, member.value))
      dropped.push_back(member.name);
  return dropped;
}

} // namespace MemoryText
