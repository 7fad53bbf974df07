#pragma once

#include "app/key_routing.h"
#include "app/keyboard_grab.h"
#include "app/window_host.h"
#include "app/window_placement.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <functional>

class CalcContainer;
class KeyInputField;

// The program's one main window: the face at the top left, the tape to its
// right and the memory panel below while they are shown, and the hidden key
// field through which typed characters reach the face. Where the window
// stands, how large it is and the face's scale are the placement's
// (WindowPlacement): the window tells it what the window system reports and
// does what it asks.
class MainWindow : public QMainWindow, private WindowHost {
public:
  // The one window; the first call creates it, hidden.
  static MainWindow* getInstance();
  ~MainWindow() override;

  KeyInputField* efKeyInput() { return m_keyInput; }

  // Places the panels and sizes the window from the panel flags and the
  // scale the user chose, as far as the window's screen holds it.
  void UpdateLayout();
  // A scale chosen from the View menu; with `centre`, the window goes to the
  // middle of its screen's available area.
  void ChooseScale(double scale, bool centre);
  // No drag of the frame and no answer to the window system under way.
  bool settled() const { return m_placement.resting(); }

  // The panels of the tape and the memory: until a panel is embedded its
  // flag reserves no room. The memory panel lays out its lists after its
  // size has been set.
  void embedTape(QWidget* tape);
  void embedMemory(QWidget* memory, std::function<void()> updLayout);

  // Typed characters: a press and a release of the key the keyboard map
  // names; the release finishes whatever the same physical key pressed.
  void efKeyInput_KeyDown(const QString& key, std::int64_t physicalKey);
  void efKeyInput_KeyUp(const QString& key, std::int64_t physicalKey);

  // Takes the stored scale as far as the primary screen holds it, lays the
  // window out and centres it.
  void Event_Open();
  // The window's inside as the window system reports it, while the user may
  // be resizing or moving it.
  void Event_Resizing(const QRect& inside);
  // Nothing has been reported for a moment: a resize has ended.
  void Event_Resized();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
  void closeEvent(QCloseEvent* event) override;
  // Keys a control of the window (the tape list) left alone go to the calculator.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

private:
  MainWindow();
  static inline MainWindow* Instance = nullptr;

  // The window system and the widgets, as the placement sees them.
  std::vector<Screen> screens() const override;
  bool tapeShown() const override;
  bool memoryShown() const override;
  int menuBarHeight() const override;
  std::optional<bool> buttonHeld() const override;
  std::optional<bool> keyboardTaken() const override;
  std::optional<QRect> windowSystemGeometry() const override;
  void layOut(double scale, int memoryHeight) override;
  void askGeometry(const QRect& inside, bool again) override;
  void leaveMaximised() override;
  void awaitQuiet() override;
  // The content at the smallest scale with the shown panels.
  QSize smallestContent() const;

  QWidget* m_content = nullptr;
  KeyInputField* m_keyInput = nullptr;
  CalcContainer& m_face;
  QWidget* m_tape = nullptr;
  QWidget* m_memory = nullptr;
  std::function<void()> m_memoryLayout;
  KeyRouting::HeldKeys m_heldKeys;
  KeyboardGrab m_keyboardGrab;
  QTimer m_quiet; // restarted by every report of the window system; runs out once it has held still
  QElapsedTimer m_quietSince;
  WindowPlacement m_placement;
};
