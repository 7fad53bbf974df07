#include "app/app_messages.h"

#include <QMessageBox>
#include <QPushButton>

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
  QMessageBox box(iconOf(kind), QString(), text, QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("Ok"));
  box.exec();
}

void SetSink(Sink sink) { installedSink() = std::move(sink); }

} // namespace AppMessages
