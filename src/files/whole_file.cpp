#include "files/whole_file.h"

#include "files/saving_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace WholeFile {
namespace {

QString SystemWords(int error) { return QString::fromStdString(std::generic_category().message(error)); }

class Descriptor {
public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }

private:
  int m_fd;
};

// Everything up to the end, but never more than limit + 1 bytes, enough to
// tell a file that is too large. The reported size only sizes the first
// buffer: a file may grow while it is read, or report 0 and hold more.
std::optional<QByteArray> ReadAtMost(int fd, qint64 limit, qint64 reportedSize) {
  QByteArray bytes(std::clamp<qint64>(reportedSize, 0, limit) + 1, Qt::Uninitialized);
  qint64 used = 0;
  while (used <= limit) {
    if (used == bytes.size())
      bytes.resize(std::min(used * 2, limit + 1));
    const ssize_t got = ::read(fd, bytes.data() + used, static_cast<std::size_t>(bytes.size() - used));
    if (got == 0)
      break;
    if (got < 0 && errno != EINTR)
      return std::nullopt;
    used += std::max<ssize_t>(got, 0);
  }
  bytes.truncate(used);
  return bytes;
}

// Why a name that is not there cannot be reached either: its folder is a
// link to nothing. Empty when the folder is simply missing.
QString BrokenFolderLink(const QString& path) {
  const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
  struct stat entry {};
  if (::lstat(folder.constData(), &entry) != 0 || !S_ISLNK(entry.st_mode) || ::stat(folder.constData(), &entry) == 0)
    return {};
  return SystemWords(errno);
}

// A new name lasts through a power cut only once the folder that holds it is
// on the disk too. The folder is the one of the file a link leads to.
bool SyncFolderOf(const QString& path) {
  const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
  const Descriptor entries(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A file system that cannot sync a folder says so with EINVAL: nothing more can be done there.
  return entries.get() >= 0 && (::fsync(entries.get()) == 0 || errno == EINVAL);
}

} // namespace

Contents Read(const QString& path, qint64 limit) {
  const QByteArray name = QFile::encodeName(path);
  struct stat entry {};
  if (::lstat(name.constData(), &entry) != 0) {
    if (errno != ENOENT)
      return {Found::FolderUnreachable, {}, SystemWords(errno)};
    const QString broken = BrokenFolderLink(path);
    return broken.isEmpty() ? Contents{} : Contents{Found::FolderUnreachable, {}, broken};
  }
  if (S_ISLNK(entry.st_mode) && ::stat(name.constData(), &entry) != 0)
    return {Found::LinkUnreachable, {}, SystemWords(errno)};
  if (!S_ISREG(entry.st_mode))
    return {Found::NotAFile, {}, {}};
  // Opened without waiting: should a pipe take the name in the meantime, the
  // start must not hang on it; the descriptor is checked again.
  const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0 || ::fstat(file.get(), &entry) != 0)
    return {Found::Unreadable, {}, {}};
  if (!S_ISREG(entry.st_mode))
    return {Found::NotAFile, {}, {}};
  std::optional<QByteArray> bytes = ReadAtMost(file.get(), limit, entry.st_size);
  if (!bytes)
    return {Found::Unreadable, {}, {}};
  if (bytes->size() > limit)
    return {Found::TooLarge, {}, {}};
  return {Found::Read, std::move(*bytes), {}};
}

QString UnreachableNotice(const QString& path, const Contents& contents) {
  const QFileInfo name(path);
  if (contents.found == Found::FolderUnreachable)
    return QStringLiteral("The folder '%1' cannot be reached (%2): no file in it is read or written in this run.")
        .arg(QDir::toNativeSeparators(name.absolutePath()), contents.reason);
  return QStringLiteral("'%1' is a link to a file that cannot be reached (%2): it is neither read nor written in "
                        "this run.")
      .arg(name.fileName(), contents.reason);
}

bool Save(const QString& path, QByteArrayView bytes) {
  SavingFile file(path);
  return file.write(bytes) && file.commit() && SyncFolderOf(path);
}

} // namespace WholeFile
