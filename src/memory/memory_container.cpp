// The memory panel's controls, layout and refresh.
#include "memory/memory_container.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "face/core_colour.h"
#include "memory/memory_cell_delegate.h"
#include "memory/memory_rows.h"

#include <QApplication>

namespace {

// UpdLayout scales this by the panel's width; for example, at 1700 wide each side column becomes
// 290 × 1700 / 850 = 580.
constexpr int kSideDesignWidth = 290; // program and register columns at the design width
constexpr int kInset = 10;
constexpr int kCaptionHeight = 20;
constexpr int kListTop = 20;
constexpr int kRestColumn = MemoryListView::kRestColumn;
const QColor kCaptionText(250, 250, 250);
// Fills the value cells until the first UpdValues replaces it.
const QString kPlaceholder = QStringLiteral("+8,888,888,888,888.000");

QFont programLineFont() {
  QFont font = QApplication::font();
  // The family list falls back to Courier, and the TypeWriter hint falls back to any monospace
  // font, so program codes line up in columns.
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Courier")});
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

QFrame* makeBackground(QWidget* parent, const QRect& geometry) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Plain);
  frame->setLineWidth(1);
  // Without auto-fill, the frame would not paint the palette's Window colour set in
  // applyBackgroundColour.
  frame->setAutoFillBackground(true);
  frame->setGeometry(geometry);
  return frame;
}

// The stack and financial captions are opaque; the side captions let their frame show through.
QLabel* makeCaption(QWidget* parent, const QString& text, const QRect& geometry, bool opaque) {
  auto* caption = new QLabel(text, parent);
  caption->setAlignment(Qt::AlignCenter);
  caption->setTextInteractionFlags(Qt::NoTextInteraction);
  caption->setAutoFillBackground(opaque);
  caption->setGeometry(geometry);
  return caption;
}

void setRowTexts(MemoryListModel& model, int row, const std::string& first, const std::string& second) {
  model.setText(row, 0, QString::fromStdString(first));
  model.setText(row, 1, QString::fromStdString(second));
}

} // namespace

MemoryContainer* MemoryContainer::getInstance() {
  // Lazily created without a parent; the main window places it.
  if (!MemObj)
    MemObj = new MemoryContainer();
  return MemObj;
}

// The stack, financial and program lists have a name or keys column plus a value column; the
// register list has number, value and count columns.
MemoryContainer::MemoryContainer(QWidget* parent)
    : QWidget(parent), m_stkModel(MemoryRows::kStackRows, {Qt::AlignHCenter, Qt::AlignRight}),
      m_finModel(MemoryRows::kFinancialRows, {Qt::AlignHCenter, Qt::AlignRight}),
      m_regModel(MemoryRows::kRegisterRows, {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter}),
      m_prgModel(MemoryRows::kProgramRows, {Qt::AlignHCenter, Qt::AlignLeft}) {
  resize(kDesignWidth, kDesignHeight);
  setFocusPolicy(Qt::NoFocus);
  // One loop fills both the stack names and the financial names, so it relies on the two lists
  // having the same row count.
  for (int row = 0; row < MemoryRows::kStackRows; ++row) {
    m_stkModel.setText(row, 0, QString::fromUtf8(MemoryRows::StackName(row)));
    m_stkModel.setText(row, 1, kPlaceholder);
    m_finModel.setText(row, 0, QString::fromUtf8(MemoryRows::FinancialName(row)));
    m_finModel.setText(row, 1, kPlaceholder);
  }
  // The X row is drawn bold in both cells.
  m_stkModel.setBoldRow(MemoryRows::kStackXRow);
  for (int r = 0; r < MemoryRows::kRegisterRows; ++r)
    m_regModel.setText(r, 0, QString::number(r));
  // applyBackgroundColour sets the palettes of the frames and captions, so the controls must exist
  // before it runs.
  createControls();
  applyBackgroundColour();
  hide();
}

MemoryContainer::~MemoryContainer() {
  // Clears the singleton only when this panel is the one it points to, so deleting any other
  // instance leaves it alone.
  if (MemObj == this)
    MemObj = nullptr;
}

void MemoryContainer::createControls() {
  // These rectangles are the design geometry, which UpdLayout replaces. The backgrounds are
  // created first because later siblings stack above earlier ones, and the lists and captions must
  // sit on top.
  m_bckReg = makeBackground(this, {560, 0, 290, 300});
  m_bckStkFin = makeBackground(this, {290, 0, 270, 300});
  m_bckPrg = makeBackground(this, {0, 0, 290, 300});
  // Two 30-unit columns with the value column taking the rest; the register and program lists
  // scroll with the wheel.
  m_lbReg = new MemoryListView(m_regModel, {30, kRestColumn, 30}, true, this);
  m_lbReg->setGeometry(570, 20, 270, 270);
  m_stxStoRegs = makeCaption(this, QStringLiteral("Storage Registers"), {570, 0, 270, 20}, false);
  m_lbPrg = new MemoryListView(m_prgModel, {100, kRestColumn}, true, this);
  m_lbPrg->setGeometry(10, 20, 270, 270);
  m_stxPrgMem = makeCaption(this, QStringLiteral("Program Memory"), {10, 0, 270, 20}, false);
  m_stxStack = makeCaption(this, QStringLiteral("Stack Registers"), {300, 0, 250, 20}, true);
  // The financial and stack lists ignore the wheel unless they are cut short.
  m_lbFin = new MemoryListView(m_finModel, {45, kRestColumn}, false, this);
  m_lbFin->setGeometry(300, 165, 250, 125);
  m_lbStk = new MemoryListView(m_stkModel, {45, kRestColumn}, false, this);
  m_lbStk->setGeometry(300, 20, 250, 125);
  m_stxFinancial = makeCaption(this, QStringLiteral("Financial Registers"), {300, 145, 250, 20}, true);

  // For these three lists, the delegate highlights the row that the panel selected.
  for (MemoryListView* list : {m_lbReg, m_lbFin, m_lbStk})
    list->setItemDelegate(new MemoryCellDelegate([list] { return list->markedRow(); }, {}, list));
  // The program list marks the program pointer, not a selection.
  m_lbPrg->setMarkedRowSource([] { return static_cast<int>(Calculator::prgLine); });
  // The program list's delegate gets the normal font for the keys column and the monospace font
  // for the line column.
  m_lbPrg->setItemDelegate(new MemoryCellDelegate([list = m_lbPrg] { return list->markedRow(); },
                                                  {QApplication::font(), programLineFont()}, m_lbPrg));

  // The lambdas capture this, so the handlers reach the panel's click methods.
  m_lbReg->cellClick = [this](int row, QPoint at) { lbReg_CellClick(row, at); };
  m_lbPrg->cellClick = [this](int row, QPoint at) { lbPrg_CellClick(row, at); };
  m_lbFin->cellClick = [this](int row, QPoint at) { lbFin_CellClick(row, at); };
  m_lbStk->cellClick = [this](int row, QPoint at) { lbStk_CellClick(row, at); };
}

void MemoryContainer::applyBackgroundColour() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(Global_Variables::memBackColor));
  palette.setColor(QPalette::WindowText, Qt::black); // the rectangles' borders
  for (QFrame* frame : {m_bckReg, m_bckStkFin, m_bckPrg})
    frame->setPalette(palette);
  // Only the caption text colour differs; opaque captions still fill with memBackColor from the
  // Window role.
  palette.setColor(QPalette::WindowText, kCaptionText);
  for (QLabel* caption : {m_stxStoRegs, m_stxPrgMem, m_stxStack, m_stxFinancial})
    caption->setPalette(palette);
}

void MemoryContainer::UpdValues() {
  using namespace MemoryRows;
  // The stack and financial lists are rewritten in full each time; setText ignores unchanged
  // texts, so only real changes reach Publish.
  for (int row = 0; row < kStackRows; ++row)
    m_stkModel.setText(row, 1, QString::fromStdString(StackText(row)));
  // The X name changes with the lift flag, for example "X↑" while lift is enabled.
  m_stkModel.setText(kStackXRow, 0, QString::fromStdString(StackXName()));
  for (int row = 0; row < kFinancialRows; ++row)
    m_finModel.setText(row, 1, QString::fromStdString(FinancialText(row)));
  // Only the rows that m_snapshot reports as changed are rebuilt, which keeps the large register
  // and program lists cheap to refresh.
  for (const int r : m_snapshot.ChangedRegisters()) {
    m_regModel.setText(r, 1, QString::fromStdString(RegisterValueText(r)));
    m_regModel.setText(r, 2, QString::fromStdString(RegisterCountText(r)));
  }
  for (const int line : m_snapshot.ChangedProgramLines()) {
    const ProgramTexts texts = ProgramLineTexts(line);
    setRowTexts(m_prgModel, line, texts.keys, texts.line);
  }
  // Each model sends at most one dataChanged covering its changed span.
  for (MemoryListModel* model : {&m_stkModel, &m_finModel, &m_regModel, &m_prgModel})
    model->Publish();
  // The marked program line and the cell colour may change with unchanged texts.
  for (MemoryListView* list : {m_lbFin, m_lbPrg, m_lbReg, m_lbStk})
    list->viewport()->update();
}

void MemoryContainer::RepaintLists() {
  // A hidden panel has nothing to draw, so the immediate repaint is skipped.
  if (!isVisible())
    return;
  // repaint draws at once, unlike update, which waits for the event loop.
  for (MemoryListView* list : {m_lbFin, m_lbPrg, m_lbReg, m_lbStk})
    list->viewport()->repaint();
}

// A strip lower than its design, on a screen too low for it, keeps the
// captions and the insets and shortens the lists, which then scroll.
void MemoryContainer::UpdLayout() {
  const int w = width();
  const int h = height();
  // The width is multiplied before dividing, then truncated; for example, w = 1000 gives 290000 /
  // 850 = 341.
  const int side = static_cast<int>(static_cast<double>(w * kSideDesignWidth) / kDesignWidth);
  m_bckPrg->setGeometry(0, 0, side, h);
  m_bckReg->setGeometry(w - side, 0, side, h);
  // The middle column takes whatever the two side columns leave.
  m_bckStkFin->setGeometry(side, 0, w - 2 * side, h);

  // Below the design height, the lists are told they are cut short, so they show scroll bars and
  // take the wheel.
  const bool cutShort = h < kDesignHeight;
  const auto placeColumn = [cutShort](const QFrame& column, QLabel& caption, int captionTop, MemoryListView& list,
                                      int listTop, int listHeight) {
    const int left = column.x() + kInset;
    const int inner = column.width() - 2 * kInset;
    caption.setGeometry(left, captionTop, inner, kCaptionHeight);
    list.setGeometry(left, listTop, inner, listHeight);
    list.setCutShort(cutShort);
  };
  // At the design height, tallList is 300 − 20 − 10 = 270 and shortList is (270 − 20) / 2 = 125.
  // The financial caption then sits at 145 and its list at 165, which matches the design
  // rectangles.
  const int tallList = h - kListTop - kInset;
  const int shortList = (tallList - kCaptionHeight) / 2;
  const int financialCaptionTop = kListTop + shortList;
  placeColumn(*m_bckPrg, *m_stxPrgMem, 0, *m_lbPrg, kListTop, tallList);
  placeColumn(*m_bckStkFin, *m_stxStack, 0, *m_lbStk, kListTop, shortList);
  placeColumn(*m_bckStkFin, *m_stxFinancial, financialCaptionTop, *m_lbFin, financialCaptionTop + kCaptionHeight,
              shortList);
  placeColumn(*m_bckReg, *m_stxStoRegs, 0, *m_lbReg, kListTop, tallList);
}

void MemoryContainer::showEvent(QShowEvent* event) {
  // The texts may be stale after the panel was hidden, so they are refreshed on each show.
  QWidget::showEvent(event);
  applyBackgroundColour();
  UpdValues();
}

void MemoryContainer::resizeEvent(QResizeEvent* event) {
  // Every size change re-places the columns.
  QWidget::resizeEvent(event);
  UpdLayout();
}
