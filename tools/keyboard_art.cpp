/*
 * Paints the whole keyboard picture in one pass onto a fresh image. The order is fixed: a brushed
 * gradient body first, then a gold bracket and caption over each run of keys that share an f
 * group, then, key by key in table order, the key's f legend, its cap, and the legends on the
 * cap's top and front faces. Key rectangles come from the key table in face coordinates and are
 * shifted into picture coordinates. Cap colours depend on the key code, and the requested
 * highlight turns the matching f or g legends into filled pills.
 */
#include "keyboard_art.h"

#include "art_text.h"
#include "face/key_layout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace KeyboardArt {
namespace {

using FaceLayout::KeyInfo;

const QColor kLegendWhite(245, 245, 240);
const QColor kGold(232, 176, 74);
const QColor kBlue(92, 170, 255);
const QColor kBodyTop(46, 44, 42);
const QColor kBodyBottom(24, 23, 22);

constexpr double kCapRadius = 16;
constexpr double kTopFaceShare = 0.62; // of a plain key's height; the rest is the front with the g legend
// This is the front strip's height for a plain key of 140: 140 × 0.38 = 53.2. The same absolute
// height is used for every key, whatever its height.
constexpr double kFrontHeight = 140 * (1 - kTopFaceShare);

QRectF pictureRect(const KeyInfo& key) {
  const auto r = key.rect();
  // Moves the key up by the frame height, so that face coordinates become coordinates in this
  // picture.
  return QRectF(r.x, r.y - FaceLayout::kFrameHeight, r.w, r.h);
}

void drawBody(QPainter& p, const QSize& size) {
  QLinearGradient body(0, 0, 0, size.height());
  body.setColorAt(0, kBodyTop);
  body.setColorAt(1, kBodyBottom);
  // The image is created without being cleared, so this fill has to cover every pixel before
  // anything else is drawn.
  p.fillRect(QRect(QPoint(0, 0), size), body);
  // Fine horizontal brushing, as on an anodised plate.
  for (int y = 0; y < size.height(); y += 4)
    p.fillRect(0, y, size.width(), 1, QColor(255, 255, 255, y % 8 == 0 ? 5 : 2));
}

struct CapColours {
  QColor top, topShade, front, legend;
};

CapColours capColours(const KeyInfo& key, Highlight highlight) {
  // Codes 42 and 43 get gold and blue caps. Only the highlight that matches a cap's own colour
  // brightens its top.
  if (key.code == 42)
    return {highlight == Highlight::F ? QColor(255, 214, 120) : QColor(226, 168, 62), QColor(170, 118, 34),
            QColor(140, 96, 28), QColor(30, 22, 10)};
  if (key.code == 43)
    return {highlight == Highlight::G ? QColor(140, 200, 255) : QColor(70, 146, 228), QColor(40, 98, 170),
            QColor(30, 76, 136), QColor(250, 252, 255)};
  return {QColor(78, 76, 74), QColor(44, 43, 42), QColor(30, 29, 28), kLegendWhite};
}

void drawCap(QPainter& p, const KeyInfo& key, Highlight highlight) {
  const QRectF r = pictureRect(key);
  const CapColours c = capColours(key, highlight);
  // Shadow under the key.
  for (int i = 4; i >= 1; --i)
    p.fillPath(
        [&] {
          QPainterPath s;
          // There are four rings, from i = 4 down to 1, each grown by i and pushed down by 2i. The
          // largest ring is painted first, so the layers of alpha 28 pile up and darken toward the
          // key.
          s.addRoundedRect(r.adjusted(-i, 2 * i, i, 2 * i), kCapRadius + i, kCapRadius + i);
          return s;
        }(),
        QColor(0, 0, 0, 28));
  QPainterPath base;
  base.addRoundedRect(r, kCapRadius, kCapRadius);
  p.fillPath(base, c.front);
  // The top face is inset by 5 at each side and 3 at the top. Its height leaves the front strip
  // showing: for a 140 key, 140 − 53.2 − 3 = 83.8.
  const QRectF top(r.x() + 5, r.y() + 3, r.width() - 10, r.height() - kFrontHeight - 3);
  QLinearGradient grad(top.topLeft(), top.bottomLeft());
  grad.setColorAt(0, c.top);
  grad.setColorAt(1, c.topShade);
  QPainterPath topFace;
  topFace.addRoundedRect(top, kCapRadius - 4, kCapRadius - 4);
  p.fillPath(topFace, grad);
  p.setPen(QPen(QColor(255, 255, 255, 40), 2));
  p.drawLine(QPointF(top.left() + 12, top.top() + 2), QPointF(top.right() - 12, top.top() + 2));
}

void drawLegends(QPainter& p, const KeyInfo& key, bool delDigit, Highlight highlight) {
  const QRectF r = pictureRect(key);
  const QRectF top(r.x() + 8, r.y() + 6, r.width() - 16, r.height() - kFrontHeight - 10);
  const QRectF front(r.x() + 8, r.bottom() - kFrontHeight + 2, r.width() - 16, kFrontHeight - 6);
  const CapColours c = capColours(key, highlight);
  // Code 36 gets 46 instead of 54 as the size passed to DrawFitted.
  ArtText::DrawFitted(p, top, ArtText::FromUtf8(key.shownLegend(delDigit)), key.code == 36 ? 46 : 54, c.legend);
  const QString g = ArtText::FromUtf8(key.shownG(delDigit));
  // Keys without a g legend leave the front face bare.
  if (g.isEmpty())
    return;
  if (highlight == Highlight::G) {
    QPainterPath pill;
    pill.addRoundedRect(front.adjusted(6, 4, -6, -4), 10, 10);
    p.fillPath(pill, kBlue);
    ArtText::DrawFitted(p, front.adjusted(10, 4, -10, -4), g, 32, QColor(255, 255, 255));
  } else {
    ArtText::DrawFitted(p, front, g, 32, kBlue);
  }
}

// f legends stand in the gap above their key.
QRectF fBox(const KeyInfo& key) {
  const QRectF r = pictureRect(key);
  return QRectF(r.x() - 10, r.y() - 58, r.width() + 20, 50);
}

void drawFLegend(QPainter& p, const KeyInfo& key, Highlight highlight) {
  const QString f = ArtText::FromUtf8(key.f);
  if (f.isEmpty())
    return;
  // Grouped keys move their f box 12 lower, which keeps it clear of the group bracket line drawn
  // 74 above the key.
  const QRectF box = key.fGroup.empty() ? fBox(key) : fBox(key).adjusted(0, 12, 0, 0);
  if (highlight == Highlight::F) {
    QPainterPath pill;
    pill.addRoundedRect(box.adjusted(14, 4, -14, -2), 12, 12);
    p.fillPath(pill, kGold);
    ArtText::DrawFitted(p, box.adjusted(18, 4, -18, -2), f, 34, QColor(28, 20, 8));
  } else {
    ArtText::DrawFitted(p, box, f, 34, kGold);
  }
}

// A bracket over neighbouring keys whose f legends share a caption ("CLEAR").
void drawFGroups(QPainter& p) {
  for (std::size_t i = 0; i < FaceLayout::kKeys.size(); ++i) {
    const KeyInfo& first = FaceLayout::kKeys[i];
    // This skips ungrouped keys and keys that continue the previous key's group, so each run is
    // bracketed once. A run is only found when its keys are neighbours in the table.
    if (first.fGroup.empty() || (i > 0 && FaceLayout::kKeys[i - 1].fGroup == first.fGroup))
      continue;
    std::size_t last = i;
    while (last + 1 < FaceLayout::kKeys.size() && FaceLayout::kKeys[last + 1].fGroup == first.fGroup)
      ++last;
    const QRectF left = pictureRect(first), right = pictureRect(FaceLayout::kKeys[last]);
    const double y = left.y() - 74;
    const QString caption = ArtText::FromUtf8(first.fGroup);
    const QRectF captionBox(left.x(), y - 16, right.right() - left.x(), 32);
    QFont font = ArtText::SansBold(26);
    // The gap in the line is half the caption's width at size 26, plus 14 on each side of the
    // centre. At each end of the line, a tick drops 14 toward the keys.
    const double half = QFontMetricsF(font).horizontalAdvance(caption) / 2 + 14;
    const double mid = captionBox.center().x();
    p.setPen(QPen(kGold, 3));
    p.drawLine(QPointF(left.x() + 10, y + 14), QPointF(left.x() + 10, y));
    p.drawLine(QPointF(left.x() + 10, y), QPointF(mid - half, y));
    p.drawLine(QPointF(mid + half, y), QPointF(right.right() - 10, y));
    p.drawLine(QPointF(right.right() - 10, y), QPointF(right.right() - 10, y + 14));
    ArtText::DrawFitted(p, captionBox, caption, 26, kGold);
  }
}

} // namespace

// Highlight is passed to every key. Which keys actually change depends on their codes and on
// whether they have f or g legends.
QImage Draw(bool delDigit, Highlight highlight) {
  QImage image(FaceLayout::kKeyboard.w, FaceLayout::kKeyboard.h, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  drawBody(p, image.size());
  drawFGroups(p);
  for (const auto& key : FaceLayout::kKeys) {
    drawFLegend(p, key, highlight);
    drawCap(p, key, highlight);
    drawLegends(p, key, delDigit, highlight);
  }
  return image;
}

} // namespace KeyboardArt
