/*
 * Builds and runs the single save-memory dialog: a fixed 200 by 270 window of five check boxes, a
 * title, four rules and Ok and Cancel, all placed by absolute geometry. s_instance holds the one
 * live dialog. It is cleared both when the dialog finishes and when it is destroyed, and the
 * dialog deletes itself when closed. Ok gathers the ticked boxes into MemorySections, writes the
 * text of those sections through FileSave and closes the dialog unless the write failed.
 */
#include "memfile/w_file_data.h"

#include "face/modal_windows.h"
#include "memfile/file_actions.h"
#include "memfile/ftypes.h"
#include "memfile/memory_file_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 270;
constexpr int kBoxFontPx = 14;
constexpr int kTitleFontPx = 16;

QFont systemFont(int pixelSize) {
  QFont font = QApplication::font();
  // A size of zero or below keeps the application font's own size.
  if (pixelSize > 0)
    font.setPixelSize(pixelSize);
  return font;
}

} // namespace

// The dialog is made lazily; once a dialog finishes, s_instance is null again, so the next call
// builds a fresh one with every box ticked.
WFileData* WFileData::getInstance() {
  if (!s_instance)
    s_instance = new WFileData();
  return s_instance;
}

WFileData* WFileData::showFor(const File_Actions::MemorySections& preset) {
  WFileData* dialog = getInstance();
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  // The preset is applied after show(), so each call overwrites whatever the user had ticked, even
  // on a dialog that is already open.
  dialog->setSections(preset);
  return dialog;
}

WFileData::WFileData() {
  Layout();
  CreateControls();
}

WFileData::~WFileData() {
  // Deletion on close can come after a newer dialog was made; the check keeps that newer one
  // registered.
  if (s_instance == this)
    s_instance = nullptr;
}

void WFileData::Layout() {
  // With this attribute close() destroys the dialog, so a pointer to it must not be kept once it
  // finishes.
  setAttribute(Qt::WA_DeleteOnClose);
  ModalWindows::Adopt(*this, QStringLiteral("Untitled"));
  setFixedSize(kWidth, kHeight);
}

QCheckBox* WFileData::box(const char* name, const char* caption, int top) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), this);
  box->setObjectName(QString::fromUtf8(name));
  box->setGeometry(30, top, 150, 20);
  box->setFont(systemFont(kBoxFontPx));
  // Every box starts ticked, so a new dialog has all five sections chosen until setSections
  // changes them.
  box->setChecked(true);
  return box;
}

QFrame* WFileData::rule(const char* name, int top) {
  auto* line = new QFrame(this);
  line->setObjectName(QString::fromUtf8(name));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setLineWidth(1);
  QPalette palette = line->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  line->setPalette(palette);
  // The line spans the full width; tops of 130, 170 and 210 fall in the gaps between the boxes
  // placed at 100, 140 and 180, each 20 high.
  line->setGeometry(0, top, kWidth, 1);
  return line;
}

void WFileData::CreateControls() {
  // The boxes are created in this order, but they are placed by their tops: Stack at 40, Financial
  // at 70, Storage at 100, Program at 140 and Settings at 180.
  m_cbRegs = box("cbRegs", "Storage Registers", 100);
  m_cbPrgm = box("cbPrgm", "Program Memory", 140);
  m_cbStk = box("cbStk", "Stack Registers", 40);
  m_cbFin = box("cbFin", "Financial Registers", 70);
  m_cbPref = box("cbPref", "Settings Data", 180);

  m_lblTitle = new QLabel(QStringLiteral("Select the data to Save"), this);
  m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
  m_lblTitle->setGeometry(0, 0, kWidth, 30);
  m_lblTitle->setAlignment(Qt::AlignCenter);
  m_lblTitle->setFont(systemFont(kTitleFontPx));
  QPalette titlePalette = m_lblTitle->palette();
  titlePalette.setColor(QPalette::WindowText, Qt::black);
  m_lblTitle->setPalette(titlePalette);
  m_lblTitle->setTextInteractionFlags(Qt::NoTextInteraction);
  // The rule under the title sits just below the label's own area.
  rule("Line4", 30);

  m_buOk = new QPushButton(QStringLiteral("Ok"), this);
  m_buOk->setObjectName(QStringLiteral("buOk"));
  m_buOk->setGeometry(110, 230, 80, 20);
  m_buOk->setDefault(true);
  m_buCancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_buCancel->setObjectName(QStringLiteral("buCancel"));
  m_buCancel->setGeometry(10, 230, 80, 20);
  // Ok alone is the default button, and Cancel does not become default when it has focus, so Enter
  // always presses Ok.
  m_buCancel->setAutoDefault(false);

  rule("Line1", 130);
  rule("Line2", 170);
  rule("Line3", 210);

  // The focus runs in the order the boxes were made, then Ok before Cancel.
  setTabOrder(m_cbRegs, m_cbPrgm);
  setTabOrder(m_cbPrgm, m_cbStk);
  setTabOrder(m_cbStk, m_cbFin);
  setTabOrder(m_cbFin, m_cbPref);
  setTabOrder(m_cbPref, m_buOk);
  setTabOrder(m_buOk, m_buCancel);

  connect(m_buOk, &QPushButton::clicked, this, &WFileData::buOk_Action);
  connect(m_buCancel, &QPushButton::clicked, this, &WFileData::buCancel_Action);
  // Esc, the close box and Cancel all end here: the next request builds a new dialog.
  connect(this, &QDialog::finished, this, [this] {
    if (s_instance == this)
      s_instance = nullptr;
  });
}

File_Actions::MemorySections WFileData::chosenSections() const {
  // The list is positional, so it relies on MemorySections declaring stack, financial, registers,
  // program and settings in this order, the fields setSections names.
  return {m_cbStk->isChecked(), m_cbFin->isChecked(), m_cbRegs->isChecked(), m_cbPrgm->isChecked(),
          m_cbPref->isChecked()};
}

void WFileData::setSections(const File_Actions::MemorySections& sections) {
  m_cbStk->setChecked(sections.stack);
  m_cbFin->setChecked(sections.financial);
  m_cbRegs->setChecked(sections.registers);
  m_cbPrgm->setChecked(sections.program);
  m_cbPref->setChecked(sections.settings);
}

// Ok
void WFileData::buOk_Action() {
  const File_Actions::MemorySections sections = chosenSections();
  // An empty choice leaves the dialog open with a message and writes nothing.
  if (!sections.any()) {
    File_Actions::Dialogs().showMessage(QStringLiteral("At least One data type should be selected"));
    return;
  }
  // The arguments are evaluated before the call, so the memory-file text is built even when the
  // user then cancels the save dialog.
  const auto result = File_Actions::FileSave(Ftypes::MemType(), QString::fromUtf8(File_Actions::kMemoryFileName),
                                             File_Actions::MemoryFileText(sections));
  // A cancelled save dialog closes this dialog as well; only a failed write keeps it open for
  // another try.
  if (result != File_Actions::SaveResult::Failed)
    accept();
}

// The close runs through QDialog's close handling, which emits finished and so clears s_instance
// before the deletion.
void WFileData::buCancel_Action() { close(); }
