#pragma once

#include <QLineEdit>

#include <functional>

// One key field of the keyboard editor (efT): a small pale-yellow text field
// over a calculator key. It never edits its own text: every typed key goes
// to its owner, and its text shows only what the owner writes into it.
class KeyEquivField : public QLineEdit {
public:
  // The owner's handlers; each receives the field, whose Index says the key.
  // Every typed key is consumed; a press is handled by the field as well.
  struct Handlers {
    std::function<void(KeyEquivField&, const QString& key)> keyDown;
    std::function<void(KeyEquivField&)> mouseDown, mouseEnter, mouseExit;
  };

  static constexpr int kHeight = 20;

  KeyEquivField(QWidget* parent, int index, Handlers handlers);

  const int Index; // key index of the calculator key under the field

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  Handlers m_handlers;
};
