#pragma once

#include <QFont>
#include <QList>
#include <QStyledItemDelegate>

#include <functional>

// Paints the cells of a memory-panel list: the marked row white on blue,
// every other row black on the LCD colour, so the lists read like the
// display. The list's own background and selection highlight are never drawn.
class MemoryCellDelegate : public QStyledItemDelegate {
public:
  // markedRow names the highlighted row (-1: none) at paint time.
  // columnFonts, when given, sets the font of each column.
  MemoryCellDelegate(std::function<int()> markedRow, QList<QFont> columnFonts, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr QColor kMarkedBackground{0, 0, 200};
  static constexpr QColor kMarkedText{255, 255, 255};
  static constexpr QColor kText{0, 0, 0};

private:
  std::function<int()> m_markedRow;
  QList<QFont> m_columnFonts;
};
