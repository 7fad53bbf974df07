/*
 * Shows an unhandled exception as a plain message: reason, blank line, message.
 */
#include "app/guarded.h"

#include "app/app_messages.h"

void ShowUnhandledException(const QString& reason, const QString& message) {
  AppMessages::Show(AppMessages::Kind::Plain, reason + QStringLiteral("\n\n") + message);
}
