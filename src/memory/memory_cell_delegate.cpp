/*
 * Draws each memory-panel cell itself rather than through the style's painting. It fills the cell
 * according to whether its row is the marked one, then draws the cell's text in the column's font,
 * inset from both sides and elided at the right.
 */
#include "memory/memory_cell_delegate.h"

#include "face/core_colour.h"

#include <QPainter>

namespace {

constexpr int kTextInset = 4;

} // namespace

// markedRow is called on every paint, so the highlight follows the current row without any reset
// of the delegate.
MemoryCellDelegate::MemoryCellDelegate(std::function<int()> markedRow, QList<QFont> columnFonts, QObject* parent)
    : QStyledItemDelegate(parent), m_markedRow(std::move(markedRow)), m_columnFonts(std::move(columnFonts)) {}

void MemoryCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell(option);
  initStyleOption(&cell, index);
  const bool marked = index.row() == m_markedRow();
  painter->save();
  painter->fillRect(cell.rect, marked ? kMarkedBackground : LcdColour());
  // A column beyond the given fonts, or an empty list, falls back to the cell's own font; boldness
  // is copied from the cell either way.
  QFont font = index.column() < m_columnFonts.size() ? m_columnFonts[index.column()] : cell.font;
  font.setBold(cell.font.bold());
  painter->setFont(font);
  painter->setPen(marked ? kMarkedText : kText);
  // The text is inset 4 pixels on each side: a 100-pixel cell leaves 92 pixels, and longer text
  // ends in an ellipsis.
  const QRect textRect = cell.rect.adjusted(kTextInset, 0, -kTextInset, 0);
  const QString text = QFontMetrics(font).elidedText(cell.text, Qt::ElideRight, textRect.width());
  painter->drawText(textRect, static_cast<int>(cell.displayAlignment), text);
  painter->restore();
}
