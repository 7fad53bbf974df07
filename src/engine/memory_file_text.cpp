#include "engine/memory_file_text.h"

#include "engine/byte_order_mark.h"
#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/error_report.h"
#include "engine/json_text.h"
#include "engine/key_table.h"
#include "engine/settings_vars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace File_Actions {
namespace {

using JsonText::Value;
namespace S = Settings_Vars;

constexpr std::string_view kAlgMarker = "42|26";
// Whole numbers are exact far beyond any count or group size the engine keeps.
constexpr double kWholeLimit = 1e15;
// The longest field of a key-code line: the three digits of GTO nnn.
constexpr std::size_t kMaxFieldLength = 3;

// Everything a memory file can change. A load fills a copy of the live state
// and commits it only when the whole file has passed.
struct Image {
  decltype(Calculator::Stk) stk{};
  TvmBrain fin;
  decltype(Calculator::StoReg) regs{};
  std::array<std::int64_t, 100> counts{};
  std::array<std::string, 1000> prg;
  std::int64_t prgLine = 0;
  bool bALG = false, bDecPer = false;
  std::string fDate, fixMode;
  std::int64_t nDecs = 0, nDigits = 0;
};

Image capture() {
  using namespace Calculator;
  return {Stk, *FinData, StoReg, Nj, PrgLst, prgLine, S::bALG, S::bDecPer, S::fDate, S::fixMode, S::nDecs, S::nDigits};
}

void commit(const Image& m) {
  using namespace Calculator;
  Stk = m.stk;
  *FinData = m.fin;
  FinData->StartLoan();
  StoReg = m.regs;
  Nj = m.counts;
  PrgLst = m.prg;
  prgLine = m.prgLine;
  S::bALG = m.bALG;
  S::bDecPer = m.bDecPer;
  S::fDate = m.fDate;
  S::fixMode = m.fixMode;
  S::nDecs = m.nDecs;
  S::nDigits = m.nDigits;
  S::ClampSettings();
  UndoStack.clear();
  bUndo = false;
}

// Typed reads that refuse rather than convert: a file that says something
// other than what the writer writes is not trusted at all. Sizes are another
// matter: a file may hold any number, and one no key can make is kept as the
// nearest that a key can, as every stored value is.
std::optional<double> storedNumber(const Value& v) {
  if (!v.isNumber())
    return std::nullopt;
  return v.toDouble();
}

std::optional<std::int64_t> wholeNumber(const Value& v, double low, double high) {
  const double d = v.toDouble();
  if (!v.isNumber() || d != std::trunc(d) || d < low || d > high)
    return std::nullopt;
  return static_cast<std::int64_t>(d);
}

bool isOneOf(const std::string& text, std::initializer_list<std::string_view> allowed) {
  return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
}

// A line the engine would run: known, programmable, plain digit fields.
bool isProgramLine(const std::string& text) {
  if (text.empty())
    return true;
  const auto line = Calculator::SplitLine(text);
  const bool plain = std::all_of(line.fields.begin(), line.fields.end(), [](const std::string& field) {
    return !field.empty() && field.size() <= kMaxFieldLength &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
  const auto* route = plain ? Calculator::FindRoute(line) : nullptr;
  return route && route->programmable;
}

// One member of a fixed section: its key, its JSON value in the live state,
// and how a file's value is checked and taken into the image.
struct Field {
  const char* key;
  std::function<Value(Image&)> get;
  std::function<bool(Image&, const Value&)> set;
};

Field number(const char* key, std::function<StoredValue&(Image&)> at) {
  return {key, [at](Image& m) { return Value(at(m)); },
          [at](Image& m, const Value& v) {
            const auto d = storedNumber(v);
            if (d)
              at(m) = *d;
            return d.has_value();
          }};
}

Field flag(const char* key, std::function<bool&(Image&)> at) {
  return {key, [at](Image& m) { return Value(at(m)); },
          [at](Image& m, const Value& v) {
            if (v.isBool())
              at(m) = v.toBool();
            return v.isBool();
          }};
}

Field integer(const char* key, std::function<std::int64_t&(Image&)> at, double low, double high) {
  return {key, [at](Image& m) { return Value(static_cast<long long>(at(m))); },
          [at, low, high](Image& m, const Value& v) {
            const auto n = wholeNumber(v, low, high);
            if (n)
              at(m) = *n;
            return n.has_value();
          }};
}

Field choice(const char* key, std::function<std::string&(Image&)> at, std::initializer_list<std::string_view> allowed) {
  const std::vector<std::string_view> values(allowed);
  return {key, [at](Image& m) { return Value(at(m)); },
          [at, values](Image& m, const Value& v) {
            const bool ok = v.isString() && std::find(values.begin(), values.end(), v.toString()) != values.end();
            if (ok)
              at(m) = v.toString();
            return ok;
          }};
}

const std::vector<Field>& stackFields() {
  static const std::vector<Field> fields{
      number("X", [](Image& m) -> StoredValue& { return m.stk[1]; }),
      number("Y", [](Image& m) -> StoredValue& { return m.stk[2]; }),
      number("Z", [](Image& m) -> StoredValue& { return m.stk[3]; }),
      number("T", [](Image& m) -> StoredValue& { return m.stk[4]; }),
      number("LX", [](Image& m) -> StoredValue& { return m.stk[0]; }),
  };
  return fields;
}

const std::vector<Field>& financialFields() {
  static const std::vector<Field> fields{
      number("N", [](Image& m) -> StoredValue& { return m.fin.N; }),
      number("I", [](Image& m) -> StoredValue& { return m.fin.xI; }),
      number("PV", [](Image& m) -> StoredValue& { return m.fin.PV; }),
      number("PMT", [](Image& m) -> StoredValue& { return m.fin.PMT; }),
      number("FV", [](Image& m) -> StoredValue& { return m.fin.FV; }),
      flag("BEG", [](Image& m) -> bool& { return m.fin.Begin; }),
      flag("ODD", [](Image& m) -> bool& { return m.fin.Odd; }),
      // The amortisation refuses a group outside 1..99 where it is used.
      integer(
          "GRP", [](Image& m) -> std::int64_t& { return m.fin.Group; }, -kWholeLimit, kWholeLimit),
  };
  return fields;
}

const std::vector<Field>& settingsFields() {
  static const std::vector<Field> fields{
      flag("ALGM", [](Image& m) -> bool& { return m.bALG; }),
      flag("NXX", [](Image& m) -> bool& { return m.bDecPer; }),
      choice("DATE", [](Image& m) -> std::string& { return m.fDate; }, {"M.DY", "D.MY", "Y.MD"}),
      choice("FIXM", [](Image& m) -> std::string& { return m.fixMode; }, {"FIX", "SCI", "ENG", "ALL"}),
      integer(
          "DECS", [](Image& m) -> std::int64_t& { return m.nDecs; }, 0, 9),
      integer(
          "NDIG", [](Image& m) -> std::int64_t& { return m.nDigits; }, 10, 16),
  };
  return fields;
}

// The index in a member name made of a prefix and exactly `width` digits, or nothing.
std::optional<std::size_t> numberedIndex(std::string_view name, std::string_view prefix, std::size_t width) {
  if (name.size() != prefix.size() + width || !name.starts_with(prefix))
    return std::nullopt;
  std::size_t index = 0;
  for (const char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9')
      return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  return index;
}

Value writeFields(const std::vector<Field>& fields, Image& m) {
  JsonText::Object section;
  for (const auto& field : fields)
    section.push_back({field.key, field.get(m)});
  return section;
}

bool readFields(const std::vector<Field>& fields, const Value& section, Image& m) {
  return std::all_of(fields.begin(), fields.end(), [&](const Field& field) {
    const Value* value = section.find(field.key);
    return !value || field.set(m, *value);
  });
}

Value writeRegisters(const Image& m) {
  JsonText::Object section;
  for (std::size_t i = 0; i < m.regs.size(); ++i) {
    section.push_back({"R" + DecimalText::ZeroPadded(i, 2), static_cast<double>(m.regs[i])});
    section.push_back({"N" + DecimalText::ZeroPadded(i, 2), static_cast<long long>(m.counts[i])});
  }
  return section;
}

// Every register 0 with a count of 1, then the members the section names.
// The first member of a name counts, as a lookup by name finds it.
bool readRegisters(const Value& section, Image& m) {
  m.regs.fill(0);
  m.counts.fill(1);
  std::array<bool, 100> regSeen{}, countSeen{};
  for (const auto& [name, value] : section.object()) {
    if (const auto i = numberedIndex(name, "R", 2); i && !regSeen[*i]) {
      regSeen[*i] = true;
      const auto d = storedNumber(value);
      if (!d)
        return false;
      m.regs[*i] = *d;
    } else if (const auto j = numberedIndex(name, "N", 2); j && !countSeen[*j]) {
      countSeen[*j] = true;
      const auto n = wholeNumber(value, 0, 99);
      if (!n)
        return false;
      m.counts[*j] = *n;
    }
  }
  return true;
}

Value writeProgram(const Image& m) {
  JsonText::Object section;
  for (std::size_t j = 0; j < m.prg.size(); ++j)
    if (!m.prg[j].empty())
      section.push_back({DecimalText::ZeroPadded(j, 3), m.prg[j]});
  return section;
}

// Every line empty, then the lines the section names; the pointer goes to 0.
bool readProgram(const Value& section, Image& m) {
  m.prg.fill({});
  std::array<bool, 1000> seen{};
  for (const auto& [name, value] : section.object()) {
    const auto j = numberedIndex(name, "", 3);
    if (!j || seen[*j])
      continue;
    seen[*j] = true;
    if (!value.isString() || !isProgramLine(value.toString()))
      return false;
    m.prg[*j] = value.toString();
  }
  m.prgLine = 0;
  return true;
}

bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

void refuse(const std::string& title, const std::string& detail) {
  Global_Methods::SetError(title, detail);
  Global_Methods::ShowErrorMessage();
}

// The file's sections applied to the image in their fixed order; false at the first fault.
bool applySections(const Value& file, Image& m) {
  if (const Value* logic = file.find("LOGIC")) {
    if (!logic->isString())
      return false;
    m.bALG = logic->toString() == "ALG";
  }
  const std::array<std::pair<const char*, std::function<bool(const Value&)>>, 5> sections{{
      {"STK", [&m](const Value& v) { return readFields(stackFields(), v, m); }},
      {"FIN", [&m](const Value& v) { return readFields(financialFields(), v, m); }},
      {"REG", [&m](const Value& v) { return readRegisters(v, m); }},
      {"PRG", [&m](const Value& v) { return readProgram(v, m); }},
      {"SETT", [&m](const Value& v) { return readFields(settingsFields(), v, m); }},
  }};
  return std::all_of(sections.begin(), sections.end(), [&](const auto& section) {
    const Value* value = file.find(section.first);
    return !value || (value->isObject() && section.second(*value));
  });
}

bool hasKnownKey(const Value& file) {
  return std::any_of(file.object().begin(), file.object().end(), [](const JsonText::Member& member) {
    return isOneOf(member.name, {"LOGIC", "STK", "FIN", "REG", "PRG", "SETT"});
  });
}

} // namespace

std::string MemoryFileText(const MemorySections& sections) {
  Image now = capture();
  JsonText::Object file{{"ID", "LYN"}, {"TYPE", "MEMORY"}, {"LOGIC", now.prg[0] == kAlgMarker ? "ALG" : "RPN"}};
  if (sections.stack)
    file.push_back({"STK", writeFields(stackFields(), now)});
  if (sections.financial)
    file.push_back({"FIN", writeFields(financialFields(), now)});
  if (sections.registers)
    file.push_back({"REG", writeRegisters(now)});
  if (sections.program)
    file.push_back({"PRG", writeProgram(now)});
  if (sections.settings)
    file.push_back({"SETT", writeFields(settingsFields(), now)});
  return JsonText::Write(file);
}

void ShowFileError(const std::string& detail) { refuse(kFileErrorTitle, detail); }

bool ApplyMemoryFile(std::string_view text) {
  text = ByteOrderMark::Stripped(text);
  if (isBlank(text)) {
    ShowFileError(kNothingToLoadText);
    return false;
  }
  const auto file = text.size() <= kMaxMemoryFileSize ? JsonText::Parse(text) : std::nullopt;
  if (!file || !file->isObject()) {
    ShowFileError(kUnreadableFileText);
    return false;
  }
  if (const Value* id = file->find("ID"); id && !(id->isString() && id->toString() == "LYN")) {
    refuse("Wrong calculator File.", "Not for LYN calculator.");
    return false;
  }
  if (const Value* type = file->find("TYPE"); type && !(type->isString() && type->toString() == "MEMORY")) {
    refuse("Wrong File Type", "The File is not a Memory file..");
    return false;
  }
  if (!hasKnownKey(*file)) {
    ShowFileError(kNothingToLoadText);
    return false;
  }
  Image image = capture();
  if (!applySections(*file, image)) {
    ShowFileError(kUnreadableFileText);
    return false;
  }
  commit(image);
  return true;
}

} // namespace File_Actions
