#pragma once

#include <QByteArray>

class QImage;

// PNG files laid out for the program's fastest read: 8-bit RGB when every
// pixel is opaque, else 8-bit RGBA, and every row stored unfiltered. The
// program decodes the large pictures at start-up, and undoing the row
// filters costs it more than the filters save here (the artwork's flat
// areas and repeated keys compress as well without them).
namespace PngFile {

QByteArray Encode(const QImage& image);

} // namespace PngFile
