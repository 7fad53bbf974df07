#include "settings/key_equiv_hooks.h"

#include "engine/global_variables.h"

#include <QMessageBox>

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

void showModalMessage(QWidget* parent, const QString& text) {
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(Global_Variables::appName));
  box.setText(text);
  box.exec();
}

} // namespace

void SetHelpTagWriter(HelpTagWriter writer) { helpTagWriter() = std::move(writer); }

void WriteHelpTag(int keyIndex, const QString& tag) {
  if (helpTagWriter())
    helpTagWriter()(keyIndex, tag);
}

void SetMessageBox(MessageBox box) { messageBox() = std::move(box); }

void ShowMessage(QWidget* parent, const QString& text) {
  if (messageBox())
    messageBox()(parent, text);
  else
    showModalMessage(parent, text);
}

} // namespace KeyEquivHooks
