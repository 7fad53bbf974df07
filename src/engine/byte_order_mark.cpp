/*
 * Removes every UTF-8 byte-order mark at a text's start, however many repeat.
 */
#include "engine/byte_order_mark.h"

namespace ByteOrderMark {

std::string_view Stripped(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  while (text.starts_with(kMark))
    text.remove_prefix(kMark.size());
  return text;
}

} // namespace ByteOrderMark
