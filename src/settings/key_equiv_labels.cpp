/*
 * Builds the table of character codes and their labels once, on the first call to Table, and
 * returns that same map on every later call. The named control codes are listed first, then the
 * loop adds codes 33 to 126, each labelled with its own character.
 */
#include "settings/key_equiv_labels.h"

namespace KeyEquivLabels {
namespace {

std::map<std::int64_t, std::string> buildTable() {
  const std::string returnArrow = "\u2b90";
  std::map<std::int64_t, std::string> table{
      {1, returnArrow},  {2, returnArrow}, {3, returnArrow},  {8, "\u2190"}, {9, "TAB"},    {10, "LF"},
      {11, returnArrow}, {12, "FF"},       {13, returnArrow}, {27, "ESC"},   {32, "SPACE"}, {127, "DEL"},
  };
  for (std::int64_t code = 33; code <= 126; ++code)
    table.emplace(code, std::string(1, static_cast<char>(code)));
  return table;
}

} // namespace

const std::map<std::int64_t, std::string>& Table() {
  static const std::map<std::int64_t, std::string> table = buildTable();
  return table;
}

} // namespace KeyEquivLabels
