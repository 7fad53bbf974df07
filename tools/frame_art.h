#pragma once

#include <QImage>

// The upper face and the small pictures: the display frame (2400 x 440, its
// LCD window left transparent so that the LCD colour shows through), the undo
// indicator and the tape's tool-button faces.
namespace FrameArt {

QImage DisplayFrame();
QImage UndoIndicator();
QImage ToolButton(bool green);

} // namespace FrameArt
