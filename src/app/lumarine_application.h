#pragma once

#include <QApplication>

// The Qt application of the program: an exception that an event handler
// lets out ends in one message box and the program goes on.
class LumarineApplication : public QApplication {
public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override;
};
