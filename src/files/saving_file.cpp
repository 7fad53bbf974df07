#include "files/saving_file.h"

#include <QFile>
#include <QFileInfo>
#include <QLatin1StringView>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr qsizetype kRandomLetters = 6;
constexpr char kSavingSuffix[] = ".saving";
// Another file under a fresh random name is rare: this many taken names mean something else is wrong.
constexpr int kMostNameTries = 100;
constexpr mode_t kNewFileMode = 0666; // less the user's umask

// The file a save replaces: for a link, the file it leads to, even one not
// made yet, so that the link stays a link.
QString Target(const QString& path) {
  const QFileInfo entry(path);
  if (!entry.isSymLink())
    return entry.absoluteFilePath();
  const QString resolved = entry.canonicalFilePath();
  return resolved.isEmpty() ? entry.symLinkTarget() : resolved;
}

QByteArray SavingName(const QByteArray& target) {
  QByteArray letters(kRandomLetters, Qt::Uninitialized);
  for (char& letter : letters)
    letter = kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
  return target + '.' + letters + kSavingSuffix;
}

// Makes a file under a fresh saving name of `target` with `make`, which fails
// with EEXIST when the name is taken; the name made, or an empty one.
template <typename Make> QByteArray UnderAFreeName(const QByteArray& target, Make make) {
  for (int tries = 0; tries < kMostNameTries; ++tries) {
    QByteArray name = SavingName(target);
    if (make(name))
      return name;
    if (errno != EEXIST)
      break;
  }
  return {};
}

#ifdef O_TMPFILE
// An unnamed file gets its name through /proc at commit.
bool UnnamedFilesCanBeNamed() { return ::access("/proc/self/fd", X_OK) == 0; }
#endif

} // namespace

SavingFile::SavingFile(const QString& path) {
  const QString target = Target(path);
  m_target = QFile::encodeName(target);
  struct stat old {};
  const bool replaces = ::stat(m_target.constData(), &old) == 0;
  if (replaces && ::access(m_target.constData(), W_OK) != 0)
    return; // the user's write protection holds
  // Made with no more permissions than the old file has, which the umask may
  // have cut and which are then given back as far as the file system keeps
  // them: one that keeps none still saves.
  const mode_t permissions = replaces ? old.st_mode & 07777 : kNewFileMode;
#ifdef O_TMPFILE
  if (UnnamedFilesCanBeNamed())
    m_fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                  permissions);
#endif
  if (m_fd < 0)
    m_newName = UnderAFreeName(m_target, [this, permissions](const QByteArray& name) {
      m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, permissions);
      return m_fd >= 0;
    });
  if (m_fd >= 0 && replaces)
    ::fchmod(m_fd, permissions);
}

SavingFile::~SavingFile() {
  if (m_fd >= 0)
    ::close(m_fd);
  if (!m_newName.isEmpty())
    ::unlink(m_newName.constData());
}

bool SavingFile::write(QByteArrayView bytes) {
  const char* next = bytes.data();
  qsizetype left = bytes.size();
  while (m_fd >= 0 && left > 0) {
    const ssize_t written = ::write(m_fd, next, static_cast<std::size_t>(left));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    next += written;
    left -= written;
  }
  return m_fd >= 0;
}

bool SavingFile::commit() {
  if (m_fd < 0 || ::fsync(m_fd) != 0 || (m_newName.isEmpty() && !giveName()))
    return false;
  // A failed close can be the file system's last word on the bytes, so it counts too.
  if (::close(std::exchange(m_fd, -1)) != 0 || ::rename(m_newName.constData(), m_target.constData()) != 0)
    return false;
  m_newName.clear();
  return true;
}

bool SavingFile::giveName() {
  const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(m_fd);
  m_newName = UnderAFreeName(m_target, [&unnamed](const QByteArray& name) {
    return ::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
  });
  return !m_newName.isEmpty();
}

bool SavingFile::IsSavingNameOf(const QString& name, const QString& fileName) {
  const QLatin1StringView suffix(kSavingSuffix);
  const qsizetype lettersAt = fileName.size() + 1;
  if (name.size() != lettersAt + kRandomLetters + suffix.size() || !name.startsWith(fileName + u'.') ||
      !name.endsWith(suffix))
    return false;
  const QStringView letters = QStringView(name).mid(lettersAt, kRandomLetters);
  return std::all_of(letters.begin(), letters.end(),
                     [](QChar letter) { return QLatin1StringView(kLetters).contains(letter); });
}
