/*
 * Moves numbers between the calculator's X register, Stk[1], and the system clipboard. Copy stores
 * one text both as plain text and under the program's own format. Pasted prefers that format and
 * otherwise parses the plain text with separators and group sizes taken from the default QLocale.
 * PasteX puts the result on the stack and the tape, or plays the error sound when nothing reads.
 */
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
#include <QStringList>

#include <memory>
#include <string_view>

namespace XClipboard {
namespace {

// How a locale writes numbers: its separators and its group sizes.
ClipboardNumber::Separators LocaleForm(const QLocale& locale) {
  ClipboardNumber::Separators form{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
  // A locale without a group separator has no group sizes to find.
  if (form.group.empty())
    return form;
  // Qt tells the group sizes only through a number it writes: "12,34,56,78,90,123" in India.
  const QStringList groups = locale.toString(Q_INT64_C(1234567890123)).split(locale.groupSeparator());
  // At least three groups are needed to tell the last group's size from the others; for the Indian
  // example, lastGroup is 3 and otherGroups is 2. Shorter output leaves both fields as
  // constructed.
  if (groups.size() >= 3) {
    // Counts code points rather than UTF-16 units, so a digit written as a surrogate pair counts
    // once.
    form.lastGroup = static_cast<std::size_t>(groups.last().toUcs4().size());
    form.otherGroups = static_cast<std::size_t>(groups[groups.size() - 2].toUcs4().size());
  }
  return form;
}

} // namespace

void Copy(double value) {
  const std::string text = ClipboardNumber::Text(value);
  auto data = std::make_unique<QMimeData>();
  data->setText(QString::fromStdString(text));
  data->setData(QLatin1String(kExactFormat), QByteArray::fromStdString(text));
  // release() hands ownership to the clipboard only after every field is set.
  QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard owns it
}

std::optional<double> Pasted() {
  const QClipboard& clipboard = *QGuiApplication::clipboard();
  if (const QMimeData* data = clipboard.mimeData()) {
    // The bytes are empty when the clipboard holds no copy in this format, and ExactValue then
    // decides whether they yield a value.
    const QByteArray copy = data->data(QLatin1String(kExactFormat));
    if (const auto exact = ClipboardNumber::ExactValue(std::string_view(copy.constData(), copy.size())))
      return exact;
  }
  // The system's locale, unless the program chose another.
  return ClipboardNumber::Value(clipboard.text().toStdString(), LocaleForm(QLocale()));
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
