#include "files/whole_file.h"

#include "app/app_test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// What every fsync of this test program found, while recording: the folder
// it synced, if it was one, and the bytes under the watched name at that moment.
struct SyncRecord {
  QString folder;
  QByteArray watchedFile;
};

std::mutex recordLock;
bool recording = false;
QString watched;
std::vector<SyncRecord> records;

} // namespace

// Every fsync of the program goes through here; the kernel does the work.
extern "C" int fsync(int fd) {
  {
    const std::lock_guard guard(recordLock);
    struct stat entry {};
    if (recording && ::fstat(fd, &entry) == 0) {
      const QString folder =
          S_ISDIR(entry.st_mode) ? QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)) : QString();
      records.push_back({folder, ReadFileBytes(watched)});
    }
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

class WholeFileSync : public ::testing::Test {
protected:
  void record(const QString& path) {
    const std::lock_guard guard(recordLock);
    watched = path;
    records.clear();
    recording = true;
  }
  std::vector<SyncRecord> recorded() {
    const std::lock_guard guard(recordLock);
    recording = false;
    return records;
  }

  QTemporaryDir folder;
};

// A save that says it is done lasts through a power cut: the folder that
// holds the file is synced last, once the new file has its name; for a first
// file, one replaced, and one that a link leads to in another folder.
TEST_F(WholeFileSync, TheFolderIsSyncedAfterTheNewFileTookItsName) {
  const QString path = folder.filePath(QStringLiteral("Memory.txt"));
  const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
  const QString linked = folder.filePath(QStringLiteral("Settings.txt"));
  WriteFileBytes(elsewhere + QStringLiteral("/Settings.txt"), "old");
  Symlink(elsewhere + QStringLiteral("/Settings.txt"), linked);
  const struct {
    QString path;
    QString file; // where the bytes land
    QByteArray bytes;
  } saves[] = {{path, path, "first"}, {path, path, "second"}, {linked, elsewhere + "/Settings.txt", "through"}};
  for (const auto& save : saves) {
    record(save.file);
    ASSERT_TRUE(WholeFile::Save(save.path, save.bytes));
    const std::vector<SyncRecord> syncs = recorded();
    ASSERT_FALSE(syncs.empty());
    EXPECT_EQ(syncs.back().folder, QFileInfo(QFileInfo(save.file).absolutePath()).canonicalFilePath())
        << save.bytes.toStdString();
    EXPECT_EQ(syncs.back().watchedFile, save.bytes);
  }
}

} // namespace
