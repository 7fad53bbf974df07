/*
 * Tests the dialog that chooses which memory sections to save. showFor reuses one shared instance
 * and presets its five boxes for each command. Other tests check the fixed layout and the tab
 * order, and what Ok does with nothing ticked, with a save, a cancelled save and a failed save.
 * Every way of closing it must discard the instance, so a later getInstance builds a new one with
 * all boxes ticked. isOpen runs the posted deletes first, so a QPointer to a closed dialog reads
 * as null.
 */
#include "memfile/w_file_data.h"

#include "engine/memory_file_text.h"
#include "memfile_fixture.h"

#include <gmock/gmock.h>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

using File_Actions::MemorySections;

class WFileDataTest : public MemfileTest {
protected:
  static std::vector<bool> ticked(WFileData& d) {
    // Box states are listed in the order stack, financial, registers, program, settings.
    return {d.cbStk().isChecked(), d.cbFin().isChecked(), d.cbRegs().isChecked(), d.cbPrgm().isChecked(),
            d.cbPref().isChecked()};
  }

  static void key(QWidget& target, Qt::Key k) {
    // The event is delivered at once to the widget, as a real key press on that control would be.
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
  }

  bool isOpen(const QPointer<WFileData>& dialog) {
    // Closing the dialog only posts its deletion, so the pending deletes must run before the
    // QPointer can go null.
    settle();
    return dialog && dialog->isVisible();
  }
};

TEST_F(WFileDataTest, EachCommandPresetsItsBoxesOnTheOneDialog) {
  const struct {
    const char* command;
    MemorySections preset;
    std::vector<bool> boxes;
  } commands[] = {
      {"File > Save...", MemorySections::All(), {true, true, true, true, true}},
      {"stack list", {.stack = true}, {true, false, false, false, false}},
      {"financial list", {.financial = true}, {false, true, false, false, false}},
      {"register list", {.registers = true}, {false, false, true, false, false}},
      {"program list", {.program = true}, {false, false, false, true, false}},
  };
  // The first dialog is opened with no boxes ticked, and each command afterwards must reuse it and
  // overwrite its boxes.
  WFileData* first = WFileData::showFor({});
  for (const auto& c : commands) {
    WFileData* dialog = WFileData::showFor(c.preset);
    EXPECT_EQ(dialog, first) << "never a second dialog";
    EXPECT_EQ(ticked(*dialog), c.boxes) << c.command;
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
  }
}

TEST_F(WFileDataTest, LaysOutTitleBoxesRulesAndButtons) {
  WFileData& d = *WFileData::showFor(MemorySections::All());
  EXPECT_EQ(d.size(), QSize(200, 270));
  // Equal minimum and maximum sizes mean the dialog cannot be resized.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  EXPECT_EQ(d.windowTitle(), "Untitled");
  EXPECT_EQ(d.findChild<QLabel*>("lblTitle")->text(), "Select the data to Save");
  const struct {
    QCheckBox& box;
    const char* caption;
    int top;
  } boxes[] = {{d.cbStk(), "Stack Registers", 40},
               {d.cbFin(), "Financial Registers", 70},
               {d.cbRegs(), "Storage Registers", 100},
               {d.cbPrgm(), "Program Memory", 140},
               {d.cbPref(), "Settings Data", 180}};
  for (const auto& b : boxes) {
    EXPECT_EQ(b.box.text(), b.caption);
    EXPECT_EQ(b.box.geometry(), QRect(30, b.top, 150, 20)) << b.caption;
  }
  for (const auto& [name, top] : {std::pair{"Line4", 30}, {"Line1", 130}, {"Line2", 170}, {"Line3", 210}})
    EXPECT_EQ(d.findChild<QWidget*>(name)->geometry(), QRect(0, top, 200, 1)) << name;
  EXPECT_EQ(d.buOk().text(), "Ok");
  EXPECT_EQ(d.buOk().geometry(), QRect(110, 230, 80, 20));
  EXPECT_TRUE(d.buOk().isDefault());
  EXPECT_EQ(d.buCancel().text(), "Cancel");
  EXPECT_EQ(d.buCancel().geometry(), QRect(10, 230, 80, 20));
}

TEST_F(WFileDataTest, TabRunsInTheOrderTheBoxesWereMade) {
  WFileData& d = *WFileData::showFor(MemorySections::All());
  std::vector<QWidget*> order;
  // Walks the focus chain from the registers box back round to itself and keeps only widgets that
  // accept tab focus.
  for (QWidget* w = d.cbRegs().nextInFocusChain(); w != &d.cbRegs(); w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus)
      order.push_back(w);
  EXPECT_THAT(order,
              ::testing::ElementsAre(&d.cbPrgm(), &d.cbStk(), &d.cbFin(), &d.cbPref(), &d.buOk(), &d.buCancel()));
}

TEST_F(WFileDataTest, OkWithNoBoxTickedKeepsTheDialogOpen) {
  QPointer<WFileData> d = WFileData::showFor({});
  // With nothing ticked, Ok shows a message instead of opening the file dialog.
  d->buOk().click();
  EXPECT_THAT(dialogs.messages, ::testing::ElementsAre("At least One data type should be selected"));
  EXPECT_TRUE(dialogs.asked.isEmpty()) << "no file dialog";
  EXPECT_TRUE(isOpen(d));
  // The dialog stays open and its boxes stay unticked.
  EXPECT_EQ(ticked(*d), std::vector<bool>(5, false));
}

TEST_F(WFileDataTest, TickedSectionsAreSavedThenTheDialogCloses) {
  dialogs.saveAnswer = path("Memory.lyn");
  QPointer<WFileData> d = WFileData::showFor({.program = true});
  // The preset ticks program, and settings is added by hand, so the file must hold exactly those
  // two sections.
  d->cbPref().setChecked(true);
  // Return is sent to a checkbox, yet Ok is the default button, so the dialog acts on it.
  key(d->cbStk(), Qt::Key_Return); // Enter chooses Ok wherever the focus is
  QFile file(path("Memory.lyn"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), File_Actions::MemoryFileText({.program = true, .settings = true}));
  EXPECT_FALSE(isOpen(d));
}

TEST_F(WFileDataTest, CancelledSaveClosesTheDialogSilently) {
  QPointer<WFileData> d = WFileData::showFor(MemorySections::All());
  // The empty save answer cancels the file dialog, and the data dialog still closes.
  d->buOk().click();
  EXPECT_EQ(dialogs.asked.size(), 1);
  EXPECT_TRUE(services.errorBoxes.empty());
  EXPECT_FALSE(isOpen(d));
}

TEST_F(WFileDataTest, FailedSaveKeepsTheDialogOpenWithItsBoxes) {
  // The target folder does not exist, so the write fails.
  dialogs.saveAnswer = path("no-such-folder/Memory.lyn");
  QPointer<WFileData> d = WFileData::showFor({.stack = true});
  d->buOk().click();
  EXPECT_THAT(services.errorBoxes, ::testing::ElementsAre("File Error\nCan't save the 'Memory.lyn' file"));
  EXPECT_TRUE(isOpen(d));
  // The dialog stays open with the stack box still the only one ticked, so the user can try again.
  EXPECT_EQ(ticked(*d), std::vector<bool>({true, false, false, false, false}));
}

TEST_F(WFileDataTest, CancelEscAndCloseBoxDiscardTheDialog) {
  // The Cancel button, the Escape key and a plain close must each discard the dialog.
  const std::function<void(WFileData&)> closers[] = {
      [](WFileData& d) { d.buCancel().click(); },
      [](WFileData& d) { key(d.cbFin(), Qt::Key_Escape); },
      [](WFileData& d) { d.close(); },
  };
  for (const auto& closeIt : closers) {
    QPointer<WFileData> d = WFileData::showFor({.registers = true});
    closeIt(*d);
    EXPECT_FALSE(isOpen(d));
    EXPECT_TRUE(d.isNull()) << "discarded";
    WFileData* next = WFileData::getInstance();
    // getInstance makes a fresh dialog here because the old one was deleted.
    EXPECT_EQ(ticked(*next), std::vector<bool>(5, true)) << "a new dialog starts with every box ticked";
    // The fresh dialog is deleted before the next pass, so showFor in that pass starts from a new
    // instance.
    delete next;
  }
  EXPECT_TRUE(dialogs.asked.isEmpty());
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
