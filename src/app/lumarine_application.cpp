#include "app/lumarine_application.h"

#include "app/guarded.h"

bool LumarineApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
