#pragma once

#include "face/picture.h"
#include "face/resource_names.h"

#include <QString>

// The pictures beside the program, one accessor per file: the first request
// reads "<name>.png" from the resource folder and every later request returns
// the same picture. A picture that failed to load is null (it draws nothing)
// and is tried again at the next request.
namespace Resources {

#define LUMARINE_DECLARE_PICTURE(name, width, height) const Picture& name();
LUMARINE_PICTURES(LUMARINE_DECLARE_PICTURE)
#undef LUMARINE_DECLARE_PICTURE

// The picture at a position of ResourceNames::kPictures.
const Picture& PictureAt(std::size_t index);

// The folder the pictures come from: "resources" beside the program unless
// set. Setting it forgets every loaded picture (for tests and tools).
QString ResourceFolder();
void SetResourceFolder(const QString& folder);

// What the start tells the user when pictures or sounds are missing from the
// resource folder, naming the folder; empty when every file is there.
QString MissingNotice();

} // namespace Resources
