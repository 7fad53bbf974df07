#pragma once

#include "tape/tape_lines.h"

#include <QAbstractTableModel>

// The tape: tape lines in the order they were printed, the oldest first, as
// two columns (keystroke text, display text). Lines are only appended or all
// removed together; there is no limit on their number. A cell is decoded when
// the list asks for it, so a long tape costs no time for lines not shown.
class TapeModel : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;

  const TapeLines& lines() const { return m_lines; }

  void append(const TapeLine& line);
  // Replaces the whole tape, as reading the file does.
  void reset(TapeLines lines);
  void clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  TapeLines m_lines;
};
