#include "face/x_clipboard.h"

#include "engine/calculator_state.h"
#include "engine/decimal_text.h"
#include "engine/error_report.h"
#include "engine/number_format.h"
#include "engine/tape_print.h"

#include <QClipboard>
#include <QGuiApplication>

#include <array>
#include <charconv>
#include <cmath>

namespace XClipboard {

QString Text(double x) {
  // The shortest text that reads back as the same double, without locale.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
  return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

std::optional<double> Value(const QString& text) {
  double value = 0;
  // "inf" and "nan" read as numbers but are no value X can take.
  if (!DecimalText::Parse(text.trimmed().toStdString(), value) || !std::isfinite(value))
    return std::nullopt;
  return value;
}

void CopyX() { QGuiApplication::clipboard()->setText(Text(Calculator::Stk[1])); }

bool PasteX() {
  const std::optional<double> value = Value(QGuiApplication::clipboard()->text());
  if (!value) {
    Global_Methods::PlaySound(Global_Methods::kSoundError);
    return false;
  }
  if (Calculator::bLift && !Calculator::bPending)
    Calculator::LiftStack();
  Calculator::Stk[1] = *value;
  Calculator::Print("Paste", Global_Methods::Display(Calculator::Stk[1]));
  return true;
}

} // namespace XClipboard
