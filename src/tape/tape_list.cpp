#include "tape/tape_list.h"

#include "face/core_colour.h"
#include "tape/tape_lines.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int kColumnWidth = 120;
constexpr int kRowHeight = 25;
constexpr int kTextIndent = 4;
const QColor kSelectionShade(0, 0, 0, 40);
const QColor kColumnLine(0, 0, 0, 110);

// The LCD colour, the selection shaded over it and black text. A text too
// long for its column is cut at the column's end (drawText clips to its
// rectangle), so every row keeps its two columns.
void PaintCell(QPainter& painter, const QRect& cell, const QString& text, bool selected) {
  painter.fillRect(cell, LcdColour());
  if (selected)
    painter.fillRect(cell, kSelectionShade);
  painter.setPen(Qt::black);
  painter.drawText(cell.adjusted(kTextIndent, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

} // namespace

TapeList::TapeList(QWidget* parent, const TapeLines& lines) : QAbstractScrollArea(parent), m_lines(lines) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus); // a tab stop, and taken by a click
  updateScrollRange();
}

int TapeList::columnWidth(int) const { return kColumnWidth; }

// Changing the scroll bar costs far more than keeping a line: the lines of
// one event, a whole fast program run among them, are shown once, before the
// next paint.
void TapeList::lineAppended() {
  if (std::exchange(m_showLastPending, true))
    return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (std::exchange(m_showLastPending, false))
          showLastLine();
      },
      Qt::QueuedConnection);
}

void TapeList::showLastLine() {
  updateScrollRange();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  viewport()->update();
}

void TapeList::linesReplaced() {
  m_showLastPending = false;
  m_selected = -1;
  updateScrollRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

// A line takes three bytes at least (TAB, CR, LF): the largest tape has
// fewer lines than an int counts.
static_assert(TapeLines::kLargest / 3 < std::numeric_limits<int>::max());
int TapeList::lineCount() const { return static_cast<int>(m_lines.size()); }

int TapeList::topRow() const { return verticalScrollBar()->value(); }

int TapeList::wholeRowsShown() const { return std::max(1, viewport()->height() / kRowHeight); }

// The scroll bar counts rows: its last position shows the last line at the bottom.
void TapeList::updateScrollRange() {
  QScrollBar& bar = *verticalScrollBar();
  bar.setPageStep(wholeRowsShown());
  bar.setRange(0, std::max(0, lineCount() - wholeRowsShown()));
}

void TapeList::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), LcdColour());
  const int end = std::min(lineCount(), topRow() + wholeRowsShown() + 1);
  for (int row = topRow(); row < end; ++row)
    paintRow(painter, row, (row - topRow()) * kRowHeight);
}

// The two cells of a row and the thin dotted line between them.
void TapeList::paintRow(QPainter& painter, int row, int y) const {
  const TapeLine line = m_lines.at(static_cast<std::size_t>(row));
  const QRect keystroke(0, y, kColumnWidth, kRowHeight);
  PaintCell(painter, keystroke, line.keystroke, row == m_selected);
  PaintCell(painter, keystroke.translated(kColumnWidth, 0), line.display, row == m_selected);
  painter.setPen(QPen(kColumnLine, 1, Qt::DotLine));
  painter.drawLine(keystroke.topRight(), keystroke.bottomRight());
}

// A list that showed its newest line goes on showing it; one scrolled back
// keeps its top row.
void TapeList::resizeEvent(QResizeEvent*) {
  const QScrollBar& bar = *verticalScrollBar();
  const bool newestShown = bar.value() == bar.maximum();
  updateScrollRange();
  if (newestShown)
    verticalScrollBar()->setValue(bar.maximum());
}

void TapeList::scrollContentsBy(int, int) { viewport()->update(); }

// A click selects the row under it; a click below the last line selects none.
void TapeList::mousePressEvent(QMouseEvent* event) {
  const int row = topRow() + static_cast<int>(event->position().y()) / kRowHeight;
  m_selected = row < lineCount() ? row : -1;
  viewport()->update();
}

// The keys of a list; every other key is the calculator's, which the window
// hands on. With no row selected, the moves start from the top row shown:
// Up and Down select it, the page keys a page away from it.
void TapeList::keyPressEvent(QKeyEvent* event) {
  if (!movesSelection(*event)) {
    event->ignore();
    return;
  }
  const int current = m_selected < 0 ? topRow() : m_selected;
  const int step = m_selected < 0 ? 0 : 1;
  const int page = wholeRowsShown();
  const int row = [&] {
    switch (event->key()) {
    case Qt::Key_Up:
      return current - step;
    case Qt::Key_Down:
      return current + step;
    case Qt::Key_PageUp:
      return current - page;
    case Qt::Key_PageDown:
      return current + page;
    case Qt::Key_Home:
      return 0;
    default: // End
      return lineCount() - 1;
    }
  }();
  if (lineCount() > 0)
    selectAndShow(std::clamp(row, 0, lineCount() - 1));
}

void TapeList::keyReleaseEvent(QKeyEvent* event) { event->setAccepted(movesSelection(*event)); }

bool TapeList::movesSelection(const QKeyEvent& event) {
  switch (event.key()) {
  case Qt::Key_Up:
  case Qt::Key_Down:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Home:
  case Qt::Key_End:
    return true;
  default:
    return false;
  }
}

void TapeList::selectAndShow(int row) {
  m_selected = row;
  QScrollBar& bar = *verticalScrollBar();
  if (row < topRow())
    bar.setValue(row);
  else if (row >= topRow() + wholeRowsShown())
    bar.setValue(row - wholeRowsShown() + 1);
  viewport()->update();
}
