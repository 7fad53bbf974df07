#pragma once

#include <QObject>

class QWidget;

// Keeps the keyboard focus on the main window's key field while the window
// is active, so that typed keys reach the calculator: a click on the
// window's content takes the focus there, and so does the closing of a
// menu, a dialog or a message box (a menu escaped from the menu bar would
// otherwise leave the keys with the bar).
class KeyFocusKeeper : public QObject {
public:
  KeyFocusKeeper(QWidget& window, QWidget& content, QWidget& keyField);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void giveBack();

  QWidget& m_window;
  QWidget& m_keyField;
};
