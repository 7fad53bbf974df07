#include "engine/memory_text.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/json_text.h"
#include "engine/key_table.h"
#include "finance/tvm_registers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace MemoryText {
namespace {

using namespace Calculator;

constexpr long long kMostRepeats = 99;
constexpr std::array<std::string_view, 5> kStackItems{"LX", "X", "Y", "Z", "T"};

void readFinancial(const std::string& item, const JsonText::Value& value) {
  TvmBrain& fin = *FinData;
  const auto reg =
      std::find_if(kTvmRegisters.begin(), kTvmRegisters.end(), [&](const TvmRegister& r) { return r.name == item; });
  if (reg != kTvmRegisters.end())
    fin.*reg->field = value.toDouble(fin.*reg->field);
  else if (item == "BEG")
    fin.Begin = value.toBool(fin.Begin);
  else if (item == "ODD")
    fin.Odd = value.toBool(fin.Odd);
  else if (item == "GRP")
    fin.Group = value.toInt(fin.Group);
}

void readMember(const std::string& name, const JsonText::Value& value) {
  const auto dash = name.find('-');
  const std::string section = name.substr(0, dash);
  const std::string item = dash == std::string::npos ? "" : name.substr(dash + 1, name.find('-', dash + 1) - dash - 1);
  const std::int64_t k = FieldValue(item);
  if (section == "Stk") {
    const auto it = std::find(kStackItems.begin(), kStackItems.end(), item);
    if (it != kStackItems.end()) {
      auto& level = Stk[static_cast<std::size_t>(it - kStackItems.begin())];
      level = value.toDouble(level);
    }
  } else if (section == "Fin") {
    readFinancial(item, value);
  } else if (section == "REG" && k >= 0 && k <= 99) {
    StoReg[static_cast<std::size_t>(k)] = value.toDouble(StoReg[static_cast<std::size_t>(k)]);
  } else if (section == "Nj" && k >= 0 && k <= 99) {
    // The Nj key accepts counts up to 99; a larger one would stall NPV and IRR.
    Nj[static_cast<std::size_t>(k)] = std::clamp<long long>(value.toInt(1), 1, kMostRepeats);
  } else if (section == "PRG" && k >= 0 && k <= 999) {
    PrgLst[static_cast<std::size_t>(k)] = value.toString();
  }
}

} // namespace

std::string Write() {
  JsonText::Object members{{"TYPE", "MEMORY"}};
  for (std::size_t level = 0; level < kStackItems.size(); ++level)
    members.push_back({"Stk-" + std::string(kStackItems[level]), Stk[level]});
  const TvmBrain& fin = *FinData;
  for (const auto& reg : kTvmRegisters)
    members.push_back({"Fin-" + std::string(reg.name), fin.*reg.field});
  members.insert(members.end(),
                 {{"Fin-BEG", fin.Begin}, {"Fin-ODD", fin.Odd}, {"Fin-GRP", static_cast<long long>(fin.Group)}});
  for (std::size_t i = 0; i < StoReg.size(); ++i) {
    members.push_back({"REG-" + DecimalText::ZeroPadded(i, 2), StoReg[i]});
    members.push_back({"Nj-" + DecimalText::ZeroPadded(i, 2), static_cast<long long>(Nj[i])});
  }
  for (std::size_t j = 0; j < PrgLst.size(); ++j)
    if (!PrgLst[j].empty())
      members.push_back({"PRG-" + DecimalText::ZeroPadded(j, 3), PrgLst[j]});
  return JsonText::Write(members);
}

bool Read(const std::string& text) {
  const auto document = JsonText::Parse(text);
  if (!document || !document->isObject())
    return false;
  for (const auto& member : document->object())
    readMember(member.name, member.value);
  return true;
}

} // namespace MemoryText
