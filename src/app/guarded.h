#pragma once

#include <QString>

#include <exception>

// The last stop of an exception nothing else handled: one box with the reason,
// a blank line and the message; the program goes on.
void ShowUnhandledException(const QString& reason, const QString& message);

// Runs an event handler so that no exception leaves it for the event loop.
template <class Handler> void Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowUnhandledException(QStringLiteral("Unexpected error"), QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ShowUnhandledException(QStringLiteral("Unexpected error"), QStringLiteral("Unknown exception"));
  }
}
