#include "app/key_input_field.h"

#include <QKeyEvent>

namespace {

std::int64_t physicalKey(const QKeyEvent& event) {
  // Qt keys are kept apart from scan codes above the 32-bit range.
  constexpr std::int64_t kQtKeyBase = std::int64_t{1} << 32;
  return event.nativeScanCode() != 0 ? std::int64_t{event.nativeScanCode()} : kQtKeyBase + event.key();
}

} // namespace

KeyInputField::KeyInputField(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("efKeyInput"));
  setFocusPolicy(Qt::StrongFocus);
}

void KeyInputField::setHandlers(Handler keyDown, Handler keyUp) {
  m_keyDown = std::move(keyDown);
  m_keyUp = std::move(keyUp);
}

bool KeyInputField::event(QEvent* event) {
  // Tab is a calculator key here, not a move to the next control.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  // Menu shortcuts win over the field's own editing shortcuts.
  if (event->type() == QEvent::ShortcutOverride) {
    event->ignore();
    return false;
  }
  return QLineEdit::event(event);
}

// Keys that type no character (Shift, arrows, function keys) are no calculator keys.
void KeyInputField::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (!event->text().isEmpty() && m_keyDown)
    m_keyDown(event->text(), physicalKey(*event));
}

void KeyInputField::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  // A held key repeats its press, and is released once.
  if (!event->isAutoRepeat() && !event->text().isEmpty() && m_keyUp)
    m_keyUp(event->text(), physicalKey(*event));
}
