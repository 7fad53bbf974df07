/*
 * Checks two views of a stored program line. CodeToKeySeq turns a code such as "42|11" into
 * bracketed key names, and PrgmDisplay formats the line at a program index as a nine-character
 * column. kNamedLines lists fixed expectations, and digitLines builds every line that carries a
 * digit by crossing prefixes, operators and digits. columnOf writes a code into PrgLst[5] and
 * reads its column back. Further tests cover how ENTER is named in each entry mode, codes that no
 * key sequence makes, malformed columns and out-of-range indexes.
 */
#include "engine/calculator_state.h"
#include "engine/key_names.h"
#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calculator::CodeToKeySeq;
using Global_Methods::PrgmDisplay;

// Names and column are the expected outputs. Generated digit lines leave column empty, because
// only its width and last character are checked.
struct Line {
  std::string code, names, column;
};

// Every programmable line whose names are not built from a digit field.
const std::vector<Line> kNamedLines{
    {"10", "[ ÷ ]", "       10"},
    {"11", "[ n ]", "       11"},
    {"12", "[ i ]", "       12"},
    {"13", "[ PV ]", "       13"},
    {"14", "[ PMT ]", "       14"},
    {"15", "[ FV ]", "       15"},
    {"16", "[ CHS ]", "       16"},
    {"20", "[ x ]", "       20"},
    {"21", "[ y^x ]", "       21"},
    {"22", "[ 1/x ]", "       22"},
    {"23", "[ %T ]", "       23"},
    {"24", "[ ∆% ]", "       24"},
    {"25", "[ % ]", "       25"},
    {"26", "[ EXX ]", "       26"},
    {"30", "[ - ]", "       30"},
    {"31", "[ R/S ]", "       31"},
    {"33", "[ R↓ ]", "       33"},
    {"34", "[ X⇄Y ]", "       34"},
    {"35", "[ CLX ]", "       35"},
    {"36", "[ ENTER ]", "       36"},
    {"40", "[ + ]", "       40"},
    {"48", "[ • ]", "       48"},
    {"49", "[ ∑+ ]", "       49"},
    {"42|11", "[ f ] [ AMORT ]", "   42  11"},
    {"42|12", "[ f ] [ INT ]", "   42  12"},
    {"42|13", "[ f ] [ NPV ]", "   42  13"},
    {"42|14", "[ f ] [ RND ]", "   42  14"},
    {"42|15", "[ f ] [ IRR ]", "   42  15"},
    {"42|16", "[ f ] [ RPN ]", "   42  16"},
    {"42|21", "[ f ] [ PRICE ]", "   42  21"},
    {"42|22", "[ f ] [ YTM ]", "   42  22"},
    {"42|23", "[ f ] [ SL ]", "   42  23"},
    {"42|24", "[ f ] [ SOYD ]", "   42  24"},
    {"42|25", "[ f ] [ DB ]", "   42  25"},
    {"42|26", "[ f ] [ ALG ]", "   42  26"},
    {"42|32", "[ f ] [ clear ∑ ]", "   42  32"},
    {"42|34", "[ f ] [ clear FIN ]", "   42  34"},
    {"42|35", "[ f ] [ clear REG ]", "   42  35"},
    {"42|48", "[ f ] [ SCI ]", "   42  48"},
    {"43|0", "[ g ] [ ẍ ]", "   43   0"},
    {"43|1", "[ g ] [ ẋ,r ]", "   43   1"},
    {"43|2", "[ g ] [ ẏ,r ]", "   43   2"},
    {"43|3", "[ g ] [ n! ]", "   43   3"},
    {"43|4", "[ g ] [ D.MY ]", "   43   4"},
    {"43|5", "[ g ] [ M.DY ]", "   43   5"},
    {"43|6", "[ g ] [ ẋ,w ]", "   43   6"},
    {"43|7", "[ g ] [ BEG ]", "   43   7"},
    {"43|8", "[ g ] [ END ]", "   43   8"},
    {"43|11", "[ g ] [ 12x ]", "   43  11"},
    {"43|12", "[ g ] [ 12÷ ]", "   43  12"},
    {"43|13", "[ g ] [ CFo ]", "   43  13"},
    {"43|14", "[ g ] [ CFj ]", "   43  14"},
    {"43|15", "[ g ] [ Nj ]", "   43  15"},
    {"43|16", "[ g ] [ DATE ]", "   43  16"},
    {"43|20", "[ g ] [ x² ]", "   43  20"},
    {"43|21", "[ g ] [ √x ]", "   43  21"},
    {"43|22", "[ g ] [ eˣ ]", "   43  22"},
    {"43|23", "[ g ] [ LN ]", "   43  23"},
    {"43|24", "[ g ] [ FRAC ]", "   43  24"},
    {"43|25", "[ g ] [ INTG ]", "   43  25"},
    {"43|26", "[ g ] [ ∆DYS ]", "   43  26"},
    {"43|31", "[ g ] [ PSE ]", "   43  31"},
    {"43|34", "[ g ] [ X<Y? ]", "   43  34"},
    {"43|35", "[ g ] [ X=0? ]", "   43  35"},
    {"43|36", "[ g ] [ LSTX ]", "   43  36"},
    {"43|40", "[ g ] [ LSTX ]", "   43  40"},
    {"43|44", "[ g ] [ ( ]", "   43  44"},
    {"43|45", "[ g ] [ ) ]", "   43  45"},
    {"43|48", "[ g ] [ s ]", "   43  48"},
    {"43|49", "[ g ] [ ∑- ]", "   43  49"},
    {"44|11", "[ STO ] [ n ]", "   44  11"},
    {"44|12", "[ STO ] [ i ]", "   44  12"},
    {"44|13", "[ STO ] [ PV ]", "   44  13"},
    {"44|14", "[ STO ] [ PMT ]", "   44  14"},
    {"44|15", "[ STO ] [ FV ]", "   44  15"},
    {"44|26", "[ STO ] [ EXX ]", "   44  26"},
    {"45|11", "[ RCL ] [ n ]", "   45  11"},
    {"45|12", "[ RCL ] [ i ]", "   45  12"},
    {"45|13", "[ RCL ] [ PV ]", "   45  13"},
    {"45|14", "[ RCL ] [ PMT ]", "   45  14"},
    {"45|15", "[ RCL ] [ FV ]", "   45  15"},
    {"45|49", "[ RCL ] [ ∑+ ]", "   45  49"},
    {"45|43|11", "[ RCL ] [ g ] [ 12x ]", "45,43, 11"},
    {"45|43|12", "[ RCL ] [ g ] [ 12÷ ]", "45,43, 12"},
    {"45|43|13", "[ RCL ] [ g ] [ CFo ]", "45,43, 13"},
    {"45|43|14", "[ RCL ] [ g ] [ CFj ]", "45,43, 14"},
    {"45|43|15", "[ RCL ] [ g ] [ Nj ]", "45,43, 15"},
    {"45|43|31", "[ RCL ] [ g ] [ R/S ]", "45,43, 31"},
    {"43|33|012", "[ g ] [ GTO ] 012", "43,33,012"},
    {"43|33|999", "[ g ] [ GTO ] 999", "43,33,999"},
    {"44|48|3", "[ STO ] 13", "44,48   3"},
    {"45|48|9", "[ RCL ] 19", "45,48   9"},
    // STO . and RCL . before n..FV run as STO and RCL of the register.
    {"44|48|11", "[ STO ] [ n ]", "44,48, 11"},
    {"44|48|15", "[ STO ] [ FV ]", "44,48, 15"},
    {"45|48|12", "[ RCL ] [ i ]", "45,48, 12"},
    {"45|48|14", "[ RCL ] [ PMT ]", "45,48, 14"},
};

// The operator texts of STO and RCL register arithmetic, by operator code.
struct Operator {
  // The operator key code that sits between STO or RCL and the register.
  const char* code;
  const char* sto;
  const char* rcl;
};
// Each text ends in a space so a digit or key name can be appended. For example, operator 10 and
// digit 3 give "44|10|3", named "[ STO ] [ ÷ ] 3". Operator 21 is named ^ here, not y^x as it is
// on its own.
const std::vector<Operator> kOperators{
    {"10", "[ STO ] [ ÷ ] ", "[ RCL ] [ ÷ ] "}, {"20", "[ STO ] [ x ] ", "[ RCL ] [ x ] "},
    {"21", "[ STO ] [ ^ ] ", "[ RCL ] [ ^ ] "}, {"30", "[ STO ] [ - ] ", "[ RCL ] [ - ] "},
    {"40", "[ STO ] [ + ] ", "[ RCL ] [ + ] "},
};
// The five keys that register arithmetic may target instead of a digit register.
const std::vector<std::pair<const char*, const char*>> kFinancialKeys{
    {"11", "[ n ]"}, {"12", "[ i ]"}, {"13", "[ PV ]"}, {"14", "[ PMT ]"}, {"15", "[ FV ]"}};

// The lines that carry a digit: the digit keys, FIX, STO, RCL, the register
// arithmetic and the dot registers.
std::vector<Line> digitLines() {
  std::vector<Line> lines;
  // Each digit makes 7 lines plus 10 from the operators, 170 in all, and the loop below adds 50
  // more.
  for (char d = '0'; d <= '9'; ++d) {
    const std::string digit(1, d);
    lines.push_back({digit, "[ " + digit + " ]", ""});
    lines.push_back({"42|" + digit, "[ f ] " + digit, ""});
    lines.push_back({"44|" + digit, "[ STO ] " + digit, ""});
    lines.push_back({"45|" + digit, "[ RCL ] " + digit, ""});
    // Dot registers are named with 1 before the digit, so "44|48|3" is "[ STO ] 13".
    lines.push_back({"44|48|" + digit, "[ STO ] 1" + digit, ""});
    lines.push_back({"45|48|" + digit, "[ RCL ] 1" + digit, ""});
    lines.push_back({"45|43|" + digit, "[ RCL ] " + digit, ""}); // RCL g d recalls register d
    for (const auto& op : kOperators) {
      lines.push_back({"44|" + std::string(op.code) + "|" + digit, op.sto + digit, ""});
      lines.push_back({"45|" + std::string(op.code) + "|" + digit, op.rcl + digit, ""});
    }
  }
  // Financial targets take no digit, so they are added once per operator, outside the digit loop.
  for (const auto& op : kOperators)
    for (const auto& [key, name] : kFinancialKeys) {
      // For example, "45|40|15" is named "[ RCL ] [ + ] [ FV ]".
      lines.push_back({"44|" + std::string(op.code) + "|" + key, op.sto + std::string(name), ""});
      lines.push_back({"45|" + std::string(op.code) + "|" + key, op.rcl + std::string(name), ""});
    }
  return lines;
}

class KeyNamesTest : public EngineTest {
protected:
  // The column of a line as the program list shows it.
  std::string columnOf(const std::string& code) {
    Calculator::PrgLst[5] = code;
    return PrgmDisplay(5);
  }
};

TEST_F(KeyNamesTest, EveryNamedLineHasItsNamesAndColumn) {
  for (const auto& line : kNamedLines) {
    EXPECT_EQ(CodeToKeySeq(line.code), line.names) << line.code;
    // Columns right-align fields in fixed slots. One field fills nine characters ("       10"),
    // and two fields take five and four ("   42  11"). Three fields take two, a comma, two, then a
    // four-character slot ("45,43, 11").
    EXPECT_EQ(columnOf(line.code), line.column) << line.code;
  }
}

TEST_F(KeyNamesTest, EveryDigitLineHasItsNamesAndARightAlignedColumn) {
  for (const auto& line : digitLines()) {
    EXPECT_EQ(CodeToKeySeq(line.code), line.names) << line.code;
    const std::string column = columnOf(line.code);
    // Generated lines are checked only for the nine-character width and for ending in the code's
    // last character, which right alignment gives.
    EXPECT_EQ(column.size(), 9u) << line.code;
    EXPECT_EQ(column.back(), line.code.back()) << line.code;
  }
}

TEST_F(KeyNamesTest, DigitLineColumnsFollowTheFieldPositions) {
  // A single-digit third field is padded with spaces instead of a comma: "44|40|3" gives "44,40
  // 3", while "45|10|13" gives "45,10, 13".
  const std::vector<std::pair<const char*, const char*>> cases{{"5", "        5"},        {"42|1", "   42   1"},
                                                               {"44|7", "   44   7"},     {"44|40|3", "44,40   3"},
                                                               {"45|10|13", "45,10, 13"}, {"44|21|9", "44,21   9"}};
  for (const auto& [code, column] : cases)
    EXPECT_EQ(columnOf(code), column) << code;
}

TEST_F(KeyNamesTest, EnterIsNamedByTheEntryModeNotByTheProgram) {
  Calculator::PrgLst[0] = "42|16";
  Settings_Vars::bALG = true;
  EXPECT_EQ(CodeToKeySeq("36"), "[ = ]");
  Settings_Vars::bALG = false;
  EXPECT_EQ(CodeToKeySeq("36"), "[ ENTER ]");
}

TEST_F(KeyNamesTest, LinesNoKeySequenceMakesHaveNoNames) {
  // Codes with a known start but no key meaning give no names. Codes whose first field is no known
  // prefix come back unchanged, and "44|10" falls into the plain STO digit form as register 10.
  const std::vector<std::pair<const char*, const char*>> cases{{"", ""},
                                                               {"32", ""},
                                                               {"43|9", ""},
                                                               {"43|10", ""},
                                                               {"99|1", ""},
                                                               {"45|10", ""},
                                                               {"42|31", ""},
                                                               {"44|40|16", ""},
                                                               {"12|34|5", "12|34|5"},
                                                               {"1|2|3|4", "1|2|3|4"},
                                                               {"44|10", "[ STO ] 10"},
                                                               {"9999999999|1|1", "9999999999|1|1"}};
  for (const auto& [code, names] : cases)
    EXPECT_EQ(CodeToKeySeq(code), names) << code;
}

TEST_F(KeyNamesTest, MalformedLinesHaveNoColumn) {
  // An empty code, four fields, a four-digit GTO target, a three-digit first field and a trailing
  // separator all give an empty column.
  for (const char* code : {"", "1|2|3|4", "43|33|1234", "123|1", "42|"})
    EXPECT_EQ(columnOf(code), "") << code;
}

TEST_F(KeyNamesTest, LineNumbersOutsideMemoryShowLineZero) {
  Calculator::PrgLst[0] = "42|26";
  EXPECT_EQ(PrgmDisplay(-1), "   42  26");
  Calculator::PrgLst[0] = "42|16";
  EXPECT_EQ(PrgmDisplay(1000), "   42  16");
  Calculator::PrgLst[999] = "36";
  EXPECT_EQ(PrgmDisplay(999), "       36");
}

} // namespace
