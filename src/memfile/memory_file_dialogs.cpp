/*
 * Gives the platform's open and save dialogs and its message box behind the MemoryFileDialogs
 * seam, with a pointer that a test may point elsewhere. Both dialogs are built with the file
 * type's filter, handed to ModalWindows::Adopt under their own title and run synchronously by
 * chosenFile. chosenFile turns a cancel or an empty selection into an empty path. Dialogs()
 * dereferences the installed pointer without a check, which holds because InstallDialogs never
 * leaves it null.
 */
#include "memfile/memory_file_dialogs.h"

#include "face/modal_windows.h"

#include <QFileDialog>

namespace {

// The chosen file, or an empty text when the user cancelled.
QString chosenFile(QFileDialog& dialog) {
  ModalWindows::Adopt(dialog, dialog.windowTitle());
  // The selection is checked for emptiness before first(), because first() on an empty list is
  // undefined.
  return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                 : QString();
}

class PlatformDialogs final : public MemoryFileDialogs {
public:
  QString openFileName(const Ftypes::FileType& type) override {
    QFileDialog dialog(nullptr, {}, {}, File_Actions::DialogFilter(type));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
  }

  QString saveFileName(const Ftypes::FileType& type, const QString& proposedName) override {
    QFileDialog dialog(nullptr, {}, {}, File_Actions::DialogFilter(type));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without the extension still becomes a memory file.
    dialog.setDefaultSuffix(QString::fromStdString(type.extension).mid(1));
    dialog.selectFile(proposedName);
    return chosenFile(dialog);
  }

  void showMessage(const QString& text) override { ModalWindows::ShowMessage(QMessageBox::NoIcon, text); }
};

// The platform dialogs live for the whole program, so the pointer can always fall back to them.
PlatformDialogs platformDialogs;
MemoryFileDialogs* installed = &platformDialogs;

} // namespace

namespace File_Actions {

MemoryFileDialogs& Dialogs() { return *installed; }

// A null argument restores the platform dialogs rather than storing null.
void InstallDialogs(MemoryFileDialogs* dialogs) { installed = dialogs ? dialogs : &platformDialogs; }

QString DialogFilter(const Ftypes::FileType& type) {
  // The extension already carries its point, so the pattern only puts a star before it.
  return QString::fromStdString(type.name + " (*" + type.extension + ")");
}

} // namespace File_Actions
