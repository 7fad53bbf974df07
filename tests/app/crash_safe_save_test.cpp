// A process that is killed while it saves a state file leaves the old or the
// new complete file on disk, never a torn one. A child process saves two
// versions of each file in turn and is killed at random moments.
#include "engine/calculator_state.h"
#include "engine/memory_text.h"
#include "engine/settings_text.h"
#include "engine/settings_vars.h"
#include "support/key_press.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Saver = std::function<bool(const QString& path, const QByteArray& bytes)>;

// The way the program writes its files.
bool SaveWithQSaveFile(const QString& path, const QByteArray& bytes) {
  // QSaveFile writes to a temporary file beside path and renames it over path only on commit, so a
  // reader of the name sees a whole file; a short write stops before commit.
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One case: name is the file name and, up to its dot, the test name; the two functions build its
// two distinct contents.
struct SavedFile {
  const char* name;
  QByteArray (*oldVersion)();
  QByteArray (*newVersion)();
  Saver save;
};

// Lets gtest print a failing case by its file name.
void PrintTo(const SavedFile& f, std::ostream* os) { *os << f.name; }

// Each builder resets the engine first, so its text depends only on what it sets; they change
// global state, so the test body calls them before any fork.
QByteArray FactorySettings() {
  ResetEngine();
  return QByteArray::fromStdString(SettingsText::Write());
}

QByteArray ChangedSettings() {
  ResetEngine();
  Settings_Vars::bALG = true;
  Settings_Vars::nDigits = 16;
  Settings_Vars::fixMode = "SCI";
  return QByteArray::fromStdString(SettingsText::Write());
}

QByteArray FactoryMemory() {
  ResetEngine();
  return QByteArray::fromStdString(MemoryText::Write());
}

// Every program line and register in use: a file large enough to be caught mid-write.
QByteArray FullMemory() {
  ResetEngine();
  for (std::size_t line = 1; line < Calculator::PrgLst.size(); ++line)
    Calculator::PrgLst[line] = "44|40|" + std::to_string(line % 10);
  for (std::size_t r = 0; r < Calculator::StoReg.size(); ++r)
    Calculator::StoReg[r] = 1.0 / static_cast<double>(r + 3);
  return QByteArray::fromStdString(MemoryText::Write());
}

class CrashSafeSave : public ::testing::TestWithParam<SavedFile> {};

TEST_P(CrashSafeSave, KilledMidSaveLeavesOldOrNew) {
  const SavedFile& f = GetParam();
  const QByteArray oldBytes = f.oldVersion();
  const QByteArray newBytes = f.newVersion();
  // Equal versions would let every read pass, so the check needs them to differ.
  ASSERT_NE(oldBytes, newBytes);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QString::fromUtf8(f.name));
  ASSERT_TRUE(f.save(path, oldBytes));

  // A fixed seed gives the same kill times on every run.
  std::mt19937 rng(20);
  std::uniform_int_distribution<int> lifetime(0, 3000); // microseconds
  int torn = 0;
  constexpr int kKills = 40;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child saves new then old forever and never leaves the loop, so only SIGKILL ends it and
    // it never returns into gtest's code.
    if (child == 0) {
      for (int i = 0;; ++i)
        f.save(path, i % 2 ? oldBytes : newBytes);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(lifetime(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaping the child first means no save is in progress while the file is read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const QByteArray onDisk = ReadAll(path);
    // Anything else counts, including an empty read from a missing file.
    if (onDisk != oldBytes && onDisk != newBytes)
      ++torn;
  }
  EXPECT_EQ(torn, 0) << "of " << kKills << " kills";
}

INSTANTIATE_TEST_SUITE_P(StateFiles, CrashSafeSave,
                         ::testing::Values(SavedFile{"Settings.txt", &FactorySettings, &ChangedSettings,
                                                     &SaveWithQSaveFile},
                                           SavedFile{"Memory.txt", &FactoryMemory, &FullMemory, &SaveWithQSaveFile}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           return name.substr(0, name.find('.'));
                         });

// The harness itself catches a writer that is not atomic.
TEST(CrashSafeSaveHarness, PlainWritesAreCaughtTorn) {
  // Truncates first, then writes in 512-byte pieces, flushing each, so between pieces the file on
  // disk holds only the start of the new bytes.
  const Saver plainWrite = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return false;
    for (qsizetype at = 0; at < bytes.size(); at += 512) {
      file.write(bytes.mid(at, 512));
      file.flush();
    }
    return true;
  };
  const QByteArray oldBytes = FactoryMemory();
  const QByteArray newBytes = FullMemory();
  QTemporaryDir dir;
  const QString path = dir.filePath("Memory.txt");
  ASSERT_TRUE(plainWrite(path, oldBytes));
  int torn = 0;
  // Stops at the first torn file, after forty kills at most.
  for (int kill = 0; kill < 40 && torn == 0; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i)
        plainWrite(path, i % 2 ? oldBytes : newBytes);
    }
    // Kill times rise by 50 microseconds a try: 200 for the first, 2150 for the fortieth.
    std::this_thread::sleep_for(std::chrono::microseconds(200 + 50 * kill));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const QByteArray onDisk = ReadAll(path);
    torn += onDisk != oldBytes && onDisk != newBytes;
  }
  // Shows the harness can see tearing, so zero torn files in the test above carries weight.
  EXPECT_GT(torn, 0) << "a torn file is seen";
}

} // namespace
