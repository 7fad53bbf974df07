#include "app/main_menu_bar.h"

#include "app/menu_commands.h"
#include "engine/calculator_state.h"
#include "engine/global_variables.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <array>

namespace {

enum class Kind { Menu, Plain, Separator, AppItem, Quit };

// When an item is enabled; NotSet items keep the state they were made with.
enum class Enabled { NotSet, Always, WhileOn, WhileOnWithUndo, WhileOnWithText };

// What an item's check mark shows.
enum class Checked { None, Tape, Memory, SmallScale, MediumScale, LargeScale };

struct MenuRow {
  const char* name;
  const char* caption;
  const char* shortcut; // "" for none
  Kind kind;
  void (MenuCommands::*command)();
  Enabled enabled;
  Checked checked;
};

using C = MenuCommands;
constexpr std::array<MenuRow, MainMenuBar::kItemCount> kRows{{
    {"MenuFile", "&File", "", Kind::Menu, nullptr, Enabled::NotSet, Checked::None},
    {"mFileAbout", "About...", "", Kind::AppItem, &C::_mFileAbout_Action, Enabled::Always, Checked::None},
    {"mFileSep3", "-", "", Kind::Separator, nullptr, Enabled::NotSet, Checked::None},
    {"mFileLoad", "Open...", "Ctrl+o", Kind::Plain, &C::_mFileLoad_Action, Enabled::WhileOn, Checked::None},
    {"mFileSave", "Save...", "Ctrl+s", Kind::Plain, &C::_mFileSave_Action, Enabled::WhileOn, Checked::None},
    {"UntitledSeparator", "-", "", Kind::Separator, nullptr, Enabled::NotSet, Checked::None},
    {"mFileSettings", "Settings...", "", Kind::AppItem, &C::_mFileSettings_Action, Enabled::WhileOn, Checked::None},
    {"mFileSep4", "-", "", Kind::Separator, nullptr, Enabled::NotSet, Checked::None},
    {"mFileQuit", "E&xit", "Ctrl+E", Kind::Quit, &C::_mFileQuit_Action, Enabled::Always, Checked::None},
    {"MenuEdit", "&Edit", "", Kind::Menu, nullptr, Enabled::NotSet, Checked::None},
    {"mEditUndo", "&Undo", "Ctrl+Z", Kind::Plain, &C::_mEditUndo_Action, Enabled::WhileOnWithUndo, Checked::None},
    {"mEditSep1", "-", "", Kind::Separator, nullptr, Enabled::NotSet, Checked::None},
    {"mEditCopy", "&Copy", "Ctrl+C", Kind::Plain, &C::_mEditCopy_Action, Enabled::WhileOn, Checked::None},
    {"mEditPaste", "&Paste", "Ctrl+V", Kind::Plain, &C::_mEditPaste_Action, Enabled::WhileOnWithText, Checked::None},
    {"mEditSep2", "-", "", Kind::Separator, nullptr, Enabled::NotSet, Checked::None},
    {"mEditReset", "Reset Calculator", "", Kind::Plain, &C::_mEditReset_Action, Enabled::Always, Checked::None},
    {"MenuView", "&View", "", Kind::Menu, nullptr, Enabled::NotSet, Checked::None},
    {"mViewTape", "Paper Tape", "Ctrl+T", Kind::Plain, &C::_mViewTape_Action, Enabled::Always, Checked::Tape},
    {"mViewSep1", "-", "", Kind::Separator, nullptr, Enabled::NotSet, Checked::None},
    {"mViewMem", "Memory Content", "Ctrl+m", Kind::Plain, &C::_mViewMem_Action, Enabled::Always, Checked::Memory},
    {"mViewSep2", "-", "", Kind::Separator, nullptr, Enabled::NotSet, Checked::None},
    {"mViewSmall", "Minimum Size", "Ctrl+1", Kind::Plain, &C::_mViewSmall_Action, Enabled::Always, Checked::SmallScale},
    {"mViewMedium", "Medium Size", "Ctrl+2", Kind::Plain, &C::_mViewMedium_Action, Enabled::Always,
     Checked::MediumScale},
    {"mViewLarge", "Large Size", "Ctrl+3", Kind::Plain, &C::_mViewLarge_Action, Enabled::Always, Checked::LargeScale},
    {"mViewFull", "Maximum Size", "", Kind::Plain, &C::_mViewFull_Action, Enabled::Always, Checked::None},
    {"mViewSep3", "-", "", Kind::Separator, nullptr, Enabled::NotSet, Checked::None},
    {"mViewPlus5", "Increase Size", "Ctrl++", Kind::Plain, &C::_mViewPlus5_Action, Enabled::Always, Checked::None},
    {"mViewMinus5", "Decrease Size", "Ctrl+-", Kind::Plain, &C::_mViewMinus5_Action, Enabled::Always, Checked::None},
}};

bool ruleHolds(Enabled rule, bool on, bool clipboardHasText) {
  switch (rule) {
  case Enabled::WhileOn:
    return on;
  case Enabled::WhileOnWithUndo:
    return on && Calculator::bUndo;
  case Enabled::WhileOnWithText:
    return on && clipboardHasText;
  case Enabled::Always:
  case Enabled::NotSet:
    break;
  }
  return true;
}

// The size marks compare exactly: a scale reached by steps marks nothing unless it is the very value.
bool checkMark(Checked checked, const MenuCommands& commands) {
  const double scale = Global_Variables::scrScale;
  switch (checked) {
  case Checked::Tape:
    return commands.tapeShown();
  case Checked::Memory:
    return commands.memoryShown();
  case Checked::SmallScale:
    return scale == 0.25;
  case Checked::MediumScale:
    return scale == 0.4;
  case Checked::LargeScale:
    return scale == 0.5;
  case Checked::None:
    break;
  }
  return false;
}

QAction::MenuRole roleOf(Kind kind) {
  if (kind == Kind::Quit)
    return QAction::QuitRole;
  return kind == Kind::AppItem ? QAction::ApplicationSpecificRole : QAction::NoRole;
}

// Before a key with Ctrl (every shortcut has it) is matched against the
// shortcuts, the items are brought up to date, so a shortcut acts exactly
// when its item would be enabled. A filter of its own: the menu bar adds and
// removes itself as the application's filter while Alt is held.
class RefreshBeforeShortcuts : public QObject {
public:
  explicit RefreshBeforeShortcuts(MainMenuBar& bar) : QObject(&bar), m_bar(bar) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ControlModifier))
      m_bar.Event_EnableMenuItems();
    return false;
  }

private:
  MainMenuBar& m_bar;
};

} // namespace

MainMenuBar::MainMenuBar(MenuCommands& commands, QWidget* parent) : QMenuBar(parent), m_commands(commands) {
  buildMenus();
  new RefreshBeforeShortcuts(*this);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MainMenuBar::clipboardChanged);
  clipboardChanged();
}

void MainMenuBar::buildMenus() {
  QMenu* menu = nullptr;
  for (const MenuRow& row : kRows) {
    const QString name = QString::fromLatin1(row.name);
    const QString caption = QString::fromUtf8(row.caption);
    if (row.kind == Kind::Menu) {
      menu = addMenu(caption);
      menu->setObjectName(name);
      menu->menuAction()->setObjectName(name);
      m_rowItems[&row - kRows.data()] = menu->menuAction();
      connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::Event_EnableMenuItems);
      continue;
    }
    QAction* action = row.kind == Kind::Separator ? menu->addSeparator() : menu->addAction(caption);
    m_rowItems[&row - kRows.data()] = action;
    action->setObjectName(name);
    action->setMenuRole(roleOf(row.kind));
    if (*row.shortcut != '\0')
      action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
    if (row.checked != Checked::None)
      action->setCheckable(true);
    if (row.command != nullptr) {
      const auto command = row.command;
      connect(action, &QAction::triggered, this, [this, action, command] { run(action, command); });
    }
  }
}

QAction* MainMenuBar::item(const QString& name) const { return findChild<QAction*>(name); }

// The clipboard is asked once per change, not on every key: asking another
// program's clipboard can take a while.
void MainMenuBar::clipboardChanged() {
  m_clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();
  Event_EnableMenuItems();
}

void MainMenuBar::Event_EnableMenuItems() {
  const bool on = !Global_Variables::bOFF;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const MenuRow& row = kRows[i];
    if (row.enabled == Enabled::NotSet)
      continue;
    QAction* action = m_rowItems[i];
    action->setEnabled(ruleHolds(row.enabled, on, m_clipboardHasText));
    if (row.checked != Checked::None)
      action->setChecked(checkMark(row.checked, m_commands));
  }
}

// The state may have changed since the rules last ran; a command runs only
// if its item is enabled now, and the items follow what it changed.
void MainMenuBar::run(QAction* action, void (MenuCommands::*command)()) {
  Event_EnableMenuItems();
  if (!action->isEnabled())
    return;
  (m_commands.*command)();
  Event_EnableMenuItems();
}

void MainMenuBar::setCalculatorMenusVisible(bool on) {
  // The bar keeps its height while its menus are hidden, so the face stays
  // where it is and no empty strip opens below it.
  if (!on)
    setMinimumHeight(std::max(minimumHeight(), sizeHint().height()));
  for (QAction* menu : {MenuFile(), MenuEdit(), MenuView()})
    menu->setVisible(on);
  // A hidden menu takes its shortcuts with it; Exit's stays with the window.
  if (QWidget* holder = window(); holder != this) {
    if (on)
      holder->removeAction(item(QStringLiteral("mFileQuit")));
    else
      holder->addAction(item(QStringLiteral("mFileQuit")));
  }
}
