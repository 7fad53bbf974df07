#pragma once

class QPixmap;

// The keyboard picture to draw now: the CLx legend set follows the
// delete-digit setting; with highlighting on, a pending f lights the f legends
// everywhere and a pending g lights the g legends on the keys only (they are
// printed on the keys, so the keyboard canvas never shows them).
const QPixmap& KeyboardPicture(bool forKey);
