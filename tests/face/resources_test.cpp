/*
 * Tests how Resources loads pictures from whatever folder SetResourceFolder names. A picture that
 * loads is expected to be kept and handed back as the same object, even after its file is gone. A
 * missing, unreadable or half-written file is expected to give a null picture and to be looked for
 * again at the next request. ResourceFolderTest points Resources at an empty temporary folder for
 * each test, put copies single files in from the built folder, and TearDown points it back so
 * later tests see the real artwork.
 */
#include "engine/global_variables.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "face/resource_names.h"
#include "face/resources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

QString fileOf(std::string_view name, const char* extension) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + extension;
}

class ResourceFolderTest : public ::testing::Test {
protected:
  void SetUp() override { Resources::SetResourceFolder(m_dir.path()); }
  void TearDown() override { Resources::SetResourceFolder(BuiltResourceFolder()); }

  // QFile::copy does not overwrite an existing file, so any earlier copy is removed first; this
  // lets a test replace a broken file with the real one.
  void put(const char* file) {
    QFile::remove(m_dir.filePath(file));
    ASSERT_TRUE(QFile::copy(QDir(BuiltResourceFolder()).filePath(file), m_dir.filePath(file)));
  }
  QTemporaryDir m_dir;
};

TEST_F(ResourceFolderTest, ALoadedPictureIsKeptAndNotReadAgain) {
  put("Undo.png");
  const Picture& first = Resources::Undo();
  ASSERT_FALSE(first.isNull());
  const qint64 key = first.cacheKey();
  // With the file gone, a second request can only succeed from what was kept from the first read.
  ASSERT_TRUE(QFile::remove(m_dir.filePath("Undo.png")));
  EXPECT_EQ(Resources::Undo().cacheKey(), key);
  EXPECT_EQ(&Resources::Undo(), &first);
  // Every size is decoded from what was read.
  EXPECT_EQ(Resources::Undo().scaled(QSize(45, 25)).size(), QSize(45, 25));
  // The pixmap keeps the file's own 180 by 100 size after a scaled request.
  EXPECT_EQ(Resources::Undo().pixmap().size(), QSize(180, 100));
}

TEST_F(ResourceFolderTest, AMissingPictureIsTriedAgainAtTheNextRequest) {
  // Two null results in a row, then success once the file appears, show that a failure is not
  // remembered.
  EXPECT_TRUE(Resources::DspFrm().isNull());
  EXPECT_TRUE(Resources::DspFrm().isNull());
  put("DspFrm.png");
  EXPECT_EQ(Resources::DspFrm().size(), QSize(2400, 440));
}

TEST_F(ResourceFolderTest, AnUnreadablePictureIsAbsentNotFatal) {
  QFile broken(m_dir.filePath("d05.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  EXPECT_TRUE(Resources::d05().isNull());
}

TEST_F(ResourceFolderTest, APictureWhoseDataFailsIsReadAgainAtTheNextRequest) {
  QFile source(QDir(BuiltResourceFolder()).filePath("Undo.png"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray whole = source.readAll();
  QFile cut(m_dir.filePath("Undo.png"));
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(whole.left(whole.size() / 2)); // the header is whole, the data ends early
  cut.close();
  // Half the bytes keep a readable header but no whole image, so the pixmap is null; after put,
  // the next request must read the file again.
  EXPECT_TRUE(Resources::Undo().pixmap().isNull());
  put("Undo.png");
  EXPECT_EQ(Resources::Undo().pixmap().size(), QSize(180, 100));
}

TEST(BuiltResources, EveryPictureHasItsSizeAndEverySoundIsAWave) {
  Resources::SetResourceFolder(BuiltResourceFolder());
  // PictureAt takes the same index as kPictures, so each entry's name labels its own picture.
  for (std::size_t i = 0; i < std::size(ResourceNames::kPictures); ++i) {
    const auto& file = ResourceNames::kPictures[i];
    const Picture& picture = Resources::PictureAt(i);
    ASSERT_FALSE(picture.pixmap().isNull()) << file.name;
    EXPECT_EQ(picture.pixmap().size(), picture.size()) << file.name;
    // Entries with a width of zero or less give no fixed size to compare against, so only the
    // pixmap and size agreement is checked.
    if (file.width > 0) {
      EXPECT_EQ(picture.size(), QSize(file.width, file.height)) << file.name;
    }
  }
  for (const auto name : ResourceNames::kSounds) {
    QFile wav(QDir(BuiltResourceFolder()).filePath(fileOf(name, ".wav")));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly)) << name;
    const QByteArray head = wav.read(44);
    // The first 44 bytes must start with "RIFF" and hold "WAVEfmt " at offset 8; the size check
    // rules out a file that is little more than its header.
    EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ") << name;
    EXPECT_GT(wav.size(), 1000) << name;
  }
}

TEST(BuiltResources, TheFrameWindowLetsTheLcdShowThrough) {
  Resources::SetResourceFolder(BuiltResourceFolder());
  const QImage frame = Resources::DspFrm().pixmap().toImage();
  EXPECT_EQ(frame.pixelColor(140, 200).alpha(), 0);    // in the window, on the stretched strip
  EXPECT_EQ(frame.pixelColor(1250, 320).alpha(), 0);   // in the window, on its right edge slice
  EXPECT_EQ(frame.pixelColor(1410, 200).alpha(), 255); // the filler is opaque body
  EXPECT_EQ(frame.pixelColor(20, 20).alpha(), 255);
}

TEST(MissingArtwork, TheFaceStillPaintsItsLcdAndLayout) {
  QTemporaryDir empty;
  // The face is prepared before the folder is emptied, so only the painting below runs without
  // artwork.
  CalcContainer& face = PrepareFace(0.25);
  Resources::SetResourceFolder(empty.path());
  face.UpdateDisplay();
  const QImage shown = RenderFace(face);
  EXPECT_EQ(shown.size(), QSize(600, 350));
  const auto& lcd = Global_Variables::dspColor;
  EXPECT_EQ(shown.pixelColor(100, 40), QColor(lcd.r, lcd.g, lcd.b));     // inside the display
  EXPECT_TRUE(face.dspPic().toImage().pixelColor(120, 60).alpha() == 0); // no glyphs to draw
  // This test has no fixture TearDown, so it puts the built folder back itself.
  Resources::SetResourceFolder(BuiltResourceFolder());
}

} // namespace
