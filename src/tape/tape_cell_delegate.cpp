#include "tape/tape_cell_delegate.h"

#include "face/core_colour.h"

#include <QPainter>
#include <QTableView>

namespace {

constexpr int kTextIndent = 4;
const QColor kSelectionShade(0, 0, 0, 40);
const QColor kColumnLine(0, 0, 0, 110);

} // namespace

void TapeCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect cell = option.rect;
  const QString keystroke = index.siblingAtColumn(0).data().toString();
  const QString display = index.siblingAtColumn(1).data().toString();
  // A line without display text (an error, the end of a run) lets its
  // keystroke text run on into the display column.
  const bool runsOn = display.isEmpty();

  painter->save();
  painter->fillRect(cell, LcdColour());
  if (option.state & QStyle::State_Selected)
    painter->fillRect(cell, kSelectionShade);
  if (index.column() == 0 && !runsOn) {
    painter->setPen(QPen(kColumnLine, 1, Qt::DotLine));
    painter->drawLine(cell.topRight(), cell.bottomRight());
  }
  QRect textRect = cell.adjusted(kTextIndent, 0, -1, 0);
  QString text = index.column() == 0 ? keystroke : display;
  if (index.column() == 1 && runsOn) {
    const auto* view = qobject_cast<const QTableView*>(option.widget);
    textRect.translate(view ? -view->columnWidth(0) : 0, 0);
    textRect.setRight(cell.right());
    text = keystroke;
  }
  painter->setPen(Qt::black);
  painter->setFont(option.font);
  painter->setClipRect(cell);
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  painter->restore();
}
