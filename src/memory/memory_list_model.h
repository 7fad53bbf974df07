#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <initializer_list>
#include <vector>

// The cell texts of one memory-panel list. The panel writes texts as it
// refreshes; a write that changes nothing costs no repaint, and one refresh
// reports its changed rows to the view in a single notice (Publish).
class MemoryListModel : public QAbstractTableModel {
public:
  MemoryListModel(int rows, std::initializer_list<Qt::Alignment> columnAlignments, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const QString& text(int row, int column) const;
  void setText(int row, int column, const QString& text);
  // Both cells of this row are drawn bold.
  void setBoldRow(int row) { m_boldRow = row; }
  // Tells the views about the rows written since the last call.
  void Publish();

private:
  int m_columns;
  QList<Qt::Alignment> m_alignments;
  std::vector<QString> m_texts; // row-major
  int m_boldRow = -1;
  int m_firstChanged = -1, m_lastChanged = -1;
};
