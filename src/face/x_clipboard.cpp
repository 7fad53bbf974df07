#include "face/x_clipboard.h"

#include "engine/calculator_state.h"
#include "engine/clipboard_number.h"
#include "engine/error_report.h"
#include "engine/number_format.h"
#include "engine/tape_print.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

#include <memory>
#include <string_view>

namespace XClipboard {

void Copy(double value) {
  const std::string text = ClipboardNumber::Text(value);
  auto data = std::make_unique<QMimeData>();
  data->setText(QString::fromStdString(text));
  data->setData(QLatin1String(kExactFormat), QByteArray::fromStdString(text));
  QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard owns it
}

std::optional<double> Pasted() {
  const QClipboard& clipboard = *QGuiApplication::clipboard();
  if (const QMimeData* data = clipboard.mimeData()) {
    const QByteArray copy = data->data(QLatin1String(kExactFormat));
    if (const auto exact = ClipboardNumber::ExactValue(std::string_view(copy.constData(), copy.size())))
      return exact;
  }
  const QLocale system; // the system's locale, unless the program chose another
  return ClipboardNumber::Value(clipboard.text().toStdString(),
                                {system.decimalPoint().toStdString(), system.groupSeparator().toStdString()});
}

void CopyX() { Copy(Calculator::Stk[1]); }

bool PasteX() {
  const std::optional<double> value = Pasted();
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
