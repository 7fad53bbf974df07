/*
 * Builds the number being keyed into X as a text edit line: a sign, mantissa digits, an optional
 * point and, after EEX, an E, a sign and two exponent digits. The first key of an entry goes
 * through startNumber, which lifts the stack when bLift is set and seeds the line. Later keys edit
 * the line and play the error sound for anything that would not fit nDigits. They re-parse the
 * line into Stk[1], so X follows the line.
 */
#include "engine/number_entry.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/display_line.h"
#include "engine/error_report.h"
#include "engine/key_table.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "engine/tape_print.h"

#include <array>

namespace Calculator {
namespace {

constexpr const char* kStatisticsMarker = "49";

bool hasExponent() { return editLine.find('E') != std::string::npos; }

// Every key of an entry empties the prefix marker, but the statistics marker stays.
void clearMarkerKeepingStatistics() {
  if (keyPrefix != kStatisticsMarker)
    keyPrefix.clear();
}

// In ALG mode X is first saved to LX; a pending lift then pushes the stack, so the new number does
// not overwrite X.
void startNumber(const std::string& text) {
  if (Settings_Vars::bALG)
    Stk[0] = Stk[1];
  if (bLift)
    LiftStack();
  editLine = text;
  bEdit = true;
  if (text == "+0.") {
    if (keyPrefix != kStatisticsMarker)
      keyPrefix = "48";
  } else {
    clearMarkerKeepingStatistics();
  }
  Stk[1] = EditLineValue();
  bLift = true;
  DisplayEdit();
}

// Sign and digits of the exponent that starts at the "E" at position e.
char exponentSign(std::size_t e) { return e + 1 < editLine.size() && editLine[e + 1] == '-' ? '-' : '+'; }

std::string exponentDigits(std::size_t e) {
  std::string digits;
  for (std::size_t i = e + 1; i < editLine.size(); ++i)
    if (editLine[i] >= '0' && editLine[i] <= '9')
      digits += editLine[i];
  return digits;
}

// The cells the keyed mantissa takes: the sign and the digits. A backspace can
// leave a lone sign before the point ("+.9"), where the display shows a 0.
std::size_t lengthWithoutPoint() {
  const auto point = editLine.find('.');
  if (point == std::string::npos)
    return editLine.size();
  // Example: "+12.5" takes 4 cells, and "+.9" takes 3, since the shown 0 needs one.
  return editLine.size() - 1 + (point == 1 ? 1 : 0);
}

template <int D> void digitKey() { Key0_9(D); }

const std::array<KeyRoute, 13> kRoutes{{
    {"", 0, 0, &digitKey<0>},
    {"", 1, 1, &digitKey<1>},
    {"", 2, 2, &digitKey<2>},
    {"", 3, 3, &digitKey<3>},
    {"", 4, 4, &digitKey<4>},
    {"", 5, 5, &digitKey<5>},
    {"", 6, 6, &digitKey<6>},
    {"", 7, 7, &digitKey<7>},
    {"", 8, 8, &digitKey<8>},
    {"", 9, 9, &digitKey<9>},
    {"", 16, 16, &Key16},
    {"", 26, 26, &Key26},
    {"", 48, 48, &Key48},
}};

} // namespace

std::span<const KeyRoute> EntryRoutes() { return kRoutes; }

double EditLineValue() {
  double value = 0;
  if (!DecimalText::Parse(editLine, value))
    value = 0;
  return value;
}

void Key0_9(std::int64_t d) {
  const char digit = static_cast<char>('0' + d);
  if (!bEdit) {
    startNumber(std::string("+") + digit);
    return;
  }
  if (const auto e = editLine.find('E'); e != std::string::npos) {
    // After EEX every digit shifts into the two exponent digits.
    const std::string shifted = "00" + exponentDigits(e) + digit;
    // In "+1.5E+07" a 3 gives "00073", whose last two digits make "+1.5E+73".
    editLine = editLine.substr(0, e + 1) + exponentSign(e) + shifted.substr(shifted.size() - 2);
  } else if (lengthWithoutPoint() > static_cast<std::size_t>(Settings_Vars::nDigits)) {
    Global_Methods::PlaySound(Global_Methods::kSoundError);
    return;
  } else {
    editLine += digit;
  }
  Stk[1] = EditLineValue();
  clearMarkerKeepingStatistics();
  bLift = true;
  DisplayEdit();
}

void Key48() {
  if (!bEdit) {
    startNumber("+0.");
    return;
  }
  if (hasExponent() || editLine.find('.') != std::string::npos)
    Global_Methods::PlaySound(Global_Methods::kSoundError);
  else
    editLine += '.';
  bLift = true;
  DisplayEdit();
}

void Key26() {
  if (!bEdit) {
    startNumber("+1E+00");
    return;
  }
  const std::size_t beforePoint = editLine.find('.') == std::string::npos ? editLine.size() : editLine.find('.');
  // With nDigits 10, the part before any point may hold 8 cells, sign included: "+1234567" takes
  // EEX and "+12345678" does not.
  if (hasExponent() || beforePoint > static_cast<std::size_t>(Settings_Vars::nDigits - 2)) {
    Global_Methods::PlaySound(Global_Methods::kSoundError);
    return;
  }
  // E+00 leaves the value as it is, so X is not re-parsed.
  editLine += "E+00";
  DisplayEdit();
}

void Key16() {
  // A zero X makes CHS do nothing, during an entry too.
  if (Stk[1] == 0)
    return;
  if (!bEdit) {
    // Outside an entry, CHS negates the finished X, logs it to the tape and closes the entry.
    Stk[1] = -Stk[1];
    Print("[ CHS ]", Global_Methods::Display(Stk[1]));
    EndOfEditing();
    return;
  }
  if (const auto e = editLine.find('E'); e != std::string::npos) {
    // With an exponent, CHS flips the exponent's sign, not the mantissa's.
    editLine = editLine.substr(0, e + 1) + (exponentSign(e) == '+' ? '-' : '+') + exponentDigits(e);
  } else {
    editLine[0] = editLine[0] == '+' ? '-' : '+';
  }
  clearMarkerKeepingStatistics();
  Stk[1] = EditLineValue();
  DisplayEdit();
}

} // namespace Calculator
