// The memory panel's cell clicks: the marked-row rule, the context menus and
// the commands they run.
#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/program_entry.h"
#include "engine/services.h"
#include "face/x_clipboard.h"
#include "memory/memory_commands.h"
#include "memory/memory_container.h"
#include "memory/memory_rows.h"

namespace {

// The Load and Save entries are matched by their whole text in withFileEntries, not by their
// prefix.
const QString kLoadFile = QStringLiteral("Load File...");
const QString kSaveFile = QStringLiteral("Save File...");
// An entry with this text is a separator; chooseEntry never returns it, even if the chooser does.
const QString kSeparator = QStringLiteral("-");

// The command of an entry is named by its first two characters.
QStringView prefixOf(const QString& entry) { return QStringView(entry).left(2); }

MemoryMenuEntries valueEntries() {
  // Copy, Paste and Clear give the prefixes Co, Pa and Cl, which runValueCommand tests.
  return {{QStringLiteral("Copy")}, {QStringLiteral("Paste")}, {QStringLiteral("Clear")}, {kSeparator}};
}

MemoryMenuEntries fileAndReset(const QString& reset) { return {{kLoadFile}, {kSaveFile}, {kSeparator}, {reset}}; }

MemoryMenuEntries registerMenu() {
  // The prefixes In, De, Co, Pa, Cl, Lo, Sa and Re are all distinct, as the two-character dispatch
  // in lbReg_CellClick needs.
  return MemoryMenuEntries{{QStringLiteral("Insert")}, {QStringLiteral("Delete")}, {kSeparator}} + valueEntries() +
         fileAndReset(QStringLiteral("Reset Registers"));
}

// Lines 1..999 offer the line commands; line 0 only the file and reset entries.
MemoryMenuEntries programMenu(bool lineCommands) {
  MemoryMenuEntries entries{{kLoadFile}, {kSaveFile}, {kSeparator}};
  if (lineCommands)
    entries += {
        {QStringLiteral("Insert Line")}, {QStringLiteral("Delete Line")}, {QStringLiteral("Clear Line")}, {kSeparator}};
  entries += {QStringLiteral("Reset Program")};
  return entries;
}

MemoryMenuEntries financialMenu() {
  // The entries x12 and ÷12 give the prefixes x1 and ÷1, which lbFin_CellClick tests.
  return valueEntries() + MemoryMenuEntries{{QStringLiteral("x12")}, {QStringLiteral("\u00f712")}, {kSeparator}} +
         fileAndReset(QStringLiteral("Reset Financial"));
}

MemoryMenuEntries stackMenu() {
  // The arrow entries give the prefixes ↑R and ↓R, which lbStk_CellClick tests.
  return valueEntries() +
         MemoryMenuEntries{{QStringLiteral("\u2191Roll Up")}, {QStringLiteral("\u2193Roll Down")}, {kSeparator}} +
         fileAndReset(QStringLiteral("Reset Stack"));
}

} // namespace

// While the calculator is off the panel ignores clicks, as the keys do; while
// a program runs a click only stops it, as a key press does.
bool MemoryContainer::clicksAccepted() {
  if (Global_Variables::bOFF)
    return false;
  if (Calculator::bPrgRun) {
    Calculator::bPrgRun = false;
    return false;
  }
  return true;
}

// A click on the selected row removes the selection and opens nothing.
bool MemoryContainer::toggleSelection(MemoryListView& list, int row) {
  // A click on the row that is already selected deselects it; a further click selects the row and
  // opens the menu again.
  if (row == list.selectedRow()) {
    list.setSelectedRow(-1);
    return false;
  }
  list.setSelectedRow(row);
  return true;
}

MemoryMenuEntries MemoryContainer::withFileEntries(MemoryMenuEntries entries) const {
  // Load and Save are disabled when the matching hook is unset, so runFileCommand only calls hooks
  // that exist.
  for (MemoryMenuEntry& entry : entries) {
    if (entry.text == kLoadFile)
      entry.enabled = static_cast<bool>(m_hooks.loadFile);
    else if (entry.text == kSaveFile)
      entry.enabled = static_cast<bool>(m_hooks.saveFile);
  }
  return entries;
}

QString MemoryContainer::chooseEntry(const MemoryMenuEntries& offered, const QPoint& globalPos) {
  // Key input takes focus back before the chooser runs, when a hook for that is set.
  if (m_hooks.focusKeyInput)
    m_hooks.focusKeyInput();
  const MemoryMenuEntries entries = withFileEntries(offered);
  const QString chosen = m_chooser(entries, globalPos);
  // The chosen text is accepted only when it matches an enabled, non-separator entry. Anything
  // else, including a dismissed menu, gives an empty string whose prefix matches no command.
  for (const MemoryMenuEntry& entry : entries)
    if (entry.text == chosen && entry.enabled && chosen != kSeparator)
      return chosen;
  return {};
}

// refused is set only by Paste, when Pasted gives nothing, and the value then stays as it was. A
// prefix this method does not know returns false, so the caller can try the file commands next.
bool MemoryContainer::runValueCommand(QStringView prefix, StoredValue& value, bool& refused) {
  if (prefix == u"Co") {
    XClipboard::Copy(value);
  } else if (prefix == u"Pa") {
    const auto pasted = XClipboard::Pasted();
    refused = !pasted;
    if (pasted)
      value = *pasted;
  } else if (prefix == u"Cl") {
    value = 0;
  } else {
    return false;
  }
  return true;
}

// The SaveChoice sets only the section of the list that was clicked; a prefix other than Lo or Sa
// returns false.
bool MemoryContainer::runFileCommand(QStringView prefix, const SaveChoice& save) {
  if (prefix == u"Lo")
    m_hooks.loadFile();
  else if (prefix == u"Sa")
    m_hooks.saveFile(save);
  else
    return false;
  return true;
}

void MemoryContainer::finishCommand(bool refused) {
  // A refused command only sounds the error, so the Undo stack and number entry stay as they were.
  if (refused) {
    Global_Methods::PlaySound(Global_Methods::kSoundError);
    return;
  }
  // No later Undo may write old values over the panel's edit.
  Calculator::UndoStack.clear();
  Calculator::EndOfEditing();
  Global_Methods::Services().updateDisplay();
}

void MemoryContainer::lbReg_CellClick(int row, QPoint globalPos) {
  if (!clicksAccepted() || !toggleSelection(*m_lbReg, row))
    return;
  const QString chosen = chooseEntry(registerMenu(), globalPos);
  const QStringView command = prefixOf(chosen);
  bool refused = false;
  // Only Insert can be refused, when InsertRegister reports false; Delete and Reset are never
  // refused.
  if (command == u"In")
    refused = !MemoryCommands::InsertRegister(row);
  else if (command == u"De")
    MemoryCommands::DeleteRegister(row);
  else if (command == u"Re")
    MemoryCommands::ResetRegisters();
  else if (!runValueCommand(command, Calculator::StoReg[static_cast<std::size_t>(row)], refused) &&
           !runFileCommand(command, {.registers = true}))
    return;
  finishCommand(refused);
}

void MemoryContainer::lbPrg_CellClick(int row, QPoint globalPos) {
  // Rather than toggling a selection, a click moves the program pointer to the row; a click on the
  // current line does nothing, not even open a menu.
  if (!clicksAccepted() || row == Calculator::prgLine)
    return;
  Calculator::prgLine = row;
  // In program mode the display shows the new line at once, before the menu opens.
  if (Calculator::bPrgMode) {
    Calculator::DisplayPrg();
    Global_Methods::Services().dspNumber(Calculator::dspLine);
  }
  Calculator::EndOfEditing();
  Global_Methods::Services().updateDisplay();
  const QString chosen = chooseEntry(programMenu(row != 0), globalPos);
  const QStringView command = prefixOf(chosen);
  bool refused = false;
  if (row != 0 && command == u"In")
    refused = !MemoryCommands::InsertLine(row);
  else if (row != 0 && command == u"De")
    MemoryCommands::DeleteLine(row);
  else if (row != 0 && command == u"Cl")
    MemoryCommands::ClearLine(row);
  else if (command == u"Re")
    MemoryCommands::ResetProgram();
  else if (!runFileCommand(command, {.program = true}))
    return;
  finishCommand(refused);
}

void MemoryContainer::lbFin_CellClick(int row, QPoint globalPos) {
  if (!clicksAccepted() || !toggleSelection(*m_lbFin, row))
    return;
  const QString chosen = chooseEntry(financialMenu(), globalPos);
  const QStringView command = prefixOf(chosen);
  bool refused = false;
  // x12, ÷12 and Reset take no row, while Copy, Paste and Clear act on the financial value at the
  // clicked row.
  if (command == u"x1")
    MemoryCommands::TimesTwelve();
  else if (command == u"\u00f71")
    MemoryCommands::DivideByTwelve();
  else if (command == u"Re")
    MemoryCommands::ResetFinancial();
  else if (!runValueCommand(command, MemoryRows::FinancialValue(row), refused) &&
           !runFileCommand(command, {.financial = true}))
    return;
  finishCommand(refused);
}

void MemoryContainer::lbStk_CellClick(int row, QPoint globalPos) {
  if (!clicksAccepted() || !toggleSelection(*m_lbStk, row))
    return;
  const QString chosen = chooseEntry(stackMenu(), globalPos);
  const QStringView command = prefixOf(chosen);
  bool refused = false;
  // Roll Up, Roll Down and Reset take no row, while Copy, Paste and Clear act on the stack value
  // at the clicked row.
  if (command == u"\u2191R")
    MemoryCommands::RollUp();
  else if (command == u"\u2193R")
    MemoryCommands::RollDown();
  else if (command == u"Re")
    MemoryCommands::ResetStack();
  else if (!runValueCommand(command, MemoryRows::StackValue(row), refused) && !runFileCommand(command, {.stack = true}))
    return;
  finishCommand(refused);
}
