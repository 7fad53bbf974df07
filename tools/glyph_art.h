#pragma once

#include <QImage>
#include <string_view>

// LCD glyphs: seven-segment cells of 80 x 120 and the 20 x 36 separators,
// dark ink on transparency so that the LCD colour shows through.
namespace GlyphArt {

// The picture of a glyph resource ("d00".."d09", "dminus", "cE", ..., "dpoint",
// "dcoma"); a null image for a name that is no glyph.
QImage Draw(std::string_view name);

} // namespace GlyphArt
