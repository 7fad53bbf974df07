#include "files/data_folder_lock.h"

#include "files/kept_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

const QString kLockName = QStringLiteral("Lumarine.lock");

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

QString NotTakenText(const QString& path, const QString& why) {
  return QStringLiteral("The lock file '%1' could not be taken (%2): the calculator starts, but a second start on "
                        "this data folder will not be stopped.")
      .arg(QDir::toNativeSeparators(path), why);
}

} // namespace

DataFolderLock::DataFolderLock(const QString& folder) {
  if (folder.isEmpty())
    return; // no folder is no place: never the working directory
  const QString path = QDir(folder).filePath(kLockName);
  const QByteArray name = QFile::encodeName(path);
  Outcome outcome = tryToTake(name);
  if (outcome == Outcome::NotALock) {
    const QString keptAs = KeptFile::SetAside(path, KeptFile::Mode::Move);
    if (keptAs.isEmpty()) {
      m_notice = NotTakenText(path, QStringLiteral("it is %1 and could not be kept aside").arg(m_kind));
      return;
    }
    m_notice = QStringLiteral("'%1' was %2, not a lock file: it was kept as '%3'.").arg(kLockName, m_kind, keptAs);
    outcome = tryToTake(name);
  }
  m_heldElsewhere = outcome == Outcome::HeldElsewhere;
  const QString why = outcome == Outcome::NotALock ? QStringLiteral("it is %1").arg(m_kind)
                      : outcome == Outcome::Failed ? QString::fromStdString(std::generic_category().message(m_error))
                                                   : QString();
  if (!why.isEmpty())
    m_notice += (m_notice.isEmpty() ? QString() : QStringLiteral(" ")) + NotTakenText(path, why);
}

DataFolderLock::~DataFolderLock() {
  // The file stays: its name must be the same file for every start, or two
  // could each hold a lock on a file of their own.
  if (m_fd >= 0)
    ::close(m_fd);
}

DataFolderLock::Outcome DataFolderLock::tryToTake(const QByteArray& path) {
  struct stat entry {};
  const bool existed = ::lstat(path.constData(), &entry) == 0;
  if (existed && !S_ISREG(entry.st_mode)) {
    m_kind = KindOf(entry.st_mode);
    return Outcome::NotALock;
  }
  m_fd = OpenLockFile(path);
  if (m_fd < 0) {
    m_error = errno;
    m_kind = QStringLiteral("a file that cannot be opened");
    // A file no one can open cannot be held by anyone: it is in the way.
    return existed && (m_error == EACCES || m_error == ELOOP) ? Outcome::NotALock : Outcome::Failed;
  }
  if (::fstat(m_fd, &entry) == 0 && S_ISREG(entry.st_mode) && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
    return Outcome::Taken;
  m_error = errno;
  m_kind = KindOf(entry.st_mode);
  const bool regular = S_ISREG(entry.st_mode);
  ::close(m_fd);
  m_fd = -1;
  if (!regular)
    return Outcome::NotALock; // something else took the name meanwhile
  return m_error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Failed;
}
