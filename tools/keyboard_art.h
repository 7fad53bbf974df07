#pragma once

#include <QImage>

// The keyboard pictures, 2400 x 960, one pixel per design unit of the face's
// keyboard area: every key drawn at its place from the key table.
namespace KeyboardArt {

enum class Highlight { None, F, G };

QImage Draw(bool delDigit, Highlight highlight);

} // namespace KeyboardArt
