#pragma once

#include "memory/memory_rows.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the register and program lists showed at the last refresh, so that a
// refresh after a key rebuilds only the rows whose source changed. A change of
// the number format redoes every register, a change of entry mode every
// program line (ENTER reads "=" in algebraic mode).
class MemorySnapshot {
public:
  // The registers and program lines that differ from the last call, in order.
  std::vector<int> ChangedRegisters();
  std::vector<int> ChangedProgramLines();

private:
  bool m_registersValid = false, m_programValid = false;
  std::string m_format; // the number format the register texts were made in
  bool m_algebraic = false;
  std::array<std::uint64_t, MemoryRows::kRegisterRows> m_registerBits{};
  std::array<std::int64_t, MemoryRows::kRegisterRows> m_counts{};
  std::array<std::string, MemoryRows::kProgramRows> m_lines;
};
