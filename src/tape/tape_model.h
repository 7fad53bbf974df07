#pragma once

#include "tape/paper_data.h"

#include <QAbstractTableModel>

#include <vector>

// The tape: tape lines in the order they were printed, the oldest first, as
// two columns (keystroke text, display text). Lines are only appended or all
// removed together; there is no limit on their number.
class TapeModel : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;

  const std::vector<TapeLine>& lines() const { return m_lines; }

  void append(TapeLine line);
  void appendAll(std::vector<TapeLine> lines);
  void clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<TapeLine> m_lines;
};
