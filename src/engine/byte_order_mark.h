#pragma once

#include <string_view>

// The UTF-8 byte-order mark, which editors on some systems put at the start
// of a text file, some once more at every save. It is never part of the text
// of a file the program reads.
namespace ByteOrderMark {

// The text after all the marks at its start.
std::string_view Stripped(std::string_view text);

} // namespace ByteOrderMark
