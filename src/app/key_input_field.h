#pragma once

#include <QLineEdit>

#include <functional>

// The main window's hidden key field: it holds the keyboard focus and hands
// the text of every typed key to the window; it never keeps any text itself.
class KeyInputField : public QLineEdit {
public:
  using Handler = std::function<void(const QString& key)>;

  explicit KeyInputField(QWidget* parent);

  void setHandlers(Handler keyDown, Handler keyUp);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  Handler m_keyDown, m_keyUp;
};
