#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>

// A modal window as it was while it was open: the real box or dialog, not a
// recording, so that its frame and its owner can be read.
struct SeenWindow {
  QPointer<QWindow> transientParent;
  Qt::WindowFlags flags;
  Qt::WindowModality modality = Qt::NonModal;
  QString title;
  QString text; // a message box's text
};

// Runs `open`, which shows a modal window or waits in one, reads the window
// the moment it is the modal one and closes it; nothing when none opened
// within five seconds (generous for a busy machine).
template <class Open> std::optional<SeenWindow> SeenWhileOpen(Open open) {
  std::optional<SeenWindow> seen;
  QTimer reader;
  reader.setInterval(5);
  QObject::connect(&reader, &QTimer::timeout, [&seen] {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || seen)
      return;
    const auto* box = qobject_cast<QMessageBox*>(window);
    seen =
        SeenWindow{window->windowHandle() ? window->windowHandle()->transientParent() : nullptr, window->windowFlags(),
                   window->windowModality(), window->windowTitle(), box ? box->text() : QString()};
    window->close();
  });
  reader.start();
  open();
  const QDeadlineTimer deadline(5000);
  while (!seen && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return seen;
}
