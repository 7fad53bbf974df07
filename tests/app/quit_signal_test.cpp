// The real program, ended the way desktops end programs: keyed by the
// keyfeeder input plugin on the offscreen platform, then sent signals.
#include "app_test_support.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr int kStartMs = 60000; // a sanitizer build on a busy machine starts slowly

class QuitSignalTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    // Trace printing on and the tape shown, as a user who keeps a tape has it.
    WriteFileBytes(dataFile("Settings.txt"), R"({"TRACE":true,"WTape":true})");
    WriteFileBytes(feedFolder() + "/keys.txt", "12\r3+"); // 12 ENTER 3 +
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_CACHE_HOME", home.path() + "/cache");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_PLUGIN_PATH", KEYFEEDER_PLUGIN_PATH);
    env.insert("QT_QPA_GENERIC_PLUGINS", "keyfeeder:" + feedFolder());
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
  }
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
  }

  QString feedFolder() const { return home.path() + "/feed"; }
  QString dataFile(const QString& name) const { return home.path() + "/data/KOVSoftware/KOV-LYN Lumarine/" + name; }

  // Starts the program and waits until the keys have been typed and handled.
  void startAndKey() {
    program.start(QStringLiteral(LUMARINE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(kStartMs));
    const QDeadlineTimer deadline(kStartMs);
    while (!QFile::exists(feedFolder() + "/keyed")) {
      ASSERT_EQ(program.state(), QProcess::Running) << "the program ended before it was keyed";
      ASSERT_FALSE(deadline.hasExpired()) << "the keys were never typed";
      program.waitForFinished(50); // a bounded wait that ends early if the program does
    }
  }

  void signal(int number) const { ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), number), 0); }

  // The kernel's word for it: the state field of /proc/PID/stat reads T.
  void waitUntilStopped() const {
    const QString stat = QStringLiteral("/proc/%1/stat").arg(program.processId());
    const QDeadlineTimer deadline(kStartMs);
    for (;;) {
      const QByteArray fields = ReadFileBytes(stat);
      const qsizetype afterName = fields.lastIndexOf(')');
      if (afterName >= 0 && fields.mid(afterName + 2, 1) == "T")
        return;
      ASSERT_FALSE(deadline.hasExpired()) << "the program never stopped";
      QThread::yieldCurrentThread();
    }
  }

  QTemporaryDir home;
  QProcess program;
};

TEST_F(QuitSignalTest, SigtermSavesWhatWasKeyed) {
  startAndKey();
  signal(SIGTERM);
  ASSERT_TRUE(program.waitForFinished(kStartMs));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  const QByteArray memory = ReadFileBytes(dataFile("Memory.txt"));
  EXPECT_TRUE(memory.contains(R"("Stk-X":15,)")) << memory.toStdString();
  EXPECT_TRUE(memory.contains(R"("Stk-LX":3,)")) << memory.toStdString();
  EXPECT_TRUE(ReadFileBytes(dataFile("Settings.txt")).contains(R"("TRACE":true)"));
  const QByteArray tape = ReadFileBytes(dataFile("PaperData.txt"));
  EXPECT_TRUE(tape.contains("[ + ] =\t 15.00\r\n")) << tape.toStdString();
}

// Two different signals, so that neither is merged into the other while
// pending. The program is stopped while they are sent, so both arrive before
// it can run its quit, however the machine schedules the two processes.
TEST_F(QuitSignalTest, ASecondSignalDuringTheQuitEndsAtOnce) {
  startAndKey();
  signal(SIGSTOP);
  waitUntilStopped();
  signal(SIGTERM);
  signal(SIGINT);
  signal(SIGCONT);
  ASSERT_TRUE(program.waitForFinished(kStartMs));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_TRUE(program.exitCode() == 128 + SIGTERM || program.exitCode() == 128 + SIGINT) << program.exitCode();
}

} // namespace
