#pragma once

class Picture;
class QPainter;
class QRect;
class QWidget;

// The keyboard picture to draw now: the CLx legend set follows the
// delete-digit setting; with highlighting on, a pending f lights the f legends
// everywhere and a pending g lights the g legends on the keys only (they are
// printed on the keys, so the keyboard canvas never shows them).
const Picture& KeyboardPicture(bool forKey);

// Paints the part `area` (canvas pixels) of the keyboard canvas `canvas` at
// the painter's origin: the keyboard picture scaled once to the whole canvas
// and cut there, so that a key shows exactly the keyboard beneath it.
void PaintKeyboard(QPainter& painter, const QWidget& canvas, const QRect& area, bool forKey);
