#include "memfile/memory_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class PlatformDialogs final : public MemoryFileDialogs {
public:
  QString openFileName(const Ftypes::FileType& type) override {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), {}, {}, File_Actions::DialogFilter(type));
  }

  QString saveFileName(const Ftypes::FileType& type, const QString& proposedName) override {
    QFileDialog dialog(QApplication::activeWindow(), {}, {}, File_Actions::DialogFilter(type));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without the extension still becomes a memory file.
    dialog.setDefaultSuffix(QString::fromStdString(type.extension).mid(1));
    dialog.selectFile(proposedName);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
  }

  void showMessage(const QString& text) override {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }
};

PlatformDialogs platformDialogs;
MemoryFileDialogs* installed = &platformDialogs;

} // namespace

namespace File_Actions {

MemoryFileDialogs& Dialogs() { return *installed; }

void InstallDialogs(MemoryFileDialogs* dialogs) { installed = dialogs ? dialogs : &platformDialogs; }

QString DialogFilter(const Ftypes::FileType& type) {
  return QString::fromStdString(type.name + " (*" + type.extension + ")");
}

} // namespace File_Actions
