#include "face/x_clipboard.h"

#include "engine/calculator_state.h"
#include "engine/clipboard_number.h"
#include "engine/error_report.h"
#include "engine/number_format.h"
#include "engine/tape_print.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

namespace XClipboard {

QString Text(double x) { return QString::fromStdString(ClipboardNumber::Text(x)); }

std::optional<double> Value(const QString& text) {
  const QLocale system; // the system's locale, unless the program chose another
  return ClipboardNumber::Value(text.toStdString(),
                                {system.decimalPoint().toStdString(), system.groupSeparator().toStdString()});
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
