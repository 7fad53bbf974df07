#include "settings/key_equiv_field.h"

#include <QFont>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

KeyEquivField::KeyEquivField(QWidget* parent, int index, Handlers handlers)
    : QLineEdit(parent), Index(index), m_handlers(std::move(handlers)) {
  resize(45, kHeight);
  QFont font = this->font();
  font.setPixelSize(14);
  font.setBold(true);
  setFont(font);
  setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 169); color: rgb(1, 1, 1); "
                               "border: none; padding: 0px; }"));
  setAlignment(Qt::AlignCenter);
  setFrame(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  setFocusPolicy(Qt::StrongFocus);
  // Nothing but the owner puts text into a field: no paste menu, no drops,
  // no selection pasted by a middle click, and no input method committing
  // text past the key handler.
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool KeyEquivField::event(QEvent* event) {
  // Tab is a key like any other here (it is the factory key of x<>y); only
  // Shift+Tab still moves the focus on.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void KeyEquivField::keyPressEvent(QKeyEvent* event) {
  // Keys that type nothing (arrows, function keys, modifiers alone) change nothing.
  if (!event->text().isEmpty() && m_handlers.keyDown)
    m_handlers.keyDown(*this, event->text());
  event->accept();
}

void KeyEquivField::inputMethodEvent(QInputMethodEvent* event) {
  // A composed character is a typed key like any other.
  if (!event->commitString().isEmpty() && m_handlers.keyDown)
    m_handlers.keyDown(*this, event->commitString());
  event->accept();
}

void KeyEquivField::mousePressEvent(QMouseEvent* event) {
  // The field's own handling first, so that the selection the owner makes stays.
  QLineEdit::mousePressEvent(event);
  if (m_handlers.mouseDown)
    m_handlers.mouseDown(*this);
}

void KeyEquivField::mouseReleaseEvent(QMouseEvent* event) {
  // A middle click would paste the X11 selection.
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void KeyEquivField::enterEvent(QEnterEvent* event) {
  QLineEdit::enterEvent(event);
  if (m_handlers.mouseEnter)
    m_handlers.mouseEnter(*this);
}

void KeyEquivField::leaveEvent(QEvent* event) {
  QLineEdit::leaveEvent(event);
  if (m_handlers.mouseExit)
    m_handlers.mouseExit(*this);
}
