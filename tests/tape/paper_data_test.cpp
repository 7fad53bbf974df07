/*
 * Tests the tape file's text form and its storage: ParseFileText turns bytes into tape lines,
 * marking damaged UTF-8 and stopping at a largest size, fileText and clipboardText write lines
 * back, and Load and Save work on PaperData.txt in a folder. The helpers convert between a plain
 * vector and TapeLines so that whole tapes compare in one EXPECT_EQ. File tests run in a fresh
 * temporary folder, and each load ends with a save to show that quitting can still write the tape.
 */
#include "tape/paper_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<TapeLine>;

// Takes both fields as UTF-8, so signs such as ÷ in the cases compare equal with what the parser
// decodes.
TapeLine Line(const char* keystroke, const char* display) {
  return {QString::fromUtf8(keystroke), QString::fromUtf8(display)};
}

// Copies the lines through at(), row by row, into a vector that gtest can compare.
Lines All(const TapeLines& kept) {
  Lines all;
  for (std::size_t row = 0; row < kept.size(); ++row)
    all.push_back(kept.at(row));
  return all;
}

// The reverse of All: appends each line to a fresh TapeLines.
TapeLines Kept(const Lines& lines) {
  TapeLines kept;
  for (const TapeLine& line : lines)
    kept.append(line);
  return kept;
}

struct ParseCase {
  const char* name;
  QByteArray bytes;
  Lines expected;
  bool damaged = false;
  // The byte limit passed to ParseFileText; by default it is the tape's own.
  qsizetype largest = TapeLines::kLargest;
  bool cutShort = false;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseFileTextTest : public ::testing::TestWithParam<ParseCase> {};

// Every case also writes back in the program's own form and reads again the same.
TEST_P(ParseFileTextTest, ReadsEveryLineAndWritesItBack) {
  const PaperData::ParsedTape parsed = PaperData::ParseFileText(GetParam().bytes, GetParam().largest);
  EXPECT_EQ(All(parsed.lines), GetParam().expected);
  EXPECT_EQ(parsed.damagedBytes, GetParam().damaged);
  EXPECT_EQ(parsed.cutShort, GetParam().cutShort);
  // Whatever is kept, once written back, fits the limit in bytes.
  EXPECT_LE(parsed.lines.fileText().size(), GetParam().largest);
  // Read again with the default limit: the written form carries no damage and gives the same
  // lines.
  const PaperData::ParsedTape again = PaperData::ParseFileText(parsed.lines.fileText());
  EXPECT_EQ(All(again.lines), GetParam().expected);
  EXPECT_FALSE(again.damagedBytes);
}

// Size cases in kept form, where a line with an empty display still takes a tab: "a\tb\r\n" is 5
// bytes, so a limit of 10 keeps both lines and 9 only the first; "a\n" becomes "a\t\r\n", 4 bytes,
// so three such lines need 12 and 9 keeps two; the damaged second line would take the total past
// 6, so it is left out and no damage is reported.
INSTANTIATE_TEST_SUITE_P(
    PaperData, ParseFileTextTest,
    ::testing::Values(
        ParseCase{"Empty", "", {}},
        ParseCase{"CrLf", "[ + ] =\t 15.00\r\n\t 12.00\r\n", {Line("[ + ] =", " 15.00"), Line("", " 12.00")}},
        ParseCase{"NoTab", "a\r\n", {Line("a", "")}}, ParseCase{"ThirdFieldDropped", "a\tb\tc\r\n", {Line("a", "b")}},
        ParseCase{"EmptyLineKept", "a\tb\r\n\r\nc\td", {Line("a", "b"), Line("", ""), Line("c", "d")}},
        ParseCase{"LfAndCrEnds", "a\nb\rc\r\n", {Line("a", ""), Line("b", ""), Line("c", "")}},
        ParseCase{"NoFinalLineEnd", "x\ty", {Line("x", "y")}}, ParseCase{"LoneCrAtTheEnd", "x\ty\r", {Line("x", "y")}},
        ParseCase{"Signs",
                  "[ X⇄Y ]\t 3.00\r\n[ ÷ ] =\t 4.00\r\n[ ∑+ ]\t 1.00\r\n",
                  {Line("[ X⇄Y ]", " 3.00"), Line("[ ÷ ] =", " 4.00"), Line("[ ∑+ ]", " 1.00")}},
        ParseCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[ + ] =\t 15.00\r\n", {Line("[ + ] =", " 15.00")}},
        ParseCase{"EveryLeadingMarkSkipped",
                  "\xEF\xBB\xBF\xEF\xBB\xBF"
                  "a\tb\r\n",
                  {Line("a", "b")}},
        ParseCase{"InvalidByteInTheSecondLine",
                  "a\tb\r\n\xFF\xFE\t 1.00\r\nc\td\r\n",
                  {Line("a", "b"), Line("\xEF\xBF\xBD\xEF\xBF\xBD", " 1.00"), Line("c", "d")},
                  true},
        ParseCase{"TruncatedSequence", "\xC3(\t\xE2\x87", {Line("\xEF\xBF\xBD(", "\xEF\xBF\xBD\xEF\xBF\xBD")}, true},
        ParseCase{"Nul",
                  QByteArray("a\0b\tc\r\n", 7),
                  {Line("a\xEF\xBF\xBD"
                        "b",
                        "c")},
                  true},
        ParseCase{"Surrogate", "\xED\xA0\x80\t1\r\n", {Line("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "1")}, true},
        ParseCase{"OverlongSlash", "\xC0\xAF\tx\r\n", {Line("\xEF\xBF\xBD\xEF\xBF\xBD", "x")}, true},
        // The tape keeps no more than its largest size: the lines beyond are left out.
        ParseCase{"KeptFormFitsExactly", "a\tb\r\nc\td\r\n", {Line("a", "b"), Line("c", "d")}, false, 10},
        ParseCase{"KeptFormCutAtTheLargest", "a\tb\r\nc\td\r\n", {Line("a", "b")}, false, 9, true},
        ParseCase{
            "GrowsPastTheLargestAsItTakesTheKeptForm", "a\nb\nc\n", {Line("a", ""), Line("b", "")}, false, 9, true},
        ParseCase{"DamagedLineBeyondTheLargestLeftOut", "a\tb\r\n\xFF\r\n", {Line("a", "b")}, false, 6, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line ends in CR LF, the last one too, and no byte-order mark is written although reading
// skips any; an empty tape is no bytes at all.
TEST(PaperDataText, FileTextHasCrLfAfterEveryLineAndNoBom) {
  EXPECT_EQ(Kept({}).fileText(), QByteArray());
  EXPECT_EQ(Kept({Line("[ ÷ ] =", " 4.00"), Line("", " 12.00")}).fileText(),
            QByteArray("[ \xC3\xB7 ] =\t 4.00\r\n\t 12.00\r\n"));
}

// A tab or line break inside a field would split the line when it is read, so each such character,
// and a NUL, is written as a blank: CR LF becomes two blanks.
TEST(PaperDataText, TabsLineBreaksAndNulsInsideATextBecomeBlanks) {
  const Lines written = {Line("a\tb", "c\r\nd"), Line("e\rf", "g\nh"), {QStringLiteral("i"), QString(QChar(0))}};
  const Lines expected = {Line("a b", "c  d"), Line("e f", "g h"), Line("i", " ")};
  EXPECT_EQ(All(PaperData::ParseFileText(Kept(written).fileText()).lines), expected);
}

// Lines are joined by a lone CR with none after the last; the tab stays even when the display is
// empty.
TEST(PaperDataText, ClipboardTextSeparatesLinesWithCrOnly) {
  EXPECT_EQ(Kept({}).clipboardText(), QString());
  EXPECT_EQ(Kept({Line("[ + ] =", " 15.00")}).clipboardText(), QStringLiteral("[ + ] =\t 15.00"));
  EXPECT_EQ(Kept({Line("a", "1"), Line("", "2"), Line("c", "")}).clipboardText(), QStringLiteral("a\t1\r\t2\rc\t"));
}

class PaperDataFileTest : public ::testing::Test {
protected:
  // The one file that Load and Save use, inside the fresh folder.
  QString path() const { return dir.filePath(QStringLiteral("PaperData.txt")); }
  void write(const QByteArray& bytes) const {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray read(const QString& file) const {
    QFile f(file);
    // "<missing>" keeps a file that cannot be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir;
};

TEST_F(PaperDataFileTest, MissingFileIsAnEmptyTape) {
  const PaperData::LoadResult loaded = PaperData::Load(dir.path());
  EXPECT_TRUE(loaded.lines.empty());
  EXPECT_TRUE(PaperData::Notice(loaded).isEmpty());
  // Nothing stops the quit from writing the tape: the file was read whole or kept.
  ASSERT_TRUE(PaperData::Save(dir.path(), loaded.lines));
  EXPECT_EQ(read(path()), loaded.lines.fileText());
}

TEST_F(PaperDataFileTest, SaveThenLoadGivesTheSameBytesAndLines) {
  const QByteArray bytes("[ X\xE2\x87\x84Y ]\t 3.00\r\n\t 12.00\r\n\t\r\nX =  15.00\tL\r\n");
  write(bytes);
  const PaperData::LoadResult loaded = PaperData::Load(dir.path());
  ASSERT_EQ(loaded.lines.size(), 4u);
  // keptAs stays empty when nothing was copied aside.
  EXPECT_TRUE(loaded.keptAs.isEmpty());
  ASSERT_TRUE(PaperData::Save(dir.path(), loaded.lines));
  // The bytes come back unchanged because they are already in the written form: CR LF ends and one
  // tab on every line.
  EXPECT_EQ(read(path()), bytes);
}

TEST_F(PaperDataFileTest, DamagedFileIsReadAndACopyKeptAsItWas) {
  const QByteArray damaged("a\tb\r\n\xC3(\r\n");
  write(damaged);
  const PaperData::LoadResult loaded = PaperData::Load(dir.path());
  EXPECT_EQ(All(loaded.lines), (Lines{Line("a", "b"), Line("\xEF\xBF\xBD(", "")}));
  EXPECT_TRUE(loaded.damagedBytes);
  EXPECT_EQ(loaded.keptAs, QStringLiteral("PaperData.txt.bad"));
  // The damaged file stays in place until it is saved, and an exact copy goes to .bad, which the
  // notice names.
  EXPECT_EQ(read(path()), damaged);
  EXPECT_EQ(read(path() + QStringLiteral(".bad")), damaged);
  EXPECT_TRUE(PaperData::Notice(loaded).contains(QStringLiteral("'PaperData.txt.bad'")));
  // Nothing stops the quit from writing the tape: the file was read whole or kept.
  ASSERT_TRUE(PaperData::Save(dir.path(), loaded.lines));
  EXPECT_EQ(read(path()), loaded.lines.fileText());
}

// A folder in the file's place cannot be read at all: it is moved aside, and
// the tape starts empty.
TEST_F(PaperDataFileTest, UnreadableFileIsMovedAsideUnderAFreeName) {
  write("kept earlier");
  // An earlier .bad already exists, so the copy must take the next free name, .bad.1.
  ASSERT_TRUE(QFile::rename(path(), path() + QStringLiteral(".bad")));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("PaperData.txt")));
  const PaperData::LoadResult loaded = PaperData::Load(dir.path());
  EXPECT_TRUE(loaded.unreadable);
  EXPECT_TRUE(loaded.lines.empty());
  EXPECT_EQ(loaded.keptAs, QStringLiteral("PaperData.txt.bad.1"));
  // What stood at the file's path is moved to .bad.1, leaving nothing there, and the earlier .bad
  // is untouched.
  EXPECT_FALSE(QFileInfo::exists(path()));
  EXPECT_EQ(read(path() + QStringLiteral(".bad")), QByteArray("kept earlier"));
  EXPECT_TRUE(PaperData::Notice(loaded).contains(QStringLiteral("'PaperData.txt.bad.1'")));
  // Nothing stops the quit from writing the tape: the file was read whole or kept.
  ASSERT_TRUE(PaperData::Save(dir.path(), loaded.lines));
  EXPECT_EQ(read(path()), loaded.lines.fileText());
}

// A file written elsewhere with more than the tape keeps: its first lines
// load and the whole file is kept aside.
TEST_F(PaperDataFileTest, MoreThanTheTapeKeepsLoadsTheFirstLinesAndKeepsACopy) {
  const QByteArray bytes("a\nb\nc\n");
  write(bytes);
  // A limit of 9 bytes, as in the parse cases: the first two lines fit as "a\t\r\n" and "b\t\r\n",
  // 8 bytes.
  const PaperData::LoadResult loaded = PaperData::Load(dir.path(), 9);
  EXPECT_EQ(All(loaded.lines), (Lines{Line("a", ""), Line("b", "")}));
  EXPECT_EQ(loaded.keptAs, QStringLiteral("PaperData.txt.bad"));
  EXPECT_EQ(read(path() + QStringLiteral(".bad")), bytes);
  EXPECT_TRUE(PaperData::Notice(loaded).contains(QStringLiteral("the tape shows its first 2 lines")))
      << PaperData::Notice(loaded).toStdString();
}

TEST_F(PaperDataFileTest, FailedSaveKeepsTheOldFile) {
  write("old\tline\r\n");
  // A folder where the file should be: nothing can replace it.
  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  // Makes PaperData.txt a folder inside blocked, so nothing can be written in its place.
  ASSERT_TRUE(QDir(blocked).mkpath(QStringLiteral("PaperData.txt")));
  EXPECT_FALSE(PaperData::Save(blocked, Kept({Line("new", "line")})));
  // A folder that does not exist fails too, and neither failure touches the file in the test's own
  // folder.
  EXPECT_FALSE(PaperData::Save(dir.filePath(QStringLiteral("no/such/folder")), Kept({Line("new", "line")})));
  EXPECT_EQ(read(path()), QByteArray("old\tline\r\n"));
}

} // namespace
