#pragma once

#include <string>

namespace Global_Methods {

// The options of a number text, gathered from the settings record by Current().
struct NumberFormat {
  std::string mode = "FIX"; // "FIX", "SCI", "ENG" or "ALL"
  int decs = 2;             // FIX decimals, ALL ceiling, 0..9
  int digits = 10;          // display digit cells, 10..16
  std::string decSep = "."; // decimal separator
  std::string thSep = ",";  // group separator
  static NumberFormat Current();
  bool operator==(const NumberFormat&) const = default;
};

// The number text of x in the current number format: a sign position (" " or
// "-") and the body. Repairs a fixMode that is none of the four forms.
std::string Display(double x);
// The same for explicit options (no repair: an unknown mode formats as FIX).
std::string FormatNumber(double x, const NumberFormat& format);

// The bodies of the two fixed forms, FIX and ALL, with a leading "-" for
// x < 0; called with x already limited to the displayable range.
std::string FormatFIX(double x, const NumberFormat& format);
std::string FormatALL(double x, const NumberFormat& format);

// Full-precision operand text of the algebraic operation stack: "+2.5E+00".
std::string toChars(double x);

} // namespace Global_Methods
