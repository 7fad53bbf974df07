#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A popup menu built anew from item texts ("-" is a separator), shown at a
// global position; it returns the chosen text, or nothing when dismissed.
using PopupMenuChooser = std::function<std::optional<QString>(const QStringList& items, const QPoint& globalPos)>;

// The real menu: waits in its own event loop for the user's choice.
std::optional<QString> ShowPopupMenu(const QStringList& items, const QPoint& globalPos);
