/*
 * Gives the artwork tools one bold sans-serif font and a helper that draws text centred in a box,
 * trying smaller pixel sizes until the text fits.
 */
#include "art_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ArtText {

QFont SansBold(double pixelSize, bool italic) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setItalic(italic);
  font.setPixelSize(static_cast<int>(pixelSize));
  return font;
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void DrawFitted(QPainter& painter, const QRectF& box, const QString& text, double pixelSize, const QColor& colour,
                bool italic) {
  QFont font = SansBold(pixelSize, italic);
  // Sizes step down one pixel but stop above 8, so text that never fits is drawn at the last size
  // tried and may overflow; a pixelSize of 8 or less skips the loop.
  for (double size = pixelSize; size > 8; size -= 1) {
    font = SansBold(size, italic);
    const QRectF needed = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter, text);
    if (needed.width() <= box.width() && needed.height() <= box.height())
      break;
  }
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace ArtText
