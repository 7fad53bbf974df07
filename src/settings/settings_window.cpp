/*
 * Builds the settings dialog from a constant table of control designs, wires each popup and button
 * to its handler by object name, and fills the popups from the Settings_Vars record. getInstance
 * creates the single window: the constructor runs Layout, then CreateControls (widgets, handlers,
 * the embedded key-equivalents editor, tab chain), and Event_Open then calls UpdItems. Every later
 * lookup goes through findChild by object name, so each name in kControls must be unique and the
 * binding names must match it. The installed hooks give the window its editor, its help-tag
 * rebuild and its display refresh.
 */
#include "settings/settings_window.h"

#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "face/modal_windows.h"
#include "settings/settings_hooks_store.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Chooses which widget CreateControls builds for a design; an Editor becomes the plain slot kept
// in m_kbdEquiv.
enum class Kind { Group, Editor, Popup, Label, Button };

// Coordinates stay in window space even for controls inside a group; CreateControls subtracts the
// group's origin when placing them.
struct Rect {
  int x, y, w, h;
};

// One control as it is built: rectangles in window coordinates, the tab
// position within its parent, and for a popup its rows (separated by CR LF)
// and the row selected at creation.
struct ControlDesign {
  Kind kind;
  const char* name;
  const char* parent; // its group box; null for the window
  Rect rect;
  // Ordered only against siblings under the same parent; the tabs of groups and top-level buttons
  // order the top-level chain, as focusKey combines them.
  int tab;
  const char* text;
  const char* tip;
  // Must lie within the popup's rows: 10 is the last of the eleven volume rows, 8 the last of the
  // nine brightness rows.
  int designRow;
};

// Row 0 is ON and row 1 is OFF; UpdItems maps a true flag to row 0.
constexpr const char* kOnOff = "ON\r\nOFF";
// Eleven rows where row n reads n, which is the row volumeRow computes for a volume in tens.
constexpr const char* kVolumes = "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10";

// In creation order: a later control lies above an earlier one.
constexpr std::array<ControlDesign, 40> kControls{{
    {Kind::Group, "gKeyboard", nullptr, {10, 310, 620, 330}, 8, "Keyboard Shortcuts", nullptr, 0},
    {Kind::Editor, "kbdEquiv", "gKeyboard", {20, 340, 600, 280}, 0, nullptr, nullptr, 0},
    {Kind::Group, "gNumbers", nullptr, {20, 5, 290, 155}, 0, "Numbers", nullptr, 0},
    {Kind::Popup,
     "ppNumFormat",
     "gNumbers",
     {190, 30, 80, 20},
     1,
     "FIX\r\nSCI\r\nENG\r\nALL",
     "Select the display number format",
     0},
    {Kind::Label, "lblNumFormat", "gNumbers", {30, 30, 150, 20}, 2, "Number Format", nullptr, 0},
    {Kind::Popup,
     "ppNdecs",
     "gNumbers",
     {190, 55, 80, 20},
     3,
     "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9",
     "Select the number of decimals to show",
     2},
    {Kind::Label, "lblNdecs", "gNumbers", {30, 55, 150, 20}, 4, "Number of Decimals", nullptr, 0},
    {Kind::Label, "lblDecSep", "gNumbers", {30, 80, 150, 20}, 5, "Decimal Separator", nullptr, 0},
    {Kind::Popup,
     "ppDecSep",
     "gNumbers",
     {190, 80, 80, 20},
     6,
     "Dot\r\nComma",
     "Select comma or period for decimal separation",
     0},
    {Kind::Label, "lblNdigits", "gNumbers", {30, 105, 150, 20}, 7, "Number of Digits", nullptr, 0},
    {Kind::Popup,
     "ppNdigits",
     "gNumbers",
     {190, 105, 80, 20},
     8,
     "10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16",
     "Select the number of digits to show in the display",
     0},
    {Kind::Label, "lblDates", "gNumbers", {30, 130, 110, 20}, 9, "Dates Format", nullptr, 0},
    {Kind::Popup, "ppDates", "gNumbers", {190, 130, 80, 20}, 10, "M.DY\r\nD.MY\r\nY.MD", "Select the date format", 0},
    {Kind::Group, "gSounds", nullptr, {330, 5, 290, 155}, 1, "Sounds", nullptr, 0},
    {Kind::Popup, "ppClkSound", "gSounds", {500, 30, 80, 20}, 0, kOnOff, "Enable Key click feedback sound", 0},
    {Kind::Label,
     "lblClkSound",
     "gSounds",
     {340, 30, 150, 20},
     1,
     "Click Sound",
     "Key click feedback sound ON or OFF",
     0},
    {Kind::Popup, "ppClkVol", "gSounds", {500, 55, 80, 20}, 2, kVolumes, "Set the Key click volume", 10},
    {Kind::Label, "lblClkVol", "gSounds", {340, 55, 150, 20}, 3, "Click Volume", nullptr, 0},
    {Kind::Label, "lblEffSound", "gSounds", {340, 80, 150, 20}, 4, "Sound Effects", nullptr, 0},
    {Kind::Popup, "ppEffSound", "gSounds", {500, 80, 80, 20}, 5, kOnOff, "Enable other feedback sound", 0},
    {Kind::Label, "lblEffVol", "gSounds", {340, 105, 150, 20}, 6, "Effects Volume", nullptr, 0},
    {Kind::Popup, "ppEffVol", "gSounds", {500, 105, 80, 20}, 7, kVolumes, "Set other sound effects volume", 10},
    {Kind::Label, "lblSpoken", "gSounds", {340, 130, 150, 20}, 10, "Spoken Feedback", nullptr, 0},
    {Kind::Popup, "ppSpoken", "gSounds", {500, 130, 80, 20}, 11, kOnOff, "Enable key function spoken feedback", 0},
    {Kind::Group, "gBehavior", nullptr, {20, 225, 600, 80}, 2, "Behavior", nullptr, 0},
    {Kind::Label, "lblClx", "gBehavior", {310, 250, 130, 20}, 8, "CLX Key Function ", nullptr, 0},
    {Kind::Popup,
     "ppClx",
     "gBehavior",
     {440, 250, 140, 20},
     9,
     "Delete Digit\r\nClear Display",
     "Select CLX key behavior",
     0},
    {Kind::Label, "lblInsPrgm", "gBehavior", {30, 250, 130, 20}, 10, "Insert Program Line", nullptr, 0},
    {Kind::Popup,
     "ppInsPrgm",
     "gBehavior",
     {160, 250, 110, 20},
     11,
     "Insert\r\nReplace",
     "Behavior for entering new key codes In PRGM mode.",
     0},
    {Kind::Label, "lblPrgmExec", "gBehavior", {30, 275, 130, 20}, 14, "Program Execution", nullptr, 0},
    {Kind::Popup,
     "ppExecPrgm",
     "gBehavior",
     {160, 275, 110, 20},
     15,
     "Normal\r\nFast",
     "Select Program execution speed.",
     0},
    {Kind::Label, "lblOPT", "gBehavior", {310, 275, 130, 20}, 16, "ON Key Function ", nullptr, 0},
    {Kind::Popup,
     "ppOnKey",
     "gBehavior",
     {440, 275, 140, 20},
     17,
     "Calculator OFF\r\nQuit Application",
     "Select ON key behavior",
     0},
    {Kind::Button, "buOk", nullptr, {470, 650, 80, 20}, 3, "Close", "Close the settings window", 0},
    {Kind::Button, "buDefault", nullptr, {90, 650, 80, 20}, 4, "Defaults", "Set default factory settings", 0},
    {Kind::Group, "gInterface", nullptr, {20, 165, 600, 55}, 11, "Interface", nullptr, 0},
    {Kind::Popup,
     "ppDspBrght",
     "gInterface",
     {190, 190, 80, 20},
     0,
     "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9",
     "Set the display brightness",
     8},
    {Kind::Label, "lblDspBrght", "gInterface", {30, 190, 150, 20}, 1, "Display Brightness", nullptr, 0},
    {Kind::Popup,
     "ppHighLight",
     "gInterface",
     {500, 190, 80, 20},
     2,
     kOnOff,
     "Enable \"f\" and \"g\" functions highlight",
     0},
    {Kind::Label, "lblHighLight", "gInterface", {340, 190, 150, 20}, 3, "Highlight 'f' and 'g'", nullptr, 0},
}};

using Handler = void (SettingsWindow::*)();

// Pairs a control's object name with the member it calls; CreateControls decides the signal by
// whether the name finds a popup.
struct Binding {
  const char* control;
  Handler handler;
};

// One entry for each of the 16 popups and both buttons; each name must exist in kControls as a
// popup or a button.
constexpr std::array<Binding, 18> kBindings{{
    {"ppNumFormat", &SettingsWindow::ppNumFormat_Change},
    {"ppNdecs", &SettingsWindow::ppNdecs_Change},
    {"ppDecSep", &SettingsWindow::ppDecSep_Change},
    {"ppNdigits", &SettingsWindow::ppNdigits_Change},
    {"ppDates", &SettingsWindow::ppDates_Change},
    {"ppClkSound", &SettingsWindow::ppClkSound_Change},
    {"ppClkVol", &SettingsWindow::ppClkVol_Change},
    {"ppEffSound", &SettingsWindow::ppEffSound_Change},
    {"ppEffVol", &SettingsWindow::ppEffVol_Change},
    {"ppSpoken", &SettingsWindow::ppSpoken_Change},
    {"ppClx", &SettingsWindow::ppClx_Change},
    {"ppInsPrgm", &SettingsWindow::ppInsPrgm_Change},
    {"ppExecPrgm", &SettingsWindow::ppExecPrgm_Change},
    {"ppOnKey", &SettingsWindow::ppOnKey_Change},
    {"buOk", &SettingsWindow::buOk_Action},
    {"buDefault", &SettingsWindow::buDefault_Action},
    {"ppDspBrght", &SettingsWindow::ppDspBrght_Change},
    {"ppHighLight", &SettingsWindow::ppHighLight_Change},
}};

// Linear search whose result is dereferenced unchecked, so the name must be in kControls.
const ControlDesign& designOf(const char* name) {
  return *std::find_if(kControls.begin(), kControls.end(),
                       [name](const ControlDesign& design) { return qstrcmp(design.name, name) == 0; });
}

// The tab position of the control's top-level ancestor, then its own within it.
std::pair<int, int> focusKey(const ControlDesign& design) {
  // A top-level control gets -1 as its second part, so it sorts ahead of any child of a group with
  // the same tab; e.g. buOk is {3,-1}, while ppClkVol is {1,2} through gSounds' tab 1.
  if (!design.parent)
    return {design.tab, -1};
  return {designOf(design.parent).tab, design.tab};
}

// Volumes have the row of their tens.
int volumeRow(std::int64_t volume) { return static_cast<int>(static_cast<double>(volume) / 10.0); }

// The row whose text is the value itself, -1 for none.
int textRow(const QComboBox& popupList, const std::string& value) {
  // The match is exact and case-sensitive, so "sci" finds no row in the "FIX/SCI/ENG/ALL" popup.
  return popupList.findText(QString::fromStdString(value), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// The row of a text setting. A value the popup has no row for becomes the
// first row's, so that the record and the popup agree.
int knownTextRow(const QComboBox& popupList, std::string& value) {
  // value is the record's own string, so an unknown setting is rewritten in place; e.g. fixMode
  // "XYZ" becomes "FIX" and row 0.
  if (textRow(popupList, value) < 0)
    value = popupList.itemText(0).toStdString();
  // Normally 0 after a rewrite; a popup with no rows gives an empty first text and the result
  // stays -1.
  return textRow(popupList, value);
}

} // namespace

// A function-local static, built on first use and shared by every file that includes the store
// header.
SettingsHooks& InstalledSettingsHooks() {
  static SettingsHooks hooks;
  return hooks;
}

// Replaces the whole set; a window already built keeps the refill function it got from the earlier
// hooks.
void SettingsWindow::InstallHooks(SettingsHooks hooks) { InstalledSettingsHooks() = std::move(hooks); }

// Event_Open runs UpdItems while the window is still hidden, so handlers fire for every popup
// whose stored row differs from its design row.
SettingsWindow* SettingsWindow::getInstance() {
  if (!Instance) {
    Instance = new SettingsWindow();
    Instance->Event_Open();
  }
  return Instance;
}

// An existing window is reused, so a second call only brings it to the front.
SettingsWindow* SettingsWindow::Open() {
  SettingsWindow* window = getInstance();
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

// Private, so windows come only through getInstance, keeping at most one.
SettingsWindow::SettingsWindow() {
  Layout();
  CreateControls();
}

// Clears the static pointer, so the next getInstance builds and fills a fresh window instead of
// returning a deleted one.
SettingsWindow::~SettingsWindow() {
  if (Instance == this)
    Instance = nullptr;
}

void SettingsWindow::Layout() {
  setObjectName(QStringLiteral("SettingsWindow"));
  ModalWindows::Adopt(*this, QStringLiteral("Calculator Settings"));
  // Closing deletes the window, which in turn resets Instance through the destructor.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(640, 690);
  // Centres on the primary screen's usable area; with no screen the default position stays.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void SettingsWindow::CreateControls() {
  for (const ControlDesign& design : kControls) {
    // The group is found by name, so every group must precede its children in kControls, as it
    // does in the table.
    QWidget* parent = design.parent ? static_cast<QWidget*>(findChild<QGroupBox*>(QLatin1String(design.parent))) : this;
    QWidget* control = nullptr;
    switch (design.kind) {
    case Kind::Group:
      control = new QGroupBox(QString::fromUtf8(design.text), parent);
      break;
    case Kind::Editor: {
      // The table has exactly one Editor entry, so m_kbdEquiv is set exactly once.
      control = m_kbdEquiv = new QWidget(parent);
      // Only the background: the editor's fields keep their own colours.
      QPalette background = m_kbdEquiv->palette();
      background.setColor(QPalette::Window, QColor(70, 70, 70));
      m_kbdEquiv->setPalette(background);
      m_kbdEquiv->setAutoFillBackground(true);
      break;
    }
    case Kind::Label:
      control = new QLabel(QString::fromUtf8(design.text), parent);
      break;
    case Kind::Popup: {
      auto* popupList = new QComboBox(parent);
      popupList->addItems(QString::fromUtf8(design.text).split(QStringLiteral("\r\n")));
      popupList->setCurrentIndex(design.designRow);
      control = popupList;
      break;
    }
    case Kind::Button:
      control = new QPushButton(QString::fromUtf8(design.text), parent);
      break;
    }
    control->setObjectName(QLatin1String(design.name));
    // The group's geometry was set in an earlier iteration, so mapTo gives its window position;
    // e.g. gNumbers at (20,5) puts ppNumFormat's (190,30) at (170,25) inside the group.
    const QPoint origin = parent == this ? QPoint() : parent->mapTo(this, QPoint());
    control->setGeometry(QRect(design.rect.x, design.rect.y, design.rect.w, design.rect.h).translated(-origin));
    if (design.tip)
      control->setToolTip(QString::fromUtf8(design.tip));
  }
  // Return presses "Close"; Escape closes the window as the dialog's reject.
  buOk().setDefault(true);
  // Otherwise the Defaults button, once focused, would become the one Return presses.
  buDefault().setAutoDefault(false);
  // Handlers are bound last, so the design rows run none of them.
  for (const auto& [name, handler] : kBindings) {
    // The handler is captured by value because the structured binding cannot be captured directly.
    if (auto* popupList = findChild<QComboBox*>(QLatin1String(name)))
      connect(popupList, &QComboBox::currentIndexChanged, this, [this, handler = handler] { (this->*handler)(); });
    else
      connect(&button(name), &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
  }
  // The hook builds the editor inside the slot and returns its refill call; without the hook the
  // slot stays empty and UpdItems skips the refill.
  if (const auto& embed = InstalledSettingsHooks().embedKeyEquiv)
    m_refillKeyEquiv = embed(*m_kbdEquiv);
  setFocusOrder();
}

void SettingsWindow::setFocusOrder() {
  std::vector<const ControlDesign*> focusable;
  for (const ControlDesign& design : kControls)
    if (design.kind == Kind::Popup || design.kind == Kind::Button)
      focusable.push_back(&design);
  std::sort(focusable.begin(), focusable.end(),
            [](const ControlDesign* a, const ControlDesign* b) { return focusKey(*a) < focusKey(*b); });
  // The editor, built second, already leads the chain; starting our chain with
  // the first control after it puts the editor's fields between "Defaults"
  // and the interface popups, where their tab positions place them.
  const int editorTab = designOf("gKeyboard").tab;
  // After sorting, only the interface popups (tab 11) lie past the editor's tab 8, so the chain
  // becomes ppDspBrght, ppHighLight, the Numbers, Sounds and Behavior popups, buOk, buDefault; if
  // none lay past it, find_if would return end and the order would stay as sorted.
  std::rotate(focusable.begin(),
              std::find_if(focusable.begin(), focusable.end(),
                           [editorTab](const ControlDesign* design) { return focusKey(*design).first > editorTab; }),
              focusable.end());
  // Links each control to the next, so the chain follows the rotated order.
  for (std::size_t i = 1; i < focusable.size(); ++i)
    setTabOrder(findChild<QWidget*>(QLatin1String(focusable[i - 1]->name)),
                findChild<QWidget*>(QLatin1String(focusable[i]->name)));
}

// Dereferenced unchecked: the name must belong to a popup created by CreateControls.
QComboBox& SettingsWindow::popup(const char* name) { return *findChild<QComboBox*>(QLatin1String(name)); }

QPushButton& SettingsWindow::button(const char* name) { return *findChild<QPushButton*>(QLatin1String(name)); }

void SettingsWindow::Event_Open() { UpdItems(); }

// Setting the index emits currentIndexChanged only when the row changes, and a row out of range
// clears the selection instead of keeping a stale one.
void SettingsWindow::select(QComboBox& popupList, int row) {
  popupList.setCurrentIndex(row >= 0 && row < popupList.count() ? row : -1);
}

void SettingsWindow::UpdItems() {
  using namespace Settings_Vars;
  select(ppClkSound(), bClickSnd ? 0 : 1);
  // Volumes are truncated to tens: 75 gives row 7 and 100 gives row 10, while 110 gives 11, which
  // selects none.
  select(ppClkVol(), volumeRow(iClickVol));
  select(ppEffSound(), bEffSnd ? 0 : 1);
  select(ppEffVol(), volumeRow(iEffVol));
  select(ppSpoken(), bSpeak ? 0 : 1);
  // May rewrite fixMode itself when the popup has no row for it.
  select(ppNumFormat(), knownTextRow(ppNumFormat(), fixMode));
  select(ppNdecs(), static_cast<int>(nDecs));
  // Any separator other than "." selects Comma.
  select(ppDecSep(), decSep == "." ? 0 : 1);
  // Digits 10 to 16 map to rows 0 to 6; e.g. 12 selects row 2.
  select(ppNdigits(), static_cast<int>(nDigits - 10));
  select(ppDates(), knownTextRow(ppDates(), fDate));
  // Brightness 1 to 9 maps to rows 0 to 8.
  select(ppDspBrght(), static_cast<int>(iDspBrth - 1));
  select(ppHighLight(), bHilight ? 0 : 1);
  select(ppInsPrgm(), bPrgIns ? 0 : 1);
  // Unlike the flags above, a true flag here selects row 1, since the popup lists Normal before
  // Fast and, below, Calculator OFF before Quit Application.
  select(ppExecPrgm(), bFast ? 1 : 0);
  select(ppClx(), bDelDigit ? 0 : 1);
  select(ppOnKey(), bOnKeyQuit ? 1 : 0);
  // Runs after every popup is set, so the editor sees the final record.
  if (m_refillKeyEquiv)
    m_refillKeyEquiv();
}

// Close
void SettingsWindow::buOk_Action() { close(); }

// Defaults
void SettingsWindow::buDefault_Action() {
  // The panels stay as they are: the window has no control for them.
  const bool tapeShown = Global_Variables::bWinTape;
  // Saved before InitSettings and written back after it, so whatever it sets these two flags to is
  // undone.
  const bool memoryShown = Global_Variables::bWinMem;
  Settings_Vars::InitSettings();
  Global_Variables::bWinTape = tapeShown;
  Global_Variables::bWinMem = memoryShown;
  // The keys' tooltips must name the factory keyboard keys that now press them.
  if (const auto& rebuild = InstalledSettingsHooks().rebuildHelpTags)
    rebuild();
  // Runs the handler of each popup whose row the reset changed, which writes and shows that
  // restored value.
  UpdItems();
  // Settings without a popup of their own (the algebraic mode) show on the face too.
  if (const auto& updateDisplay = InstalledSettingsHooks().updateDisplay)
    updateDisplay();
}
