/*
 * Configures a QTableView as a list with fixed 25-unit rows, no headers and no selection, and
 * passes presses to the owner's cellClick callback. The owner keeps the selected row and may
 * supply a marked-row source; the view only stores the selection and repaints. Columns have fixed
 * widths except kRestColumn, which fitColumns sets to the viewport's leftover width on every
 * resize. Wheel events scroll only lists built to scroll or lists marked cut short; setCutShort
 * also gives a cut-short list a scroll bar as needed.
 */
#include "memory/memory_list_view.h"

#include "memory/memory_list_model.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <numeric>

MemoryListView::MemoryListView(MemoryListModel& model, QList<int> columnWidths, bool wheelScrolls, QWidget* parent)
    : QTableView(parent), m_model(model), m_columnWidths(std::move(columnWidths)), m_wheelScrolls(wheelScrolls) {
  setModel(&m_model);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Fixed, equal row heights, with the minimum matching the default so rows cannot shrink below
  // 25.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(kRowHeight);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A zero minimum lets narrow fixed columns such as 30 units keep their set width.
  horizontalHeader()->setMinimumSectionSize(0);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Scrolling moves by whole rows.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setShowGrid(true);
  setGridStyle(Qt::SolidLine);
  setWordWrap(false);
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  fitColumns();
}

void MemoryListView::setSelectedRow(int row) {
  m_selectedRow = row;
  // Only a repaint is needed; the row is not a Qt selection.
  viewport()->update();
}

void MemoryListView::setCutShort(bool cutShort) {
  m_cutShort = cutShort;
  // The scroll bar appears only while the list is shorter than its design.
  setVerticalScrollBarPolicy(cutShort ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void MemoryListView::mousePressEvent(QMouseEvent* event) {
  // A press below the last row gives an invalid index and is swallowed without a callback.
  const QModelIndex index = indexAt(event->position().toPoint());
  // Accepted either way, so the press does not reach the panel behind the list.
  event->accept();
  if (index.isValid() && cellClick)
    cellClick(index.row(), event->globalPosition().toPoint());
}

// A quick second click is a click of its own.
void MemoryListView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void MemoryListView::wheelEvent(QWheelEvent* event) {
  if (m_wheelScrolls || m_cutShort)
    QTableView::wheelEvent(event);
  else
    event->accept();
}

void MemoryListView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  fitColumns();
}

void MemoryListView::fitColumns() {
  // Sums every fixed width; for example, {30, rest, 30} in a viewport 268 wide leaves 208 for the
  // middle column.
  const int fixed = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0,
                                    [](int sum, int width) { return width == kRestColumn ? sum : sum + width; });
  // Clamped at 0 so a narrow viewport never yields a negative width.
  const int rest = std::max(0, viewport()->width() - fixed);
  for (int column = 0; column < m_columnWidths.size(); ++column)
    setColumnWidth(column, m_columnWidths[column] == kRestColumn ? rest : m_columnWidths[column]);
}
