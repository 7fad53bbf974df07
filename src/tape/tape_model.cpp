/*
 * Wraps a TapeLines as a two-column table model: append announces a one-row insert at the end,
 * reset and clear announce a whole-model reset, and data decodes the requested row's line, with
 * column 0 for the keystroke text and column 1 for the display text.
 */
#include "tape/tape_model.h"

void TapeModel::append(const TapeLine& line) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  m_lines.append(line);
  endInsertRows();
}

void TapeModel::reset(TapeLines lines) {
  beginResetModel();
  m_lines = std::move(lines);
  endResetModel();
}

void TapeModel::clear() { reset({}); }

int TapeModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int TapeModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TapeModel::data(const QModelIndex& index, int role) const {
  // Any role but the display role, and any row past the end, gives an empty value.
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
    return {};
  const TapeLine line = m_lines.at(static_cast<std::size_t>(index.row()));
  return index.column() == 0 ? line.keystroke : line.display;
}
