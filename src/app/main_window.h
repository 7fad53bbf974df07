#pragma once

#include "app/key_routing.h"

#include <QDeadlineTimer>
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

  // Places the panels and sizes the window from the scale and the panel
  // flags. Once the window has opened, the scale is first brought within the
  // one rule (the smallest and the full size, and what fits the main screen
  // with the window's frame and menu bar), and the window is kept on the screen.
  void UpdateLayout();
  // Whether the window rests: no drag of its frame, and no answer to a
  // maximise or to the window system's framing of the opening, under way.
  bool settled() const { return !m_drag && !answering(); }
  // A scale the user chose from the View menu: it outlasts the opening's and
  // ends what a maximise answered before it. With `centre`, the window, its
  // frame included, goes to the middle of the main screen's available area.
  void keepChosenScale(bool centre);

  // The panels of the tape and the memory: until a panel is embedded its
  // flag reserves no room. The memory panel lays out its lists after its
  // width has been set.
  void embedTape(QWidget* tape);
  void embedMemory(QWidget* memory, std::function<void()> updLayout);

  // Typed characters: a press and a release of the key the keyboard map
  // names; the release finishes whatever the same physical key pressed.
  void efKeyInput_KeyDown(const QString& key, std::int64_t physicalKey);
  void efKeyInput_KeyUp(const QString& key, std::int64_t physicalKey);

  // Takes the stored scale as far as the one rule allows, lays the window
  // out and centres it; again once the window system has framed the window.
  void Event_Open();
  // A size the user gave the content area: the largest scale at which the
  // face and the shown panels fit it.
  void Event_Resizing(QSize contentSize);
  // The user has let go: the layout once more, asked of the window system
  // with the corner opposite the dragged one where it was.
  void Event_Resized();

protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  MainWindow();
  static inline MainWindow* Instance = nullptr;

  // The window's inside and its scale as last laid out while no drag or
  // maximise was under way.
  struct Rest {
    QRect inside;
    double scale = 0;
  };
  // A drag of the frame: the window before it, and the inside as the user last dragged it.
  struct Drag {
    Rest before;
    QRect dragged;
  };
  // A place the user moved the window to, and when it counts as its rest.
  struct Moved {
    QPoint to;
    QDeadlineTimer counts;
  };
  // The last maximise request: the window before it, what the answer laid
  // out, and whether the answer goes back to the window before.
  struct Maximise {
    Rest before;
    double scale = 0;
    bool tape = false;
    bool memory = false;
    bool back = false;
  };

  int chromeHeight() const;
  // The layout for the scale within the one rule, the window's place left to the caller.
  void layOut();
  void setContentSize(QSize size);
  bool tapeShown() const;
  bool memoryShown() const;
  bool answering() const { return m_answeringMaximise || m_answeringOpening; }
  QRect availableArea() const;
  void noteFrame();
  QMargins frameMargins() const; // the frame round the window, or room for a usual one
  // The frame is known at last: the window is fitted to it, by the opening's
  // rule while the opening's place stands.
  void fitToFrame();
  void placeAsOpened(double scale);
  // The scale within the one rule.
  double fittedScale(double scale) const;
  // Asks the window system for the layout's size with the inside's top left
  // at a point, moved so that the frame lies on the screen, title bar first.
  void placeInside(QPoint origin);
  void placeCentred();
  void noteRest();
  Rest rest() const; // the window as it rests now
  // A size and a place the window system reports for the window.
  void windowSystemSize(QSize size);
  void windowSystemMove();
  bool continuesHeldDrag(const QRect& dragged) const;
  // The answer to the last maximise request: the largest scale that fits,
  // centred, or the window as it was before the answer.
  void answerMaximise();

  QWidget* m_content = nullptr;
  KeyInputField* m_keyInput = nullptr;
  CalcContainer& m_face;
  QWidget* m_tape = nullptr;
  QWidget* m_memory = nullptr;
  std::function<void()> m_memoryLayout;
  KeyRouting::HeldKeys m_heldKeys;
  bool m_opened = false;                // the scale keeps to the one rule once the window has opened
  std::optional<double> m_openingScale; // the opening's scale, until the window system has framed the window
  QSize m_laidOut;                      // the window size the layout last set
  std::vector<QSize> m_askedSizes;      // the sizes the layout asked for since a resize last ended
  QTimer m_resizeEnd; // restarted by every size the window system reports; runs out when a resize has ended
  // While the window system may still be busy with the window (taking it
  // on, undoing a maximise) its sizes are not the user's; the answer is given,
  // or given again, once they have settled.
  bool m_answeringMaximise = false;
  bool m_answeringOpening = false;
  bool m_leftMaximised = false;    // the window system has reported the window out of the maximised state
  bool m_activated = false;        // the window has been the active window
  std::optional<QMargins> m_frame; // the frame the window system first put round the window
  bool m_frameToFit = false;       // the window is yet to be fitted to that frame
  Rest m_rest;
  std::optional<Moved> m_moved; // where the user moved the resting window
  std::optional<Drag> m_drag;
  std::optional<Drag> m_heldDrag; // the drag last ended, while it may still go on
  QDeadlineTimer m_heldDragEnd;
  std::optional<Maximise> m_maximise;
};
