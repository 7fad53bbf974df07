#pragma once

#include "settings/settings_hooks.h"

// The hooks installed by SettingsWindow::InstallHooks, shared by the window's files.
SettingsHooks& InstalledSettingsHooks();
