#include "files/data_folder_lock.h"

#include "app/app_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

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

// A process of its own that holds a lock on the file, made when missing,
// until the test ends: another start, or another user's calculator.
class LockHolder {
public:
  explicit LockHolder(const QString& path) {
    const QByteArray name = QFile::encodeName(path); // before the fork: the child only makes system calls
    int ready[2];
    if (::pipe(ready) != 0)
      return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(ready[0]);
      const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0600);
      const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      [[maybe_unused]] const ssize_t written = ::write(ready[1], &held, 1);
      ::pause(); // until the test ends it
      ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    m_holding = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held;
    ::close(ready[0]);
  }
  ~LockHolder() {
    if (m_pid <= 0)
      return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool holding() const { return m_holding; }

private:
  pid_t m_pid = -1;
  bool m_holding = false;
};

// Two starts race on a folder under the lock's name: the other one moves it
// aside as this one is about to, and makes and holds a new lock.
TEST_F(DataFolderLockTest, AStartSetsAsideOnlyWhatItLookedAt) {
  QDir().mkpath(lockPath());
  const ino_t folderInode = Inode(lockPath());
  std::unique_ptr<LockHolder> other;
  DataFolderLock::Seams seams;
  seams.beforeSetAside = [&] {
    if (other)
      return;
    QDir().rename(lockPath(), lockPath() + ".bad");
    other = std::make_unique<LockHolder>(lockPath());
  };
  const DataFolderLock lock(folder(), seams);
  ASSERT_TRUE(other && other->holding());
  EXPECT_TRUE(lock.heldElsewhere()) << lock.notice().toStdString();
  EXPECT_TRUE(QFileInfo(lockPath()).isFile());
  EXPECT_TRUE(HeldByOne(folder())); // the other start's lock still has the name
  EXPECT_EQ(Inode(lockPath() + ".bad"), folderInode);
  EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).join(' ').toStdString(),
            "Lumarine.lock Lumarine.lock.bad");
}

// Another start moves the file aside between this one's lock and its look
// back at the name: a lock on a file that has lost the name holds nothing.
TEST_F(DataFolderLockTest, ALockCountsOnlyWhileItsFileHasTheName) {
  bool moved = false;
  DataFolderLock::Seams seams;
  seams.afterLocking = [&] {
    if (!std::exchange(moved, true))
      QDir().rename(lockPath(), lockPath() + ".bad");
  };
  const DataFolderLock lock(folder(), seams);
  ASSERT_TRUE(moved);
  EXPECT_FALSE(lock.heldElsewhere());
  EXPECT_TRUE(lock.notice().isEmpty()) << lock.notice().toStdString();
  EXPECT_TRUE(HeldByOne(folder()));
}

// The user whose start is second: nobody, when the tests run as root, whom no
// file mode stops.
constexpr uid_t kOtherUser = 65534;

// What a start in another process made of the folder.
struct SecondStart {
  bool heldElsewhere = false;
  bool holderUnknown = false;
  bool tookTheFolder = false;
  QString path;
  QString notice;
};

// Starts on the folder in a process of its own, as a user who cannot open a
// lock file of mode 000: the tester, or nobody when the tests run as root.
// Empty when that process could not become nobody.
std::optional<SecondStart> StartAsAnotherUser(const QString& folder, const DataFolderLock::Seams& seams) {
  int report[2];
  if (::pipe(report) != 0)
    return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                             ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0))
      ::_exit(2);
    const DataFolderLock lock(folder, seams);
    const bool took = !lock.heldElsewhere() && !lock.holderUnknown() && DataFolderLock(folder).heldElsewhere();
    const QByteArray text = QByteArray::number(lock.heldElsewhere()) + QByteArray::number(lock.holderUnknown()) +
                            QByteArray::number(took) + lock.path().toUtf8() + '\n' + lock.notice().toUtf8();
    for (qsizetype done = 0; done < text.size();) {
      const ssize_t written = ::write(report[1], text.constData() + done, size_t(text.size() - done));
      if (written <= 0)
        ::_exit(1);
      done += written;
    }
    ::_exit(0);
  }
  ::close(report[1]);
  QByteArray text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, got);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.size() < 3)
    return std::nullopt;
  const qsizetype lineEnd = text.indexOf('\n');
  return SecondStart{text[0] == '1', text[1] == '1', text[2] == '1', QString::fromUtf8(text.mid(3, lineEnd - 3)),
                     QString::fromUtf8(text.mid(lineEnd + 1))};
}

enum class Verdict {
  Refused,    // held: the start ends, touching nothing
  CannotTell, // the start ends, touching nothing, and says why
  TakenOver,  // the unopenable file goes aside and a new lock is taken
};

enum class Table { System, Missing, Written };

struct Unopenable {
  const char* name;
  bool held;   // a process of the test holds the lock
  Table table; // the table of locks the start reads
  // A written table's text, made from the lock file's "major:minor:inode" as the system writes it.
  std::function<QByteArray(const QByteArray& place)> lines;
  Verdict verdict;
  bool inAContainer = false; // the start runs in a PID namespace of its own
};

void PrintTo(const Unopenable& c, std::ostream* os) { *os << c.name; }

class UnopenableLockTest : public DataFolderLockTest, public ::testing::WithParamInterface<Unopenable> {
protected:
  void SetUp() override {
    // Root's child becomes nobody, whose folder it must be, as a user's is.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(QFile::encodeName(folder()).constData(), kOtherUser, kOtherUser), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(tables.path()).constData(), 0755), 0);
  }

  // The table of locks as the case has it.
  QByteArray tableFor(const struct stat& file) const {
    const Unopenable& c = GetParam();
    if (c.table == Table::System)
      return DataFolderLock::Seams().lockTable;
    const QString path = tables.filePath(QStringLiteral("locks"));
    if (c.table == Table::Written)
      Write(path, c.lines(QStringLiteral("%1:%2:%3")
                              .arg(major(file.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(minor(file.st_dev), 2, 16, QLatin1Char('0'))
                              .arg(file.st_ino)
                              .toLatin1()));
    return QFile::encodeName(path);
  }

  QTemporaryDir tables;
};

// A lock file this user cannot open: the system's table of locks says whether
// a calculator holds it; where the table cannot say, the start ends too.
TEST_P(UnopenableLockTest, IsLookedUpInTheTableOfLocks) {
  const Unopenable& c = GetParam();
  Write(lockPath(), "");
  std::unique_ptr<LockHolder> holder;
  if (c.held) {
    holder = std::make_unique<LockHolder>(lockPath());
    ASSERT_TRUE(holder->holding());
  }
  ASSERT_EQ(::chmod(QFile::encodeName(lockPath()).constData(), 0), 0);
  struct stat file {};
  ASSERT_EQ(::lstat(QFile::encodeName(lockPath()).constData(), &file), 0);
  DataFolderLock::Seams seams;
  seams.lockTable = tableFor(file);
  if (c.inAContainer) {
    const QString status = tables.filePath(QStringLiteral("status"));
    Write(status, "Name:\tlumarine\nNSpid:\t4321\t7\n");
    seams.processStatus = QFile::encodeName(status);
  }

  const std::optional<SecondStart> second = StartAsAnotherUser(folder(), seams);
  if (!second)
    GTEST_SKIP() << "the test runs as root and its child could not become the user nobody";
  EXPECT_EQ(second->heldElsewhere, c.verdict == Verdict::Refused);
  EXPECT_EQ(second->holderUnknown, c.verdict == Verdict::CannotTell);
  EXPECT_EQ(second->path, lockPath());
  if (c.verdict == Verdict::TakenOver) {
    EXPECT_TRUE(second->tookTheFolder) << second->notice.toStdString();
    EXPECT_TRUE(second->notice.contains(QStringLiteral("kept as 'Lumarine.lock.bad'"))) << second->notice.toStdString();
    EXPECT_EQ(Inode(lockPath() + ".bad"), file.st_ino);
  } else {
    EXPECT_TRUE(second->notice.isEmpty()) << second->notice.toStdString();
    EXPECT_EQ(Inode(lockPath()), file.st_ino);
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).join(' ').toStdString(),
              "Lumarine.lock");
  }
}

QByteArray NoLines(const QByteArray&) { return {}; }

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenableLockTest,
    ::testing::Values(
        Unopenable{"Held", true, Table::System, NoLines, Verdict::Refused},
        Unopenable{"NotHeld", false, Table::System, NoLines, Verdict::TakenOver},
        Unopenable{"HeldAndNoTable", true, Table::Missing, NoLines, Verdict::CannotTell},
        Unopenable{"NotHeldAndNoTable", false, Table::Missing, NoLines, Verdict::CannotTell},
        // The table leaves out the locks of processes outside the container's.
        Unopenable{"NotHeldSeenFromAContainer", false, Table::System, NoLines, Verdict::CannotTell, true},
        Unopenable{"ATableOfAnotherForm", false, Table::Written,
                   [](const QByteArray&) { return QByteArray("lock table version 2\n"); }, Verdict::CannotTell},
        // Some file systems number their devices otherwise for the table than for stat.
        Unopenable{"ItsInodeOnAnotherDevice", false, Table::Written,
                   [](const QByteArray& place) {
                     return "1: FLOCK  ADVISORY  WRITE 4242 ff" + place.mid(place.indexOf(':')) + " 0 EOF\n";
                   },
                   Verdict::CannotTell},
        Unopenable{"OnlyWaitedForAmongOtherLocks", false, Table::Written,
                   [](const QByteArray& place) {
                     return "1: POSIX  ADVISORY  WRITE 4243 00:2b:7 0 EOF\n1: -> FLOCK  ADVISORY  WRITE 4242 " + place +
                            " 0 EOF\n";
                   },
                   Verdict::TakenOver}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
