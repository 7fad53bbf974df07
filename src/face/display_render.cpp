// The LCD: the display line rendered into glyph pictures, the frame around it
// and the undo indicator.
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"
#include "face/core_colour.h"
#include "face/resources.h"

#include <QPainter>

#include <array>
#include <utility>

namespace {

using FaceLayout::kCellGap;
using FaceLayout::kCellHeight;
using FaceLayout::kCellWidth;

using Getter = const Picture& (*)();

// Characters with a glyph of their own; every other one shows the blank cell.
constexpr std::array<std::pair<char, Getter>, 18> kGlyphs{{
    {'0', &Resources::d00},
    {'1', &Resources::d01},
    {'2', &Resources::d02},
    {'3', &Resources::d03},
    {'4', &Resources::d04},
    {'5', &Resources::d05},
    {'6', &Resources::d06},
    {'7', &Resources::d07},
    {'8', &Resources::d08},
    {'9', &Resources::d09},
    {'E', &Resources::cE},
    {'I', &Resources::ciu},
    {'N', &Resources::cnu},
    {'o', &Resources::cod},
    {'P', &Resources::cP},
    {'r', &Resources::crd},
    {'R', &Resources::cru},
    {'U', &Resources::cuu},
}};

// Null for the minus sign and the blank cell, which may stand in the sign cell.
Getter glyphOf(char c) {
  for (const auto& [character, getter] : kGlyphs)
    if (character == c)
      return getter;
  return nullptr;
}

// The frame picture's column for each column of the frame as drawn, whose
// display window spans the digit count: five slices side by side, the strip
// under the window and the filler after it stretched.
Picture::Columns frameColumns(std::int64_t digits) {
  using namespace FaceLayout;
  const int w = DisplayPictureWidth(digits);
  const int edgeLeft = w + kFrameStripLeft, fillerLeft = edgeLeft + kFrameEdgeWidth;
  // Source left and width, destination left and width of each slice.
  const std::array<std::array<int, 4>, 5> slices{{
      {0, kFrameLeftEnd, 0, kFrameLeftEnd},
      {kFrameStripLeft, kFrameStripWidth, kFrameStripLeft, w},
      {kFrameEdgeLeft, kFrameEdgeWidth, edgeLeft, kFrameEdgeWidth},
      {kFrameFillerLeft, kFrameFillerWidth, fillerLeft, kFrameRightLeft - fillerLeft},
      {kFrameRightLeft, kFrameRightWidth, kFrameRightLeft, kFrameRightWidth},
  }};
  Picture::Columns columns(static_cast<std::size_t>(kFaceWidth));
  for (const auto& [sourceLeft, sourceWidth, left, width] : slices)
    // Each column takes the source column under its centre, as an unsmoothed stretch does.
    for (int x = std::max(left, 0); x < std::min(left + width, kFaceWidth); ++x)
      columns[std::size_t(x)] = sourceLeft + (2 * (x - left) + 1) * sourceWidth / (2 * width);
  return columns;
}

} // namespace

void CalcContainer::DspNumber(const std::string& text) {
  // The new picture reuses the last one's pixels when it has their size:
  // fresh memory is costly at start-up, which renders three display lines.
  const QSize size(FaceLayout::DisplayPictureWidth(Settings_Vars::nDigits), FaceLayout::kDisplayPictureHeight);
  if (m_dspPic.size() != size)
    m_dspPic = QPixmap(size);
  m_dspPic.fill(Qt::transparent);
  QPainter g(&m_dspPic);
  const QRect cellSource(0, 0, kCellWidth, kCellHeight);
  const QRect separatorSource(0, 0, FaceLayout::kSeparatorWidth, FaceLayout::kSeparatorHeight);
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' || c == ',') {
      // A separator sits low in the gap before the current cell and takes no cell.
      const QRect target(x - kCellGap, FaceLayout::kSeparatorTop, FaceLayout::kSeparatorWidth,
                         FaceLayout::kSeparatorHeight);
      g.drawPixmap(target, (c == '.' ? Resources::dpoint() : Resources::dcoma()).pixmap(), separatorSource);
      continue;
    }
    const Getter glyph = glyphOf(c);
    const Picture& art = glyph ? glyph() : c == '-' ? Resources::dminus() : Resources::cBlank();
    g.drawPixmap(QRect(x, 0, kCellWidth, kCellHeight), art.pixmap(), cellSource);
    // A sign in the first place has no gap after it.
    x += kCellWidth + (i == 0 && !glyph ? 0 : kCellGap);
  }
  g.end();
  fitDisplayWidth();
  m_display->update();
}

void CalcContainer::fitDisplayWidth() {
  const int width =
      FaceLayout::Scaled(FaceLayout::DisplayDesignWidth(Settings_Vars::nDigits), Global_Variables::scrScale);
  if (width != m_display->width())
    m_display->resize(width, m_display->height());
}

const QPixmap& CalcContainer::frameArt() {
  const Picture& source = Resources::DspFrm();
  const QSize pixels = DevicePixels(*m_backFrame);
  if (source.cacheKey() == m_frameSourceKey && Settings_Vars::nDigits == m_frameDigits && pixels == m_frameSize &&
      !m_frameArt.isNull())
    return m_frameArt;
  m_frameSourceKey = source.cacheKey();
  m_frameDigits = Settings_Vars::nDigits;
  m_frameSize = pixels;
  m_frameArt = QPixmap::fromImage(source.decode(pixels, frameColumns(m_frameDigits)));
  return m_frameArt;
}

void CalcContainer::backFrame_Paint(QPainter& g) {
  g.fillRect(m_backFrame->rect(), LcdColour());
  g.drawPixmap(m_backFrame->rect(), frameArt());
}

void CalcContainer::Display_Paint(QPainter& g) {
  if (m_dspPic.isNull())
    return;
  g.fillRect(m_display->rect(), LcdColour());
  g.drawPixmap(m_display->rect(), m_scaledDisplay.get(m_dspPic, DevicePixels(*m_display)));
}

void CalcContainer::imgUndo_Paint(QPainter& g) {
  g.fillRect(m_imgUndo->rect(), LcdColour());
  g.drawPixmap(m_imgUndo->rect(), Resources::Undo().scaled(DevicePixels(*m_imgUndo)));
}
