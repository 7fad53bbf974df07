#include "face/modal_windows.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace ModalWindows {
namespace {

QPointer<QWidget>& mainWindow() {
  static QPointer<QWidget> window;
  return window;
}

// The toolkit shows the application's name for an empty title; a blank one shows nothing.
QString shownTitle(const QString& title) { return title.isEmpty() ? QStringLiteral(" ") : title; }

} // namespace

void SetMainWindow(QWidget* window) { mainWindow() = window; }

QWidget* MainWindow() { return mainWindow(); }

void Adopt(QWidget& window, const QString& title, TitleBar titleBar) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if (titleBar == TitleBar::CloseBox)
    flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  // A parent makes the window transient for the main window, which the
  // window manager minimises and raises with all its dialogs.
  window.setParent(MainWindow(), flags);
  window.setWindowModality(Qt::ApplicationModal);
  window.setWindowTitle(shownTitle(title));
}

void ShowMessage(QMessageBox::Icon icon, const QString& text, const QString& title) {
  QMessageBox box(icon, QString(), text, QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("Ok"));
  Adopt(box, title);
  box.exec();
}

} // namespace ModalWindows
