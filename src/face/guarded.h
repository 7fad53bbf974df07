#pragma once

#include <QString>

#include <exception>

// The last stop of an exception that nothing else handled: one box with the
// reason, a blank line and the message, and the program goes on. It never
// throws itself.
void ShowUnhandledException(const QString& reason, const QString& message) noexcept;

// Runs a handler so that no exception leaves it: the one guard of the
// program, around the application's event delivery and around the handlers
// whose exception would otherwise travel back through the toolkit's code.
template <class Handler> void Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowUnhandledException(QStringLiteral("Unexpected error"), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ShowUnhandledException(QStringLiteral("Unexpected error"), QStringLiteral("Unknown exception"));
  }
}
