#include "frame_art.h"

#include "art_text.h"
#include "face/key_layout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace FrameArt {
namespace {

// The LCD window in frame-picture pixels. Its left end lies in the frame's
// left slice and its right end in the slice that follows the stretched strip,
// so the window grows with the digit count without distorting its corners.
constexpr QRectF kWindow(66, 100, 1275 - 66, 262);
constexpr double kWindowRadius = 26;
const QColor kInk(28, 34, 24);

QImage transparentImage(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void drawPlate(QPainter& p) {
  // Every decoration runs horizontally: the frame is stretched sideways.
  QLinearGradient plate(0, 0, 0, FaceLayout::kFrameHeight);
  plate.setColorAt(0, QColor(70, 68, 66));
  plate.setColorAt(0.08, QColor(52, 50, 48));
  plate.setColorAt(1, QColor(38, 37, 35));
  p.fillRect(QRectF(0, 0, FaceLayout::kFaceWidth, FaceLayout::kFrameHeight), plate);
  p.fillRect(QRectF(0, 0, FaceLayout::kFaceWidth, 3), QColor(140, 136, 130));
  p.fillRect(QRectF(0, FaceLayout::kFrameHeight - 26, FaceLayout::kFaceWidth, 4), QColor(196, 150, 66));
  p.fillRect(QRectF(0, FaceLayout::kFrameHeight - 22, FaceLayout::kFaceWidth, 22), QColor(30, 29, 28));
}

void drawWindow(QPainter& p) {
  QPainterPath bezel;
  bezel.addRoundedRect(kWindow.adjusted(-14, -14, 14, 14), kWindowRadius + 12, kWindowRadius + 12);
  QLinearGradient bevel(0, kWindow.top() - 14, 0, kWindow.bottom() + 14);
  bevel.setColorAt(0, QColor(18, 18, 18));
  bevel.setColorAt(1, QColor(96, 94, 90));
  p.fillPath(bezel, bevel);
  QPainterPath hole;
  hole.addRoundedRect(kWindow, kWindowRadius, kWindowRadius);
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.fillPath(hole, Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // A soft inner shadow along the top edge, as under glass.
  QLinearGradient shade(0, kWindow.top(), 0, kWindow.top() + 18);
  shade.setColorAt(0, QColor(0, 0, 0, 70));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillPath(hole, shade);
}

void drawBrand(QPainter& p) {
  const QRectF area(FaceLayout::kFrameRightLeft + 40, 96, FaceLayout::kFrameRightWidth - 80, 270);
  ArtText::DrawFitted(p, QRectF(area.x(), area.y(), area.width(), 70), QStringLiteral("KOV-LYN"), 64,
                      QColor(214, 210, 202));
  // Italic glyphs lean past their advance: leave them room on both sides.
  ArtText::DrawFitted(p, QRectF(area.x() + 16, area.y() + 80, area.width() - 32, 100), QStringLiteral("Lumarine"), 74,
                      QColor(220, 170, 80), true);
  ArtText::DrawFitted(p, QRectF(area.x(), area.y() + 196, area.width(), 40), QStringLiteral("FINANCIAL  CALCULATOR"),
                      26, QColor(160, 156, 150));
}

} // namespace

QImage DisplayFrame() {
  QImage image = transparentImage(FaceLayout::kFaceWidth, FaceLayout::kFrameHeight);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  drawPlate(p);
  drawWindow(p);
  drawBrand(p);
  return image;
}

QImage UndoIndicator() {
  // Drawn at twice the canvas's design size, for a crisp result when scaled down.
  QImage image = transparentImage(180, 100);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kInk, 10, Qt::SolidLine, Qt::RoundCap));
  QPainterPath arc;
  arc.moveTo(62, 34);
  arc.lineTo(118, 34);
  arc.cubicTo(160, 34, 160, 86, 118, 86);
  arc.lineTo(70, 86);
  p.drawPath(arc);
  QPainterPath head;
  head.moveTo(30, 34);
  head.lineTo(70, 10);
  head.lineTo(70, 58);
  head.closeSubpath();
  p.fillPath(head, kInk);
  return image;
}

QImage ToolButton(bool green) {
  // Three columns of 20: left cap, stretchable middle, right cap.
  QImage image = transparentImage(60, 60);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, 60);
  fill.setColorAt(0, green ? QColor(120, 220, 120) : QColor(86, 86, 90));
  fill.setColorAt(0.5, green ? QColor(50, 170, 60) : QColor(44, 44, 48));
  fill.setColorAt(1, green ? QColor(26, 110, 34) : QColor(18, 18, 20));
  QPainterPath pill;
  pill.addRoundedRect(QRectF(1, 1, 58, 58), 18, 18);
  p.fillPath(pill, fill);
  p.setPen(QPen(QColor(0, 0, 0, 160), 2));
  p.drawPath(pill);
  return image;
}

} // namespace FrameArt
