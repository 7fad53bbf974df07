// screen_part: saves a part of the X screen as a PNG, for the desktop test
// to compare what a person sees. The part is a rectangle, or a part of the
// calculator face whose top left corner and width on the screen are given.
// With `colour` it prints the part's one colour as R,G,B instead, or
// "several".
//
//   screen_part FILE rect X Y WIDTH HEIGHT
//   screen_part FILE lcd FACE_X FACE_Y FACE_WIDTH
//   screen_part FILE key INDEX FACE_X FACE_Y FACE_WIDTH
//   screen_part colour X Y WIDTH HEIGHT
#include "face/key_layout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QStringList>

#include <cstdio>

namespace {

int usage() {
  std::fputs("usage: screen_part FILE rect X Y WIDTH HEIGHT | FILE lcd FACE_X FACE_Y FACE_WIDTH |"
             " FILE key INDEX FACE_X FACE_Y FACE_WIDTH | colour X Y WIDTH HEIGHT\n",
             stderr);
  return 2;
}

// A design rectangle of the face on the screen: the face is 2400 units wide.
QRect onScreen(const FaceLayout::Rect& design, int faceX, int faceY, int faceWidth) {
  const double scale = faceWidth / double(FaceLayout::kFaceWidth);
  return {faceX + FaceLayout::Scaled(design.x, scale), faceY + FaceLayout::Scaled(design.y, scale),
          FaceLayout::Scaled(design.w, scale), FaceLayout::Scaled(design.h, scale)};
}

QPixmap grabbed(const QRect& part) {
  return QGuiApplication::primaryScreen()->grabWindow(0, part.x(), part.y(), part.width(), part.height());
}

// The part's one colour, or "several".
int printColour(const QRect& part) {
  const QImage image = grabbed(part).toImage().convertToFormat(QImage::Format_RGB32);
  if (image.isNull())
    return 1;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) {
        std::puts("several");
        return 0;
      }
  std::printf("%d,%d,%d\n", qRed(first), qGreen(first), qBlue(first));
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  QList<int> n;
  for (const QString& arg : args.mid(2))
    n << arg.toInt();
  if (args.size() == 5 && args[0] == "colour")
    return printColour(QRect(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt()));
  QRect part;
  if (args.size() == 6 && args[1] == "rect")
    part = QRect(n[0], n[1], n[2], n[3]);
  else if (args.size() == 5 && args[1] == "lcd")
    part = onScreen(FaceLayout::kDisplay, n[0], n[1], n[2]);
  else if (args.size() == 6 && args[1] == "key" && n[0] >= 0 && n[0] < FaceLayout::kKeyCount)
    part = onScreen(FaceLayout::kKeys[static_cast<std::size_t>(n[0])].rect(), n[1], n[2], n[3]);
  else
    return usage();
  return grabbed(part).save(args[0], "PNG") ? 0 : 1;
}
