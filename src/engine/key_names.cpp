/*
 * Turns a key-code line into the bracketed key names that the tape and memory panel show, and a
 * program line into its fixed-width key-code column. CodeToKeySeq splits the line with SplitLine
 * and picks a helper by field count. Each helper looks names up in kKeyNames through nameOf, so
 * the table holds every name text; only digits and register arguments are copied from the line's
 * own fields. PrgmDisplay reads the stored line from PrgLst and lays out up to three fields
 * without looking at any names.
 */
#include "engine/key_names.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_table.h"
#include "engine/settings_vars.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Calculator {
namespace {

// Which part of a line a name belongs to: the key alone, the key after a
// prefix, the key after RCL g, or the operator of STO/RCL register arithmetic.
enum class Group { Plain, F, G, Sto, Rcl, RclG, StoOp, RclOp };

struct KeyName {
  Group group;
  std::int64_t value;
  std::string_view name;
};

// Every key name a program line can show. Stored files and users' listings
// rely on these texts, odd spellings ("EXX") included: never reword them.
constexpr std::array<KeyName, 103> kKeyNames{{
    {Group::Plain, 10, "[ ÷ ]"},
    {Group::Plain, 11, "[ n ]"},
    {Group::Plain, 12, "[ i ]"},
    {Group::Plain, 13, "[ PV ]"},
    {Group::Plain, 14, "[ PMT ]"},
    {Group::Plain, 15, "[ FV ]"},
    {Group::Plain, 16, "[ CHS ]"},
    {Group::Plain, 20, "[ x ]"},
    {Group::Plain, 21, "[ y^x ]"},
    {Group::Plain, 22, "[ 1/x ]"},
    {Group::Plain, 23, "[ %T ]"},
    {Group::Plain, 24, "[ ∆% ]"},
    {Group::Plain, 25, "[ % ]"},
    {Group::Plain, 26, "[ EXX ]"},
    {Group::Plain, 30, "[ - ]"},
    {Group::Plain, 31, "[ R/S ]"},
    {Group::Plain, 33, "[ R↓ ]"},
    {Group::Plain, 34, "[ X⇄Y ]"},
    {Group::Plain, 35, "[ CLX ]"},
    {Group::Plain, 36, "[ ENTER ]"}, // "[ = ]" in algebraic mode
    {Group::Plain, 40, "[ + ]"},
    {Group::Plain, 48, "[ • ]"},
    {Group::Plain, 49, "[ ∑+ ]"},

    {Group::F, 11, "[ f ] [ AMORT ]"},
    {Group::F, 12, "[ f ] [ INT ]"},
    {Group::F, 13, "[ f ] [ NPV ]"},
    {Group::F, 14, "[ f ] [ RND ]"},
    {Group::F, 15, "[ f ] [ IRR ]"},
    {Group::F, 16, "[ f ] [ RPN ]"},
    {Group::F, 21, "[ f ] [ PRICE ]"},
    {Group::F, 22, "[ f ] [ YTM ]"},
    {Group::F, 23, "[ f ] [ SL ]"},
    {Group::F, 24, "[ f ] [ SOYD ]"},
    {Group::F, 25, "[ f ] [ DB ]"},
    {Group::F, 26, "[ f ] [ ALG ]"},
    {Group::F, 32, "[ f ] [ clear ∑ ]"},
    {Group::F, 34, "[ f ] [ clear FIN ]"},
    {Group::F, 35, "[ f ] [ clear REG ]"},
    {Group::F, 48, "[ f ] [ SCI ]"},

    {Group::G, 0, "[ g ] [ ẍ ]"},
    {Group::G, 1, "[ g ] [ ẋ,r ]"},
    {Group::G, 2, "[ g ] [ ẏ,r ]"},
    {Group::G, 3, "[ g ] [ n! ]"},
    {Group::G, 4, "[ g ] [ D.MY ]"},
    {Group::G, 5, "[ g ] [ M.DY ]"},
    {Group::G, 6, "[ g ] [ ẋ,w ]"},
    {Group::G, 7, "[ g ] [ BEG ]"},
    {Group::G, 8, "[ g ] [ END ]"},
    {Group::G, 11, "[ g ] [ 12x ]"},
    {Group::G, 12, "[ g ] [ 12÷ ]"},
    {Group::G, 13, "[ g ] [ CFo ]"},
    {Group::G, 14, "[ g ] [ CFj ]"},
    {Group::G, 15, "[ g ] [ Nj ]"},
    {Group::G, 16, "[ g ] [ DATE ]"},
    {Group::G, 20, "[ g ] [ x² ]"},
    {Group::G, 21, "[ g ] [ √x ]"},
    {Group::G, 22, "[ g ] [ eˣ ]"},
    {Group::G, 23, "[ g ] [ LN ]"},
    {Group::G, 24, "[ g ] [ FRAC ]"},
    {Group::G, 25, "[ g ] [ INTG ]"},
    {Group::G, 26, "[ g ] [ ∆DYS ]"},
    {Group::G, 31, "[ g ] [ PSE ]"},
    {Group::G, 34, "[ g ] [ X<Y? ]"},
    {Group::G, 35, "[ g ] [ X=0? ]"},
    {Group::G, 36, "[ g ] [ LSTX ]"},
    {Group::G, 40, "[ g ] [ LSTX ]"},
    {Group::G, 44, "[ g ] [ ( ]"},
    {Group::G, 45, "[ g ] [ ) ]"},
    {Group::G, 48, "[ g ] [ s ]"},
    {Group::G, 49, "[ g ] [ ∑- ]"},

    {Group::Sto, 11, "[ STO ] [ n ]"},
    {Group::Sto, 12, "[ STO ] [ i ]"},
    {Group::Sto, 13, "[ STO ] [ PV ]"},
    {Group::Sto, 14, "[ STO ] [ PMT ]"},
    {Group::Sto, 15, "[ STO ] [ FV ]"},
    {Group::Sto, 26, "[ STO ] [ EXX ]"},

    {Group::Rcl, 11, "[ RCL ] [ n ]"},
    {Group::Rcl, 12, "[ RCL ] [ i ]"},
    {Group::Rcl, 13, "[ RCL ] [ PV ]"},
    {Group::Rcl, 14, "[ RCL ] [ PMT ]"},
    {Group::Rcl, 15, "[ RCL ] [ FV ]"},
    {Group::Rcl, 49, "[ RCL ] [ ∑+ ]"},

    {Group::RclG, 11, "[ RCL ] [ g ] [ 12x ]"},
    {Group::RclG, 12, "[ RCL ] [ g ] [ 12÷ ]"},
    {Group::RclG, 13, "[ RCL ] [ g ] [ CFo ]"},
    {Group::RclG, 14, "[ RCL ] [ g ] [ CFj ]"},
    {Group::RclG, 15, "[ RCL ] [ g ] [ Nj ]"},
    {Group::RclG, 31, "[ RCL ] [ g ] [ R/S ]"},

    {Group::StoOp, 10, "[ STO ] [ ÷ ] "},
    {Group::StoOp, 20, "[ STO ] [ x ] "},
    {Group::StoOp, 21, "[ STO ] [ ^ ] "},
    {Group::StoOp, 30, "[ STO ] [ - ] "},
    {Group::StoOp, 40, "[ STO ] [ + ] "},

    {Group::RclOp, 10, "[ RCL ] [ ÷ ] "},
    {Group::RclOp, 20, "[ RCL ] [ x ] "},
    {Group::RclOp, 21, "[ RCL ] [ ^ ] "},
    {Group::RclOp, 30, "[ RCL ] [ - ] "},
    {Group::RclOp, 40, "[ RCL ] [ + ] "},
}};

// The name of a key in a group, "" when the group has none.
std::string nameOf(Group group, std::int64_t value) {
  // ENTER becomes = while the algebraic setting holds. The setting is read on every call, so the
  // same stored line shows the name of the current mode.
  if (group == Group::Plain && value == 36 && Settings_Vars::bALG)
    return "[ = ]";
  // Linear search over the rows: the first row whose group and value both match wins. A miss gives
  // "", which callers pass on to mean the line has no name.
  const auto it = std::find_if(kKeyNames.begin(), kKeyNames.end(),
                               [&](const KeyName& k) { return k.group == group && k.value == value; });
  return it == kKeyNames.end() ? "" : std::string(it->name);
}

// Values 11 to 15 are the n, i, PV, PMT and FV keys, the only keys taken as register targets after
// a STO/RCL operator or point.
bool isFinancialKey(std::int64_t value) { return value >= 11 && value <= 15; }

// The prefix is compared as text, so "42" matches but "042" does not, while the digit test uses
// the key's parsed value. Digits keep their own field text after the prefix name: "42|4" gives "[
// f ] 4" and "45|7" gives "[ RCL ] 7". Under g every key, digits included, goes through the table,
// so "43|9" has no row and gives "".
std::string twoFieldNames(const KeyLine& line) {
  const std::string& prefix = line.fields[0];
  const std::string& key = line.fields[1];
  const std::int64_t value = line.values[1];
  const bool digit = value >= 0 && value <= 9;
  if (prefix == "42")
    return digit ? "[ f ] " + key : nameOf(Group::F, value);
  if (prefix == "43")
    return nameOf(Group::G, value);
  if (prefix == "44") // STO takes register 10 (R.0) as well
    return digit || value == 10 ? "[ STO ] " + key : nameOf(Group::Sto, value);
  if (prefix == "45")
    return digit ? "[ RCL ] " + key : nameOf(Group::Rcl, value);
  return "";
}

// STO or RCL register arithmetic: the operator, then a register digit or a financial key.
std::string arithmeticNames(Group opGroup, std::int64_t op, const KeyLine& line) {
  // The register argument keeps its typed text: "44|40|3" gives "[ STO ] [ + ] 3", since the
  // operator names end with a space, and "45|30|12" gives "[ RCL ] [ - ] [ i ]". Any other target
  // gives "".
  const std::int64_t target = line.values[2];
  if (target >= 0 && target <= 9)
    return nameOf(opGroup, op) + line.fields[2];
  if (isFinancialKey(target))
    return nameOf(opGroup, op) + nameOf(Group::Plain, target);
  return "";
}

// The cases are tried in a fixed order: GTO, register arithmetic, the point forms, then RCL g. Any
// other line comes back as its own code text.
std::string threeFieldNames(const std::string& code, const KeyLine& line) {
  const std::int64_t first = line.values[0];
  const std::int64_t second = line.values[1];
  const std::string& third = line.fields[2];
  const bool isStoOrRcl = first == 44 || first == 45;
  if (first == 43 && second == 33)
    return "[ g ] [ GTO ] " + third;
  // The StoOp rows also serve as the operator list for RCL, since both groups hold the same five
  // values: 10, 20, 21, 30 and 40.
  if (isStoOrRcl && !nameOf(Group::StoOp, second).empty())
    return arithmeticNames(first == 44 ? Group::StoOp : Group::RclOp, second, line);
  const std::int64_t t = line.values[2];
  const std::string key = first == 44 ? "[ STO ] " : "[ RCL ] ";
  // The point before n..FV changes nothing: the line stores or recalls the register.
  if (isStoOrRcl && second == 48 && isFinancialKey(t))
    return nameOf(first == 44 ? Group::Sto : Group::Rcl, t);
  // "45|48|3" gives "[ RCL ] 13".
  if (isStoOrRcl && second == 48) // the dot register d is register 1d
    return key + "1" + third;
  if (first == 45 && second == 43) {
    // A digit field of more than one character, such as "05", fails the size test and falls to the
    // RclG lookup, where value 5 has no row and gives "".
    if (t >= 0 && t <= 9 && third.size() == 1) // RCL g d recalls register d
      return key + third;
    return isFinancialKey(t) || t == 31 ? nameOf(Group::RclG, t) : "";
  }
  return code;
}

} // namespace

// SplitLine always yields at least one field. A one-field digit line keeps its own text, so "7"
// gives "[ 7 ]". Other single keys come from the Plain rows, so a key with no row there, such as
// 32, gives "".
std::string CodeToKeySeq(const std::string& code) {
  if (code.empty())
    return "";
  const KeyLine line = SplitLine(code);
  switch (line.fields.size()) {
  case 1: {
    const std::int64_t value = line.values[0];
    return value >= 0 && value <= 9 ? "[ " + code + " ]" : nameOf(Group::Plain, value);
  }
  case 2:
    return twoFieldNames(line);
  case 3:
    return threeFieldNames(code, line);
  default:
    return code;
  }
}

} // namespace Calculator

namespace Global_Methods {
namespace {

// Pads on the left up to the width and never truncates; text already that wide or wider comes back
// as it is.
std::string padLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace

// The fields are laid out right-aligned in 9 characters. The last field must have 1 to 3
// characters and is padded to 3; each prefix field may have at most 2. Any other sizes give "".
std::string PrgmDisplay(std::int64_t line) {
  if (line < 0 || line > Global_Variables::maxlistsize)
    line = 0;
  const std::string& code = Calculator::PrgLst[static_cast<std::size_t>(line)];
  if (code.empty())
    return "";
  const auto fields = Calculator::SplitLine(code).fields;
  if (fields.size() > 3)
    return "";
  // With n fields, f1 is the first field only when there are three, f2 is the one before the last
  // when there are two or three, and f3 is always the last.
  const std::size_t n = fields.size();
  const std::string f1 = n == 3 ? fields[0] : "";
  const std::string f2 = n >= 2 ? fields[n - 2] : "";
  const std::string& f3 = fields[n - 1];
  if (f1.size() > 2 || f2.size() > 2 || f3.size() > 3 || f3.empty())
    return "";
  const std::string last = padLeft(f3, 3);
  // "44|40|3" gives "44,40   3", where a space replaces the comma before a one-character register;
  // "43|33|005" gives "43,33,005".
  if (f1.size() == 2 && f2.size() == 2)
    return f1 + "," + f2 + (f3.size() == 1 ? " " : ",") + last;
  // "42|11" gives "   42  11".
  if (f1.empty() && f2.size() == 2)
    return "   " + f2 + " " + last;
  // Every other shape, such as a one-field line or a one-character prefix field, shows only the
  // padded last field: "36" gives "       36".
  return "      " + last;
}

} // namespace Global_Methods
