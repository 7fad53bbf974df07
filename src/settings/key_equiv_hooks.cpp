/*
 * Holds the two replaceable hooks in function-local statics, which are created on first use.
 * WriteHelpTag does nothing until a writer is set. ShowMessage falls back to a modal box titled
 * with the application name when no box is set.
 */
#include "settings/key_equiv_hooks.h"

#include "engine/global_variables.h"
#include "face/modal_windows.h"

namespace KeyEquivHooks {
namespace {

HelpTagWriter& helpTagWriter() {
  static HelpTagWriter writer;
  return writer;
}

MessageBox& messageBox() {
  static MessageBox box;
  return box;
}

} // namespace

void SetHelpTagWriter(HelpTagWriter writer) { helpTagWriter() = std::move(writer); }

void WriteHelpTag(int keyIndex, const QString& tag) {
  if (helpTagWriter())
    helpTagWriter()(keyIndex, tag);
}

void SetMessageBox(MessageBox box) { messageBox() = std::move(box); }

void ShowMessage(const QString& text) {
  if (messageBox())
    messageBox()(text);
  else
    ModalWindows::ShowMessage(QMessageBox::NoIcon, text, QString::fromStdString(Global_Variables::appName));
}

} // namespace KeyEquivHooks
