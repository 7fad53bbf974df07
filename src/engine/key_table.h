#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one table from key-code line to key procedure, shared by the key
// handler, program execution and keyrun. A line is its fields joined by "|":
// the prefix fields form the route's head ("" for one-field lines, "42",
// "44|40"), the last field is matched against a range of values, and for
// lines of two or more fields its text is the pending argument.
namespace Calculator {

using KeyProc = void (*)();

struct KeyRoute {
  std::string_view head;
  std::int64_t first = 0; // accepted values of the last field
  std::int64_t last = 0;
  KeyProc proc = nullptr;
  bool programmable = true;  // false: a keyboard sequence that is never a program line
  bool movesPointer = false; // the procedure moves the program pointer itself
  bool keepsMarker = false;  // as a program line it meets the marker the line before left, not its prefix
};

// A key-code line split into its fields.
struct KeyLine {
  std::vector<std::string> fields;
  std::vector<std::int64_t> values; // each field's leading decimal number (0 when none)
  std::string head() const;         // prefix fields as values joined by "|"
  const std::string& argument() const { return fields.back(); }
};

KeyLine SplitLine(std::string_view line);
// Value of a field: the decimal number its text starts with, 0 when none.
std::int64_t FieldValue(std::string_view field);
// The route of a line, or null when no route takes it.
const KeyRoute* FindRoute(const KeyLine& line);
// Whether any route has this head (a known prefix whose value may be missing).
bool KnownHead(std::string_view head);

// The routes of each key family, gathered by the table.
std::span<const KeyRoute> EntryRoutes();
std::span<const KeyRoute> StackRoutes();
std::span<const KeyRoute> FormatRoutes();
std::span<const KeyRoute> AlgebraicRoutes();
std::span<const KeyRoute> ArithmeticRoutes();
std::span<const KeyRoute> ClearingRoutes();
std::span<const KeyRoute> ProgramRoutes();
std::span<const KeyRoute> ExecutionRoutes();
std::span<const KeyRoute> StatisticsRoutes();
std::span<const KeyRoute> StorageRoutes();
std::span<const KeyRoute> RecallRoutes();
std::span<const KeyRoute> CashFlowRecallRoutes();
std::span<const KeyRoute> TvmRoutes();
std::span<const KeyRoute> AmortizationRoutes();
std::span<const KeyRoute> CashFlowRoutes();
std::span<const KeyRoute> DateRoutes();
std::span<const KeyRoute> BondRoutes();
std::span<const KeyRoute> DepreciationRoutes();

} // namespace Calculator
