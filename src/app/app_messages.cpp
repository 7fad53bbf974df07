/*
 * Sends each message to the installed sink when there is one, and otherwise to a modal box whose
 * icon follows its kind: warning, critical, or none for plain.
 */
#include "app/app_messages.h"

#include "face/modal_windows.h"

namespace AppMessages {
namespace {

Sink& installedSink() {
  static Sink sink;
  return sink;
}

QMessageBox::Icon iconOf(Kind kind) {
  switch (kind) {
  case Kind::Warning:
    return QMessageBox::Warning;
  case Kind::Error:
    return QMessageBox::Critical;
  case Kind::Plain:
    break;
  }
  return QMessageBox::NoIcon;
}

} // namespace

void Show(Kind kind, const QString& text) {
  if (installedSink()) {
    installedSink()(kind, text);
    return;
  }
  ModalWindows::ShowMessage(iconOf(kind), text);
}

void SetSink(Sink sink) { installedSink() = std::move(sink); }

} // namespace AppMessages
