#pragma once

#include "app/key_routing.h"

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CalcContainer;
class KeyInputField;

// The program's one main window: the face at the top left, the tape to its
// right and the memory panel below while they are shown, sized from the face
// scale, and the hidden key field through which typed characters reach the face.
class MainWindow : public QMainWindow {
public:
  // The one window; the first call creates it, hidden.
  static MainWindow* getInstance();
  ~MainWindow() override;

  KeyInputField* efKeyInput() { return m_keyInput; }

  // Places the panels and sizes the window from the scale and the panel flags.
  void UpdateLayout();

  // The panels of the tape and the memory: until a panel is embedded its
  // flag reserves no room. The memory panel lays out its lists after its
  // width has been set.
  void embedTape(QWidget* tape);
  void embedMemory(QWidget* memory, std::function<void()> updLayout);

  // Typed characters: a press and a release of the key the keyboard map
  // names; the release finishes whatever the same physical key pressed.
  void efKeyInput_KeyDown(const QString& key, std::int64_t physicalKey);
  void efKeyInput_KeyUp(const QString& key, std::int64_t physicalKey);

  // Clamps the scale to what fits the main screen, sizes the window to the
  // face and centres it.
  void Event_Open();
  // A size the user gave the content area: the scale follows its width or height.
  void Event_Resizing(QSize contentSize);
  // The user has let go: the layout once more, and the window asked again
  // for the layout's size, which the window system may have kept from it.
  void Event_Resized();

  // Moves the window, its frame included, onto the main screen's available
  // area where it lies off it; a window too large keeps its title bar there.
  void keepOnScreen();

protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  MainWindow();
  static inline MainWindow* Instance = nullptr;

  int chromeHeight() const;
  void setContentSize(QSize size);
  void askLaidOutSize(); // the window system asked for the layout's last size
  bool tapeShown() const;
  bool memoryShown() const;
  QRect availableArea() const;
  void noteFrame();
  QMargins frameMargins() const; // the frame last seen round the window, or room for a usual one
  void placeFrameAt(QPoint origin);
  // The scale, lowered to the largest at which the window fits the screen.
  double fittedScale(double scale) const;
  // A size the window system reports for the window.
  void windowSystemSize(QSize size);
  // The answer to a maximise request: the largest scale that fits, centred on the screen.
  void placeAtLargestScale();

  QWidget* m_content = nullptr;
  KeyInputField* m_keyInput = nullptr;
  CalcContainer& m_face;
  QWidget* m_tape = nullptr;
  QWidget* m_memory = nullptr;
  std::function<void()> m_memoryLayout;
  KeyRouting::HeldKeys m_heldKeys;
  QSize m_laidOut;                  // the window size the layout last set
  std::vector<QSize> m_askedSizes;  // the sizes the layout asked for since a resize last ended
  QTimer m_resizeEnd;               // restarted by every size the user gives; runs out when a resize has ended
  bool m_answeringMaximise = false; // the window system's sizes until the answer settles are not the user's
  std::optional<QMargins> m_frame;  // the frame last seen round the window in its normal state
  bool m_frameChecked = false;      // the fit was checked against the frame the window system put round it
};
