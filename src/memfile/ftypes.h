#pragma once

#include <string>
#include <vector>

// The file types by which the open and save dialogs filter.
namespace Ftypes {

struct FileType {
  std::string name;       // shown in the dialogs' filter
  std::string extension;  // with its point
  std::string identifier; // uniform type identifier
  bool imported = false;
  std::string macType, macCreator, mimeType, conformsTo;
};

// Text first, then MemType; filled by Initialize.
inline std::vector<const FileType*> pAllFileTypes;

// Builds the list of file types; run once at start-up, harmless again.
void Initialize();

const FileType& MemType(); // memory files, ".lyn"
const FileType& Text();    // plain text, ".txt"

} // namespace Ftypes
