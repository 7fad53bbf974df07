#pragma once

#include "engine/global_variables.h"

#include <QColor>

// The Qt form of a colour the core keeps.
inline QColor ToQColor(const Global_Variables::Rgb& c) { return {c.r, c.g, c.b}; }

// The LCD's colour at the present brightness: behind the display, the tape and
// the memory lists.
inline QColor LcdColour() { return ToQColor(Global_Variables::dspColor); }
