// The data folder at start: the new files that killed saves left in it are
// removed, and nothing else; a folder whose path cannot be made from the
// user's folder name is told, and the start goes on.
#include "files/data_folder.h"

#include "app/app.h"
#include "app/app_test_support.h"
#include "app/main_window.h"
#include "engine/calculator_state.h"
#include "face/resources.h"
#include "files/data_folder_lock.h"
#include "files/limited_child.h"
#include "files/whole_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

class DataFolderStart : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
  }
  QString dataFolder() const { return home.path() + QStringLiteral("/KOVSoftware/KOV-LYN Lumarine"); }
  QString dataFile(const QString& name) const { return dataFolder() + u'/' + name; }
  bool stands(const QString& name) const {
    struct stat entry {};
    return ::lstat(QFile::encodeName(dataFile(name)).constData(), &entry) == 0;
  }

  QTemporaryDir home;
  RecordedMessages messages;
};

enum class Kind { File, Folder, Link, Pipe };

struct Planted {
  const char* name;
  Kind kind;
  bool removed;
};

// The save's own names for the three state files, and look-alikes of them.
constexpr Planted kPlanted[] = {
    {"Settings.txt.aBcDeF.saving", Kind::File, true},
    {"Memory.txt.QwErTy.saving", Kind::File, true},
    {"PaperData.txt.zyxwvu.saving", Kind::File, true},
    {"Memory.txt.backup", Kind::File, false},    // a user's own file: six letters, as Qt's save files have
    {"PaperData.txt.RbZCbf", Kind::File, false}, // a Qt save file's name, which anyone's file may have
    {"Settings.txt.bad", Kind::File, false},
    {"Memory.txt.bad.1", Kind::File, false},
    {"Memory.lyn.aBcDeF.saving", Kind::File, false}, // a memory file's: not the start's to remove
    {"Lumarine.lock.aBcDeF.saving", Kind::File, false},
    {"Memory.txt.aBcDe.saving", Kind::File, false},
    {"Memory.txt.aBcD3F.saving", Kind::File, false},
    {"Memory.txt.aBcDeF.saving.1", Kind::File, false},
    {"memory.txt.aBcDeF.saving", Kind::File, false},
    {"Settings.txt.FOLDER.saving", Kind::Folder, false},
    {"Memory.txt.linked.saving", Kind::Link, false},
    {"PaperData.txt.piping.saving", Kind::Pipe, false},
};

void Plant(const QString& path, Kind kind, const QString& linkTarget) {
  switch (kind) {
  case Kind::File:
    WriteFileBytes(path, "someone's bytes");
    break;
  case Kind::Folder:
    QDir().mkpath(path);
    break;
  case Kind::Link:
    Symlink(linkTarget, path);
    break;
  case Kind::Pipe:
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    break;
  }
}

TEST_F(DataFolderStart, TheStartRemovesTheSavesOwnLeftoversAndNothingElse) {
  const QString linkTarget = dataFile(QStringLiteral("Settings.txt.bad"));
  for (const Planted& planted : kPlanted)
    Plant(dataFile(QString::fromLatin1(planted.name)), planted.kind, linkTarget);
  WriteFileBytes(dataFile(QStringLiteral("Memory.txt")), R"({"REG-01":11})");
  App app;
  app.Event_Open();
  for (const Planted& planted : kPlanted)
    EXPECT_EQ(stands(QString::fromLatin1(planted.name)), !planted.removed) << planted.name;
  EXPECT_EQ(Calculator::StoReg[1], 11);
  EXPECT_TRUE(MainWindow::getInstance()->isVisible());
}

// A start that finds the folder owned leaves the owner's saves alone: one may be under way.
TEST_F(DataFolderStart, AFolderAnotherRunOwnsKeepsItsSavesUnderWay) {
  const QString underWay = QStringLiteral("Memory.txt.aBcDeF.saving");
  WriteFileBytes(dataFile(underWay), "half a save");
  const DataFolderLock owner(dataFolder());
  App app;
  app.Event_Open();
  EXPECT_TRUE(stands(underWay));
}

struct KilledSave {
  const char* name;
  bool unnamedFiles; // false: a file system without them, where a killed save leaves its new file
  friend void PrintTo(const KilledSave& c, std::ostream* out) { *out << c.name; }
};

class KilledSaveStart : public DataFolderStart, public ::testing::WithParamInterface<KilledSave> {};

// A save of the tape killed in the middle of its write: the next start finds
// the old tape whole and nothing beside it.
TEST_P(KilledSaveStart, TheNextStartFindsTheOldFileAndNothingBeside) {
  if (!GetParam().unnamedFiles && !kUnnamedFilesCanBeForbidden)
    GTEST_SKIP() << "a file system without unnamed files is made only on x86-64";
  const QString tape = dataFile(QStringLiteral("PaperData.txt"));
  WriteFileBytes(tape, "[ ENTER ]\t 12.00\r\n");
  const QByteArray newTape = QByteArray("[ + ] =\t 15.00\r\n").repeated(4096);
  const int status = RunWithFileSizeLimit(
      newTape.size() / 2, false, [&] { return WholeFile::Save(tape, newTape); }, GetParam().unnamedFiles);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was not killed inside its write";
  App app;
  app.Event_Open();
  EXPECT_EQ(QDir(dataFolder())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .join(u' ')
                .toStdString(),
            "Lumarine.lock PaperData.txt");
  EXPECT_EQ(ReadFileBytes(tape), "[ ENTER ]\t 12.00\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, KilledSaveStart,
                         ::testing::Values(KilledSave{"WithUnnamedFiles", true},
                                           KilledSave{"WithoutUnnamedFiles", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An environment variable for the life of a test, and the one before afterwards.
class EnvironmentVariable {
public:
  EnvironmentVariable(const char* name, const QByteArray& value)
      : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~EnvironmentVariable() {
    if (m_wasSet)
      qputenv(m_name, m_before);
    else
      qunsetenv(m_name);
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
  const char* m_name;
  bool m_wasSet;
  QByteArray m_before;
};

// A folder whose name holds a byte that is no UTF-8 text, which Qt's own
// removal cannot reach; it goes with everything made inside it.
class FolderNamedInBytes {
public:
  FolderNamedInBytes() : m_path(QFile::encodeName(m_parent.path()) + "/caf\xe9") {
    std::filesystem::create_directory(m_path.toStdString());
  }
  ~FolderNamedInBytes() { std::filesystem::remove_all(m_parent.path().toStdString()); }
  FolderNamedInBytes(const FolderNamedInBytes&) = delete;
  FolderNamedInBytes& operator=(const FolderNamedInBytes&) = delete;

  const QByteArray& path() const { return m_path; }
  QString shown() const { return QFile::decodeName(m_path); } // with U+FFFD for the byte

private:
  QTemporaryDir m_parent;
  QByteArray m_path;
};

struct UnusableName {
  const char* name;
  const char* variable;
  const char* dataFolderInside; // the data folder's path inside the variable's folder
  const char* subject;          // how the notice names the variable's folder
  friend void PrintTo(const UnusableName& c, std::ostream* out) { *out << c.name; }
};

class UnusableFolderName : public ::testing::TestWithParam<UnusableName> {
protected:
  RecordedMessages messages;
};

// The user's memory is in the folder of the real name, where no start can
// reach it: the start says so, names the folder it uses instead, and goes on.
TEST_P(UnusableFolderName, TheStartSaysWhichFolderItUsesAndGoesOn) {
  const UnusableName& c = GetParam();
  const FolderNamedInBytes folder;
  const EnvironmentVariable xdgDataHome("XDG_DATA_HOME", QByteArray());
  const EnvironmentVariable named(c.variable, folder.path());
  const std::string usersMemory = (folder.path() + c.dataFolderInside + "/Memory.txt").toStdString();
  std::filesystem::create_directories(std::filesystem::path(usersMemory).parent_path());
  std::ofstream(usersMemory) << R"({"REG-01":11})";
  Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
  const QString used = folder.shown() + QString::fromLatin1(c.dataFolderInside);
  {
    App app;
    app.Event_Open();
    EXPECT_EQ(app.dataFolder(), used);
    EXPECT_TRUE(MainWindow::getInstance()->isVisible());
    ASSERT_TRUE(EventuallyTrue([this] { return !messages.texts.isEmpty(); }));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts[0],
              QString::fromLatin1(c.subject).arg(folder.shown()) +
                  QStringLiteral(" is not valid text, so the calculator cannot use the data folder inside it: it "
                                 "keeps its settings, memory and tape in '%1' instead.")
                      .arg(used));
    app.Event_CancelClose();
  }
  EXPECT_TRUE(QFile::exists(used + QStringLiteral("/Memory.txt")));
  std::ifstream kept(usersMemory);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), R"({"REG-01":11})");
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableFolderName,
                         ::testing::Values(UnusableName{"Home", "HOME", "/.local/share/KOVSoftware/KOV-LYN Lumarine",
                                                        "The home folder's name '%1'"},
                                           UnusableName{"XdgDataHome", "XDG_DATA_HOME", "/KOVSoftware/KOV-LYN Lumarine",
                                                        "The name of the folder in XDG_DATA_HOME, '%1',"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
