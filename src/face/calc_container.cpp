/*
 * Builds the calculator face once and places its controls in design units scaled by
 * Global_Variables::scrScale. getInstance creates the single face. Its constructor builds the
 * frame, the undo indicator, the annunciators, the display, the keyboard picture and the keys,
 * connects the key signals and both timers, and hands the engine its keyboard actions. The
 * destructor takes those hooks back. UpdateLayout rescales every control after a scale change, and
 * showEvent runs Event_Open only on the first showing.
 */
#include "face/calc_container.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/run_timer.h"
#include "face/keyboard_picture.h"

#include <QPainter>

namespace {

constexpr int kPauseMs = 2000; // a PSE line shows the display this long
constexpr int kRunTickMs = 100;

int scaled(std::int64_t designValue) { return FaceLayout::Scaled(designValue, Global_Variables::scrScale); }

// Works for any control that keeps its design rectangle in oX, oY, oW and oH.
template <class Control> void placeScaled(Control& control) {
  control.setGeometry(scaled(control.oX), scaled(control.oY), scaled(control.oW), scaled(control.oH));
}

// Passes the length explicitly because a string_view need not end in a null.
QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

CalcContainer* CalcContainer::getInstance() {
  // Created without a parent on first use. Every later call returns the same face until it is
  // destroyed.
  if (!CalcObj)
    CalcObj = new CalcContainer();
  return CalcObj;
}

CalcContainer::CalcContainer() {
  setGeometry(0, 0, static_cast<int>(oW), static_cast<int>(oH));
  setFocusPolicy(Qt::NoFocus);
  buildControls();
  Calculator::InstallKeyboardActions(&m_keyboardActions);
}

// The face goes with the window it lies in; the next getInstance makes a new one.
CalcContainer::~CalcContainer() {
  // Only the registered face clears the pointer and the engine hooks. Destroying any other
  // instance leaves them alone.
  if (CalcObj != this)
    return;
  CalcObj = nullptr;
  Calculator::InstallKeyboardActions(nullptr);
  Calculator::ForgetRunTimers(); // they were this face's
}

void CalcContainer::buildControls() {
  m_backFrame = new Canvas(this);
  m_backFrame->setGeometry(0, 0, FaceLayout::kFrame.w, FaceLayout::kFrame.h);
  m_backFrame->setPaintHandler([this](QPainter& g) { backFrame_Paint(g); });

  m_imgUndo = new imgCanvas(m_backFrame, FaceLayout::kUndo);
  m_imgUndo->setEnabled(false); // never takes the mouse
  m_imgUndo->setPaintHandler([this](QPainter& g) { imgUndo_Paint(g); });

  // Labels are stored in kAnnunciators order, which the label(n) accessors such as lblSequence at
  // 0 and lblBeg at 8 depend on.
  for (std::size_t i = 0; i < m_labels.size(); ++i) {
    const auto& annunciator = FaceLayout::kAnnunciators[i];
    m_labels[i] = new custLBL(m_backFrame, annunciator.rect, FaceLayout::kAnnunciatorFontSize, qText(annunciator.text));
    m_labels[i]->setObjectName(qText(annunciator.name));
  }

  m_display = new imgCanvas(m_backFrame, FaceLayout::kDisplay);
  m_display->setPaintHandler([this](QPainter& g) { Display_Paint(g); });
  m_display->setMouseDownHandler([this] { Display_MouseDown(); });
  m_display->setCursor(Qt::PointingHandCursor);

  m_kbdNormal = new imgCanvas(this, FaceLayout::kKeyboard);
  m_kbdNormal->setPaintHandler([this](QPainter& g) { kbdNormal_Paint(g); });

  // The keys are created after the keyboard picture, so as later siblings they lie above it and
  // take the mouse.
  for (int i = 0; i < FaceLayout::kKeyCount; ++i) {
    auto* key = new KbdKeyMaster(this, i);
    connect(key, &KbdKeyMaster::mouseDown, this, &CalcContainer::Key_MouseDown);
    connect(key, &KbdKeyMaster::mouseUp, this, &CalcContainer::Key_MouseUp);
    m_keys[static_cast<std::size_t>(i)] = key;
  }

  // Only intervals and slots are set here. Nothing starts either timer in this file.
  m_pseTimer.setInterval(kPauseMs);
  m_rsTimer.setInterval(kRunTickMs);
  connect(&m_rsTimer, &QTimer::timeout, this, &CalcContainer::RSTimer_Action);
  connect(&m_pseTimer, &QTimer::timeout, this, &CalcContainer::PSETimer_Action);
}

KbdKeyMaster* CalcContainer::Key(int index) {
  // Indexes outside 0..kKeyCount-1 give null instead of reading past m_keys.
  if (index < 0 || index >= FaceLayout::kKeyCount)
    return nullptr;
  return m_keys[static_cast<std::size_t>(index)];
}

void CalcContainer::UpdateLayout() {
  m_backFrame->setGeometry(0, 0, scaled(FaceLayout::kFrame.w), scaled(FaceLayout::kFrame.h));
  m_backFrame->update();
  placeScaled(*m_display);
  fitDisplayWidth();
  m_display->update();
  placeScaled(*m_imgUndo);
  for (custLBL* label :
       {&lblF(), &lblG(), &lblBeg(), &lblMDY(), &lblOdd(), &lblPending(), &lblRPN(), &lblSequence(), &lblPrgm()}) {
    placeScaled(*label);
    // The design font size times the scale, kept fractional: 20 at scale 0.5 shows 10.
    label->setShownFontSize(static_cast<float>(static_cast<double>(label->FontSize) * Global_Variables::scrScale));
  }
  for (KbdKeyMaster* key : m_keys)
    placeScaled(*key);
  // The keyboard ends where the face does: its height and the frame's, each
  // truncated, can come out a pixel short of the face's or past it.
  const int keyboardTop = scaled(m_kbdNormal->oY);
  // The height is the scaled bottom minus the scaled top. At scale 0.3 with oY 501 and oH 899, the
  // top is 150 and the bottom is 420, so the height is 270, where scaling 899 alone gives 269.
  m_kbdNormal->setGeometry(scaled(m_kbdNormal->oX), keyboardTop, scaled(m_kbdNormal->oW),
                           scaled(m_kbdNormal->oY + m_kbdNormal->oH) - keyboardTop);
  m_kbdNormal->update();
}

void CalcContainer::Event_Open() {
  m_backFrame->update();
  // Renders the current engine display line before the first paint of the display.
  DspNumber(Calculator::dspLine);
  m_kbdNormal->update();
}

void CalcContainer::showEvent(QShowEvent*) {
  // Later show events, such as after hiding the window, do not repeat the opening work.
  if (m_opened)
    return;
  m_opened = true;
  Event_Open();
}

void CalcContainer::kbdNormal_Paint(QPainter& g) {
  // The keys lie above this canvas and are repainted with it by the toolkit.
  PaintKeyboard(g, *m_kbdNormal, m_kbdNormal->rect(), false);
}
