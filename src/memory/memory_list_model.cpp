/*
 * Keeps a fixed grid of cell texts for one panel list in a flat row-major vector and serves them
 * to Qt views through the display, alignment and font roles. setText stores a text only when it
 * differs and widens a span running from the lowest to the highest changed row. Publish sends one
 * dataChanged for that span and resets it, so callers can write any number of cells and then
 * publish once.
 */
#include "memory/memory_list_model.h"

#include <QFont>

#include <algorithm>

MemoryListModel::MemoryListModel(int rows, std::initializer_list<Qt::Alignment> columnAlignments, QObject* parent)
    : QAbstractTableModel(parent), m_columns(static_cast<int>(columnAlignments.size())), m_alignments(columnAlignments),
      m_texts(static_cast<std::size_t>(rows * m_columns)) {}

int MemoryListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has children.
  return parent.isValid() ? 0 : static_cast<int>(m_texts.size()) / m_columns;
}

int MemoryListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

QVariant MemoryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid())
    return {};
  switch (role) {
  case Qt::DisplayRole:
    return text(index.row(), index.column());
  case Qt::TextAlignmentRole:
    // Each column keeps its own horizontal alignment, and every cell is centred vertically.
    return QVariant::fromValue(m_alignments[index.column()] | Qt::AlignVCenter);
  case Qt::FontRole:
    // Only the bold row gets a font; an empty variant leaves other rows in the view's font.
    if (index.row() == m_boldRow) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  default:
    return {};
  }
}

const QString& MemoryListModel::text(int row, int column) const {
  // Row-major indexing: in a three-column list, row 2, column 1 is slot 7.
  return m_texts[static_cast<std::size_t>(row * m_columns + column)];
}

void MemoryListModel::setText(int row, int column, const QString& text) {
  QString& cell = m_texts[static_cast<std::size_t>(row * m_columns + column)];
  // Identical writes leave the span untouched, so they cost no repaint.
  if (cell == text)
    return;
  cell = text;
  // The span covers all written rows; for example, writes to rows 7 and then 3 give 3..7.
  m_firstChanged = m_firstChanged < 0 ? row : std::min(m_firstChanged, row);
  m_lastChanged = std::max(m_lastChanged, row);
}

void MemoryListModel::Publish() {
  if (m_firstChanged < 0)
    return;
  // Rows between the ends are included even when they did not change.
  emit dataChanged(index(m_firstChanged, 0), index(m_lastChanged, m_columns - 1), {Qt::DisplayRole});
  // Back to -1, the "nothing pending" state tested above.
  m_firstChanged = m_lastChanged = -1;
}
