/*
 * Checks the tape panel's geometry, painting and list behaviour through the TapeTest fixture.
 * Geometry tests resize the panel and compare each child widget's rectangle, while painting tests
 * grab the panel, the list viewport or a button canvas as images and sample pixel colours. The
 * list tests fill the tape with 100 lines and drive it with clicks and keys, reading the selected
 * row and the scroll bar's value. Colours are compared against the grey and LCD colours the
 * fixture sets before opening.
 */
#include "tape/tape_container.h"

#include "tape_fixture.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

namespace {

using TapeLayout = TapeTest;

// Expected layout for one panel height: the list loses 70 pixels (a 20-pixel header and 50 below
// it), and the buttons sit 40 from the bottom, so 500 gives 430 and 460.
struct Geometry {
  int height;
  int listHeight;
  int buttonTop;
};

class TapeLayoutAtHeight : public TapeTest, public ::testing::WithParamInterface<Geometry> {};

TEST_P(TapeLayoutAtHeight, ListStretchesAndButtonsKeepToTheBottom) {
  const Geometry g = GetParam();
  tape->resize(250, g.height);
  // The background rectangle starts one pixel above the panel and is one pixel taller, which puts
  // its top border off the panel.
  EXPECT_EQ(tape->bckRect().geometry(), QRect(0, -1, 250, g.height + 1));
  EXPECT_EQ(tape->lbList().geometry(), QRect(5, 20, 240, g.listHeight));
  EXPECT_EQ(tape->buPrintDsp().geometry(), QRect(10, g.buttonTop, 50, 30));
  EXPECT_EQ(tape->buTrace().geometry(), QRect(70, g.buttonTop, 50, 30));
  EXPECT_EQ(tape->buCopy().geometry(), QRect(130, g.buttonTop, 50, 30));
  EXPECT_EQ(tape->buClear().geometry(), QRect(190, g.buttonTop, 50, 30));
  EXPECT_EQ(tape->lblKeystroke().geometry(), QRect(5, 0, 120, 20));
  EXPECT_EQ(tape->lblDisplay().geometry(), QRect(125, 0, 120, 20));
  EXPECT_EQ(tape->lbList().columnWidth(0), 120);
  EXPECT_EQ(tape->lbList().columnWidth(1), 120);
  EXPECT_EQ(tape->buTrace().buCanvas().geometry(), QRect(0, 0, 50, 30));
}

INSTANTIATE_TEST_SUITE_P(Heights, TapeLayoutAtHeight,
                         ::testing::Values(Geometry{500, 430, 460}, Geometry{1400, 1330, 1360},
                                           Geometry{340, 270, 300}));

TEST_F(TapeLayout, NewPanelIsHiddenWithButtonsUpAndBlackFrames) {
  TapeContainer fresh;
  EXPECT_FALSE(fresh.isVisible());
  // A constructed panel is 250 by 500 and hidden, and its button frames stay black until the open
  // event sets them to the tape's grey.
  EXPECT_EQ(fresh.size(), QSize(250, 500));
  for (buToolMaster* b : {&fresh.buClear(), &fresh.buCopy(), &fresh.buPrintDsp(), &fresh.buTrace()}) {
    EXPECT_FALSE(b->down);
    EXPECT_FALSE(b->bSelect);
    EXPECT_EQ(b->frameColor, QColor(Qt::black));
  }
  EXPECT_EQ(tape->buClear().frameColor, QColor(150, 150, 150)); // after its open event
}

TEST(ToolButtonTitle, IsCentredAndSitsAtSixTenthsOfTheHeight) {
  const struct {
    int w, h, tw;
    QPoint origin;
  } cases[] = {{50, 30, 25, {12, 18}}, {50, 30, 24, {13, 18}}, {50, 30, 53, {-1, 18}}, {50, 40, 20, {15, 24}}};
  for (const auto& c : cases)
    EXPECT_EQ(buToolMaster::TitleOrigin(c.w, c.h, c.tw), c.origin) << c.w << " " << c.h << " " << c.tw;
}

// The colour in the middle of a button's left cap, where no title is drawn.
QColor CapColor(buToolMaster& button) { return button.buCanvas().grab().toImage().pixelColor(4, 15); }

TEST_F(TapeLayout, TraceLooksGreenWhileSelectedAndDarkWhilePressed) {
  buToolMaster& trace = tape->buTrace();
  const QColor normal = CapColor(trace);
  trace.bSelect = true;
  const QColor selected = CapColor(trace);
  // The thresholds only require the selected face to be clearly green and the normal face not to
  // be; exact colours are not fixed.
  EXPECT_GT(selected.green(), selected.red() + 40);
  EXPECT_LT(normal.green(), normal.red() + 20);
  trace.down = true;
  const QColor pressed = CapColor(trace);
  EXPECT_LT(pressed.lightness(), selected.lightness());
}

TEST_F(TapeLayout, ButtonWithoutPictureStillShowsItsCaption) {
  buToolMaster& copy = tape->buCopy();
  // An empty picture must fall back to a plain dark face with the light caption still drawn on it.
  copy.pNormal = QPixmap();
  const QImage image = copy.buCanvas().grab().toImage();
  int bright = 0;
  for (int x = 10; x < 40; ++x)
    for (int y = 5; y < 25; ++y)
      bright += image.pixelColor(x, y).lightness() > 200 ? 1 : 0;
  EXPECT_GT(bright, 5); // the light title on a dark plain face
  EXPECT_LT(image.pixelColor(5, 15).lightness(), 80);
}

TEST_F(TapeLayout, CellsFollowTheLcdColour) {
  tape->PrintKey(QStringLiteral("[ + ] ="), QStringLiteral(" 15.00"));
  const QPoint inCell = tape->lbList().mapTo(tape.get(), QPoint(100, 12));
  EXPECT_EQ(tape->grab().toImage().pixelColor(inCell), QColor(210, 230, 180));
  // Only the global changes here; the next grab shows the new colour, so cells take dspColor at
  // paint time.
  Global_Variables::dspColor = {105, 115, 90};
  EXPECT_EQ(tape->grab().toImage().pixelColor(inCell), QColor(105, 115, 90));
}

// Whatever a row holds, its keystroke text stays in the keystroke column
// and the dotted line divides the two columns.
TEST_F(TapeLayout, EveryRowKeepsItsTwoColumnsAndTheDottedLine) {
  const QString longKeystroke = QStringLiteral("*ERROR: 'n' calculation* *ERROR: 'n' calculation*");
  tape->PrintKey(longKeystroke, QString());
  tape->PrintKey(longKeystroke, QStringLiteral(" 1.00"));
  const QImage image = tape->lbList().viewport()->grab().toImage();
  const int columnEnd = tape->lbList().columnWidth(0);
  const auto darkIn = [&](int row, int fromX, int toX) {
    int dark = 0;
    for (int x = fromX; x < toX; ++x)
      for (int y = row * 25 + 1; y < row * 25 + 24; ++y)
        dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    return dark;
  };
  // Row 0 holds only a long keystroke, so any dark pixel in the display column would be
  // overflowing keystroke text.
  EXPECT_EQ(darkIn(0, columnEnd + 1, columnEnd + 60), 0); // no keystroke text in the display column
  EXPECT_GT(darkIn(1, columnEnd + 1, columnEnd + 60), 10);
  for (int row : {0, 1}) {
    int line = 0;
    for (int y = row * 25; y < row * 25 + 25; ++y)
      line += image.pixelColor(columnEnd - 1, y) != QColor(210, 230, 180) ? 1 : 0;
    EXPECT_GT(line, 4) << "row " << row; // the dotted column line
  }
}

// A click selects the row under it, wherever the tape is scrolled to; the
// selected row is shaded, and a cleared tape has none.
TEST_F(TapeLayout, AClickSelectsTheRowUnderItAndClearDropsIt) {
  tape->resize(250, 340);
  for (int i = 0; i < 100; ++i)
    tape->PrintKey(QStringLiteral("[ + ] ="), QString::number(i));
  QApplication::processEvents(); // the list shows the newest line
  TapeList& list = tape->lbList();
  const int top = list.verticalScrollBar()->value();
  ASSERT_GT(top, 0);
  // The point lies 37 pixels down, inside the second visible row, so the row selected must be the
  // top row plus one.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(60, 25 + 12));
  EXPECT_EQ(list.selectedRow(), top + 1);
  const QImage image = list.viewport()->grab().toImage();
  // The unselected top row keeps the LCD colour while the clicked row is drawn darker.
  EXPECT_EQ(image.pixelColor(200, 12), QColor(210, 230, 180));
  EXPECT_LT(image.pixelColor(200, 25 + 12).lightness(), QColor(210, 230, 180).lightness());

  click(tape->buClear());
  EXPECT_EQ(list.selectedRow(), -1);
  // A cleared tape has nothing to scroll, so the bar's range collapses to zero.
  EXPECT_EQ(list.verticalScrollBar()->maximum(), 0);
}

// The list is a tab stop: the arrow, page, Home and End keys move its one
// selected row, and the list scrolls to show it. With no row selected, the
// first key selects the top row shown.
TEST_F(TapeLayout, KeysMoveTheSelectionAndShowIt) {
  // The list is 340 - 70 = 270 pixels high, so ten whole rows of 25 are visible and showing the
  // newest of 100 puts row 90 at the top.
  tape->resize(250, 340); // ten whole rows shown
  for (int i = 0; i < 100; ++i)
    tape->PrintKey(QStringLiteral("[ + ] ="), QString::number(i));
  QApplication::processEvents();
  TapeList& list = tape->lbList();
  QScrollBar& bar = *list.verticalScrollBar();
  const struct {
    Qt::Key key;
    int selected;
    int top;
  } steps[] = {
      {Qt::Key_Down, 90, 90},     {Qt::Key_Down, 91, 90},   {Qt::Key_Home, 0, 0},   {Qt::Key_Up, 0, 0},
      {Qt::Key_PageDown, 10, 1},  {Qt::Key_Down, 11, 2},    {Qt::Key_PageUp, 1, 1}, {Qt::Key_End, 99, 90},
      {Qt::Key_PageDown, 99, 90}, {Qt::Key_PageUp, 89, 89}, {Qt::Key_Down, 90, 89},
  };
  for (const auto& step : steps) {
    QTest::keyClick(&list, step.key);
    EXPECT_EQ(list.selectedRow(), step.selected) << QTest::toString(step.key);
    EXPECT_EQ(bar.value(), step.top) << QTest::toString(step.key);
  }
}

TEST_F(TapeLayout, BackgroundIsGreyWithABlackBorderExceptAtTheTop) {
  const QImage image = tape->grab().toImage();
  // The interior sample is grey; left, right and bottom edges are black, while the top row is grey
  // because the border lies above the panel.
  EXPECT_EQ(image.pixelColor(125, 455), QColor(150, 150, 150));
  EXPECT_EQ(image.pixelColor(0, 250), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(249, 250), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(125, 499), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(2, 0), QColor(150, 150, 150));
}

} // namespace
