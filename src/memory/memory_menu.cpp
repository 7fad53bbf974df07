/*
 * Turns entry lists into QMenu objects and shows them. An entry of "-" becomes a separator; any
 * other entry becomes an action, enabled or disabled as the entry says. PopupMemoryMenu runs the
 * menu modally at the pointer and returns the chosen action's text, which callers match against
 * their entry texts.
 */
#include "memory/memory_menu.h"

#include <QAction>
#include <QMenu>

std::unique_ptr<QMenu> BuildMemoryMenu(const MemoryMenuEntries& entries, QWidget* parent) {
  auto menu = std::make_unique<QMenu>(parent);
  for (const MemoryMenuEntry& entry : entries) {
    if (entry.text == QLatin1String("-")) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(entry.text);
    action->setEnabled(entry.enabled);
  }
  return menu;
}

QString PopupMemoryMenu(const MemoryMenuEntries& entries, const QPoint& globalPos) {
  // The menu is owned here and deleted on return.
  const std::unique_ptr<QMenu> menu = BuildMemoryMenu(entries);
  const QAction* chosen = menu->exec(globalPos);
  // A dismissed menu gives no action, so the result is an empty string.
  return chosen ? chosen->text() : QString();
}
