#include "tape/tape_model.h"

#include <iterator>

void TapeModel::append(TapeLine line) {
  const int row = rowCount();
  beginInsertRows({}, row, row);
  m_lines.push_back(std::move(line));
  endInsertRows();
}

void TapeModel::appendAll(std::vector<TapeLine> lines) {
  if (lines.empty())
    return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
  m_lines.insert(m_lines.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  endInsertRows();
}

void TapeModel::clear() {
  beginResetModel();
  m_lines.clear();
  endResetModel();
}

int TapeModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int TapeModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TapeModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
    return {};
  const TapeLine& line = m_lines[static_cast<std::size_t>(index.row())];
  return index.column() == 0 ? line.keystroke : line.display;
}
