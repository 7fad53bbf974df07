/*
 * Checks how AppServices acts on the shared face: tape lines reach a settable sink, error text
 * reaches the message box, the run and pause timers and the display blink act on the face's
 * widgets, and sound and speech start on first use and stay silent without their files or module.
 * Each test gets reset engine state, the build's folders, services bound to the face, and a
 * recorder for message boxes.
 */
#include "app/app_services.h"

#include "app/media_loader.h"
#include "app_test_support.h"
#include "face/calc_container.h"
#include "face/resources.h"
#include "support/key_press.h"

#include <gtest/gtest.h>

namespace {

class AppServicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    MediaLoader::SetFolder(QStringLiteral(LUMARINE_MEDIA_DIR));
  }
  void TearDown() override { MediaLoader::SetFolder({}); }
  // Declared before services because members are built in declaration order, and services takes
  // this reference in its constructor.
  CalcContainer& face = *CalcContainer::getInstance();
  AppServices services{face};
  RecordedMessages messages;
};

// The first line is printed with no sink set and is lost: only the line printed after setTapeSink
// reaches the tape.
TEST_F(AppServicesTest, TapeLinesGoToTheSinkOnceThereIsOne) {
  services.printKey("dropped", "1.00");
  std::vector<std::pair<std::string, std::string>> tape;
  services.setTapeSink([&](const std::string& k, const std::string& d) { tape.emplace_back(k, d); });
  services.printKey("[ + ]", "15.00");
  EXPECT_EQ(tape, (std::vector<std::pair<std::string, std::string>>{{"[ + ]", "15.00"}}));
}

TEST_F(AppServicesTest, TheErrorBoxShowsTheTwoLineMessage) {
  services.showErrorBox("ERROR: 'n' calculation\nNo solution");
  EXPECT_EQ(messages.texts, QStringList{"ERROR: 'n' calculation\nNo solution"});
}

// The run timer repeats while the pause timer fires once; toggleDisplay hides the display and
// showDisplay shows it again.
TEST_F(AppServicesTest, RunAndPauseTimersAndTheBlinkDriveTheFace) {
  services.startRunTimer();
  EXPECT_TRUE(face.RSTimer().isActive());
  EXPECT_FALSE(face.RSTimer().isSingleShot());
  services.stopRunTimer();
  EXPECT_FALSE(face.RSTimer().isActive());
  services.startPauseTimer();
  EXPECT_TRUE(face.PSETimer().isActive());
  EXPECT_TRUE(face.PSETimer().isSingleShot());
  services.stopPauseTimer();
  EXPECT_FALSE(face.PSETimer().isActive());

  services.toggleDisplay();
  EXPECT_TRUE(face.Display().isHidden());
  services.showDisplay();
  EXPECT_FALSE(face.Display().isHidden());
}

// Every sound and a few texts, from the built files and from a folder without
// them, with the sound and speech module and without it: no audio device, no
// speech engine, a missing file or a missing module is silence, never a failure.
TEST_F(AppServicesTest, SoundsAndSpeechPlayOrStaySilentWithoutHarm) {
  QTemporaryDir empty;
  // Four folder pairs: the module folder present or empty, each with the resources present or
  // empty; the temporary folder holds no files.
  for (const QString& moduleFolder : {QStringLiteral(LUMARINE_MEDIA_DIR), empty.path()}) {
    MediaLoader::SetFolder(moduleFolder);
    for (const QString& folder : {QStringLiteral(LUMARINE_RESOURCE_DIR), empty.path()}) {
      Resources::SetResourceFolder(folder);
      // A new instance for each pair, so each pair begins before media has started.
      AppServices fresh(face);
      for (int sound = 0; sound < 8; ++sound)
        fresh.playSound(static_cast<EngineServices::Sound>(sound), 50);
      fresh.playSound(EngineServices::Sound::Error, 100); // a second play reuses the loaded sound
      for (const char* text : {"Error", "one", "", "two"})
        fresh.speak(text);
    }
  }
  // No pair may raise a message box.
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(AppServicesTest, SoundsAndSpeechStartAtTheirFirstUse) {
  const QString module = QDir(QStringLiteral(LUMARINE_MEDIA_DIR)).filePath(QStringLiteral("lumarine_media.so"));
  // Without the module the rest would test silence, not start-up, so the test stops here.
  ASSERT_TRUE(QFileInfo::exists(module)) << "the build puts the module beside the program";
  EXPECT_NE(MediaLoader::Create(), nullptr) << "the module loads";
  AppServices sounding(face);
  // Construction alone does not start media; a play starts it, and a separate instance shows that
  // speaking alone does too.
  EXPECT_FALSE(sounding.mediaStarted());
  sounding.playSound(EngineServices::Sound::Click, 50);
  EXPECT_TRUE(sounding.mediaStarted());
  AppServices speaking(face);
  speaking.speak("1");
  EXPECT_TRUE(speaking.mediaStarted());
}

} // namespace
