#include "files/data_folder_lock.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

const QString kLockName = QStringLiteral("Lumarine.lock");

// Enough for what another start can change under the name while this one
// looks (a set-aside, a lock made anew), and a bound when starts keep racing.
constexpr int kMostAttempts = 5;

QString KindOf(mode_t mode) {
  if (S_ISDIR(mode))
    return QStringLiteral("a folder");
  if (S_ISFIFO(mode))
    return QStringLiteral("a pipe");
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return QStringLiteral("a device");
  if (S_ISLNK(mode))
    return QStringLiteral("a link");
  return QStringLiteral("a socket");
}

using KeptFile::Identity;

QString ErrorText(int error) { return QString::fromStdString(std::generic_category().message(error)); }

// Opens the lock file, made when missing, never through a link and never
// waiting for a pipe or a device. Any access will do for the lock: a file
// another user made may be ours to read only.
int OpenLockFile(const QByteArray& path) {
  const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = -1;
  for (const int access : {O_RDWR, O_RDONLY, O_WRONLY}) {
    fd = ::open(path.constData(), access | flags, 0644);
    if (fd >= 0 || errno != EACCES)
      break;
  }
  return fd;
}

enum class Holder { Nobody, Someone, Unknown };

// Whether a process holds a lock on the entry, as the system's table of locks
// says: Linux's /proc/locks, a line a lock, "1: FLOCK  ADVISORY  WRITE 1234
// 08:02:131090 0 EOF" with the device's major and minor number in hex; the
// line of a process waiting for a lock has "->" after the number.
Holder HolderOf(const QByteArray& table, const KeptFile::Identity& entry) {
  QFile locks(QFile::decodeName(table));
  if (!locks.open(QIODevice::ReadOnly))
    return Holder::Unknown;
  Holder holder = Holder::Nobody;
  for (const QByteArray& line : locks.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() == 1 && fields[0].isEmpty())
      continue;
    if (fields.size() > 1 && fields[1] == "->")
      continue;
    const auto place =
        std::find_if(fields.begin(), fields.end(), [](const QByteArray& f) { return f.count(':') == 2; });
    if (place == fields.end())
      return Holder::Unknown; // a table this program cannot read
    const QList<QByteArray> numbers = place->split(':');
    bool read[3] = {};
    const uint high = numbers[0].toUInt(&read[0], 16);
    const uint low = numbers[1].toUInt(&read[1], 16);
    const qulonglong inode = numbers[2].toULongLong(&read[2]);
    if (!read[0] || !read[1] || !read[2])
      return Holder::Unknown;
    if (inode != entry.inode)
      continue;
    if (high == major(entry.device) && low == minor(entry.device))
      return Holder::Someone;
    // Some file systems (btrfs subvolumes) number their devices for stat
    // otherwise than for this table: the same inode may be this file.
    holder = Holder::Unknown;
  }
  return locks.error() == QFile::NoError ? holder : Holder::Unknown;
}

// The table lists only the locks of the processes this one can see: in a PID
// namespace of its own (a container, a sandbox), a lock held outside it is
// missing. The status's "NSpid:" line has one number in each namespace the
// process is in; a kernel without it lists every lock.
bool TableListsEveryLock(const QByteArray& status) {
  QFile file(QFile::decodeName(status));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith("NSpid:"))
      return line.mid(6).simplified().split(' ').size() == 1;
  return true;
}

QString NotTakenText(const QString& path, const QString& why) {
  return QStringLiteral("The lock file '%1' could not be taken (%2): the calculator starts, but a second start on "
                        "this data folder will not be stopped.")
      .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

DataFolderLock::DataFolderLock(const QString& folder) : DataFolderLock(folder, Seams()) {}

DataFolderLock::DataFolderLock(const QString& folder, Seams seams) : m_seams(std::move(seams)) {
  if (folder.isEmpty())
    return; // no folder is no place: never the working directory
  m_path = QDir(folder).filePath(kLockName);
  m_outcome = Outcome::Again;
  for (int attempt = 0; attempt < kMostAttempts && m_outcome == Outcome::Again; ++attempt)
    m_outcome = tryToTake();
  if (m_outcome == Outcome::Again)
    m_outcome = failed(QStringLiteral("other starts kept changing it"));
  if (m_outcome == Outcome::Failed)
    say(NotTakenText(m_path, m_why));
}

DataFolderLock::~DataFolderLock() {
  // The file stays: its name must be the same file for every start, or two
  // could each hold a lock on a file of their own.
  if (m_fd >= 0)
    ::close(m_fd);
}

// One look at the name and what it takes; Again when another start changed
// the name meanwhile, or when something was moved out of its way.
DataFolderLock::Outcome DataFolderLock::tryToTake() {
  const QByteArray name = QFile::encodeName(m_path);
  struct stat entry {};
  const bool existed = ::lstat(name.constData(), &entry) == 0;
  const std::optional<Identity> looked = existed ? std::optional(Identity::Of(entry)) : std::nullopt;
  if (existed && !S_ISREG(entry.st_mode))
    return setAside(*looked, KindOf(entry.st_mode));
  const int fd = OpenLockFile(name);
  if (fd < 0) {
    const int error = errno;
    if (KeptFile::IdentityOf(m_path) != looked)
      return Outcome::Again;
    return existed && error == EACCES ? takeOverUnopenable(*looked) : failed(ErrorText(error));
  }
  struct stat locked {};
  if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
    ::close(fd);
    return Outcome::Again; // something else took the name between the look and the open
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK)
      return failed(ErrorText(error));
    return KeptFile::IdentityOf(m_path) == Identity::Of(locked) ? Outcome::HeldElsewhere : Outcome::Again;
  }
  if (m_seams.afterLocking)
    m_seams.afterLocking();
  // A start that moved the file aside meanwhile has given the name to another
  // file, which a third start could hold: only the named file is the lock.
  if (KeptFile::IdentityOf(m_path) != Identity::Of(locked)) {
    ::close(fd);
    return Outcome::Again;
  }
  m_fd = fd;
  return Outcome::Taken;
}

// Another user's lock file: the system's table of locks says whether it is
// held. One that nobody holds is in the way, and goes aside.
DataFolderLock::Outcome DataFolderLock::takeOverUnopenable(const KeptFile::Identity& entry) {
  Holder before = HolderOf(m_seams.lockTable, entry);
  if (before == Holder::Nobody && !TableListsEveryLock(m_seams.processStatus))
    before = Holder::Unknown;
  if (before != Holder::Nobody)
    return before == Holder::Someone ? Outcome::HeldElsewhere : Outcome::HolderUnknown;
  const KeptFile::MovedAside moved = moveAside(entry);
  if (moved.changed)
    return Outcome::Again;
  if (moved.keptAs.isEmpty())
    return failed(QStringLiteral("it cannot be opened and could not be kept aside"));
  // A start that took it between the look and the move keeps the folder: it
  // checks the name only once it holds the lock.
  const Holder after = HolderOf(m_seams.lockTable, entry);
  if (after != Holder::Nobody) {
    KeptFile::PutBack(m_path, moved.keptAs);
    return after == Holder::Someone ? Outcome::HeldElsewhere : Outcome::HolderUnknown;
  }
  say(QStringLiteral("'%1' was a lock file that cannot be opened and that no running calculator holds: it was kept "
                     "as '%2'.")
          .arg(kLockName, moved.keptAs));
  return Outcome::Again;
}

DataFolderLock::Outcome DataFolderLock::setAside(const KeptFile::Identity& entry, const QString& kind) {
  const KeptFile::MovedAside moved = moveAside(entry);
  if (moved.changed)
    return Outcome::Again;
  if (moved.keptAs.isEmpty())
    return failed(QStringLiteral("it is %1 and could not be kept aside").arg(kind));
  say(QStringLiteral("'%1' was %2, not a lock file: it was kept as '%3'.").arg(kLockName, kind, moved.keptAs));
  return Outcome::Again;
}

KeptFile::MovedAside DataFolderLock::moveAside(const KeptFile::Identity& entry) {
  if (m_seams.beforeSetAside)
    m_seams.beforeSetAside();
  return KeptFile::MoveAsideIfStill(m_path, entry);
}

DataFolderLock::Outcome DataFolderLock::failed(const QString& why) {
  m_why = why;
  return Outcome::Failed;
}

void DataFolderLock::say(const QString& sentence) {
  m_notice += (m_notice.isEmpty() ? QString() : QStringLiteral(" ")) + sentence;
}
