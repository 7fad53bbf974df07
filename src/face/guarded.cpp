#include "face/guarded.h"

#include "face/modal_windows.h"

void ShowUnhandledException(const QString& reason, const QString& message) noexcept {
  try {
    ModalWindows::ShowMessage(QMessageBox::NoIcon, reason + QStringLiteral("\n\n") + message);
  } catch (...) {
    // Even the box failed: there is nothing left to show it with.
  }
}
