// The panel's geometry at the main window's widths, its painting and its wheel.
#include "memory_panel_fixture.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

using MemoryLayoutTest = MemoryPanelTest;

// Each parameter is a pair of panel width and side-column width. Every pair fits side = width *
// 290 / 850 rounded down: 849 gives 289.66, so 289, and 2400 gives 818.8, so 818.
class MemoryLayoutWidths : public MemoryPanelTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The three backgrounds tile the panel edge to edge, each 300 high. Every caption and list sits 10
// in from its column's sides. The middle column splits into stack caption, stack list, financial
// caption and financial list, which gives 20 + 125 + 20 + 125 = 290 and leaves 10 below.
TEST_P(MemoryLayoutWidths, ColumnsTileThePanelWithInsetCaptionsAndLists) {
  const auto [width, side] = GetParam();
  // The design height keeps the vertical geometry the same for every parameter, so only the
  // horizontal numbers vary.
  panel->resize(width, MemoryContainer::kDesignHeight);
  panel->UpdLayout();
  // At 850 with side 290 the middle column is 270 wide, so the stack list is 250 wide and starts
  // at x = 300.
  const int middle = width - 2 * side;
  EXPECT_EQ(panel->bckPrg().geometry(), QRect(0, 0, side, 300));
  EXPECT_EQ(panel->bckStkFin().geometry(), QRect(side, 0, middle, 300));
  EXPECT_EQ(panel->bckReg().geometry(), QRect(width - side, 0, side, 300));
  EXPECT_EQ(panel->stxPrgMem().geometry(), QRect(10, 0, side - 20, 20));
  EXPECT_EQ(panel->lbPrg().geometry(), QRect(10, 20, side - 20, 270));
  EXPECT_EQ(panel->stxStack().geometry(), QRect(side + 10, 0, middle - 20, 20));
  EXPECT_EQ(panel->lbStk().geometry(), QRect(side + 10, 20, middle - 20, 125));
  EXPECT_EQ(panel->stxFinancial().geometry(), QRect(side + 10, 145, middle - 20, 20));
  EXPECT_EQ(panel->lbFin().geometry(), QRect(side + 10, 165, middle - 20, 125));
  EXPECT_EQ(panel->stxStoRegs().geometry(), QRect(width - side + 10, 0, side - 20, 20));
  EXPECT_EQ(panel->lbReg().geometry(), QRect(width - side + 10, 20, side - 20, 270));
  // Fixed columns keep their widths; the rest column takes what is left.
  const MemoryListView& reg = panel->lbReg();
  // Columns are measured against the viewport rather than the list, so the fill column loses
  // whatever the frame and any scroll bar take.
  EXPECT_EQ(reg.columnWidth(0), 30);
  EXPECT_EQ(reg.columnWidth(2), 30);
  EXPECT_EQ(reg.columnWidth(1), reg.viewport()->width() - 60);
  // The financial value column gets the viewport width less 45; only that column is checked, not
  // the name column.
  EXPECT_EQ(panel->lbPrg().columnWidth(0), 100);
  EXPECT_EQ(panel->lbStk().columnWidth(0), 45);
  EXPECT_EQ(panel->lbFin().columnWidth(1), panel->lbFin().viewport()->width() - 45);
}

// Face widths at the scales 0.25 (600, alone and beside the tape), 0.35, design and 1100.
INSTANTIATE_TEST_SUITE_P(Widths, MemoryLayoutWidths,
                         ::testing::Values(std::pair{850, 290}, std::pair{849, 289}, std::pair{1100, 375},
                                           std::pair{600, 204}, std::pair{840, 286}, std::pair{2400, 818}));

// Only row 0 is checked in each list.
TEST_F(MemoryLayoutTest, RowsAreTwentyFiveUnitsHigh) {
  for (const MemoryListView* list : {&panel->lbReg(), &panel->lbPrg(), &panel->lbFin(), &panel->lbStk()})
    EXPECT_EQ(list->rowHeight(0), 25);
}

// The sample point is the cell's top-left plus (1, 2). It is mapped from the list's viewport into
// panel coordinates, because the image comes from grabbing the whole panel.
QColor pixelOfCell(const MemoryContainer& panel, const QImage& image, const MemoryListView& list, int row, int col) {
  const QRect cell = list.visualRect(list.model()->index(row, col));
  const QPoint inPanel = list.viewport()->mapTo(&panel, cell.topLeft() + QPoint(1, 2));
  return image.pixelColor(inPanel);
}

TEST_F(MemoryLayoutTest, MarkedRowsAreWhiteOnBlueAndTheRestTakeTheLcdColour) {
  Calculator::prgLine = 3;
  panel->lbReg().setSelectedRow(2);
  Calculator::Stk = {3, 8, -1250.75, 4, 0};
  Calculator::PrgLst[1] = "45|12";
  Calculator::PrgLst[2] = "42|11";
  Calculator::PrgLst[3] = "44|40|3";
  Calculator::PrgLst[4] = "43|33|001";
  Calculator::StoReg[0] = 1234567.891;
  Calculator::Nj[1] = 12;
  Calculator::FinData->N = 360;
  Calculator::FinData->xI = 0.5;
  panel->UpdValues();
  // The grab paints the panel in its current state. When the environment variable is set, the
  // image is also written out so it can be looked at.
  QImage image = panel->grab().toImage();
  if (const QByteArray path = qgetenv("LUMARINE_MEMORY_PNG"); !path.isEmpty())
    image.save(QString::fromLocal8Bit(path));
  const QColor blue(0, 0, 200);
  // The expected colour is read from dspColor as the fixture left it, LcdColor(9), rather than
  // written out as numbers.
  const QColor lcd(Global_Variables::dspColor.r, Global_Variables::dspColor.g, Global_Variables::dspColor.b);
  EXPECT_EQ(pixelOfCell(*panel, image, panel->lbPrg(), 3, 1), blue);
  EXPECT_EQ(pixelOfCell(*panel, image, panel->lbPrg(), 0, 1), lcd);
  EXPECT_EQ(pixelOfCell(*panel, image, panel->lbReg(), 2, 1), blue);
  EXPECT_EQ(pixelOfCell(*panel, image, panel->lbReg(), 1, 1), lcd);
  for (const MemoryListView* list : {&panel->lbStk(), &panel->lbFin()})
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(pixelOfCell(*panel, image, *list, row, 1), lcd);
  // The middle background's centre shows memBackColor, which the fixture sets to (70, 70, 70).
  EXPECT_EQ(image.pixelColor(panel->bckStkFin().geometry().center()), QColor(70, 70, 70));

  // Marked text is white: the X row's value is drawn white once the row is selected.
  panel->lbStk().setSelectedRow(3);
  // The panel is grabbed again, so the image now shows row 3 selected.
  image = panel->grab().toImage();
  const QRect xCell = panel->lbStk().visualRect(panel->lbStk().model()->index(3, 1));
  // The whole width of the cell's centre line is scanned, and the check passes if any one pixel is
  // pure white. Where the glyphs land is not fixed, so no single point can be checked.
  bool whiteText = false;
  for (int x = xCell.left(); x <= xCell.right(); ++x)
    whiteText |= image.pixelColor(panel->lbStk().viewport()->mapTo(panel.get(), QPoint(x, xCell.center().y()))) ==
                 QColor(Qt::white);
  EXPECT_TRUE(whiteText);

  // A brightness change reaches the cells at the next paint, without a refresh.
  Global_Variables::dspColor = Global_Methods::LcdColor(0);
  // No UpdValues runs between the colour change and the grab. The new colour therefore has to be
  // read at paint time.
  image = panel->grab().toImage();
  EXPECT_EQ(pixelOfCell(*panel, image, panel->lbReg(), 1, 1),
            QColor(Global_Variables::dspColor.r, Global_Variables::dspColor.g, Global_Variables::dspColor.b));
}

// Every list gets the same single downward notch. Only the program and register lists may leave
// scroll position 0.
TEST_F(MemoryLayoutTest, TheWheelScrollsTheProgramAndRegisterListsOnly) {
  panel->show();
  for (MemoryListView* list : {&panel->lbStk(), &panel->lbFin(), &panel->lbPrg(), &panel->lbReg()}) {
    const QPointF at(20, 20);
    // An angle delta of (0, -120) is one standard wheel notch toward the end of the list.
    QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    const bool scrolls = list == &panel->lbPrg() || list == &panel->lbReg();
    EXPECT_EQ(list->verticalScrollBar()->value() > 0, scrolls);
  }
  // A refresh keeps the scroll position, and the marked line may lie out of view.
  const int scrolled = panel->lbPrg().verticalScrollBar()->value();
  Calculator::prgLine = 999;
  panel->UpdValues();
  EXPECT_EQ(panel->lbPrg().verticalScrollBar()->value(), scrolled);
}

// On a screen too low for the whole strip the lists take what is left and
// scroll, each to its last row.
TEST_F(MemoryLayoutTest, AStripCutShortScrollsEveryList) {
  // At height 180 the program list gets 180 - 20 - 10 = 150. The stack and financial lists share
  // that height less their middle caption: (150 - 20) / 2 = 65 each.
  panel->resize(850, 180);
  panel->UpdLayout();
  panel->show();
  EXPECT_EQ(panel->lbPrg().geometry(), QRect(10, 20, 270, 150));
  EXPECT_EQ(panel->lbStk().geometry(), QRect(300, 20, 250, 65));
  EXPECT_EQ(panel->stxFinancial().geometry(), QRect(300, 85, 250, 20));
  EXPECT_EQ(panel->lbFin().geometry(), QRect(300, 105, 250, 65));
  for (MemoryListView* list : {&panel->lbStk(), &panel->lbFin(), &panel->lbPrg(), &panel->lbReg()}) {
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    const QScrollBar& bar = *list->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "a list cut short has rows to scroll to";
    // Notches are sent until the bar reaches its maximum. The cap of 1000 ends the loop even if a
    // notch stops moving the bar.
    for (int notch = 0; notch < 1000 && bar.value() < bar.maximum(); ++notch) {
      const QPointF at(20, 20);
      QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(list->viewport(), &wheel);
    }
    // After scrolling to the end, the last row's whole rectangle must lie inside the viewport. The
    // row count is printed if it does not.
    const QRect last = list->visualRect(list->model()->index(list->model()->rowCount() - 1, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(last)) << list->model()->rowCount();
  }
  // Back at design height, the financial list fits again.
  panel->resize(850, MemoryContainer::kDesignHeight);
  panel->UpdLayout();
  EXPECT_EQ(panel->lbFin().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

} // namespace
