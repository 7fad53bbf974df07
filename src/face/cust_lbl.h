#pragma once

#include "face/key_layout.h"

#include <QLabel>

#include <cstdint>

// An annunciator label: bold sans-serif text, centred on one line, that keeps
// its design rectangle and design font size (pixels of the unscaled face).
// The shown size may be fractional (11.5 at a quarter scale), so the text is
// drawn scaled rather than with a whole-pixel font.
class custLBL : public QLabel {
public:
  custLBL(QWidget* parent, const FaceLayout::Rect& design, float fontSize, const QString& text);

  const std::int64_t oX, oY, oH, oW;
  const float FontSize;

  float shownFontSize() const { return m_shownFontSize; }
  void setShownFontSize(float pixels);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  float m_shownFontSize;
};
