#include "tape/tape_container.h"

#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/number_format.h"
#include "engine/settings_vars.h"
#include "face/core_colour.h"
#include "face/modal_windows.h"
#include "face/resources.h"
#include "tape/paper_data.h"
#include "tape/tape_list.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr int kClickSound = 0;
constexpr int kTapeLineSound = 6;

constexpr int kColumnWidth = 120;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 30;
constexpr int kCaptionHeight = 20;

const QColor kTitleColor(250, 250, 250);
const QColor kCaptionColor(1, 1, 1);

void ShowPlainMessage(const QString& text) { ModalWindows::ShowMessage(QMessageBox::NoIcon, text); }

QLabel* CreateCaption(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(12);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kCaptionColor);
  label->setPalette(palette);
  return label;
}

} // namespace

TapeContainer* TapeContainer::getInstance() {
  if (!TapeObj)
    TapeObj = new TapeContainer();
  return TapeObj;
}

TapeContainer::TapeContainer(QWidget* parent, qsizetype largestTape)
    : QWidget(parent), m_tape(largestTape), m_messageBox(ShowPlainMessage) {
  setGeometry(0, 0, kDesignWidth, kDesignHeight);
  setFocusPolicy(Qt::NoFocus);
  setVisible(false);
  CreateControls();
  UpdLayout();
}

TapeContainer::~TapeContainer() {
  if (TapeObj == this)
    TapeObj = nullptr;
}

// Creation order is stacking order: the background lies beneath everything.
void TapeContainer::CreateControls() {
  m_bckRect = new QFrame(this);
  m_bckRect->setObjectName(QStringLiteral("bckRect"));
  m_lbList = new TapeList(this, m_tape);
  m_buClear = createToolButton(QStringLiteral("Clear"), false, &TapeContainer::buClear_MouseDown);
  m_buCopy = createToolButton(QStringLiteral("Copy"), false, &TapeContainer::buCopy_MouseDown);
  m_buPrintDsp = createToolButton(QStringLiteral("Print"), false, &TapeContainer::buPrintDsp_MouseDown);
  m_buTrace = createToolButton(QStringLiteral("Trace"), true, &TapeContainer::buTrace_MouseDown);
  m_lblKeystroke = CreateCaption(this, QStringLiteral("Keystroke"));
  m_lblDisplay = CreateCaption(this, QStringLiteral("Display"));
  applyBackgroundColor();
}

buToolMaster* TapeContainer::createToolButton(const QString& title, bool greenWhenSelected,
                                              bool (TapeContainer::*mouseDown)(buToolMaster&, int, int)) {
  auto* button = new buToolMaster(this);
  button->pNormal = Resources::buBlack();
  button->pSelected = greenWhenSelected ? Resources::buGreen() : Resources::buBlack();
  button->TitleNormal = title;
  button->TitleSelected = title;
  button->TitleColorNormal = kTitleColor;
  button->TitleColorSelected = kTitleColor;
  button->setFocusPolicy(Qt::TabFocus);
  button->setMouseDownHandler(
      [this, mouseDown](buToolMaster& pressed, int x, int y) { return (this->*mouseDown)(pressed, x, y); });
  button->setOpenHandler([this](buToolMaster& opened) { bu_Open(opened); });
  return button;
}

// The background and the opaque captions take the tape's frame colour.
void TapeContainer::applyBackgroundColor() {
  const QColor back = ToQColor(Global_Variables::tapeBackColor);
  m_bckRect->setStyleSheet(
      QStringLiteral("QFrame#bckRect { background-color: %1; border: 1px solid black; }").arg(back.name()));
  for (QLabel* caption : {m_lblKeystroke, m_lblDisplay}) {
    QPalette palette = caption->palette();
    palette.setColor(QPalette::Window, back);
    caption->setPalette(palette);
  }
}

void TapeContainer::resizeEvent(QResizeEvent*) { UpdLayout(); }

// Anchoring: the background and the list stretch with the panel, the buttons
// keep to the bottom edge (Print and Trace to the left, Copy and Clear to the
// right) and the captions stay at the top left.
void TapeContainer::UpdLayout() {
  const int w = width();
  const int h = height();
  const int buttonTop = h - 40;
  m_bckRect->setGeometry(0, -1, w, h + 1);
  m_lbList->setGeometry(5, 20, w - 10, h - 70);
  m_buPrintDsp->setGeometry(10, buttonTop, kButtonWidth, kButtonHeight);
  m_buTrace->setGeometry(70, buttonTop, kButtonWidth, kButtonHeight);
  m_buCopy->setGeometry(w - 120, buttonTop, kButtonWidth, kButtonHeight);
  m_buClear->setGeometry(w - 60, buttonTop, kButtonWidth, kButtonHeight);
  m_lblKeystroke->setGeometry(5, 0, kColumnWidth, kCaptionHeight);
  m_lblDisplay->setGeometry(125, 0, kColumnWidth, kCaptionHeight);
}

void TapeContainer::PrintKey(const QString& keystroke, const QString& display) {
  if (!m_tape.append({keystroke, display})) {
    tellTapeIsFull();
    return;
  }
  Global_Methods::PlaySound(kTapeLineSound);
  m_lbList->lineAppended();
}

// Told after the event that filled the tape: the line may come from inside a
// key or a program step, which a message box must not interrupt.
void TapeContainer::tellTapeIsFull() {
  if (m_toldFull)
    return;
  m_toldFull = true;
  QMetaObject::invokeMethod(
      this,
      [this] { m_messageBox(QStringLiteral("The paper tape is full: nothing more is printed until it is cleared.")); },
      Qt::QueuedConnection);
}

void TapeContainer::replaceTape(TapeLines lines) {
  m_tape = std::move(lines);
  m_toldFull = false;
  m_lbList->linesReplaced();
}

void TapeContainer::PrintKey(const std::string& keystroke, const std::string& display) {
  PrintKey(QString::fromStdString(keystroke), QString::fromStdString(display));
}

void TapeContainer::RepaintList() {
  if (isVisible())
    m_lbList->viewport()->repaint();
}

namespace {

// The first steps of every tool button's press: its sound and its pressed look.
void ShowPressed(buToolMaster& button, int sound) {
  Global_Methods::PlaySound(sound);
  button.down = true;
  button.buCanvas().repaint();
}

} // namespace

// Clear
bool TapeContainer::buClear_MouseDown(buToolMaster& button, int, int) {
  ShowPressed(button, kClickSound);
  replaceTape(TapeLines(m_tape.largest()));
  return true;
}

// Copy: every line, whatever is selected; an empty tape copies an empty text.
bool TapeContainer::buCopy_MouseDown(buToolMaster& button, int, int) {
  ShowPressed(button, kClickSound);
  QGuiApplication::clipboard()->setText(m_tape.clipboardText());
  return true;
}

// Print: the program display in program mode, else X after ending number entry.
bool TapeContainer::buPrintDsp_MouseDown(buToolMaster& button, int, int) {
  if (Calculator::bPrgRun) {
    Calculator::bPrgRun = false; // like any key press during a run: it only stops the run
    return true;
  }
  ShowPressed(button, kTapeLineSound);
  if (Calculator::bPrgMode) {
    PrintKey(Calculator::dspLine, std::string("L"));
    return true;
  }
  Calculator::EndOfEditing();
  PrintKey("X = " + Global_Methods::Display(Calculator::Stk[1]), std::string("L"));
  return true;
}

// Trace: switches trace printing; the selected look shows at the release.
bool TapeContainer::buTrace_MouseDown(buToolMaster& button, int, int) {
  ShowPressed(button, kClickSound);
  Settings_Vars::bTrace = !Settings_Vars::bTrace;
  button.bSelect = Settings_Vars::bTrace;
  Global_Variables::bPrint = Settings_Vars::bTrace;
  return true;
}

void TapeContainer::bu_Open(buToolMaster& button) { button.frameColor = ToQColor(Global_Variables::tapeBackColor); }

void TapeContainer::Event_Open(const QString& dataFolder) {
  m_dataFolder = dataFolder;
  for (buToolMaster* button : {m_buClear, m_buCopy, m_buPrintDsp, m_buTrace})
    button->Event_Open();
  applyBackgroundColor();
  PaperData::LoadResult saved = PaperData::Load(m_dataFolder, m_tape.largest());
  m_loadNotice = PaperData::Notice(saved);
  replaceTape(std::move(saved.lines));
  Global_Variables::bPrint = Settings_Vars::bTrace;
  m_buTrace->bSelect = Settings_Vars::bTrace;
  m_buTrace->buCanvas().update();
  emit viewTapeCheck(true);
}

bool TapeContainer::saveFile() const { return m_dataFolder.isEmpty() || PaperData::Save(m_dataFolder, m_tape); }

// A tape that cannot be saved leaves the old file, printing and the check mark
// as they were. A file the start could not keep aside or reach is not written
// at all; the start told the user.
void TapeContainer::Event_Close() {
  if (m_dataFolder.isEmpty())
    return; // never opened: there is no folder to save into
  if (!saveFile()) {
    m_messageBox(QStringLiteral("Error Saving Paper Tape content"));
    return;
  }
  Global_Variables::bPrint = false;
  emit viewTapeCheck(false);
}
