#pragma once

#include "app/app_messages.h"
#include "files/kept_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

// A temporary folder for the state files and a recorder for the message
// boxes, so that no test touches a real user's files or blocks on a dialog.
class RecordedMessages {
public:
  RecordedMessages() {
    AppMessages::SetSink([this](AppMessages::Kind, const QString& text) { texts << text; });
  }
  ~RecordedMessages() { AppMessages::SetSink({}); }
  RecordedMessages(const RecordedMessages&) = delete;
  RecordedMessages& operator=(const RecordedMessages&) = delete;

  QStringList texts;
};

inline QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(bytes);
}

// Takes every name a file could be kept under, so that it cannot be set
// aside, whoever runs the test: a read-only folder does not stop root.
inline void TakeEveryKeptName(const QString& path) {
  for (int number = 0; number < KeptFile::kMostKeptFiles; ++number) {
    QFile kept(number == 0 ? path + QStringLiteral(".bad") : path + QStringLiteral(".bad.%1").arg(number));
    kept.open(QIODevice::WriteOnly);
  }
}

// A symbolic link at `link` to `target`.
inline void Symlink(const QString& target, const QString& link) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

// What stands under a name: a link's target or a file's bytes.
inline QString Entry(const QString& file) {
  const QFileInfo info(file);
  return info.isSymLink() ? QStringLiteral("link to ") + info.symLinkTarget() : QString::fromUtf8(ReadFileBytes(file));
}

// Runs the event loop until the condition holds, for at most five seconds
// (generous for a busy machine); says whether it came to hold.
template <class Condition> bool EventuallyTrue(Condition condition) {
  QDeadlineTimer deadline(5000);
  while (!condition()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}
