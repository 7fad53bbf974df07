#include "face/cust_lbl.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// The font is laid out at this pixel size and scaled down to the shown size.
constexpr int kLayoutPixels = 100;
// Share of the label's width a narrowed text may fill, so no stroke touches its edges.
constexpr double kFitShare = 0.94;
} // namespace

custLBL::custLBL(QWidget* parent, const FaceLayout::Rect& design, float fontSize, const QString& text)
    : QLabel(text, parent), oX(design.x), oY(design.y), oH(design.h), oW(design.w), FontSize(fontSize),
      m_shownFontSize(fontSize) {
  setGeometry(design.x, design.y, design.w, design.h);
  setAlignment(Qt::AlignCenter);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setFocusPolicy(Qt::NoFocus);
}

void custLBL::setShownFontSize(float pixels) {
  if (pixels == m_shownFontSize)
    return;
  m_shownFontSize = pixels;
  update();
}

void custLBL::paintEvent(QPaintEvent*) {
  if (m_shownFontSize <= 0)
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font(QStringLiteral("Helvetica"));
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setPixelSize(kLayoutPixels);
  const double k = static_cast<double>(m_shownFontSize) / kLayoutPixels;
  // A text wider than the label (a GTO sequence with its digits) is narrowed
  // to fit rather than cut at both ends; its height stays the font size.
  const double room = width() / k;
  const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
  const double narrow = textWidth > room * kFitShare ? room * kFitShare / textWidth : 1.0;
  painter.scale(k * narrow, k);
  painter.setFont(font);
  painter.setPen(QColor(1, 1, 1));
  painter.drawText(QRectF(0, 0, room / narrow, height() / k), Qt::AlignCenter | Qt::TextSingleLine, text());
}
