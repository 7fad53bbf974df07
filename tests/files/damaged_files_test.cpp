// Hand-edited, damaged and foreign files in every place the program reads
// one: what the user is told, what loads, and that a file kept aside earlier
// is never replaced.
#include "files/state_files.h"

#include "app/app_test_support.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "memfile/file_actions.h"
#include "support/key_press.h"
#include "support/recording_services.h"
#include "tape/paper_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sys/stat.h>

namespace {

using namespace Calculator;
namespace S = Settings_Vars;

// Each place has one file name in fileName and one reader in read. MemoryFile is the only place
// read through File_Actions, whose complaints arrive as error boxes instead of a start notice.
enum class Place { Settings, Memory, Tape, MemoryFile };

// What stands in the file's place when it is no file: reading it would wait
// for a writer that never comes, or never end.
enum class Special { None, Fifo, LinkToZero };

// What one reading left behind.
struct Outcome {
  // For MemoryFile this holds every recorded error box joined with no separator, so one substring
  // check covers them all.
  QString told;   // the notice or the error boxes, empty when nothing was said
  // Filled only for Place::Tape; the other places leave it empty.
  TapeLines tape; // the lines read, for the tape
};

// One row of the table. The test puts the bytes, or a folder, fifo or link, under the place's file
// name, reads it, and then checks told, keptAside and loaded, in that order.
struct DamagedFile {
  const char* name;
  Place place;
  // kFolder is a null QByteArray while "" is empty but not null. The test tells them apart with
  // isNull, so an empty file and a folder are different rows.
  QByteArray bytes; // the file's bytes; none for a folder in its place
  // The test reads *told to spot "nothing said", so this must never be null.
  const char* told; // a part of what the user is told; "" when told nothing
  // When true, the file must appear as name.bad.1, because name.bad already holds the earlier
  // file, and the notice must name it.
  bool keptAside;   // the file is kept beside the earlier kept one
  // Runs after the read and checks the engine's globals, or the outcome's tape.
  std::function<void(const Outcome&)> loaded;
  // Checked before bytes, so the Fifo and LinkToZero rows can pass {} without being turned into
  // folders.
  Special special = Special::None; // stands in place of the bytes
};

// Default-constructed, so isNull is true, and the test makes a folder in the file's place.
const QByteArray kFolder; // a folder stands where the file should be
// The UTF-8 byte order mark. Rows with one or three of them expect the content to load with
// nothing said.
const QByteArray kBom("\xEF\xBB\xBF");
// The magnitude that out-of-range numbers are expected to end at, in either sign, as the 1E308 and
// -1e400 rows show.
constexpr double kOverflow = 9.999999999e99;

// Only a part of what the user is told needs to match, since the test uses contains.
const char* const kSettingsUnread = "'Settings.txt' could not be read";
const char* const kMemoryUnread = "'Memory.txt' could not be read";
const char* const kTapeDamaged = "'PaperData.txt' held bytes that are no text";
const char* const kTapeUnread = "'PaperData.txt' could not be read";
const char* const kMemoryFileUnread = "File Error\nCan't read the memory file";
const char* const kMemoryFileEmpty = "File Error\nNothing to load in the memory file";

// A settings file that could not be read leaves the values ResetEngine gave in SetUp: nDecs at 2
// and 39 key equivalents.
void FactorySettings(const Outcome&) {
  EXPECT_EQ(S::nDecs, 2);
  EXPECT_EQ(S::keyEquiv.size(), 39u);
}

// Index 1 is what the files call Stk-X and PRG-001, as the MemoryWrongTypes row maps them. Both
// stay at their cleared values.
void ClearedMemory(const Outcome&) {
  EXPECT_EQ(Stk[1], 0);
  EXPECT_EQ(PrgLst[1], "");
}

void EmptyTape(const Outcome& outcome) { EXPECT_TRUE(outcome.tape.empty()); }

// Lets gtest print a row by its name and not by the bytes of the whole struct.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

// Installing RecordingServices makes MemoryLoad's error boxes readable. ResetEngine runs at both
// ends, so the values one row loads never reach the next.
class DamagedFiles : public ::testing::TestWithParam<DamagedFile> {
protected:
  void SetUp() override {
    Global_Methods::InstallServices(&services);
    ResetEngine();
  }
  void TearDown() override {
    Global_Methods::InstallServices(nullptr);
    ResetEngine();
  }

  // MemoryFile breaks out of the switch to "Saved.lyn".
  static QString fileName(Place place) {
    switch (place) {
    case Place::Settings:
      return QStringLiteral("Settings.txt");
    case Place::Memory:
      return QStringLiteral("Memory.txt");
    case Place::Tape:
      return QStringLiteral("PaperData.txt");
    case Place::MemoryFile:
      break;
    }
    return QStringLiteral("Saved.lyn");
  }

  // Each of the three state files goes through StartNotice with its result in its own argument:
  // settings second, memory third, the rest empty. The notice therefore speaks of that one file
  // alone.
  Outcome read(Place place) {
    Outcome outcome;
    switch (place) {
    case Place::Settings:
      outcome.told = StateFiles::StartNotice({}, StateFiles::ReadSettings(folder.path()), {}, {});
      break;
    case Place::Memory:
      outcome.told = StateFiles::StartNotice({}, {}, StateFiles::ReadMemory(folder.path()), {});
      break;
    case Place::Tape: {
      // The tape's notice comes from the LoadResult, and the read lines are moved out for the
      // row's check.
      PaperData::LoadResult loaded = PaperData::Load(folder.path());
      outcome.told = PaperData::Notice(loaded);
      outcome.tape = std::move(loaded.lines);
      break;
    }
    case Place::MemoryFile:
      // MemoryLoad takes a full path and reports only through the installed services, so its error
      // boxes are gathered afterwards.
      File_Actions::MemoryLoad(folder.filePath(fileName(place)));
      for (const std::string& box : services.errorBoxes)
        outcome.told += QString::fromStdString(box);
      break;
    }
    return outcome;
  }

  QTemporaryDir folder;
  // Catches any message shown during the read. The test expects none, because notices are returned
  // as text.
  RecordedMessages messages;
  RecordingServices services;
};

TEST_P(DamagedFiles, TellWhatLoadsAndKeepEveryEarlierFile) {
  const DamagedFile& c = GetParam();
  const QString path = folder.filePath(fileName(c.place));
  // The earlier .bad file is written first, so a file kept aside now must take another name and
  // never overwrite it.
  const QString earlier = path + QStringLiteral(".bad");
  WriteFileBytes(earlier, "kept at an earlier start");
  // A fifo would block a reader that waits for a writer, and a link to /dev/zero never ends. These
  // are checked before isNull because their bytes are null too.
  if (c.special == Special::Fifo)
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  else if (c.special == Special::LinkToZero)
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
  else if (c.bytes.isNull())
    ASSERT_TRUE(QDir().mkdir(path));
  else
    WriteFileBytes(path, c.bytes);

  const Outcome outcome = read(c.place);

  // A row with "" demands that nothing at all was said, not just that no expected text is missing.
  if (*c.told == '\0')
    EXPECT_TRUE(outcome.told.isEmpty()) << outcome.told.toStdString();
  else
    EXPECT_TRUE(outcome.told.contains(QString::fromUtf8(c.told))) << outcome.told.toStdString();
  c.loaded(outcome);
  EXPECT_EQ(ReadFileBytes(earlier), QByteArray("kept at an earlier start"));
  const QString kept = earlier + QStringLiteral(".1");
  // The kept file exists exactly when the row says so; rows that load silently must move nothing.
  EXPECT_EQ(QFileInfo::exists(kept), c.keptAside);
  if (c.keptAside) {
    EXPECT_TRUE(outcome.told.contains(QStringLiteral("'%1'").arg(QFileInfo(kept).fileName())));
    // The kept entry is a folder only for folder rows, and a symbolic link only for the link row,
    // so the link itself is moved and not what it points to.
    EXPECT_EQ(QFileInfo(kept).isDir(), c.bytes.isNull() && c.special == Special::None);
    EXPECT_EQ(QFileInfo(kept).isSymLink(), c.special == Special::LinkToZero);
    // Skipped for folder, fifo and link rows. An empty file is not null, so its kept copy must be
    // empty too.
    if (!c.bytes.isNull()) {
      EXPECT_EQ(ReadFileBytes(kept), c.bytes);
    }
  }
  EXPECT_TRUE(messages.texts.isEmpty()); // the start-up shows the notice, once
}

// Rows are grouped by place, and each row's name becomes its test name. A memory file is all or
// nothing: a wrong type or a huge count rejects the whole file, leaving memory cleared, and it is
// never kept aside.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedFiles,
    ::testing::Values(
        // Settings.txt
        DamagedFile{"SettingsInvalidUtf8", Place::Settings, "{\"DECS\":4\xFF}", kSettingsUnread, true, FactorySettings},
        DamagedFile{"SettingsTruncated", Place::Settings, R"({"DECS":4,"KEQU":"65=)", kSettingsUnread, true,
                    FactorySettings},
        DamagedFile{"SettingsWrongTypes", Place::Settings, R"({"DECS":"4","ALGM":1,"NDIG":12})",
                    R"(values of the wrong kind, which keep their factory values: "ALGM", "DECS".)", true,
                    [](const Outcome&) {
                      // "DECS" and "ALGM" have the wrong kind and keep their factory values. NDIG,
                      // a number, still loads as 12, so reading goes key by key.
                      EXPECT_EQ(S::nDecs, 2);
                      EXPECT_FALSE(S::bALG);
                      EXPECT_EQ(S::nDigits, 12);
                    }},
        DamagedFile{"SettingsBom", Place::Settings, kBom + R"({"DECS":4})", "", false,
                    [](const Outcome&) { EXPECT_EQ(S::nDecs, 4); }},
        DamagedFile{"Settings1E308", Place::Settings, R"({"WScale":1E308,"DECS":1E308})", "", false,
                    [](const Outcome&) {
                      // WScale at 1E308 is expected to end at kOverflow, while DECS at 1E308 ends
                      // at 9, with nothing said.
                      EXPECT_EQ(Global_Variables::scrScale, kOverflow);
                      EXPECT_EQ(S::nDecs, 9);
                    }},
        DamagedFile{"SettingsMinusZero", Place::Settings, R"({"DECS":-0,"BRGH":-0})", "", false,
                    [](const Outcome&) {
                      // A count written as -0 loads as plain 0.
                      EXPECT_EQ(S::nDecs, 0);
                      EXPECT_EQ(S::iDspBrth, 0);
                    }},
        DamagedFile{"SettingsHugeCounts", Place::Settings, R"({"NDIG":1e300,"VCLK":-1e300})", "", false,
                    [](const Outcome&) {
                      // Counts far out of range are expected to settle at 16 and 0 with nothing
                      // said and nothing kept aside, unlike Fin-GRP in the memory rows.
                      EXPECT_EQ(S::nDigits, 16);
                      EXPECT_EQ(S::iClickVol, 0);
                    }},
        DamagedFile{"SettingsEmpty", Place::Settings, "", kSettingsUnread, true, FactorySettings},
        DamagedFile{"SettingsFolder", Place::Settings, kFolder, kSettingsUnread, true, FactorySettings},
        DamagedFile{"SettingsFifo", Place::Settings, {}, kSettingsUnread, true, FactorySettings, Special::Fifo},
        DamagedFile{
            "SettingsLinkToZero", Place::Settings, {}, kSettingsUnread, true, FactorySettings, Special::LinkToZero},
        DamagedFile{"SettingsThreeBoms", Place::Settings, kBom + kBom + kBom + R"({"DECS":4})", "", false,
                    [](const Outcome&) { EXPECT_EQ(S::nDecs, 4); }},
        // Memory.txt
        DamagedFile{"MemoryInvalidUtf8", Place::Memory, "{\"Stk-X\":12,\"PRG-001\":\"1\"\xFF}", kMemoryUnread, true,
                    ClearedMemory},
        DamagedFile{"MemoryTruncated", Place::Memory, R"({"Stk-X":12,"PRG-001":"1","Nj-03":)", kMemoryUnread, true,
                    ClearedMemory},
        DamagedFile{"MemoryWrongTypes", Place::Memory, R"({"Stk-X":12,"REG-03":"5","PRG-001":"1"})",
                    R"(values of the wrong kind, which keep their factory values: "REG-03".)", true,
                    [](const Outcome&) {
                      // Only REG-03 has the wrong kind. The other keys of the same file still
                      // load.
                      EXPECT_EQ(Stk[1], 12);
                      EXPECT_EQ(StoReg[3], 0);
                      EXPECT_EQ(PrgLst[1], "1");
                    }},
        DamagedFile{"MemoryBom", Place::Memory, kBom + R"({"Stk-X":12})", "", false,
                    [](const Outcome&) { EXPECT_EQ(Stk[1], 12); }},
        DamagedFile{"Memory1E308", Place::Memory, R"({"Stk-X":1E308,"REG-01":-1e400,"Fin-PV":1e100})", "", false,
                    [](const Outcome&) {
                      // -1e400 lies beyond the range of a double, yet it is expected to land at
                      // -kOverflow. Fin-PV at 1e100 ends at kOverflow too.
                      EXPECT_EQ(Stk[1], kOverflow);
                      EXPECT_EQ(StoReg[1], -kOverflow);
                      EXPECT_EQ(FinData->PV, kOverflow);
                    }},
        DamagedFile{"MemoryMinusZero", Place::Memory, R"({"Stk-X":-0,"Nj-01":-0})", "", false,
                    [](const Outcome&) {
                      // A stack value keeps the sign of -0, but the count Nj[1] written as -0 ends
                      // at 1.
                      EXPECT_TRUE(Stk[1] == 0 && std::signbit(Stk[1]));
                      EXPECT_EQ(Nj[1], 1);
                    }},
        DamagedFile{"MemoryHugeCounts", Place::Memory, R"({"Nj-01":1e300,"Nj-02":-1e300,"Fin-GRP":1e300})",
                    R"("Fin-GRP")", true,
                    [](const Outcome&) {
                      // Nj counts are expected to end quietly at 99 and 1. Fin-GRP at 1e300 is
                      // named in the notice, the file is kept aside, and Group stays 1.
                      EXPECT_EQ(Nj[1], 99);
                      EXPECT_EQ(Nj[2], 1);
                      EXPECT_EQ(FinData->Group, 1);
                    }},
        DamagedFile{"MemoryEmpty", Place::Memory, "", kMemoryUnread, true, ClearedMemory},
        DamagedFile{"MemoryFolder", Place::Memory, kFolder, kMemoryUnread, true, ClearedMemory},
        DamagedFile{"MemoryFifo", Place::Memory, {}, kMemoryUnread, true, ClearedMemory, Special::Fifo},
        DamagedFile{"MemoryLinkToZero", Place::Memory, {}, kMemoryUnread, true, ClearedMemory, Special::LinkToZero},
        DamagedFile{"MemoryThreeBoms", Place::Memory, kBom + kBom + kBom + R"({"Stk-X":12})", "", false,
                    [](const Outcome&) { EXPECT_EQ(Stk[1], 12); }},
        // PaperData.txt
        DamagedFile{"TapeInvalidUtf8", Place::Tape, "a\tb\r\n\xFF\t 1.00\r\n", kTapeDamaged, true,
                    [](const Outcome& outcome) {
                      // The invalid byte becomes one replacement character while the line's other
                      // field stays, so both lines load.
                      ASSERT_EQ(outcome.tape.size(), 2u);
                      EXPECT_EQ(outcome.tape.back(), (TapeLine{QString(QChar::ReplacementCharacter), " 1.00"}));
                    }},
        DamagedFile{"TapeTruncated", Place::Tape, "a\tb\r\n\t 1\xE2\x87", kTapeDamaged, true,
                    [](const Outcome& outcome) {
                      // A multi-byte sequence cut at the end of the file still leaves a second
                      // line whose display begins " 1".
                      ASSERT_EQ(outcome.tape.size(), 2u);
                      EXPECT_TRUE(outcome.tape.back().display.startsWith(" 1"));
                    }},
        DamagedFile{"TapeBom", Place::Tape, kBom + "a\tb\r\n", "", false,
                    [](const Outcome& outcome) {
                      // The mark is dropped, so the first field reads "a" and not a character with
                      // the mark before it.
                      EXPECT_EQ(outcome.tape.at(0), (TapeLine{"a", "b"}));
                    }},
        DamagedFile{"TapeEmpty", Place::Tape, "", "", false, EmptyTape},
        DamagedFile{"TapeFolder", Place::Tape, kFolder, kTapeUnread, true, EmptyTape},
        DamagedFile{"TapeFifo", Place::Tape, {}, kTapeUnread, true, EmptyTape, Special::Fifo},
        DamagedFile{"TapeLinkToZero", Place::Tape, {}, kTapeUnread, true, EmptyTape, Special::LinkToZero},
        // A memory file the user opens: all or nothing; it is the user's own and is never moved.
        DamagedFile{"MemoryFileInvalidUtf8", Place::MemoryFile, "{\"ID\":\"LYN\",\"STK\":{\"X\":1}\xFF}",
                    kMemoryFileUnread, false, ClearedMemory},
        DamagedFile{"MemoryFileTruncated", Place::MemoryFile, R"({"ID":"LYN","STK":{"X":1)", kMemoryFileUnread, false,
                    ClearedMemory},
        DamagedFile{"MemoryFileWrongTypes", Place::MemoryFile, R"({"STK":{"X":"1"}})", kMemoryFileUnread, false,
                    ClearedMemory},
        DamagedFile{"MemoryFileWrongId", Place::MemoryFile, R"({"ID":"XYZ","STK":{"X":1}})",
                    "Wrong calculator File.\nNot for LYN calculator.", false, ClearedMemory},
        DamagedFile{"MemoryFileBom", Place::MemoryFile, kBom + R"({"ID":"LYN","STK":{"X":12}})", "", false,
                    [](const Outcome&) { EXPECT_EQ(Stk[1], 12); }},
        DamagedFile{"MemoryFile1E308", Place::MemoryFile, R"({"STK":{"X":1E308,"Y":-1e999},"REG":{"R05":1e100}})", "",
                    false,
                    [](const Outcome&) {
                      // In a memory file, -1e999 in Y is expected to end at -kOverflow like the
                      // others, and the whole file loads.
                      EXPECT_EQ(Stk[1], kOverflow);
                      EXPECT_EQ(Stk[2], -kOverflow);
                      EXPECT_EQ(StoReg[5], kOverflow);
                    }},
        DamagedFile{"MemoryFileMinusZero", Place::MemoryFile, R"({"STK":{"X":-0}})", "", false,
                    [](const Outcome&) { EXPECT_TRUE(Stk[1] == 0 && std::signbit(Stk[1])); }},
        DamagedFile{"MemoryFileHugeCounts", Place::MemoryFile, R"({"REG":{"N05":1e300}})", kMemoryFileUnread, false,
                    [](const Outcome&) { EXPECT_EQ(Nj[5], 1); }},
        DamagedFile{"MemoryFileThreeBoms", Place::MemoryFile, kBom + kBom + kBom + R"({"ID":"LYN","STK":{"X":12}})", "",
                    false, [](const Outcome&) { EXPECT_EQ(Stk[1], 12); }},
        DamagedFile{"MemoryFileEmpty", Place::MemoryFile, "", kMemoryFileEmpty, false, ClearedMemory},
        DamagedFile{"MemoryFileOnlyUnknownSections", Place::MemoryFile,
                    R"({"ID":"LYN","TYPE":"MEMORY","NOTES":{"X":1},"STACK":{"X":1}})", kMemoryFileEmpty, false,
                    ClearedMemory},
        DamagedFile{"MemoryFileFolder", Place::MemoryFile, kFolder, kMemoryFileUnread, false, ClearedMemory},
        DamagedFile{"MemoryFileFifo", Place::MemoryFile, {}, kMemoryFileUnread, false, ClearedMemory, Special::Fifo},
        DamagedFile{"MemoryFileLinkToZero",
                    Place::MemoryFile,
                    {},
                    kMemoryFileUnread,
                    false,
                    ClearedMemory,
                    Special::LinkToZero}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
