#pragma once

#include "app/media_back_end.h"

#include <memory>

// Loads the lumarine_media module (see MediaBackEnd) when it is first asked
// for. Without the module, or without its libraries, every sound and text is
// dropped silently: null.
namespace MediaLoader {

std::unique_ptr<MediaBackEnd> Create();

// The folder the module is looked for in: the program's own unless set
// (tests); an empty folder restores that.
void SetFolder(const QString& folder);

} // namespace MediaLoader
