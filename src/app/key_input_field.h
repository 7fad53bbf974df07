#pragma once

#include <QLineEdit>

#include <cstdint>
#include <functional>

// The main window's hidden key field: it holds the keyboard focus and hands
// the text of every typed key to the window; it never keeps any text itself.
class KeyInputField : public QLineEdit {
public:
  // The typed key's text and the physical key that typed it: its scan code,
  // or its Qt key where the platform gives none.
  using Handler = std::function<void(const QString& key, std::int64_t physicalKey)>;

  explicit KeyInputField(QWidget* parent);

  void setHandlers(Handler keyDown, Handler keyUp);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  Handler m_keyDown, m_keyUp;
};
