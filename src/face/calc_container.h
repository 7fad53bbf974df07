#pragma once

#include "face/canvas.h"
#include "face/cust_lbl.h"
#include "face/face_keyboard_actions.h"
#include "face/img_canvas.h"
#include "face/kbd_key_master.h"
#include "face/popup_menu.h"
#include "face/scaled_pixmap.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// The calculator face: the display frame with the LCD, the annunciators and
// the undo indicator on top, the keyboard picture with its 39 keys below,
// and the two program timers. Everything is placed in design units of a
// 2400 x 1400 face and scaled by Global_Variables::scrScale in UpdateLayout.
// There is one face for the whole run (getInstance).
class CalcContainer : public QWidget {
public:
  static CalcContainer* getInstance();
  ~CalcContainer() override;

  const std::int64_t oW = FaceLayout::kFaceWidth;  // design size
  const std::int64_t oH = FaceLayout::kFaceHeight; // design size

  // The controls, in creation order.
  Canvas& backFrame() { return *m_backFrame; }
  imgCanvas& imgUndo() { return *m_imgUndo; }
  custLBL& lblSequence() { return label(0); }
  custLBL& lblRPN() { return label(1); }
  custLBL& lblPrgm() { return label(2); }
  custLBL& lblPending() { return label(3); }
  custLBL& lblOdd() { return label(4); }
  custLBL& lblMDY() { return label(5); }
  custLBL& lblG() { return label(6); }
  custLBL& lblF() { return label(7); }
  custLBL& lblBeg() { return label(8); }
  imgCanvas& Display() { return *m_display; }
  imgCanvas& kbdNormal() { return *m_kbdNormal; }
  // The key at a key index 0..38; null for any other index.
  KbdKeyMaster* Key(int index);
  QTimer& PSETimer() { return m_pseTimer; }
  // The run timer's tick and the pause timer's end: the engine's run steps.
  void RSTimer_Action();
  void PSETimer_Action();
  QTimer& RSTimer() { return m_rsTimer; }

  // The display line last rendered by DspNumber; null before the first one.
  const QPixmap& dspPic() const { return m_dspPic; }

  // Places and sizes every control from its design rectangle times the scale.
  void UpdateLayout();
  // Renders a display string in LCD glyphs and repaints the display.
  void DspNumber(const std::string& text);
  // Brings the display area into line with the engine: LCD colour,
  // annunciators, undo indicator and, unless a program runs, the display line.
  void UpdateDisplay();
  // The display's menu: its items in order, and how one is chosen (tests choose without a menu).
  static const QStringList& DisplayMenuItems();
  PopupMenuChooser displayMenuChooser = ShowPopupMenu;
  // Refills the memory panel; set by the application, run by UpdateDisplay while the panel is shown.
  std::function<void()> memoryPanelRefresh;
  // Repaints at once the panels that wear the LCD colour (the tape, the
  // memory lists); set by the application, run whenever the face changes it.
  std::function<void()> panelsRecolour;
  // First showing: frame, the current display line, keyboard.
  void Event_Open();

  // A key's press and release by key index 0..38 (key_input.cpp).
  void kbdDown(int index);
  void kbdUp(int index);
  // Each key's help tag names the keyboard character that types it.
  void UpdHelpTagKeyEq();
  // The key handler's requests; the application fills in its hooks.
  FaceKeyboardActions& keyboardActions() { return m_keyboardActions; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  CalcContainer();
  custLBL& label(std::size_t creationIndex) { return *m_labels.at(creationIndex); }
  void buildControls();
  // The display canvas spans the digit cells of the current digit count.
  void fitDisplayWidth();

  void backFrame_Paint(QPainter& g);
  void imgUndo_Paint(QPainter& g);
  void Display_Paint(QPainter& g);
  void Display_MouseDown();
  void kbdNormal_Paint(QPainter& g);
  void Key_MouseDown(int index);
  void Key_MouseUp(int index);

  // The frame with its window stretched to the digit count, at the frame canvas's size.
  const QPixmap& frameArt();

  static inline CalcContainer* CalcObj = nullptr;

  Canvas* m_backFrame = nullptr;
  imgCanvas* m_imgUndo = nullptr;
  std::array<custLBL*, 9> m_labels{};
  imgCanvas* m_display = nullptr;
  imgCanvas* m_kbdNormal = nullptr;
  std::array<KbdKeyMaster*, FaceLayout::kKeyCount> m_keys{};
  QTimer m_pseTimer, m_rsTimer;
  FaceKeyboardActions m_keyboardActions{*this};

  QPixmap m_dspPic;
  bool m_opened = false;
  // Paint caches: the frame as drawn, and the display line scaled to its canvas.
  QPixmap m_frameArt;
  qint64 m_frameSourceKey = 0;
  std::int64_t m_frameDigits = 0;
  QSize m_frameSize;
  ScaledPixmap m_scaledDisplay;
};
