#include "app/key_focus_keeper.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

KeyFocusKeeper::KeyFocusKeeper(QWidget& window, QWidget& content, QWidget& keyField)
    : QObject(&window), m_window(window), m_keyField(keyField) {
  // The face and the panels take no focus of their own: a click on them
  // reaches the content, which hands the focus on to the key field.
  content.setFocusPolicy(Qt::ClickFocus);
  content.setFocusProxy(&keyField);
  qApp->installEventFilter(this);
}

bool KeyFocusKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType()) {
    const auto* closed = static_cast<QWidget*>(watched);
    // After the toolkit has finished closing it: a menu escaped from the bar hands the focus to the bar first.
    if (closed->isWindow() && closed != &m_window && closed->windowType() != Qt::ToolTip)
      QMetaObject::invokeMethod(this, &KeyFocusKeeper::giveBack, Qt::QueuedConnection);
  }
  return false;
}

void KeyFocusKeeper::giveBack() {
  if (m_window.isActiveWindow() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
    m_keyField.setFocus(Qt::OtherFocusReason);
}
