#include "glyph_art.h"

#include "face/key_layout.h"

#include <QPainter>
#include <QPolygonF>

#include <array>
#include <utility>

namespace GlyphArt {
namespace {

// Segments a..g: top, upper right, lower right, bottom, lower left, upper left,
// middle; then the letters' own: the upper and lower centre strokes of the I
// and the leg of the R, from the middle bar down to the lower right.
enum Segment : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64, H = 128, J = 256, K = 512 };

constexpr std::array<std::pair<std::string_view, unsigned>, 19> kGlyphSegments{{
    {"d00", A | B | C | D | E | F},
    {"d01", B | C},
    {"d02", A | B | D | E | G},
    {"d03", A | B | C | D | G},
    {"d04", B | C | F | G},
    {"d05", A | C | D | F | G},
    {"d06", A | C | D | E | F | G},
    {"d07", A | B | C},
    {"d08", A | B | C | D | E | F | G},
    {"d09", A | B | C | D | F | G},
    {"dminus", G},
    {"cE", A | D | E | F | G},
    {"ciu", A | D | H | J},
    {"cnu", A | B | C | E | F},
    {"cP", A | B | E | F | G},
    {"cru", A | B | E | F | G | K},
    {"cuu", B | C | D | E | F},
    {"cod", C | D | E | G},
    {"crd", E | G},
}};

const QColor kInk(22, 28, 20, 235);
constexpr double kThick = 15, kGap = 2;
constexpr double kLeft = 10, kRight = 70, kTop = 6, kMiddle = 60, kBottom = 114;
constexpr double kCentre = (kLeft + kRight) / 2;

QPolygonF horizontal(double y) {
  const double h = kThick / 2, l = kLeft + kGap, r = kRight - kGap;
  return QPolygonF({{l, y}, {l + h, y - h}, {r - h, y - h}, {r, y}, {r - h, y + h}, {l + h, y + h}});
}

QPolygonF vertical(double x, double top, double bottom) {
  const double h = kThick / 2, t = top + kGap, b = bottom - kGap;
  return QPolygonF({{x, t}, {x + h, t + h}, {x + h, b - h}, {x, b}, {x - h, b - h}, {x - h, t + h}});
}

// The R's leg: a stroke as wide as a segment, slanting from under the middle
// of the middle bar to the lower right corner.
QPolygonF leg() {
  const double h = kThick / 2, top = kMiddle + h + kGap, bottom = kBottom - kGap;
  return QPolygonF({{kCentre - h, top}, {kCentre + h, top}, {kRight, bottom}, {kRight - kThick, bottom}});
}

QImage transparentImage(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Solid, smooth-edged ink shapes.
void useInk(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
}

QImage cell(unsigned segments) {
  QImage image = transparentImage(FaceLayout::kCellWidth, FaceLayout::kCellHeight);
  QPainter p(&image);
  useInk(p);
  const double h = kThick / 2;
  const std::array<std::pair<Segment, QPolygonF>, 10> shapes{{
      {A, horizontal(kTop + h)},
      {B, vertical(kRight - h, kTop + h, kMiddle)},
      {C, vertical(kRight - h, kMiddle, kBottom - h)},
      {D, horizontal(kBottom - h)},
      {E, vertical(kLeft + h, kMiddle, kBottom - h)},
      {F, vertical(kLeft + h, kTop + h, kMiddle)},
      {G, horizontal(kMiddle)},
      {H, vertical(kCentre, kTop + h, kMiddle)},
      {J, vertical(kCentre, kMiddle, kBottom - h)},
      {K, leg()},
  }};
  for (const auto& [segment, shape] : shapes)
    if (segments & segment)
      p.drawPolygon(shape);
  return image;
}

// The separators sit in the gap before a cell, from 92 below the cell's top;
// the dot lines up with the bottom segment.
QImage separator(bool comma) {
  QImage image = transparentImage(FaceLayout::kSeparatorWidth, FaceLayout::kSeparatorHeight);
  QPainter p(&image);
  useInk(p);
  const double dotTop = kBottom - kThick - FaceLayout::kSeparatorTop;
  p.drawRect(QRectF(4, dotTop, kThick, kThick));
  if (comma)
    p.drawPolygon(QPolygonF({{4 + kThick, dotTop + kThick}, {10, 35}, {3, 35}, {4, dotTop + kThick}}));
  return image;
}

} // namespace

QImage Draw(std::string_view name) {
  if (name == "cBlank")
    return cell(0);
  if (name == "dpoint" || name == "dcoma")
    return separator(name == "dcoma");
  for (const auto& [glyph, segments] : kGlyphSegments)
    if (glyph == name)
      return cell(segments);
  return {};
}

} // namespace GlyphArt
