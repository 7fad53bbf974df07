/*
 * Tests the editor that lays one field over each key of a keyboard picture. When a character is
 * typed into a field, the editor moves that character to the field's key in
 * Settings_Vars::keyEquiv, which maps a character code to a key index. Each test gets a fresh
 * container, built after the recording services and the message-box and help-tag hooks are in
 * place, so refusals land in messages and errorBoxes and tag rewrites land in tags.
 * typeInMainWindow looks a character up the way the main window does, to show that an edited map
 * presses the keys it names.
 */
#include "settings/key_equiv_container.h"

#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/key_dispatch.h"
#include "engine/services.h"
#include "engine/settings_text.h"
#include "engine/settings_vars.h"
#include "face/canvas.h"
#include "face/face_fixture.h"
#include "face/resources.h"
#include "settings/key_equiv_field.h"
#include "settings/key_equiv_hooks.h"
#include "settings/key_equiv_labels.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <array>
#include <memory>
#include <vector>

namespace {

using KeyMap = std::map<std::int64_t, std::int64_t>;

// Tags start as this text, so a tag that still holds it was never written by the editor.
const QString kUntouched = QStringLiteral("(untouched)");

class KeyEquivEditor : public ::testing::Test {
protected:
  void SetUp() override {
    ResetEngine();
    Resources::SetResourceFolder(BuiltResourceFolder());
    Global_Methods::InstallServices(&services);
    KeyEquivHooks::SetMessageBox([this](const QString& text) { messages.push_back(text); });
    // at() throws for an index outside the 39 tags, which fails the test instead of writing past
    // the array.
    KeyEquivHooks::SetHelpTagWriter([this](int index, const QString& tag) { tags.at(index) = tag; });
    tags.fill(kUntouched);
    panel = std::make_unique<KeyEquivContainer>();
  }
  // The panel is destroyed first, while the hooks it may call are still installed, and the engine
  // is reset last so no test's map or flags carry over.
  void TearDown() override {
    panel.reset();
    KeyEquivHooks::SetHelpTagWriter(nullptr);
    KeyEquivHooks::SetMessageBox(nullptr);
    Global_Methods::InstallServices(nullptr);
    ResetEngine();
  }

  QString field(int index) { return panel->efT(index).text(); }

  // Sends a press with the left button held, then a release with no button held, at field point
  // (3, 3), as a real click arrives.
  void click(int index) {
    KeyEquivField& target = panel->efT(index);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, QPointF(3, 3), target.mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&target, &event);
    }
  }

  // The event carries both the typed text and the key code, and keys that type nothing send empty
  // text.
  void type(int index, const QString& text, int key = 0, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&panel->efT(index), &event);
  }

  void clearKey() { panel->ClrClear().click(); }

  RecordingServices services;
  std::vector<QString> messages;
  std::array<QString, 39> tags;
  std::unique_ptr<KeyEquivContainer> panel;
};

// What the main window does with a typed character: look it up and press the key it names.
bool typeInMainWindow(char16_t character) {
  // Control codes are folded to Return's code before the lookup, the same way the editor stores
  // them.
  const auto found = Settings_Vars::keyEquiv.find(KeyEquivLabels::Normalised(character));
  if (found == Settings_Vars::keyEquiv.end())
    return false;
  // The map's value is a key index into the face layout, and that key's code is dispatched as if
  // the key were pressed.
  Calculator::DispatchKey(FaceLayout::kKeys.at(static_cast<std::size_t>(found->second)).code);
  return true;
}

// Key fields sit on a grid of ten column lefts and four row tops, each field 46 by 20. Field 0 is
// at column 7, row 4, and field 11 at column 1, row 1. The focus chain runs from Clear Key to
// field 28 and then to field 0, and it skips from 27 to 29, so it is not plain index order.
TEST_F(KeyEquivEditor, OpensWithTheFieldsOverTheKeysShowingTheFactoryMap) {
  EXPECT_EQ(panel->size(), QSize(600, 280));
  EXPECT_EQ(panel->keyboard().geometry(), QRect(0, 0, 600, 240));
  EXPECT_EQ(panel->ClrClear().geometry(), QRect(250, 250, 100, 20));
  EXPECT_EQ(panel->ClrClear().text(), "Clear Key");
  EXPECT_EQ(panel->efT(0).geometry(), QRect(365, 210, 46, 20));
  EXPECT_EQ(panel->efT(11).geometry(), QRect(12, 37, 46, 20));
  EXPECT_EQ(panel->efT(30).parentWidget(), &panel->keyboard());
  const int columnLefts[] = {12, 71, 130, 188, 247, 306, 365, 423, 482, 541};
  const int rowTops[] = {37, 95, 152, 210};
  for (const auto& key : FaceLayout::kKeys) {
    const int bottomRow = key.index == 30 ? 4 : key.row; // ENTER reaches down into row 4
    const QRect expected(columnLefts[key.column - 1], rowTops[bottomRow - 1], 46, 20);
    EXPECT_EQ(panel->efT(key.index).geometry(), expected) << key.index;
    EXPECT_EQ(panel->efT(key.index).Index, key.index);
  }
  EXPECT_EQ(field(1), "1");
  EXPECT_EQ(field(28), "TAB");
  EXPECT_EQ(field(29), "\u2190");
  EXPECT_EQ(field(30), "\u2b90");
  EXPECT_EQ(panel->keyIdx(), -1);
  EXPECT_FALSE(panel->keySelect().isVisibleTo(panel.get()));
  EXPECT_EQ(panel->ClrClear().nextInFocusChain(), &panel->efT(28));
  EXPECT_EQ(panel->efT(28).nextInFocusChain(), &panel->efT(0));
  EXPECT_EQ(panel->efT(27).nextInFocusChain(), &panel->efT(29));
  EXPECT_EQ(tags[0], kUntouched) << "opening leaves the face's tags alone";
}

// Selecting draws a red frame 2 pixels wider on each side than the field and selects the field's
// whole text. The pixel checks find red just left of ENTER's field and two pixels above it, and
// the field's pale yellow just inside it.
TEST_F(KeyEquivEditor, AClickFramesTheFieldInRed) {
  for (const int index : {17, 30}) {
    click(index);
    EXPECT_EQ(panel->keyIdx(), index);
    EXPECT_TRUE(panel->keySelect().isVisibleTo(panel.get()));
    EXPECT_EQ(panel->keySelect().geometry(), panel->efT(index).geometry().adjusted(-2, -2, 2, 2));
    EXPECT_EQ(panel->efT(index).selectedText(), field(index));
  }
  panel->show();
  const QImage picture = panel->grab().toImage();
  const QRect field = panel->efT(30).geometry();
  EXPECT_EQ(picture.pixelColor(field.left() - 1, field.center().y()), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(field.center().x(), field.top() - 2), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(field.left() + 1, field.top() + 1), QColor(255, 255, 169));
}

// The finger is the field's own cursor while the pointer is over it; the
// program's cursor stays untouched.
TEST_F(KeyEquivEditor, TheFieldsShowTheFingerPointer) {
  for (const int index : {0, 30}) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&panel->efT(index), &enter);
    EXPECT_EQ(panel->efT(index).cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel->efT(index), &leave);
    EXPECT_EQ(panel->efT(index).cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

TEST_F(KeyEquivEditor, ATypedCharacterMovesToTheFieldsKey) {
  // Typing a into field 5 maps a to key 5, frees 5 (the key's old character) and rewrites every
  // tag.
  type(5, "a");
  EXPECT_EQ(field(5), "a");
  EXPECT_EQ(Settings_Vars::keyEquiv.at('a'), 5);
  EXPECT_FALSE(Settings_Vars::keyEquiv.contains('5')) << "the key's old character is freed";
  EXPECT_EQ(tags[5], "a");
  EXPECT_EQ(tags[11], "n") << "every tag is rewritten";

  // Moving 1 from key 1 to key 5 empties key 1's field and tag and drops a, so key 5 holds a
  // single character and key 1 holds none.
  type(5, "1"); // held by key 1
  EXPECT_EQ(field(5), "1");
  EXPECT_EQ(field(1), "");
  EXPECT_EQ(tags[1], "");
  EXPECT_EQ(Settings_Vars::keyEquiv.at('1'), 5);
  EXPECT_EQ(Settings_Vars::keyEquiv.size(), 38u);

  type(7, "A");
  EXPECT_EQ(field(7), "A") << "upper and lower case are separate characters";

  // A committed input-method string goes through the same assignment as a key press.
  QInputMethodEvent composed;
  composed.setCommitString(QStringLiteral("w"));
  QApplication::sendEvent(&panel->efT(9), &composed);
  EXPECT_EQ(field(9), "w") << "a composed character is assigned, never inserted";
  EXPECT_FALSE(Settings_Vars::keyEquiv.contains('a'));
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(services.errorBoxes.empty());
}

// A field's text changes only through the editor. The selection that a
// middle click pastes exists only on X11: ctest runs this case under Xvfb.
using KeyEquivEditorOnX11 = KeyEquivEditor;

// Without an X11 selection there is nothing for a middle click to paste, so the case is skipped.
TEST_F(KeyEquivEditorOnX11, AMiddleClickPastesNothingIntoAField) {
  QClipboard& clipboard = *QGuiApplication::clipboard();
  if (!clipboard.supportsSelection())
    GTEST_SKIP() << "no X11 selection on this platform";
  clipboard.setText(QStringLiteral("HELLO"), QClipboard::Selection);
  const KeyMap before = Settings_Vars::keyEquiv;
  KeyEquivField& target = panel->efT(5);
  const QString shown = target.text();
  for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const QPointF at(10, 10);
    QMouseEvent event(type, at, target.mapToGlobal(at), Qt::MiddleButton,
                      type == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
  }
  EXPECT_EQ(target.text(), shown);
  EXPECT_EQ(Settings_Vars::keyEquiv, before);
  clipboard.clear(QClipboard::Selection);
}

// Each row types into field 3 and is stored under the code in the third column, so Ctrl+A's code 1
// is stored as 13.
TEST_F(KeyEquivEditor, ControlCharactersAreAssignedAsTheyAreLookedUp) {
  const struct {
    QString text;
    int key;
    std::int64_t code;
    const char* label;
  } cases[] = {
      {QStringLiteral("\x01"), Qt::Key_A, 13, "\u2b90"}, // Ctrl+A types code 1, read as Return
      {QStringLiteral("\t"), Qt::Key_Tab, 9, "TAB"},       {QStringLiteral("\b"), Qt::Key_Backspace, 8, "\u2190"},
      {QStringLiteral("\x1b"), Qt::Key_Escape, 27, "ESC"}, {QStringLiteral("\x7f"), Qt::Key_Delete, 127, "DEL"},
  };
  for (const auto& c : cases) {
    type(3, c.text, c.key);
    EXPECT_EQ(field(3), c.label) << c.code;
    EXPECT_EQ(Settings_Vars::keyEquiv.at(c.code), 3) << c.code;
  }
  // Each assignment took its code from the key that held it in the factory map: Return from ENTER
  // and Tab from x<>y.
  EXPECT_EQ(field(30), "") << "ENTER lost Return";
  EXPECT_EQ(field(28), "") << "x<>y lost Tab";
}

TEST_F(KeyEquivEditor, SpaceAndUnlabelledCharactersAreRefused) {
  const KeyMap before = Settings_Vars::keyEquiv;
  Global_Variables::bPrint = true;
  // With printing on, a refused space shows one error box and writes one tape line that wraps the
  // box's first line in asterisks, and it does not leave the calculator's error flag set.
  type(4, " ", Qt::Key_Space);
  EXPECT_EQ(
      services.errorBoxes,
      std::vector<std::string>{"The Space Key is not allowed.\nIt is used for spoken feedback, if it is enabled."});
  ASSERT_EQ(services.tape.size(), 1u);
  EXPECT_EQ(services.tape[0].keystroke, "*The Space Key is not allowed.*");
  EXPECT_FALSE(Global_Variables::bError);

  // Codes 28 and 233 are absent from the label table, and the last character lies beyond code 127.
  // Each one gets the hook's message box and changes no field, map entry or tag.
  for (const QString& refused : {QStringLiteral("\x1c"), QStringLiteral("\u00e9"), QStringLiteral("\u20ac")})
    type(4, refused);
  EXPECT_EQ(messages, std::vector<QString>(3, QStringLiteral("Key not allowed ")));
  EXPECT_EQ(field(4), "4");
  EXPECT_EQ(Settings_Vars::keyEquiv, before);
  EXPECT_EQ(tags[4], kUntouched);
}

TEST_F(KeyEquivEditor, TheSpaceRefusalKeepsAPendingCalculatorError) {
  Global_Variables::bError = true;
  Global_Variables::errTitle = "ERROR: Division";
  Global_Variables::errText = "Divide by zero";
  // The refusal's box does not overwrite a pending error, so its flag, title and text are
  // unchanged afterwards.
  type(4, " ", Qt::Key_Space);
  EXPECT_EQ(services.errorBoxes.size(), 1u) << "shown at once";
  EXPECT_TRUE(Global_Variables::bError);
  EXPECT_EQ(Global_Variables::errTitle, "ERROR: Division");
  EXPECT_EQ(Global_Variables::errText, "Divide by zero");
}

TEST_F(KeyEquivEditor, KeysThatTypeNothingChangeNothing) {
  const KeyMap before = Settings_Vars::keyEquiv;
  // Arrow, function, modifier and Home keys send empty text, so the field does nothing with them.
  for (const int key : {Qt::Key_Left, Qt::Key_F1, Qt::Key_Shift, Qt::Key_Control, Qt::Key_Home})
    type(6, QString(), key);
  EXPECT_EQ(field(6), "6");
  EXPECT_EQ(Settings_Vars::keyEquiv, before);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(services.errorBoxes.empty());
  EXPECT_EQ(tags[6], kUntouched);
}

TEST_F(KeyEquivEditor, ClearKeyUnmapsTheSelectedKeyEntirely) {
  const KeyMap factory = Settings_Vars::keyEquiv;
  // With no field clicked, the selection is -1 and Clear Key changes nothing.
  clearKey();
  EXPECT_EQ(Settings_Vars::keyEquiv, factory) << "nothing selected yet";

  click(12);
  type(20, "w");                     // typing elsewhere does not move the selection
  Settings_Vars::keyEquiv['K'] = 12; // a second character on i, as a settings file may hold
  panel->BuildCurrentEquiv();
  // std::map orders its entries by code, and K (75) comes before i (105), so i is the later one.
  EXPECT_EQ(field(12), "i") << "the later character in the map is shown";
  // Clear Key removes every character mapped to the selected key, both i and K, and leaves w on
  // key 20.
  clearKey();
  EXPECT_EQ(field(12), "");
  EXPECT_EQ(tags[12], "");
  EXPECT_FALSE(Settings_Vars::keyEquiv.contains('i'));
  EXPECT_FALSE(Settings_Vars::keyEquiv.contains('K'));
  EXPECT_EQ(Settings_Vars::keyEquiv.at('w'), 20);
  EXPECT_FALSE(typeInMainWindow(u'i'));

  const KeyMap cleared = Settings_Vars::keyEquiv;
  // A second clear finds nothing to remove and keeps key 12 selected.
  clearKey();
  EXPECT_EQ(Settings_Vars::keyEquiv, cleared);
  EXPECT_EQ(panel->keyIdx(), 12);
}

TEST_F(KeyEquivEditor, RefillingShowsOnlyWhatCanBeShownAndTheNextAssignmentDropsTheRest) {
  // Key 3 holds A and b, code 200 has no label, key 50 has no field, and nothing maps to key 0.
  // Only b, the higher code on key 3, is shown.
  Settings_Vars::keyEquiv = {{'A', 3}, {'b', 3}, {200, 4}, {'c', 50}, {'5', 5}};
  click(3);
  panel->BuildCurrentEquiv();
  EXPECT_EQ(field(3), "b");
  EXPECT_EQ(field(4), "");
  EXPECT_EQ(field(0), "");
  EXPECT_EQ(Settings_Vars::keyEquiv.size(), 5u) << "refilling leaves the map alone";
  EXPECT_EQ(panel->keyIdx(), 3) << "refilling keeps the selection";

  type(5, "5");
  // The next assignment drops every entry the fields could not show: A, 200 and c go, which leaves
  // 5 and b.
  EXPECT_EQ(Settings_Vars::keyEquiv, (KeyMap{{'5', 5}, {'b', 3}}));
}

TEST_F(KeyEquivEditor, TheMapSurvivesARestartAndTypedKeysPressTheirNewKeys) {
  type(1, "k");
  type(3, "K");
  type(26, "."); // SST takes the decimal point away from the point key
  const KeyMap edited = Settings_Vars::keyEquiv;
  // The map is written out as settings text, the engine is reset, and the text is read back.
  const std::string settingsFile = SettingsText::Write();

  ResetEngine();
  ASSERT_TRUE(SettingsText::Read(settingsFile));
  EXPECT_EQ(Settings_Vars::keyEquiv, edited);

  KeyEquivContainer reopened;
  EXPECT_EQ(reopened.efT(1).text(), "k");
  EXPECT_EQ(reopened.efT(3).text(), "K");
  EXPECT_EQ(reopened.efT(37).text(), "");

  // Typing k, K, k presses keys 1, 3, 1, so the edit line begins +131.
  for (const char16_t typed : {u'k', u'K', u'k'})
    EXPECT_TRUE(typeInMainWindow(typed));
  EXPECT_EQ(Calculator::editLine.substr(0, 4), "+131");
  EXPECT_FALSE(typeInMainWindow(u'1')) << "the old character no longer presses a key";
  EXPECT_FALSE(typeInMainWindow(u'3'));
}

TEST_F(KeyEquivEditor, TheKeyboardPictureFillsTheCanvas) {
  QWidget host;
  host.setAutoFillBackground(true);
  QPalette gray = host.palette();
  gray.setColor(QPalette::Window, QColor(70, 70, 70));
  host.setPalette(gray);
  host.resize(600, 280);
  // The container is a child of host, which deletes it.
  new KeyEquivContainer(&host);
  host.show();
  const QImage picture = host.grab().toImage();
  const QImage expected =
      Resources::KxCxN().pixmap().scaled(600, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
  ASSERT_FALSE(expected.isNull());
  for (const QPoint at : {QPoint(5, 5), QPoint(300, 20), QPoint(595, 235), QPoint(150, 120)})
    EXPECT_EQ(picture.pixelColor(at), expected.pixelColor(at)) << at.x() << "," << at.y();
  // The container leaves the strip below the picture unpainted.
  EXPECT_EQ(picture.pixelColor(10, 260), QColor(70, 70, 70)) << "the strip beneath shows the host's colour";
  // Setting KEY_EQUIV_PNG to a path saves the grabbed picture there for inspection.
  if (const QByteArray out = qgetenv("KEY_EQUIV_PNG"); !out.isEmpty())
    picture.save(QString::fromLocal8Bit(out));
}

} // namespace
