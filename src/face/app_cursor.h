#pragma once

#include <Qt>

// Sets the application-wide mouse cursor (the face's keys and display use the
// pointing hand over themselves and the arrow elsewhere).
void SetApplicationCursor(Qt::CursorShape shape);
