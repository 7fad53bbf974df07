#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <string_view>

class QPainter;

// Text helpers for the artwork: one sans-serif face everywhere, shrunk to fit.
namespace ArtText {

QFont SansBold(double pixelSize, bool italic = false);
QString FromUtf8(std::string_view text);
// Draws text centred in box, reducing the size from pixelSize until it fits.
void DrawFitted(QPainter& painter, const QRectF& box, const QString& text, double pixelSize, const QColor& colour,
                bool italic = false);

} // namespace ArtText
