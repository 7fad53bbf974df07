/*
 * Builds a MainMenuBar inside a QMainWindow over MenuCommands whose hooks only count layout
 * updates and quits. The tests then check the menu tree and shortcuts, and that
 * Event_EnableMenuItems enables items from bOFF, bUndo and the clipboard. They check that it ticks
 * items from scrScale and the panel flags. They also check that triggering an item or pressing its
 * shortcut runs a command only when the rules, run at that moment, would enable it. Engine globals
 * are set directly before each check and restored in TearDown.
 */
#include "app/main_menu_bar.h"
#include "app/menu_commands.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "support/key_press.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Names = std::set<std::string>;

// A key pressed with Ctrl, the way a recorded key is played back: it is
// matched against the shortcuts of the active window first.
void pressWithCtrl(QWidget& target, Qt::Key key) {
  // Only the Ctrl modifier is set and no text is carried, so only a shortcut can act on the event.
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
  QCoreApplication::sendEvent(&target, &press);
}

class MainMenuBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    // 0.3 matches none of the View sizes, so no size item starts ticked.
    Global_Variables::scrScale = 0.3;
    // Starts with an empty clipboard so that Paste is disabled and copy results can be seen.
    QGuiApplication::clipboard()->clear();
  }
  void TearDown() override {
    // The window owns the bar, and it goes before `commands`, which the bar was built over; the
    // globals the tests change are then put back.
    window.reset();
    Global_Variables::bOFF = false;
    Global_Variables::bWinTape = Global_Variables::bWinMem = false;
    Global_Variables::scrScale = 0.3;
  }

  // A menu bar over commands that count the layouts and the quits.
  MainMenuBar& build() {
    MenuHooks hooks;
    hooks.updateLayout = [this] { ++layouts; };
    // Choosing a scale counts as a layout, so one counter covers both hooks.
    hooks.chooseScale = [this](double, bool) { ++layouts; };
    hooks.quit = [this] { ++quits; };
    commands = std::make_unique<MenuCommands>(std::move(hooks));
    window = std::make_unique<QMainWindow>();
    // Created with new because setMenuBar hands ownership to the window.
    auto* bar = new MainMenuBar(*commands);
    window->setMenuBar(bar);
    return *bar;
  }

  // The names of the enabled items after the rules ran.
  static Names enabledItems(MainMenuBar& bar) {
    // Runs the rules first, so the result reflects the globals as they are now, not a stale state.
    bar.Event_EnableMenuItems();
    Names names;
    // Each top-level action is a menu; its submenu's actions are the items.
    for (QAction* menu : bar.actions())
      for (QAction* item : menu->menu()->actions())
        if (!item->isSeparator() && item->isEnabled())
          names.insert(item->objectName().toStdString());
    return names;
  }

  static Names checkedItems(MainMenuBar& bar) {
    bar.Event_EnableMenuItems();
    Names names;
    for (QAction* menu : bar.actions())
      for (QAction* item : menu->menu()->actions())
        if (item->isChecked())
          names.insert(item->objectName().toStdString());
    return names;
  }

  std::unique_ptr<MenuCommands> commands;
  std::unique_ptr<QMainWindow> window;
  int layouts = 0;
  int quits = 0;
};

TEST_F(MainMenuBarTest, MenuTreeHasEveryCaptionAndShortcut) {
  // Row 0 of each menu is the menu itself. Unused slots are value-initialized with a null name,
  // which marks the end of the list. A "-" caption stands for a separator.
  const struct {
    const char* name;
    const char* caption;
    const char* shortcut;
  } menus[3][12] = {
      {{"MenuFile", "&File", ""},
       {"mFileAbout", "About...", ""},
       {"mFileSep3", "-", ""},
       {"mFileLoad", "Open...", "Ctrl+o"},
       {"mFileSave", "Save...", "Ctrl+s"},
       {"UntitledSeparator", "-", ""},
       {"mFileSettings", "Settings...", ""},
       {"mFileSep4", "-", ""},
       {"mFileQuit", "E&xit", "Ctrl+E"}},
      {{"MenuEdit", "&Edit", ""},
       {"mEditUndo", "&Undo", "Ctrl+Z"},
       {"mEditSep1", "-", ""},
       {"mEditCopy", "&Copy", "Ctrl+C"},
       {"mEditPaste", "&Paste", "Ctrl+V"},
       {"mEditSep2", "-", ""},
       {"mEditReset", "Reset Calculator", ""}},
      {{"MenuView", "&View", ""},
       {"mViewTape", "Paper Tape", "Ctrl+T"},
       {"mViewSep1", "-", ""},
       {"mViewMem", "Memory Content", "Ctrl+m"},
       {"mViewSep2", "-", ""},
       {"mViewSmall", "Minimum Size", "Ctrl+1"},
       {"mViewMedium", "Medium Size", "Ctrl+2"},
       {"mViewLarge", "Large Size", "Ctrl+3"},
       {"mViewFull", "Maximum Size", ""},
       {"mViewSep3", "-", ""},
       {"mViewPlus5", "Increase Size", "Ctrl++"},
       {"mViewMinus5", "Decrease Size", "Ctrl+-"}},
  };
  MainMenuBar& bar = build();
  ASSERT_EQ(bar.actions().size(), 3);
  for (int m = 0; m < 3; ++m) {
    QAction* menu = bar.actions()[m];
    EXPECT_EQ(menu->objectName(), menus[m][0].name);
    EXPECT_EQ(menu->text(), menus[m][0].caption);
    const QList<QAction*> items = menu->menu()->actions();
    int row = 1;
    for (QAction* item : items) {
      // Keeps the walk inside the 12 slots if a menu has more items than its row lists.
      ASSERT_LT(row, 12);
      const auto& expected = menus[m][row++];
      const bool separator = std::string_view(expected.caption) == "-";
      EXPECT_EQ(item->objectName(), expected.name);
      EXPECT_EQ(item->isSeparator(), separator) << expected.name;
      // Separators carry no text, whatever the table's "-".
      EXPECT_EQ(item->text(), separator ? "" : expected.caption);
      // Shortcuts are compared through their text form, so "Ctrl+o" and "Ctrl+O" give the same
      // sequence.
      EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(expected.shortcut))) << expected.name;
    }
    // Every listed item was met: either all slots were used, or the next slot is the empty end
    // marker.
    EXPECT_TRUE(row == 12 || menus[m][row].name == nullptr) << menus[m][0].name;
  }
  // The written forms are the Ctrl key with one key.
  EXPECT_EQ(bar.item("mFileLoad")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(bar.item("mViewMem")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
  EXPECT_EQ(bar.item("mViewPlus5")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
  EXPECT_EQ(bar.item("mViewMinus5")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
  // These roles let Qt move Exit and About into the application menu on macOS.
  EXPECT_EQ(bar.item("mFileQuit")->menuRole(), QAction::QuitRole);
  EXPECT_EQ(bar.item("mFileAbout")->menuRole(), QAction::ApplicationSpecificRole);
}

TEST_F(MainMenuBarTest, EnablingFollowsPowerUndoAndClipboard) {
  // Enabled in every row, whether the calculator is on or off.
  const Names always{"mFileAbout",  "mFileQuit",  "mEditReset", "mViewTape",  "mViewMem",   "mViewSmall",
                     "mViewMedium", "mViewLarge", "mViewFull",  "mViewPlus5", "mViewMinus5"};
  const auto with = [&always](Names more) {
    more.insert(always.begin(), always.end());
    return more;
  };
  // Enabled whenever the calculator is on, whatever the undo flag or the clipboard hold.
  const Names onItems{"mFileLoad", "mFileSave", "mFileSettings", "mEditCopy"};
  const struct {
    const char* name;
    bool off, undo;
    const char* clipboard;
    Names enabled;
  } rows[] = {
      {"on, empty clipboard", false, false, "", with(onItems)},
      {"on, undo lit", false, true, "", with({"mFileLoad", "mFileSave", "mFileSettings", "mEditCopy", "mEditUndo"})},
      {"on, clipboard text", false, false, "12.5",
       with({"mFileLoad", "mFileSave", "mFileSettings", "mEditCopy", "mEditPaste"})},
      {"off, undo and text", true, true, "12.5", always},
  };
  MainMenuBar& bar = build();
  for (const auto& row : rows) {
    Global_Variables::bOFF = row.off;
    Calculator::bUndo = row.undo;
    // An empty string leaves the clipboard without text, so Paste stays off.
    QGuiApplication::clipboard()->setText(row.clipboard);
    EXPECT_EQ(enabledItems(bar), row.enabled) << row.name;
  }
}

TEST_F(MainMenuBarTest, CheckMarksFollowPanelsAndExactScales) {
  const struct {
    double scale;
    bool tape, memory;
    Names checked;
  } rows[] = {
      {0.3, false, false, {}},
      {0.25, true, false, {"mViewSmall", "mViewTape"}},
      {0.4, false, true, {"mViewMedium", "mViewMem"}},
      {0.5, true, true, {"mViewLarge", "mViewTape", "mViewMem"}},
      {0.39999999999999997, false, false, {}},
      {1.0, false, false, {}},
  };
  MainMenuBar& bar = build();
  for (const auto& row : rows) {
    Global_Variables::scrScale = row.scale;
    Global_Variables::bWinTape = row.tape;
    Global_Variables::bWinMem = row.memory;
    EXPECT_EQ(checkedItems(bar), row.checked) << row.scale;
  }
}

TEST_F(MainMenuBarTest, ChoosingAnItemRunsItsCommandAndRefreshesTheMarks) {
  MainMenuBar& bar = build();
  // Triggering both runs the command and re-runs the rules, so the tick follows at once.
  bar.mViewTape()->trigger();
  EXPECT_TRUE(Global_Variables::bWinTape);
  EXPECT_TRUE(bar.mViewTape()->isChecked());
  bar.item("mViewMedium")->trigger();
  EXPECT_TRUE(bar.item("mViewMedium")->isChecked());
  bar.mViewTape()->trigger();
  EXPECT_FALSE(bar.mViewTape()->isChecked());
  // Two tape toggles count through updateLayout and Medium counts through chooseScale, which makes
  // 3.
  EXPECT_EQ(layouts, 3);
}

TEST_F(MainMenuBarTest, ACommandNeverRunsWhileItsItemWouldBeDisabled) {
  MainMenuBar& bar = build();
  Calculator::Stk[1] = 42;
  QAction* copy = bar.item("mEditCopy");
  ASSERT_TRUE(copy->isEnabled());
  Global_Variables::bOFF = true; // the item is stale until the rules run
  // The item still shows as enabled, but the command checks the rules and does nothing.
  copy->trigger();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
  // The trigger re-ran the rules, so the item now shows its real disabled state.
  EXPECT_FALSE(copy->isEnabled());
}

TEST_F(MainMenuBarTest, ShortcutsActExactlyWhenTheirItemWouldBeEnabled) {
  MainMenuBar& bar = build();
  window->show();
  QApplication::setActiveWindow(window.get());
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), window.get());
  Calculator::Stk[1] = 42;

  Global_Variables::bOFF = true; // Copy still looks enabled
  pressWithCtrl(*window, Qt::Key_C);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

  Global_Variables::bOFF = false; // and now it looks disabled
  // The earlier press refreshed the item while bOFF was set, so it now shows disabled although the
  // rules would enable it.
  ASSERT_FALSE(bar.item("mEditCopy")->isEnabled());
  pressWithCtrl(*window, Qt::Key_C);
  // The shortcut follows the rules as they are now, not the item's shown state.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "42");

  pressWithCtrl(*window, Qt::Key_3);
  // Ctrl+3 is Large Size, which gives a scale of 0.5.
  EXPECT_EQ(Global_Variables::scrScale, 0.5);

  // Switched off, the menus are hidden and none of their shortcuts acts.
  Global_Variables::bOFF = true;
  bar.setCalculatorMenusVisible(false);
  pressWithCtrl(*window, Qt::Key_1);
  // With the menus hidden, Ctrl+1 (Minimum Size) leaves the scale unchanged.
  EXPECT_EQ(Global_Variables::scrScale, 0.5);
}

// Exit is always enabled: switched off, with its menu hidden, its shortcut still quits.
TEST_F(MainMenuBarTest, ExitActsWhileTheMenusAreHidden) {
  MainMenuBar& bar = build();
  window->show();
  QApplication::setActiveWindow(window.get());
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), window.get());
  Global_Variables::bOFF = true;
  bar.setCalculatorMenusVisible(false);
  pressWithCtrl(*window, Qt::Key_E);
  // Exit's shortcut reaches the quit hook while its menu is hidden.
  EXPECT_EQ(quits, 1);
  Global_Variables::bOFF = false;
  bar.setCalculatorMenusVisible(true);
  pressWithCtrl(*window, Qt::Key_E);
  EXPECT_EQ(quits, 2); // once per press: the window's hold on it adds no second shortcut
}

TEST_F(MainMenuBarTest, TheOnKeyHidesTheMenusAndLookupsReachIntoThem) {
  MainMenuBar& bar = build();
  // mViewTape is an item of the View menu, not a direct child of the bar.
  EXPECT_EQ(bar.mViewTape()->parent(), bar.findChild<QMenu*>("MenuView"));
  EXPECT_EQ(bar.mViewMem()->text(), "Memory Content");
  bar.setCalculatorMenusVisible(false);
  // These accessors return the menus' own actions, whose visibility setCalculatorMenusVisible
  // toggles.
  for (QAction* menu : {bar.MenuFile(), bar.MenuEdit(), bar.MenuView()})
    EXPECT_FALSE(menu->isVisible());
  bar.setCalculatorMenusVisible(true);
  EXPECT_TRUE(bar.MenuView()->isVisible());
}

} // namespace
