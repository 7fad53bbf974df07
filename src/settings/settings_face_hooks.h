#pragma once

#include "settings/settings_hooks.h"

class CalcContainer;

// The face's part of the settings window's hooks: display line, redraw and
// the immediate repaints of frame, LCD and keyboard. The panels, the help
// tags and the editor are left for the application to add.
SettingsHooks FaceSettingsHooks(CalcContainer& face);
