#include "tape/tape_list.h"

#include "face/core_colour.h"
#include "tape/tape_cell_delegate.h"
#include "tape/tape_model.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int kColumnWidth = 120;
constexpr int kRowHeight = 25;

// Fixed sections make appending and scrolling independent of the tape's length.
void FixSections(QHeaderView& header, int size) {
  header.hide();
  header.setSectionResizeMode(QHeaderView::Fixed);
  header.setMinimumSectionSize(1);
  header.setDefaultSectionSize(size);
}

} // namespace

TapeList::TapeList(QWidget* parent, TapeModel& model) : QTableView(parent) {
  setModel(&model);
  setItemDelegate(new TapeCellDelegate(this));
  FixSections(*horizontalHeader(), kColumnWidth);
  FixSections(*verticalHeader(), kRowHeight);
  setShowGrid(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  setWordWrap(false);
  setFocusPolicy(Qt::TabFocus);
}

void TapeList::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), LcdColour());
  }
  QTableView::paintEvent(event);
}

// Judged by the height the list had: a hidden list is resized only when it
// is shown again, and its scroll range may not have followed its rows yet.
void TapeList::resizeEvent(QResizeEvent* event) {
  const bool newestInView = newestLineWithin(m_laidOutHeight);
  QTableView::resizeEvent(event);
  m_laidOutHeight = viewport()->height();
  if (newestInView)
    scrollToBottom();
}

bool TapeList::newestLineWithin(int height) const {
  const int newest = model()->rowCount() - 1;
  return newest < 0 || rowViewportPosition(newest) + rowHeight(newest) <= height;
}
