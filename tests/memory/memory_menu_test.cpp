// The popup menu built from a list's entries.
#include "memory/memory_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

// Entries become actions in their given order. "-" becomes a separator, a false second field
// disables the entry (entries without one are enabled), and non-ASCII text passes through
// unchanged.
TEST(MemoryMenu, EntriesBecomeActionsAndDashesSeparators) {
  const std::unique_ptr<QMenu> menu =
      BuildMemoryMenu({{"Copy"}, {"-"}, {"Load File...", false}, {QString::fromUtf8("\u00f712")}});
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0]->text(), "Copy");
  EXPECT_TRUE(actions[0]->isEnabled());
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->text(), "Load File...");
  EXPECT_FALSE(actions[2]->isEnabled());
  EXPECT_EQ(actions[3]->text(), QString::fromUtf8("\u00f712"));
}

} // namespace
