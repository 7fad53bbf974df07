// A process that is killed while it saves a file leaves the old or the new
// complete file on disk, never a torn one. A child process saves two versions
// of each file in turn through the program's own writers and is killed at
// random moments, and also at chosen byte offsets inside the write: a file
// size limit makes the kernel end the child with SIGXFSZ exactly when the
// write reaches that offset, however busy the machine is. With that signal
// ignored, the same limit is a disk that fills up at that byte: the save must
// say it failed and leave the old file whole.
#include "files/state_files.h"

#include "app/app_test_support.h"
#include "engine/calculator_state.h"
#include "engine/memory_file_text.h"
#include "engine/memory_text.h"
#include "engine/settings_text.h"
#include "engine/settings_vars.h"
#include "files/limited_child.h"
#include "memfile/file_actions.h"
#include "memfile/ftypes.h"
#include "memfile/memory_file_dialogs.h"
#include "support/key_press.h"
#include "tape/paper_data.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Puts one version of a file's content into the program and saves it into a
// folder; false when the writer said the save failed.
using Saver = std::function<bool(const QString& folder, bool newVersion)>;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SavedFile {
  const char* name;
  Saver save;
};

void PrintTo(const SavedFile& f, std::ostream* os) { *os << f.name; }

// Two versions of the whole state: the factory one, and one with every
// program line and register in use, large enough to be caught mid-write.
void LoadVersion(bool newVersion) {
  ResetEngine();
  if (!newVersion)
    return;
  Settings_Vars::bALG = true;
  Settings_Vars::nDigits = 16;
  Settings_Vars::fixMode = "SCI";
  for (std::size_t line = 1; line < Calculator::PrgLst.size(); ++line)
    Calculator::PrgLst[line] = "44|40|" + std::to_string(line % 10);
  for (std::size_t r = 0; r < Calculator::StoReg.size(); ++r)
    Calculator::StoReg[r] = 1.0 / static_cast<double>(r + 3);
}

bool SaveStateFiles(const QString& folder, bool newVersion) {
  LoadVersion(newVersion);
  const RecordedMessages messages;
  StateFiles::SaveAll(folder);
  return messages.texts.isEmpty();
}

bool SaveTape(const QString& folder, bool newVersion) {
  TapeLines lines;
  if (!newVersion)
    lines.append({QStringLiteral("[ ENTER ]"), QStringLiteral(" 12.00")});
  for (int i = 0; newVersion && i < 2000; ++i)
    lines.append({QStringLiteral("[ + ] ="), QStringLiteral(" 15.00")});
  return PaperData::Save(folder, lines);
}

// The save dialog answers with the memory file in the folder.
class ChosenFile final : public MemoryFileDialogs {
public:
  void choose(QString path) { m_path = std::move(path); }
  QString openFileName(const Ftypes::FileType&) override { return m_path; }
  QString saveFileName(const Ftypes::FileType&, const QString&) override { return m_path; }
  void showMessage(const QString&) override {}

private:
  QString m_path;
};

bool SaveMemoryFile(const QString& folder, bool newVersion) {
  static ChosenFile dialogs;
  dialogs.choose(folder + QStringLiteral("/Memory.lyn"));
  File_Actions::InstallDialogs(&dialogs);
  LoadVersion(newVersion);
  const std::string text = File_Actions::MemoryFileText(File_Actions::MemorySections::All());
  const bool saved =
      File_Actions::FileSave(Ftypes::MemType(), QStringLiteral("Memory.lyn"), text) == File_Actions::SaveResult::Saved;
  File_Actions::InstallDialogs(nullptr);
  return saved;
}

// The child must die of SIGXFSZ, killed inside its write.
void KillInsideWrite(rlim_t limit, const std::function<void()>& write) {
  const int status = RunWithFileSizeLimit(limit, false, [&] {
    write();
    return true;
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the child was not killed inside its write";
}

// Byte offsets inside a write of `size` bytes: its first byte, its middle, its last byte.
std::array<rlim_t, 3> OffsetsInside(qsizetype size) {
  const auto n = static_cast<rlim_t>(size);
  return {1, n / 2, n - 1};
}

// The old version of the file saved in a temporary folder, and the bytes of both versions.
class CrashSafeSave : public ::testing::TestWithParam<SavedFile> {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QString::fromUtf8(f.name));
    ASSERT_TRUE(f.save(dir.path(), true));
    newBytes = ReadAll(path);
    ASSERT_TRUE(f.save(dir.path(), false));
    oldBytes = ReadAll(path);
    ASSERT_NE(oldBytes, newBytes);
  }

  const SavedFile& f = GetParam();
  QTemporaryDir dir;
  QString path;
  QByteArray oldBytes, newBytes;
};

TEST_P(CrashSafeSave, KilledInsideTheWriteLeavesTheOldFile) {
  for (const rlim_t limit : OffsetsInside(newBytes.size())) {
    KillInsideWrite(limit, [&] { f.save(dir.path(), true); });
    EXPECT_EQ(ReadAll(path), oldBytes) << "killed at byte " << limit;
  }
}

// The small version is the one saved onto the full disk: a file the writer
// holds in its buffer until the end fails at the very last flush.
TEST_P(CrashSafeSave, AFullDiskKeepsTheOldFileAndTheSaveSaysItFailed) {
  ASSERT_TRUE(f.save(dir.path(), true));
  const QStringList entries = QDir(dir.path()).entryList(QDir::Files);
  for (const rlim_t limit : OffsetsInside(oldBytes.size())) {
    const int status = RunWithFileSizeLimit(limit, true, [&] { return f.save(dir.path(), false); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "full at byte " << limit << ": no failure reported";
    const QByteArray onDisk = ReadAll(path);
    EXPECT_TRUE(onDisk == newBytes) << "full at byte " << limit << ": " << onDisk.size() << " bytes on disk";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), entries) << "a new file was left behind";
  }
}

TEST_P(CrashSafeSave, KilledMidSaveLeavesOldOrNew) {
  std::mt19937 rng(20);
  std::uniform_int_distribution<int> lifetime(0, 3000); // microseconds
  int torn = 0;
  constexpr int kKills = 40;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i)
        f.save(dir.path(), i % 2 == 0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(lifetime(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const QByteArray onDisk = ReadAll(path);
    if (onDisk != oldBytes && onDisk != newBytes)
      ++torn;
  }
  EXPECT_EQ(torn, 0) << "of " << kKills << " kills";
}

INSTANTIATE_TEST_SUITE_P(Files, CrashSafeSave,
                         ::testing::Values(SavedFile{"Settings.txt", &SaveStateFiles},
                                           SavedFile{"Memory.txt", &SaveStateFiles},
                                           SavedFile{"PaperData.txt", &SaveTape},
                                           SavedFile{"Memory.lyn", &SaveMemoryFile}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.')) + (name.ends_with(".lyn") ? "File" : "");
                         });

// The harness itself catches a writer that is not atomic: the same kills
// tear a file written in place.
TEST(CrashSafeSaveHarness, PlainWritesAreCaughtTorn) {
  const auto plainWrite = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return false;
    for (qsizetype at = 0; at < bytes.size(); at += 512) {
      file.write(bytes.mid(at, 512));
      file.flush();
    }
    return true;
  };
  LoadVersion(false);
  const QByteArray oldBytes = QByteArray::fromStdString(MemoryText::Write());
  LoadVersion(true);
  const QByteArray newBytes = QByteArray::fromStdString(MemoryText::Write());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("Memory.txt");
  for (const rlim_t limit : OffsetsInside(newBytes.size())) {
    ASSERT_TRUE(plainWrite(path, oldBytes));
    KillInsideWrite(limit, [&] { plainWrite(path, newBytes); });
    const QByteArray onDisk = ReadAll(path);
    EXPECT_TRUE(onDisk != oldBytes && onDisk != newBytes) << "killed at byte " << limit << " left a whole file";
  }
}

} // namespace
