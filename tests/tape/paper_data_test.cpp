#include "tape/paper_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<TapeLine>;

TapeLine Line(const char* keystroke, const char* display) {
  return {QString::fromUtf8(keystroke), QString::fromUtf8(display)};
}

struct ParseCase {
  const char* name;
  QByteArray bytes;
  Lines expected;
};

class ParseFileTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseFileTextTest, ReadsLinesAndFields) {
  const std::optional<Lines> lines = PaperData::ParseFileText(GetParam().bytes);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PaperData, ParseFileTextTest,
    ::testing::Values(ParseCase{"Empty", "", {}},
                      ParseCase{
                          "CrLf", "[ + ] =\t 15.00\r\n\t 12.00\r\n", {Line("[ + ] =", " 15.00"), Line("", " 12.00")}},
                      ParseCase{"NoTab", "a\r\n", {Line("a", "")}},
                      ParseCase{"ThirdFieldDropped", "a\tb\tc\r\n", {Line("a", "b")}},
                      ParseCase{"EmptyLineKept", "a\tb\r\n\r\nc\td", {Line("a", "b"), Line("", ""), Line("c", "d")}},
                      ParseCase{"LfAndCrEnds", "a\nb\rc\r\n", {Line("a", ""), Line("b", ""), Line("c", "")}},
                      ParseCase{"NoFinalLineEnd", "x\ty", {Line("x", "y")}},
                      ParseCase{"Signs",
                                "[ X⇄Y ]\t 3.00\r\n[ ÷ ] =\t 4.00\r\n[ ∑+ ]\t 1.00\r\n",
                                {Line("[ X⇄Y ]", " 3.00"), Line("[ ÷ ] =", " 4.00"), Line("[ ∑+ ]", " 1.00")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaperDataText, DamagedBytesAreNotText) {
  EXPECT_FALSE(PaperData::ParseFileText(QByteArray("a\tb\r\n\xff\xfe\r\n")).has_value());
  EXPECT_FALSE(PaperData::ParseFileText(QByteArray("a\tb\0c\r\n", 8)).has_value());
}

TEST(PaperDataText, FileTextHasCrLfAfterEveryLineAndNoBom) {
  EXPECT_EQ(PaperData::FileText({}), QByteArray());
  EXPECT_EQ(PaperData::FileText({Line("[ ÷ ] =", " 4.00"), Line("", " 12.00")}),
            QByteArray("[ \xC3\xB7 ] =\t 4.00\r\n\t 12.00\r\n"));
}

TEST(PaperDataText, TabsAndLineBreaksInsideATextBecomeBlanks) {
  const Lines written = {Line("a\tb", "c\r\nd"), Line("e\rf", "g\nh")};
  const Lines expected = {Line("a b", "c  d"), Line("e f", "g h")};
  EXPECT_EQ(PaperData::ParseFileText(PaperData::FileText(written)), expected);
}

TEST(PaperDataText, ClipboardTextSeparatesLinesWithCrOnly) {
  EXPECT_EQ(PaperData::ClipboardText({}), QString());
  EXPECT_EQ(PaperData::ClipboardText({Line("[ + ] =", " 15.00")}), QStringLiteral("[ + ] =\t 15.00"));
  EXPECT_EQ(PaperData::ClipboardText({Line("a", "1"), Line("", "2"), Line("c", "")}), QStringLiteral("a\t1\r\t2\rc\t"));
}

class PaperDataFileTest : public ::testing::Test {
protected:
  QString path() const { return dir.filePath(QStringLiteral("PaperData.txt")); }
  void write(const QByteArray& bytes) const {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray read(const QString& file) const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir;
};

TEST_F(PaperDataFileTest, MissingFileIsAnEmptyTape) {
  const PaperData::LoadResult loaded = PaperData::Load(dir.path());
  EXPECT_TRUE(loaded.lines.empty());
  EXPECT_TRUE(loaded.fileSafeToReplace);
}

TEST_F(PaperDataFileTest, SaveThenLoadGivesTheSameBytesAndLines) {
  const QByteArray bytes("[ X\xE2\x87\x84Y ]\t 3.00\r\n\t 12.00\r\n\t\r\nX =  15.00\tL\r\n");
  write(bytes);
  const PaperData::LoadResult loaded = PaperData::Load(dir.path());
  ASSERT_EQ(loaded.lines.size(), 4u);
  ASSERT_TRUE(PaperData::Save(dir.path(), loaded.lines));
  EXPECT_EQ(read(path()), bytes);
}

TEST_F(PaperDataFileTest, DamagedFileIsMovedAsideWhole) {
  const QByteArray damaged("a\tb\r\n\xC3(\r\n");
  write(damaged);
  const PaperData::LoadResult loaded = PaperData::Load(dir.path());
  EXPECT_TRUE(loaded.lines.empty());
  EXPECT_TRUE(loaded.fileSafeToReplace);
  EXPECT_FALSE(QFile::exists(path()));
  EXPECT_EQ(read(path() + QStringLiteral(".bad")), damaged);
}

TEST_F(PaperDataFileTest, FailedSaveKeepsTheOldFile) {
  write("old\tline\r\n");
  // A folder where the file should be: nothing can replace it.
  const QString blocked = dir.filePath(QStringLiteral("blocked"));
  ASSERT_TRUE(QDir(blocked).mkpath(QStringLiteral("PaperData.txt")));
  EXPECT_FALSE(PaperData::Save(blocked, {Line("new", "line")}));
  EXPECT_FALSE(PaperData::Save(dir.filePath(QStringLiteral("no/such/folder")), {Line("new", "line")}));
  EXPECT_EQ(read(path()), QByteArray("old\tline\r\n"));
}

} // namespace
