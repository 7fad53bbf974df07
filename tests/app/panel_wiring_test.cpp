#include "app/app.h"

#include "app/main_menu_bar.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "face/calc_container.h"
#include "face/resources.h"
#include "memory/memory_container.h"
#include "settings/settings_window.h"
#include "support/key_press.h"
#include "tape/tape_container.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace {

// The application as a user meets it: keys on the face print on the tape,
// the memory panel follows the display, the menus are there, and quitting
// keeps the tape.
class PanelWiringTest : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    ResetEngine();
    Global_Variables::scrScale = 0.3;
    const QString folder = home.path() + "/KOVSoftware/KOV-LYN Lumarine";
    WriteFileBytes(folder + "/Settings.txt", R"({"TRACE":true,"WTape":true,"WStkFin":true})");
    paperData = folder + "/PaperData.txt";
  }
  void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

  void click(int index) {
    CalcContainer::getInstance()->kbdDown(index);
    CalcContainer::getInstance()->kbdUp(index);
  }

  QTemporaryDir home;
  RecordedMessages messages;
  QString paperData;
};

TEST_F(PanelWiringTest, KeysPrintOnTheTapeAndTheMemoryPanelFollows) {
  App app;
  app.Event_Open();
  ASSERT_TRUE(Global_Variables::bPrint);
  const auto& tape = TapeContainer::getInstance()->tape();
  const std::size_t before = tape.size();
  for (int index : {1, 2, 30, 3, 31}) // 1 2 ENTER 3 +
    click(index);
  EXPECT_EQ(Calculator::Stk[1], 15);
  ASSERT_EQ(tape.size(), before + 3);
  EXPECT_EQ(tape.back().keystroke, QStringLiteral("[ + ] ="));

  MemoryContainer& memory = *MemoryContainer::getInstance();
  EXPECT_TRUE(memory.isVisible());
  const auto* bar = dynamic_cast<MainMenuBar*>(MainWindow::getInstance()->menuBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->mViewTape()->isChecked());
  EXPECT_TRUE(bar->mViewMem()->isChecked());

  app.Event_CancelClose();
  EXPECT_TRUE(ReadFileBytes(paperData).contains("[ + ] =\t 15.00"));
  EXPECT_TRUE(messages.texts.isEmpty());
}

// Switched off, the menus are hidden but the face stays where it was: no
// jump up and no empty strip below it; switched on again, nothing moved.
TEST_F(PanelWiringTest, FaceKeepsItsPlaceWhileTheMenusAreHidden) {
  App app;
  app.Event_Open();
  MainWindow& window = *MainWindow::getInstance();
  const auto settled = [&window] {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return std::pair(window.size(), window.centralWidget()->geometry());
  };
  const auto on = settled();
  click(32); // ON
  ASSERT_TRUE(Global_Variables::bOFF);
  EXPECT_EQ(settled(), on);
  window.UpdateLayout(); // as a size command does while off
  EXPECT_EQ(settled(), on);
  click(32);
  ASSERT_FALSE(Global_Variables::bOFF);
  EXPECT_EQ(settled(), on);
}

// Counts the paint events that reach the widgets it watches.
class PaintCounter : public QObject {
public:
  std::map<QObject*, int> paints;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      ++paints[watched];
    return false;
  }
};

using NamedLists = std::map<std::string, QWidget*>;

// Every list is painted while the change runs: no event loop runs between
// the change and the look.
void ExpectRepaintedAtOnce(const NamedLists& lists, const std::function<void()>& change, const std::string& what = {}) {
  PaintCounter counter;
  for (const auto& [name, list] : lists)
    list->installEventFilter(&counter);
  change();
  for (const auto& [name, list] : lists)
    EXPECT_GT(counter.paints[list], 0) << what << name;
}

TEST_F(PanelWiringTest, ABrightnessChangeRepaintsTheTapeAndTheMemoryListsAtOnce) {
  App app;
  app.Event_Open();
  TapeContainer& tape = *TapeContainer::getInstance();
  MemoryContainer& memory = *MemoryContainer::getInstance();
  ASSERT_TRUE(tape.isVisible());
  ASSERT_TRUE(memory.isVisible());
  QCoreApplication::processEvents(); // the window is on the screen
  const NamedLists lists{{"tape", tape.lbList().viewport()},
                         {"financial", memory.lbFin().viewport()},
                         {"program", memory.lbPrg().viewport()},
                         {"registers", memory.lbReg().viewport()},
                         {"stack", memory.lbStk().viewport()}};
  SettingsWindow* settings = SettingsWindow::getInstance();
  ExpectRepaintedAtOnce(lists, [settings] { settings->ppDspBrght().setCurrentIndex(0); });
  delete settings;
  app.Event_CancelClose();
}

// Switching off and on and the brightness keys recolour the tape and the
// memory lists at once, not at the next line printed.
TEST_F(PanelWiringTest, TheLcdColourReachesTheTapeAndTheMemoryListsAtOnce) {
  App app;
  app.Event_Open();
  TapeContainer& tape = *TapeContainer::getInstance();
  MemoryContainer& memory = *MemoryContainer::getInstance();
  QCoreApplication::processEvents(); // the window is on the screen
  const NamedLists lists{{"tape", tape.lbList().viewport()}, {"stack", memory.lbStk().viewport()}};
  const struct {
    const char* name;
    std::vector<int> keys;
  } changes[] = {{"off", {32}}, {"on", {32}}, {"f -", {33, 24}}, {"f +", {33, 31}}};
  for (const auto& change : changes) {
    const auto keyed = [this, &change] {
      for (int key : change.keys)
        click(key);
    };
    ExpectRepaintedAtOnce(lists, keyed, std::string(change.name) + ": ");
  }
  app.Event_CancelClose();
}

} // namespace
