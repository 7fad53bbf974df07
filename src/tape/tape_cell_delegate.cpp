#include "tape/tape_cell_delegate.h"

#include "face/core_colour.h"

#include <QPainter>

namespace {

constexpr int kTextIndent = 4;
const QColor kSelectionShade(0, 0, 0, 40);
const QColor kColumnLine(0, 0, 0, 110);

} // namespace

// Every row keeps its two columns, whatever it holds: a keystroke text too
// long for its column is cut at the dotted line (drawText clips to its rectangle).
void TapeCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect cell = option.rect;
  painter->save();
  painter->fillRect(cell, LcdColour());
  if (option.state & QStyle::State_Selected)
    painter->fillRect(cell, kSelectionShade);
  if (index.column() == 0) {
    painter->setPen(QPen(kColumnLine, 1, Qt::DotLine));
    painter->drawLine(cell.topRight(), cell.bottomRight());
  }
  painter->setPen(Qt::black);
  painter->setFont(option.font);
  painter->drawText(cell.adjusted(kTextIndent, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data().toString());
  painter->restore();
}
