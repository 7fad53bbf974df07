/*
 * Keeps each file type as a function-local static built on first use, and lists both, text first,
 * in pAllFileTypes.
 */
#include "memfile/ftypes.h"

namespace Ftypes {

const FileType& MemType() {
  static const FileType type{"Memory", ".lyn", "lyn", false, "", "", "", ""};
  return type;
}

const FileType& Text() {
  static const FileType type{"Text", ".txt", "txt", true, "TEXT", "R*ch", "", ""};
  return type;
}

void Initialize() { pAllFileTypes = {&Text(), &MemType()}; }

} // namespace Ftypes
