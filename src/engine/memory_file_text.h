#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Memory files (.lyn): chosen sections of the calculator's memory as one
// compact JSON object, and the load of such a text back into the engine.
// Pure text <-> state; the ui does the file dialogs and the file I/O.
namespace File_Actions {

// The optional sections of a memory file, as the save dialog's boxes choose them.
struct MemorySections {
  bool stack = false;     // "STK"
  bool financial = false; // "FIN"
  bool registers = false; // "REG"
  bool program = false;   // "PRG"
  bool settings = false;  // "SETT"

  bool any() const { return stack || financial || registers || program || settings; }
  friend bool operator==(const MemorySections&, const MemorySections&) = default;
  static MemorySections All() { return {true, true, true, true, true}; }
};

// A larger file is refused unread: no memory file comes near it.
inline constexpr std::size_t kMaxMemoryFileSize = std::size_t{1} << 20;

inline constexpr const char* kFileErrorTitle = "File Error";
inline constexpr const char* kUnreadableFileText = "Can't read the memory file";
inline constexpr const char* kNothingToLoadText = "Nothing to load in the memory file";

// The memory file of the live state: "ID", "TYPE", "LOGIC", then the chosen sections.
std::string MemoryFileText(const MemorySections& sections);

// Loads a memory file's text, all or nothing: the whole text is checked
// first, and any fault shows one error box and changes nothing. Blank text
// and a file with no known key change nothing and say so. True when the memory
// was replaced; the undo records are then dropped and the program pointer is 0.
bool ApplyMemoryFile(std::string_view text);

// Shows the pending error "File Error" with this detail at once.
void ShowFileError(const std::string& detail);

} // namespace File_Actions
