#include "files/data_folder_lock.h"

#include "app/app_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
  QString folder() const { return home.path(); }
  QString lockPath() const { return home.filePath(QStringLiteral("Lumarine.lock")); }

  // The folder is held: a second lock on it finds it held elsewhere.
  static bool HeldByOne(const QString& folder) { return DataFolderLock(folder).heldElsewhere(); }

  QTemporaryDir home;
};

// What stands under a name, never opened: a pipe would wait.
ino_t Inode(const QString& path) {
  struct stat entry {};
  return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_ino : 0;
}

struct LeftLock {
  const char* name;
  std::function<void(const QString& path)> make;
  const char* keptAs; // what cannot be a lock is kept aside under this name, and the start says so
};

void PrintTo(const LeftLock& c, std::ostream* os) { *os << c.name; }

class LeftLockTest : public DataFolderLockTest, public ::testing::WithParamInterface<LeftLock> {};

// What a crash, a copied folder or a backup leaves, and what cannot be a lock
// at all: no running program holds it, so the start takes the folder, at once.
TEST_P(LeftLockTest, IsTakenOver) {
  const LeftLock& c = GetParam();
  c.make(lockPath());
  const ino_t before = Inode(lockPath());
  const DataFolderLock lock(folder());
  EXPECT_FALSE(lock.heldElsewhere());
  EXPECT_TRUE(HeldByOne(folder()));
  if (*c.keptAs) {
    EXPECT_TRUE(lock.notice().contains(QStringLiteral("kept as '%1'").arg(c.keptAs))) << lock.notice().toStdString();
    EXPECT_EQ(Inode(home.filePath(c.keptAs)), before);
  } else {
    EXPECT_TRUE(lock.notice().isEmpty()) << lock.notice().toStdString();
  }
}

void Write(const QString& path, const QByteArray& bytes) { WriteFileBytes(path, bytes); }

// A file that cannot be opened cannot be held: it is in the way, unless the
// test runs as root, whom no permission stops from opening it.
const char* const kUnreadableKept = ::geteuid() == 0 ? "" : "Lumarine.lock.bad";

INSTANTIATE_TEST_SUITE_P(
    Files, LeftLockTest,
    ::testing::Values(
        LeftLock{"AnotherComputers",
                 [](const QString& path) {
                   Write(path, "4242\nlumarine\noldlaptop\n0123456789abcdef0123456789abcdef\n"
                               "01234567-89ab-cdef-0123-456789abcdef\n");
                 },
                 ""},
        LeftLock{"Empty", [](const QString& path) { Write(path, ""); }, ""},
        LeftLock{"Garbled", [](const QString& path) { Write(path, "\xFF\xFE\x00garbage\n\n\n"); }, ""},
        LeftLock{"NegativePid", [](const QString& path) { Write(path, "-7\nlumarine\nthis-host\n"); }, ""},
        // A dead run's number now names another program that runs: this test.
        LeftLock{"ReusedPid",
                 [](const QString& path) {
                   Write(path, QByteArray::number(::getpid()) + "\nlumarine\n" + QSysInfo::machineHostName().toUtf8() +
                                   "\n" + QSysInfo::machineUniqueId() + "\n" + QSysInfo::bootUniqueId() + "\n");
                 },
                 ""},
        LeftLock{"Unreadable",
                 [](const QString& path) {
                   Write(path, "4242\nlumarine\noldlaptop\n");
                   ::chmod(QFile::encodeName(path).constData(), 0);
                 },
                 kUnreadableKept},
        LeftLock{"Folder", [](const QString& path) { QDir().mkpath(path + "/inside"); }, "Lumarine.lock.bad"},
        LeftLock{"Fifo", [](const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); },
                 "Lumarine.lock.bad"},
        LeftLock{"DanglingLink", [](const QString& path) { Symlink(path + "-gone", path); }, "Lumarine.lock.bad"},
        LeftLock{"LinkToDevNull", [](const QString& path) { Symlink(QStringLiteral("/dev/null"), path); },
                 "Lumarine.lock.bad"},
        LeftLock{"LinkToDevZero", [](const QString& path) { Symlink(QStringLiteral("/dev/zero"), path); },
                 "Lumarine.lock.bad"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Untakeable {
  const char* name;
  std::function<QString(const QString& home)> make; // the data folder
  const char* why;
};

void PrintTo(const Untakeable& c, std::ostream* os) { *os << c.name; }

class UntakeableLockTest : public DataFolderLockTest, public ::testing::WithParamInterface<Untakeable> {};

// Where no lock can be taken the start goes on, and says so, naming the file:
// a second start would not be stopped.
TEST_P(UntakeableLockTest, TheStartGoesOnAndIsTold) {
  const QString data = GetParam().make(folder());
  const DataFolderLock lock(data);
  EXPECT_FALSE(lock.heldElsewhere());
  const QString notice = lock.notice();
  EXPECT_TRUE(notice.contains(QStringLiteral("'%1/Lumarine.lock'").arg(data))) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QString::fromUtf8(GetParam().why))) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QStringLiteral("a second start on this data folder will not be stopped")));
}

INSTANTIATE_TEST_SUITE_P(Folders, UntakeableLockTest,
                         ::testing::Values(Untakeable{"FolderThatCannotBeMade",
                                                      [](const QString& home) {
                                                        Write(home + "/file", "x");
                                                        return home + "/file/data";
                                                      },
                                                      "Not a directory"},
                                           Untakeable{"NoLockAndNoRoomToKeepItAside",
                                                      [](const QString& home) {
                                                        QDir().mkpath(home + "/Lumarine.lock");
                                                        TakeEveryKeptName(home + "/Lumarine.lock");
                                                        return home;
                                                      },
                                                      "it is a folder and could not be kept aside"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second start on the same folder while the first runs.
TEST_F(DataFolderLockTest, AHeldFolderIsHeldElsewhereUntilItsHolderLetsGo) {
  {
    const DataFolderLock first(folder());
    ASSERT_FALSE(first.heldElsewhere());
    EXPECT_TRUE(HeldByOne(folder()));
  }
  EXPECT_FALSE(HeldByOne(folder()));
}

// Whatever the file says, a process that holds its lock is running: another
// open of the file holding it, and a child that outlives the start that
// forked it, holding the lock that start took.
TEST_F(DataFolderLockTest, ALiveHolderIsRespectedWhateverTheFileSays) {
  Write(lockPath(), "4242\nlumarine\noldlaptop\n");
  const int other = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_TRUE(HeldByOne(folder()));
  ::close(other);

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = -1;
  {
    const DataFolderLock parent(folder());
    ASSERT_FALSE(parent.heldElsewhere());
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      const char byte = 1;
      [[maybe_unused]] const ssize_t written = ::write(ready[1], &byte, 1);
      ::pause(); // until the test ends it
      ::_exit(0);
    }
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  EXPECT_TRUE(HeldByOne(folder()));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_FALSE(HeldByOne(folder()));
}

} // namespace
