// The display's own menu: Copy, Paste and Clear act on X.
#include "engine/calculator_state.h"
#include "engine/clearing_keys.h"
#include "face/calc_container.h"
#include "face/x_clipboard.h"

#include <QCursor>

const QStringList& CalcContainer::DisplayMenuItems() {
  static const QStringList items{QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("-"),
                                 QStringLiteral("Clear")};
  return items;
}

void CalcContainer::Display_MouseDown() {
  const std::optional<QString> chosen = displayMenuChooser(DisplayMenuItems(), QCursor::pos());
  if (!chosen)
    return; // dismissed: nothing happens, not even a refresh
  if (*chosen == QLatin1String("Copy")) {
    XClipboard::CopyX();
  } else if (*chosen == QLatin1String("Paste")) {
    if (!XClipboard::PasteX())
      return; // no number: the error sound, and the state stays as it was
  } else if (*chosen == QLatin1String("Clear")) {
    Calculator::Key35(); // CLx
  } else {
    return;
  }
  Calculator::EndOfEditing();
  UpdateDisplay();
}
