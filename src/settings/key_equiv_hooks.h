#pragma once

#include <QString>

#include <functional>

// What the keyboard editor asks of the rest of the program, replaceable so
// that the face can take the help tags and tests can answer the messages.
namespace KeyEquivHooks {

// Sets the help tag (tooltip) of face key keyIndex to the label of its
// keyboard character, "" for none.
using HelpTagWriter = std::function<void(int keyIndex, const QString& tag)>;
// A plain message box that shows only a text.
using MessageBox = std::function<void(const QString& text)>;

// Installed by the face; until then the editor writes no help tags.
void SetHelpTagWriter(HelpTagWriter writer);
void WriteHelpTag(int keyIndex, const QString& tag);

// Null restores the real, modal message box.
void SetMessageBox(MessageBox box);
void ShowMessage(const QString& text);

} // namespace KeyEquivHooks
