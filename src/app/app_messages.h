#pragma once

#include <QString>

#include <functional>

// Every message box the shell shows goes through here, so that tests can
// record them instead of blocking on a modal dialog.
namespace AppMessages {

enum class Kind {
  Plain,   // text only: the last stop of an unexpected failure
  Warning, // a state file could not be written or read
  Error,   // a calculator error: stop icon
};

using Sink = std::function<void(Kind, const QString&)>;

// Shows a modal box with no title and one "Ok" button.
void Show(Kind kind, const QString& text);

// Replaces the real boxes (an empty sink restores them).
void SetSink(Sink sink);

} // namespace AppMessages
