/*
 * Finds which register and program rows need rebuilding by comparing the engine's registers,
 * cash-flow counts and program lines with copies kept from the previous call. Each call updates
 * those copies, so a second call with nothing changed returns an empty list. The first call, or a
 * changed number format or entry mode, reports every row.
 */
#include "memory/memory_snapshot.h"

#include "engine/calculator_state.h"
#include "engine/settings_vars.h"

#include <bit>
#include <cstddef>

namespace {

std::string numberFormatKey() {
  using namespace Settings_Vars;
  // The format key joins the five display settings with '|', so a change in any one of them makes
  // the string differ from the stored one.
  return fixMode + '|' + std::to_string(nDecs) + '|' + std::to_string(nDigits) + '|' + decSep + '|' + thSep;
}

} // namespace

std::vector<int> MemorySnapshot::ChangedRegisters() {
  const std::string format = numberFormatKey();
  const bool all = !m_registersValid || format != m_format;
  m_registersValid = true;
  m_format = format;
  std::vector<int> changed;
  for (std::size_t r = 0; r < m_registerBits.size(); ++r) {
    // Registers are compared by bit pattern, so 0.0 and -0.0 count as a change, while a NaN that
    // stays the same does not.
    const auto bits = std::bit_cast<std::uint64_t>(Calculator::StoReg[r]);
    if (all || bits != m_registerBits[r] || Calculator::Nj[r] != m_counts[r]) {
      m_registerBits[r] = bits;
      m_counts[r] = Calculator::Nj[r];
      changed.push_back(static_cast<int>(r));
    }
  }
  return changed;
}

std::vector<int> MemorySnapshot::ChangedProgramLines() {
  const bool all = !m_programValid || Settings_Vars::bALG != m_algebraic;
  m_programValid = true;
  m_algebraic = Settings_Vars::bALG;
  std::vector<int> changed;
  for (std::size_t line = 0; line < m_lines.size(); ++line) {
    if (all || Calculator::PrgLst[line] != m_lines[line]) {
      m_lines[line] = Calculator::PrgLst[line];
      changed.push_back(static_cast<int>(line));
    }
  }
  return changed;
}
