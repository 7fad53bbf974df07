#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every window that blocks the calculator opens through here: the settings,
// about and save-memory windows, the file dialogs and every message box.
// Each becomes a dialog of the main window, modal to the whole program, with
// no minimise or maximise button. The window manager then keeps it above the
// calculator and hides it only together with the calculator, never alone
// while the calculator waits for it.
namespace ModalWindows {

// The window that holds the calculator; it sets itself when it is made.
// Without one (a test that builds a dialog alone) the windows stand alone.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

enum class TitleBar {
  CloseBox, // a title with a close box
  Bare,     // no title bar at all
};

// Makes `window` a modal dialog of the main window. An empty title stays
// empty on the screen.
void Adopt(QWidget& window, const QString& title, TitleBar titleBar = TitleBar::CloseBox);

// A modal message box: an icon, the text and one "Ok" button; no title
// unless one is given. Returns when the box is closed.
void ShowMessage(QMessageBox::Icon icon, const QString& text, const QString& title = {});

} // namespace ModalWindows
