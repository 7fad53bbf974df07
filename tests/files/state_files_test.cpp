/*
 * Tests StateFiles, which reads and saves the settings and memory texts in a data folder, on a
 * temporary folder that each test starts afresh. Each test starts from ResetEngine with a screen
 * scale of 0.3. The reads return a ReadReport with a result, the names of dropped members and the
 * name a file was kept aside under. StartNotice turns those reports into the start's text. SaveAll
 * writes both files, and each failure reaches the recorded messages as "Error Saving '…'",
 * settings first.
 */
#include "files/state_files.h"

#include "app/app_test_support.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/memory_text.h"
#include "engine/settings_text.h"
#include "engine/settings_vars.h"
#include "support/key_press.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

class StateFilesTest : public ::testing::Test {
protected:
  // The scale is set apart from the reset value so that a scale read from a file (0.55 in the
  // round trip) can only have come from that file.
  void SetUp() override {
    ResetEngine();
    Global_Variables::scrScale = 0.3;
  }
  // Only builds a name inside the temporary folder; nothing is created there.
  QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

  QTemporaryDir folder;
  // Holds the texts shown to the user; tests expect it to be empty, or to hold an exact list.
  RecordedMessages messages;
};

TEST_F(StateFilesTest, QuitAndStartGiveBackSettingsAndMemory) {
  Settings_Vars::decSep = ",";
  Settings_Vars::thSep = ".";
  Settings_Vars::nDecs = 4;
  Settings_Vars::bTrace = true;
  Settings_Vars::keyEquiv = {{65, 3}, {66, 4}};
  Global_Variables::scrScale = 0.55;
  Global_Variables::bWinMem = true;
  Calculator::Stk = {1.5, -2.25, -9.999999999e99, 4, 5};
  Calculator::StoReg[42] = 0.1;
  Calculator::Nj[7] = 12;
  Calculator::PrgLst[3] = "45|1";
  Calculator::FinData->PV = -1000;
  Calculator::FinData->Begin = true;
  // The texts are taken before saving, so that they can be compared byte for byte with the files
  // and, after the read, with a fresh Write: the read must restore everything that Write emits.
  const std::string settingsText = SettingsText::Write();
  const std::string memoryText = MemoryText::Write();

  StateFiles::SaveAll(folder.path());
  EXPECT_TRUE(messages.texts.isEmpty());
  // The exact compact texts, with no line end after them.
  EXPECT_EQ(ReadFileBytes(path("Settings.txt")).toStdString(), settingsText);
  EXPECT_EQ(ReadFileBytes(path("Memory.txt")).toStdString(), memoryText);

  // A second reset with the fixture's scale, so that every value checked below comes back only
  // through the two reads.
  ResetEngine();
  Global_Variables::scrScale = 0.3;
  EXPECT_EQ(StateFiles::ReadSettings(folder.path()).result, StateFiles::ReadResult::Applied);
  EXPECT_EQ(StateFiles::ReadMemory(folder.path()).result, StateFiles::ReadResult::Applied);
  EXPECT_EQ(Settings_Vars::thSep, ".");
  EXPECT_EQ(Settings_Vars::nDecs, 4);
  EXPECT_TRUE(Settings_Vars::bTrace);
  EXPECT_EQ(Settings_Vars::keyEquiv, (std::map<std::int64_t, std::int64_t>{{65, 3}, {66, 4}}));
  EXPECT_EQ(Global_Variables::scrScale, 0.55);
  EXPECT_TRUE(Global_Variables::bWinMem);
  EXPECT_EQ(Calculator::Stk, (decltype(Calculator::Stk){1.5, -2.25, -9.999999999e99, 4, 5}));
  EXPECT_EQ(Calculator::StoReg[42], 0.1);
  EXPECT_EQ(Calculator::Nj[7], 12);
  EXPECT_EQ(Calculator::PrgLst[3], "45|1");
  EXPECT_EQ(Calculator::FinData->PV, -1000);
  EXPECT_TRUE(Calculator::FinData->Begin);
  EXPECT_EQ(SettingsText::Write(), settingsText);
  EXPECT_EQ(MemoryText::Write(), memoryText);
}

// Without files both reads say Missing and the reset values stay: for example 39 key equivalences
// and "42|16" as the first program line.
TEST_F(StateFilesTest, MissingFilesLeaveTheResetValues) {
  EXPECT_EQ(StateFiles::ReadSettings(folder.path()).result, StateFiles::ReadResult::Missing);
  EXPECT_EQ(StateFiles::ReadMemory(folder.path()).result, StateFiles::ReadResult::Missing);
  EXPECT_EQ(Settings_Vars::keyEquiv.size(), 39u);
  EXPECT_EQ(Calculator::PrgLst[0], "42|16");
}

struct DamagedCase {
  const char* name;
  QByteArray text;
};

// Gives the damaged cases the same fresh folder, reset engine and recorded messages as the plain
// tests.
class DamagedMemoryTest : public StateFilesTest, public ::testing::WithParamInterface<DamagedCase> {};

// A damaged memory file loads nothing, not even its readable start (Stk-X 12, REG-03 5 in the
// truncated case). It is renamed to Memory.txt.bad with its bytes unchanged, so no Memory.txt is
// left.
TEST_P(DamagedMemoryTest, StartsResetAndKeepsTheFileAside) {
  const QByteArray bytes = GetParam().text;
  WriteFileBytes(path("Memory.txt"), bytes);

  const StateFiles::ReadReport report = StateFiles::ReadMemory(folder.path());
  EXPECT_EQ(report.result, StateFiles::ReadResult::Damaged);
  EXPECT_EQ(report.keptAs, QStringLiteral("Memory.txt.bad"));
  EXPECT_EQ(Calculator::Stk[1], 0);
  EXPECT_EQ(Calculator::StoReg[3], 0);
  EXPECT_EQ(Calculator::Nj[3], 1);
  EXPECT_FALSE(QFile::exists(path("Memory.txt")));
  EXPECT_EQ(ReadFileBytes(path("Memory.txt.bad")), bytes);

  // The quit writes a fresh file and leaves the kept one alone.
  StateFiles::SaveAll(folder.path());
  EXPECT_EQ(ReadFileBytes(path("Memory.txt")).toStdString(), MemoryText::Write());
  EXPECT_EQ(ReadFileBytes(path("Memory.txt.bad")), bytes);
}

// Four ways to be damaged: JSON cut off inside a member, no bytes at all, text that is not JSON,
// and a JSON array where an object belongs.
INSTANTIATE_TEST_SUITE_P(Files, DamagedMemoryTest,
                         ::testing::Values(DamagedCase{"truncated",
                                                       R"({"TYPE":"MEMORY","Stk-X":12,"REG-03":5,"Nj-03":)"},
                                           DamagedCase{"empty", ""}, DamagedCase{"not_json", "Stack: 12 5"},
                                           DamagedCase{"array", "[1,2,3]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One wrong member costs only itself: the rest loads, the file is copied
// aside as it was, and the report names what was dropped.
TEST_F(StateFilesTest, AWrongMemberKeepsItsResetValueAndTheRestLoads) {
  // REG-03 as a string, Nj-04 as a fraction and Fin-BEG as a string are wrong. PRG-001 "1" is
  // still taken as a program line, and Stk-X 12 loads.
  const QByteArray bytes = R"({"Stk-X":12,"REG-03":"5","PRG-000":"42|16","PRG-001":"1","Nj-04":2.5,"Fin-BEG":"yes"})";
  WriteFileBytes(path("Memory.txt"), bytes);
  const StateFiles::ReadReport report = StateFiles::ReadMemory(folder.path());
  EXPECT_EQ(report.result, StateFiles::ReadResult::Applied);
  // The dropped names follow the order of the file's members.
  EXPECT_EQ(report.dropped, (QStringList{"REG-03", "Nj-04", "Fin-BEG"}));
  EXPECT_EQ(report.keptAs, QStringLiteral("Memory.txt.bad"));
  EXPECT_EQ(Calculator::Stk[1], 12);
  EXPECT_EQ(Calculator::StoReg[3], 0);
  EXPECT_EQ(Calculator::Nj[4], 1);
  EXPECT_FALSE(Calculator::FinData->Begin);
  EXPECT_EQ(Calculator::PrgLst[1], "1");
  // Unlike a damaged file, a partly wrong file stays in place and only a copy of it is kept aside.
  EXPECT_EQ(ReadFileBytes(path("Memory.txt")), bytes);
  EXPECT_EQ(ReadFileBytes(path("Memory.txt.bad")), bytes);
  // The memory report goes in the third place, as in the start's call further down; the empty
  // reports add no dropped names.
  const QString notice = StateFiles::StartNotice({}, {}, report, {});
  EXPECT_TRUE(notice.contains(QStringLiteral(R"("REG-03", "Nj-04", "Fin-BEG")"))) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QStringLiteral("'Memory.txt.bad'")));
}

TEST_F(StateFilesTest, ANoticeNamesAFewDroppedMembersAndCountsTheRest) {
  // The dropped list starts empty and is filled below, so the notice sees 30 names.
  StateFiles::ReadReport report{StateFiles::ReadResult::Applied, {}, QStringLiteral("Memory.txt.bad"), {}};
  for (int i = 0; i < 30; ++i)
    report.dropped << QStringLiteral("REG-%1").arg(i, 2, 10, QChar(u'0'));
  const QString notice = StateFiles::StartNotice({}, {}, report, {});
  // 30 names, REG-00 to REG-29: twelve are quoted, up to REG-11, and the other 18 are only
  // counted.
  EXPECT_TRUE(notice.contains(QStringLiteral(R"("REG-11" and 18 more)"))) << notice.toStdString();
  EXPECT_FALSE(notice.contains(QStringLiteral("REG-12")));
}

// Members the reader does not look at, TYPE among them even as a number, do not count as dropped,
// so no copy is kept and keptAs stays empty.
TEST_F(StateFilesTest, MembersTheReaderIgnoresMayHoldAnything) {
  WriteFileBytes(path("Memory.txt"), R"({"TYPE":7,"Fin-XYZ":"text","Other":[1],"Stk-X":12,"REG-03":5})");
  const StateFiles::ReadReport report = StateFiles::ReadMemory(folder.path());
  EXPECT_EQ(report.result, StateFiles::ReadResult::Applied);
  EXPECT_TRUE(report.dropped.isEmpty());
  EXPECT_TRUE(report.keptAs.isEmpty());
  EXPECT_FALSE(QFile::exists(path("Memory.txt.bad")));
  EXPECT_EQ(Calculator::Stk[1], 12);
  EXPECT_EQ(Calculator::StoReg[3], 5);
}

// NDIG 12 is not applied: the damaged file leaves nDigits at 10 and the 39 key equivalences, and
// it is moved aside.
TEST_F(StateFilesTest, DamagedSettingsStartWithFactoryValuesAndAreKeptAside) {
  WriteFileBytes(path("Settings.txt"), R"({"NDIG":12,"KEQU":"65=)");
  EXPECT_EQ(StateFiles::ReadSettings(folder.path()).result, StateFiles::ReadResult::Damaged);
  EXPECT_EQ(Settings_Vars::nDigits, 10);
  EXPECT_EQ(Settings_Vars::keyEquiv.size(), 39u);
  EXPECT_TRUE(QFile::exists(path("Settings.txt.bad")));
  EXPECT_FALSE(QFile::exists(path("Settings.txt")));
}

// The numbers are forced into range: NDIG 1e300 becomes 16, BRGH -7 becomes 0 and DECS -1e300
// becomes 0. VCLK and WTape hold strings, so they are dropped, and their targets keep 100 and
// false.
TEST_F(StateFilesTest, SettingsValuesOutOfRangeAreClampedAndOfAnotherTypeDropped) {
  WriteFileBytes(path("Settings.txt"), R"({"NDIG":1e300,"VCLK":"loud","BRGH":-7,"DECS":-1e300,"WTape":"x"})");
  const StateFiles::ReadReport report = StateFiles::ReadSettings(folder.path());
  EXPECT_EQ(report.result, StateFiles::ReadResult::Applied);
  EXPECT_EQ(report.dropped, (QStringList{"VCLK", "WTape"}));
  EXPECT_EQ(report.keptAs, QStringLiteral("Settings.txt.bad"));
  EXPECT_EQ(Settings_Vars::nDigits, 16);
  EXPECT_EQ(Settings_Vars::iClickVol, 100);
  EXPECT_EQ(Settings_Vars::iDspBrth, 0);
  EXPECT_EQ(Settings_Vars::nDecs, 0);
  EXPECT_FALSE(Global_Variables::bWinTape);
}

// A file the start could neither take whole nor set aside, and a name or a
// folder it could not reach, stay as they are for the whole run: the quit
// writes the other file and says nothing, since the start told it once.
struct LeftAloneCase {
  const char* name;
  std::function<void(const QString& folder)> make; // builds the data folder's state
  const char* told;                                // a part of the start's notice, said once
  // True when the quit must leave the settings entry exactly as the case made it; false when the
  // quit must write a fresh settings text there.
  bool settingsLeftAlone;
  bool memoryLeftAlone;
};

// Names the case in gtest's output instead of dumping its bytes.
void PrintTo(const LeftAloneCase& c, std::ostream* os) { *os << c.name; }

class LeftAloneTest : public StateFilesTest, public ::testing::WithParamInterface<LeftAloneCase> {
protected:
  // A subfolder that the fixture does not create; each case makes it, or puts a link in its place.
  QString dataFolder() const { return path(QStringLiteral("data")); }
};

TEST_P(LeftAloneTest, IsToldOnceAtStartAndNeverWrittenOver) {
  const LeftAloneCase& c = GetParam();
  c.make(dataFolder());
  const QString settingsPath = QDir(dataFolder()).filePath("Settings.txt");
  const QString memoryPath = QDir(dataFolder()).filePath("Memory.txt");
  // What is at each name before the start, compared again after the quit for the entries that must
  // be left alone.
  const QString settingsBefore = Entry(settingsPath);
  const QString memoryBefore = Entry(memoryPath);

  const QString notice =
      StateFiles::StartNotice({}, StateFiles::ReadSettings(dataFolder()), StateFiles::ReadMemory(dataFolder()), {});
  // The told text must appear exactly once, even where both files share it (the two folder-link
  // cases).
  EXPECT_EQ(notice.count(QString::fromUtf8(c.told)), 1) << notice.toStdString();
  // Changes X, so that a memory text written by the quit differs from one written before.
  Calculator::Stk[1] = 42;
  StateFiles::SaveAll(dataFolder());
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(' ').toStdString();
  if (c.settingsLeftAlone)
    EXPECT_EQ(Entry(settingsPath), settingsBefore);
  else
    EXPECT_EQ(ReadFileBytes(settingsPath).toStdString(), SettingsText::Write());
  if (c.memoryLeftAlone)
    EXPECT_EQ(Entry(memoryPath), memoryBefore);
  else
    EXPECT_EQ(ReadFileBytes(memoryPath).toStdString(), MemoryText::Write());
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeftAloneTest,
    ::testing::Values(LeftAloneCase{"MemoryDamagedNotKept",
                                    [](const QString& folder) {
                                      WriteFileBytes(folder + "/Memory.txt", R"({"Stk-X":12,"REG-03":)");
                                      // Takes the names the file would be kept under, so that
                                      // setting it aside fails.
                                      TakeEveryKeptName(folder + "/Memory.txt");
                                    },
                                    "It could not be kept aside", false, true},
                      LeftAloneCase{"SettingsWrongMemberNotKept",
                                    [](const QString& folder) {
                                      // DECS holds a string, a wrong member, so the file would
                                      // only be copied aside, and that copy cannot be made.
                                      WriteFileBytes(folder + "/Settings.txt", R"({"DECS":"4","NDIG":12})");
                                      TakeEveryKeptName(folder + "/Settings.txt");
                                    },
                                    "It could not be kept aside", true, false},
                      LeftAloneCase{"SettingsDanglingLink",
                                    [](const QString& folder) {
                                      QDir().mkpath(folder);
                                      // The link leads into a folder "gone" that does not exist.
                                      Symlink(folder + "/gone/Settings.txt", folder + "/Settings.txt");
                                    },
                                    "'Settings.txt' is a link to a file that cannot be reached", true, false},
                      LeftAloneCase{"MemoryDanglingLink",
                                    [](const QString& folder) {
                                      QDir().mkpath(folder);
                                      Symlink(folder + "/Memory-elsewhere.txt", folder + "/Memory.txt");
                                    },
                                    "'Memory.txt' is a link to a file that cannot be reached", false, true},
                      LeftAloneCase{"FolderLinkedToItself", [](const QString& folder) { Symlink(folder, folder); },
                                    "cannot be reached", true, true},
                      LeftAloneCase{"FolderLinkedToNothing",
                                    [](const QString& folder) { Symlink(folder + "-gone", folder); },
                                    "cannot be reached", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A state file kept elsewhere and linked into the data folder is read through
// the link, and the quit replaces the file it leads to, never the link.
TEST_F(StateFilesTest, ALinkToAFileIsReadAndSavedThrough) {
  const QString kept = path(QStringLiteral("elsewhere/Settings.txt"));
  WriteFileBytes(kept, R"({"DECS":4})");
  Symlink(kept, path(QStringLiteral("Settings.txt")));
  EXPECT_EQ(StateFiles::ReadSettings(folder.path()).result, StateFiles::ReadResult::Applied);
  EXPECT_EQ(Settings_Vars::nDecs, 4);
  Settings_Vars::nDecs = 6;
  StateFiles::SaveAll(folder.path());
  EXPECT_TRUE(messages.texts.isEmpty());
  // The link still leads to the same file, so the save replaced the file at its end and left the
  // link.
  EXPECT_EQ(QFileInfo(path(QStringLiteral("Settings.txt"))).symLinkTarget(), kept);
  EXPECT_EQ(ReadFileBytes(kept).toStdString(), SettingsText::Write());
}

TEST_F(StateFilesTest, AFailedSettingsWriteIsReportedAndMemoryIsStillWritten) {
  // A folder at the file's name makes the settings save fail; the memory save is still made after
  // it.
  QDir(folder.path()).mkdir("Settings.txt"); // a folder where the file should go
  StateFiles::SaveAll(folder.path());
  EXPECT_EQ(messages.texts, QStringList{"Error Saving 'Settings'"});
  EXPECT_EQ(ReadFileBytes(path("Memory.txt")).toStdString(), MemoryText::Write());
}

TEST_F(StateFilesTest, AFolderThatCannotBeWrittenReportsBothFilesInOrder) {
  WriteFileBytes(path("plain-file"), "x");
  // Both saves fail, and the messages come in the order settings, then memory.
  StateFiles::SaveAll(path("plain-file/data")); // no folder can exist below a file
  EXPECT_EQ(messages.texts, (QStringList{"Error Saving 'Settings'", "Error Saving 'Memory'"}));
}

// No data folder found at all: nothing is read from or written to the working directory.
TEST_F(StateFilesTest, WithoutADataFolderNothingIsReadOrWrittenElsewhere) {
  // An empty folder name reads as Missing, and the save reports both files instead of writing
  // relative names into the working directory.
  EXPECT_EQ(StateFiles::ReadSettings(QString()).result, StateFiles::ReadResult::Missing);
  StateFiles::SaveAll(QString());
  EXPECT_EQ(messages.texts, (QStringList{"Error Saving 'Settings'", "Error Saving 'Memory'"}));
  EXPECT_FALSE(QFile::exists("Settings.txt"));
}

} // namespace
