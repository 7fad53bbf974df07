#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QMenu;
class QWidget;

// The context menus of the memory panel's lists are plain lists of entries;
// the entry "-" is a separator. Showing one goes through a chooser, so tests
// can answer without a modal loop.
struct MemoryMenuEntry {
  QString text;
  bool enabled = true;
};
using MemoryMenuEntries = QList<MemoryMenuEntry>;

// Returns the chosen entry's text, or "" when the menu is dismissed.
using MemoryMenuChooser = std::function<QString(const MemoryMenuEntries& entries, const QPoint& globalPos)>;

// The menu for these entries, separators included.
std::unique_ptr<QMenu> BuildMemoryMenu(const MemoryMenuEntries& entries, QWidget* parent = nullptr);

// The real chooser: pops the menu up at the pointer and waits for the choice.
QString PopupMemoryMenu(const MemoryMenuEntries& entries, const QPoint& globalPos);
