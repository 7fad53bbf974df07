#pragma once

#include <QList>
#include <QTableView>

#include <functional>

class MemoryListModel;

// One list of the memory panel: fixed 25-unit rows, no headers, no scroll
// bars, thin grid lines, and no selection or focus of its own. A press on a
// cell goes to the panel's cell-click handler; the panel decides what is
// selected and which row is marked. A list cut short by a low screen shows
// its scroll bar and scrolls with the wheel, whatever list it is.
class MemoryListView : public QTableView {
public:
  static constexpr int kRowHeight = 25;
  static constexpr int kRestColumn = -1; // a column width that takes what the others leave

  MemoryListView(MemoryListModel& model, QList<int> columnWidths, bool wheelScrolls, QWidget* parent = nullptr);

  MemoryListModel& listModel() const { return m_model; }

  // The list's selected row, -1 for none.
  int selectedRow() const { return m_selectedRow; }
  void setSelectedRow(int row);

  void setCutShort(bool cutShort);

  // The highlighted row: the selected row unless a source is set.
  int markedRow() const { return m_markedRowSource ? m_markedRowSource() : m_selectedRow; }
  void setMarkedRowSource(std::function<int()> source) { m_markedRowSource = std::move(source); }

  // Receives the clicked row and the pointer position on the screen.
  std::function<void(int row, QPoint globalPos)> cellClick;

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void fitColumns();

  MemoryListModel& m_model;
  QList<int> m_columnWidths;
  bool m_wheelScrolls;
  bool m_cutShort = false;
  int m_selectedRow = -1;
  std::function<int()> m_markedRowSource;
};
