// The real program, ended the way desktops end programs and started twice on
// one data folder: keyed by the keyfeeder input plugin on the offscreen
// platform, then sent signals.
#include "app_test_support.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kStartMs = 60000; // a sanitizer build on a busy machine starts slowly
constexpr const char* kTraceAndTape = R"({"TRACE":true,"WTape":true})"; // as a user who keeps a tape has it
constexpr const char* kTwelveEnterThreePlus = "12\r3+";
constexpr const char* kSum = R"("Stk-X":15,)";

// One start of the program on the test's data folder, with a feed folder of
// its own for the keys it is to type and the marks it leaves.
class Program {
public:
  Program(const QString& home, const QString& name) : m_feed(home + "/feed-" + name) {
    QDir().mkpath(m_feed);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_CACHE_HOME", home + "/cache");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_PLUGIN_PATH", KEYFEEDER_PLUGIN_PATH);
    env.insert("QT_QPA_GENERIC_PLUGINS", "keyfeeder:" + m_feed);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
  }
  ~Program() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished();
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Keys are typed once a window takes them; none when null.
  void start(const char* keys) {
    if (keys)
      WriteFileBytes(m_feed + "/keys.txt", keys);
    m_process.start(QStringLiteral(LUMARINE_PROGRAM), {});
    ASSERT_TRUE(m_process.waitForStarted(kStartMs));
  }

  // Waits for the feeder's "keyed" (the keys were typed and handled) or "modal" (a modal box shows).
  void waitFor(const char* mark) {
    const QDeadlineTimer deadline(kStartMs);
    while (!QFile::exists(m_feed + "/" + mark)) {
      ASSERT_EQ(m_process.state(), QProcess::Running) << "the program ended before " << mark;
      ASSERT_FALSE(deadline.hasExpired()) << "never " << mark;
      m_process.waitForFinished(50); // a bounded wait that ends early if the program does
    }
  }

  void signal(int number) const {
    ASSERT_GT(m_process.processId(), 0); // never 0: that would signal the whole process group
    ASSERT_EQ(::kill(static_cast<pid_t>(m_process.processId()), number), 0);
  }

  // To the main thread alone. A signal to the process may be taken by any of
  // its threads, and one that is slow to be scheduled would run its handler
  // only after the main thread had begun the quit.
  void signalMainThread(int number) const {
    const auto pid = static_cast<pid_t>(m_process.processId());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::tgkill(pid, pid, number), 0);
  }

  // The kernel's word for it: the state field of /proc/PID/stat reads T.
  void waitUntilStopped() const {
    const QString stat = QStringLiteral("/proc/%1/stat").arg(m_process.processId());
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

  // The exit code once the program has ended by itself; -1 when it did not.
  int exitCode() {
    if (!m_process.waitForFinished(kStartMs) || m_process.exitStatus() != QProcess::NormalExit)
      return -1;
    return m_process.exitCode();
  }

  void kill() {
    m_process.kill();
    m_process.waitForFinished(kStartMs);
  }

  bool showedABox() const { return QFile::exists(m_feed + "/modal"); }

private:
  QString m_feed;
  QProcess m_process;
};

class QuitSignalTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(home.isValid()); }

  QString dataFolder() const { return home.path() + "/data/KOVSoftware/KOV-LYN Lumarine"; }
  QString dataFile(const QString& name) const { return dataFolder() + "/" + name; }

  // Every entry of the data folder with its bytes.
  std::map<std::string, std::string> folderContents() const {
    std::map<std::string, std::string> contents;
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : QDir(dataFolder()).entryInfoList(all))
      contents[entry.fileName().toStdString()] = ReadFileBytes(entry.filePath()).toStdString();
    return contents;
  }

  QTemporaryDir home;
};

void Sigterm(Program& program) { program.signal(SIGTERM); }

// Two different signals, so that neither is merged into the other while
// pending. The program is stopped while they are sent to its main thread, which
// handles both as it goes on, before it can start its quit, however the
// machine schedules the two processes.
void TwoSignalsAtOnce(Program& program) {
  ASSERT_NO_FATAL_FAILURE(program.signal(SIGSTOP));
  ASSERT_NO_FATAL_FAILURE(program.waitUntilStopped());
  ASSERT_NO_FATAL_FAILURE(program.signalMainThread(SIGTERM));
  ASSERT_NO_FATAL_FAILURE(program.signalMainThread(SIGINT));
  ASSERT_NO_FATAL_FAILURE(program.signal(SIGCONT));
}

struct QuitCase {
  const char* name;
  const char* settings; // Settings.txt at start
  const char* keys;     // null: nothing typed
  const char* ready;    // the feeder's mark after which the program is ended
  void (*end)(Program&);
  std::vector<const char*> memory; // found in Memory.txt afterwards
  const char* settingsAfter;       // found in Settings.txt afterwards
  const char* tape;                // found in PaperData.txt afterwards; null: not looked at
};

void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class OrderlyQuitTest : public QuitSignalTest, public ::testing::WithParamInterface<QuitCase> {};

// A quit signal at any moment after start quits the way Exit does: exit code
// 0, and the state files and the tape saved.
TEST_P(OrderlyQuitTest, SavesEverything) {
  const QuitCase& c = GetParam();
  WriteFileBytes(dataFile("Settings.txt"), c.settings);
  Program program(home.path(), "only");
  ASSERT_NO_FATAL_FAILURE(program.start(c.keys));
  ASSERT_NO_FATAL_FAILURE(program.waitFor(c.ready));
  ASSERT_NO_FATAL_FAILURE(c.end(program));
  EXPECT_EQ(program.exitCode(), 0);
  const QByteArray memory = ReadFileBytes(dataFile("Memory.txt"));
  for (const char* member : c.memory)
    EXPECT_TRUE(memory.contains(member)) << member << " not in " << memory.toStdString();
  const QByteArray settings = ReadFileBytes(dataFile("Settings.txt"));
  EXPECT_TRUE(settings.contains(c.settingsAfter)) << settings.toStdString();
  if (c.tape) {
    const QByteArray tape = ReadFileBytes(dataFile("PaperData.txt"));
    EXPECT_TRUE(tape.contains(c.tape)) << tape.toStdString();
  }
}

constexpr const char* kSumPrinted = "[ + ] =\t 15.00\r\n";

INSTANTIATE_TEST_SUITE_P(Signals, OrderlyQuitTest,
                         ::testing::Values(QuitCase{"SigtermAfterKeys",
                                                    kTraceAndTape,
                                                    kTwelveEnterThreePlus,
                                                    "keyed",
                                                    Sigterm,
                                                    {kSum, R"("Stk-LX":3,)"},
                                                    R"("TRACE":true)",
                                                    kSumPrinted},
                                           // A member of the wrong type: a notice shows at start.
                                           QuitCase{"SigtermWhileTheStartNoticeShows",
                                                    R"({"BCLK":"yes"})",
                                                    nullptr,
                                                    "modal",
                                                    Sigterm,
                                                    {R"("Stk-X":0,)"},
                                                    R"("KEQU":")",
                                                    nullptr},
                                           QuitCase{"TwoSignalsBeforeTheQuitStarts",
                                                    kTraceAndTape,
                                                    kTwelveEnterThreePlus,
                                                    "keyed",
                                                    TwoSignalsAtOnce,
                                                    {kSum},
                                                    R"("TRACE":true)",
                                                    kSumPrinted}),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// A quit that waits on a message box (Settings.txt cannot be written: a
// folder took its place) is under way: a second signal ends it at once.
TEST_F(QuitSignalTest, ASecondSignalWhileTheQuitWaitsEndsAtOnce) {
  WriteFileBytes(dataFile("Settings.txt"), kTraceAndTape);
  Program program(home.path(), "only");
  ASSERT_NO_FATAL_FAILURE(program.start(kTwelveEnterThreePlus));
  ASSERT_NO_FATAL_FAILURE(program.waitFor("keyed"));
  ASSERT_TRUE(QFile::remove(dataFile("Settings.txt")));
  ASSERT_TRUE(QDir().mkdir(dataFile("Settings.txt")));
  ASSERT_NO_FATAL_FAILURE(program.signal(SIGTERM));
  ASSERT_NO_FATAL_FAILURE(program.waitFor("modal"));
  ASSERT_NO_FATAL_FAILURE(program.signal(SIGTERM));
  EXPECT_EQ(program.exitCode(), 128 + SIGTERM);
  EXPECT_FALSE(QFile::exists(dataFile("Memory.txt")));
}

// The second start says so, ends by itself when its box is dismissed and
// leaves the folder as it found it; the first saves its own work at its quit.
TEST_F(QuitSignalTest, ASecondStartOnTheSameFolderSavesNothing) {
  WriteFileBytes(dataFile("Settings.txt"), kTraceAndTape);
  Program first(home.path(), "first");
  ASSERT_NO_FATAL_FAILURE(first.start(kTwelveEnterThreePlus));
  ASSERT_NO_FATAL_FAILURE(first.waitFor("keyed"));
  const auto before = folderContents();

  Program second(home.path(), "second");
  ASSERT_NO_FATAL_FAILURE(second.start("\r")); // Return dismisses the box
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_TRUE(second.showedABox());
  EXPECT_EQ(folderContents(), before);

  ASSERT_NO_FATAL_FAILURE(first.signal(SIGTERM));
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_TRUE(ReadFileBytes(dataFile("Memory.txt")).contains(kSum));
}

// A program that was killed cannot give the folder back; the next start takes it over.
TEST_F(QuitSignalTest, AKilledProgramDoesNotLockTheFolder) {
  WriteFileBytes(dataFile("Settings.txt"), kTraceAndTape);
  Program killed(home.path(), "killed");
  ASSERT_NO_FATAL_FAILURE(killed.start("7"));
  ASSERT_NO_FATAL_FAILURE(killed.waitFor("keyed"));
  killed.kill();

  Program next(home.path(), "next");
  ASSERT_NO_FATAL_FAILURE(next.start(kTwelveEnterThreePlus));
  ASSERT_NO_FATAL_FAILURE(next.waitFor("keyed"));
  ASSERT_NO_FATAL_FAILURE(next.signal(SIGTERM));
  EXPECT_EQ(next.exitCode(), 0);
  EXPECT_TRUE(ReadFileBytes(dataFile("Memory.txt")).contains(kSum));
}

} // namespace
