// The new file of a save, on a file system with unnamed files and on one
// without: what a killed or failed save leaves, and what a save keeps of the
// file it replaces. Each save runs in a child, which alone can be made to
// lack unnamed files.
#include "files/saving_file.h"

#include "app/app_test_support.h"
#include "files/limited_child.h"
#include "files/whole_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct FileSystem {
  const char* name;
  bool unnamedFiles;
  qsizetype leftByAKill; // new files a save killed inside its write leaves
  friend void PrintTo(const FileSystem& c, std::ostream* out) { *out << c.name; }
};

class SavingFileTest : public ::testing::TestWithParam<FileSystem> {
protected:
  void SetUp() override {
    if (!GetParam().unnamedFiles && !kUnnamedFilesCanBeForbidden)
      GTEST_SKIP() << "a file system without unnamed files is made only on x86-64";
  }
  // The child's wait status; its exit code is 1 when the save said it succeeded.
  int saveInChild(const QByteArray& bytes, rlim_t limit = RLIM_INFINITY, bool fullDisk = false) {
    return RunWithFileSizeLimit(
        limit, fullDisk, [&] { return WholeFile::Save(path, bytes); }, GetParam().unnamedFiles);
  }
  // The names in the folder besides the file's own.
  QStringList besideTheFile() const {
    QStringList names =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeOne(QStringLiteral("Memory.txt"));
    return names;
  }
  mode_t permissions() const {
    struct stat entry {};
    return ::stat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & 07777 : 0;
  }

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Memory.txt"));
  const QByteArray oldBytes = "old";
  const QByteArray newBytes = QByteArray(64 * 1024, 'n');
};

// Where unnamed files are, a killed save leaves nothing; elsewhere its new
// file, under a name that a start knows for the save's own.
TEST_P(SavingFileTest, AKilledSaveLeavesTheOldFileAndAtMostItsOwnNewFile) {
  WriteFileBytes(path, oldBytes);
  const int status = saveInChild(newBytes, newBytes.size() / 2);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not killed inside its write";
  EXPECT_EQ(ReadFileBytes(path), oldBytes);
  const QStringList left = besideTheFile();
  EXPECT_EQ(left.size(), GetParam().leftByAKill) << left.join(u' ').toStdString();
  for (const QString& name : left)
    EXPECT_TRUE(SavingFile::IsSavingNameOf(name, QStringLiteral("Memory.txt"))) << name.toStdString();
}

TEST_P(SavingFileTest, AFailedSaveLeavesTheOldFileAndNothingBeside) {
  WriteFileBytes(path, oldBytes);
  for (const rlim_t full : {rlim_t{1}, rlim_t(newBytes.size() / 2), rlim_t(newBytes.size() - 1)}) {
    const int status = saveInChild(newBytes, full, true);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "full at byte " << full << ": no failure reported";
    EXPECT_EQ(ReadFileBytes(path), oldBytes) << "full at byte " << full;
    EXPECT_EQ(besideTheFile().join(u' ').toStdString(), "") << "full at byte " << full;
  }
}

// The replaced file keeps its permissions; a first file gets a new file's, less the umask.
TEST_P(SavingFileTest, TheFileKeepsItsPermissions) {
  const mode_t umask = ::umask(022);
  const int first = saveInChild(oldBytes);
  const mode_t firstPermissions = permissions();
  ::chmod(QFile::encodeName(path).constData(), 0640);
  const int replaced = saveInChild(newBytes);
  ::umask(umask);
  ASSERT_TRUE(WIFEXITED(first) && WEXITSTATUS(first) == 1 && WIFEXITED(replaced) && WEXITSTATUS(replaced) == 1);
  EXPECT_EQ(firstPermissions, 0644u);
  EXPECT_EQ(permissions(), 0640u);
  EXPECT_EQ(ReadFileBytes(path), newBytes);
  EXPECT_EQ(besideTheFile().join(u' ').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Files, SavingFileTest,
                         ::testing::Values(FileSystem{"WithUnnamedFiles", true, 0},
                                           FileSystem{"WithoutUnnamedFiles", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A write-protected file is the user's decision: the save fails and the file
// stays. Root passes every permission check, so then the save runs as nobody.
TEST(SavingFileProtection, AWriteProtectedFileIsNotReplaced) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Settings.txt"));
  WriteFileBytes(path, "kept");
  ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
  constexpr uid_t kNobody = 65534;
  const int status = RunWithFileSizeLimit(RLIM_INFINITY, false, [&] {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(3);
    return WholeFile::Save(path, "replaced");
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(ReadFileBytes(path), "kept");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).join(u' ').toStdString(), "Settings.txt");
}

} // namespace
