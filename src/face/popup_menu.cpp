/*
 * Builds a fresh menu from item texts, with "-" as a separator, and returns the chosen action's
 * text or nothing.
 */
#include "face/popup_menu.h"

#include <QAction>
#include <QMenu>

std::optional<QString> ShowPopupMenu(const QStringList& items, const QPoint& globalPos) {
  QMenu menu;
  for (const QString& item : items) {
    if (item == QLatin1String("-"))
      menu.addSeparator();
    else
      menu.addAction(item);
  }
  const QAction* chosen = menu.exec(globalPos);
  if (!chosen)
    return std::nullopt;
  // The caller gets only the text, so two items with the same text cannot be told apart.
  return chosen->text();
}
