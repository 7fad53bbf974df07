#pragma once

#include <QMenuBar>

#include <array>
#include <cstddef>

class MenuCommands;
class QAction;

// The File, Edit and View menus. Every item is found by its name; its
// enabled state and check mark follow the calculator and are recomputed
// before a menu opens, before a shortcut is matched, when the clipboard
// changes and after each command, so a shortcut never runs a command whose
// item would be disabled.
class MainMenuBar : public QMenuBar {
public:
  static constexpr std::size_t kItemCount = 28; // menus, items and separators

  // The commands must outlive the menu bar.
  explicit MainMenuBar(MenuCommands& commands, QWidget* parent = nullptr);

  // The menu or item of a name anywhere in the tree: a menu's own action for a menu.
  QAction* item(const QString& name) const;
  QAction* MenuFile() const { return item(QStringLiteral("MenuFile")); }
  QAction* MenuEdit() const { return item(QStringLiteral("MenuEdit")); }
  QAction* MenuView() const { return item(QStringLiteral("MenuView")); }
  QAction* mViewTape() const { return item(QStringLiteral("mViewTape")); }
  QAction* mViewMem() const { return item(QStringLiteral("mViewMem")); }

  // The enabling and check-mark rules, applied to every item they govern.
  void Event_EnableMenuItems();

  // The ON key: File, Edit and View are shown exactly while the calculator
  // is on. The shortcuts of hidden menus do not act: switched off, the
  // calculator answers nothing but its ON key and Exit.
  void setCalculatorMenusVisible(bool on);

private:
  void buildMenus();
  void clipboardChanged();
  void run(QAction* action, void (MenuCommands::*command)());

  MenuCommands& m_commands;
  std::array<QAction*, kItemCount> m_rowItems{}; // in the order of the menus' table
  bool m_clipboardHasText = false;
};
