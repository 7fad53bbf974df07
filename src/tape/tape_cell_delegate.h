#pragma once

#include <QStyledItemDelegate>

// Paints a tape cell: the LCD colour of the moment as its background (so the
// tape follows the display brightness), the selection shaded over it, black
// text, and a thin dotted line between the two columns on every row.
class TapeCellDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
