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

using Getter = const QPixmap& (*)();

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

} // namespace

void CalcContainer::DspNumber(const std::string& text) {
  QPixmap picture(FaceLayout::DisplayPictureWidth(Settings_Vars::nDigits), FaceLayout::kDisplayPictureHeight);
  picture.fill(Qt::transparent);
  QPainter g(&picture);
  const QRect cellSource(0, 0, kCellWidth, kCellHeight);
  const QRect separatorSource(0, 0, FaceLayout::kSeparatorWidth, FaceLayout::kSeparatorHeight);
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' || c == ',') {
      // A separator sits low in the gap before the current cell and takes no cell.
      const QRect target(x - kCellGap, FaceLayout::kSeparatorTop, FaceLayout::kSeparatorWidth,
                         FaceLayout::kSeparatorHeight);
      g.drawPixmap(target, c == '.' ? Resources::dpoint() : Resources::dcoma(), separatorSource);
      continue;
    }
    const Getter glyph = glyphOf(c);
    const QPixmap& art = glyph ? glyph() : c == '-' ? Resources::dminus() : Resources::cBlank();
    g.drawPixmap(QRect(x, 0, kCellWidth, kCellHeight), art, cellSource);
    // A sign in the first place has no gap after it.
    x += kCellWidth + (i == 0 && !glyph ? 0 : kCellGap);
  }
  g.end();
  m_dspPic = picture;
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
  const QPixmap& source = Resources::DspFrm();
  if (source.isNull()) {
    m_frameArt = QPixmap();
    m_frameSourceKey = 0;
    return m_frameArt;
  }
  if (source.cacheKey() == m_frameSourceKey && Settings_Vars::nDigits == m_frameDigits)
    return m_frameArt;
  m_frameSourceKey = source.cacheKey();
  m_frameDigits = Settings_Vars::nDigits;
  const int w = FaceLayout::DisplayPictureWidth(m_frameDigits);
  const int h = FaceLayout::kFrameHeight;
  using namespace FaceLayout;
  // Source left and width, destination left and width of the five slices.
  const std::array<std::array<int, 4>, 5> slices{{
      {0, kFrameLeftEnd, 0, kFrameLeftEnd},
      {kFrameStripLeft, kFrameStripWidth, kFrameStripLeft, w},
      {kFrameEdgeLeft, kFrameEdgeWidth, w + kFrameStripLeft, kFrameEdgeWidth},
      {kFrameFillerLeft, kFrameFillerWidth, w + kFrameStripLeft + kFrameEdgeWidth,
       kFrameRightLeft - (w + kFrameStripLeft + kFrameEdgeWidth)},
      {kFrameRightLeft, kFrameRightWidth, kFrameRightLeft, kFrameRightWidth},
  }};
  m_frameArt = QPixmap(kFaceWidth, h);
  m_frameArt.fill(Qt::transparent);
  QPainter g(&m_frameArt);
  for (const auto& [sourceLeft, sourceWidth, left, width] : slices)
    if (width > 0)
      g.drawPixmap(QRect(left, 0, width, h), source, QRect(sourceLeft, 0, sourceWidth, h));
  return m_frameArt;
}

void CalcContainer::backFrame_Paint(QPainter& g) {
  g.fillRect(m_backFrame->rect(), LcdColour());
  g.drawPixmap(0, 0,
               m_scaledFrame.get(frameArt(), QRect(0, 0, FaceLayout::kFaceWidth, FaceLayout::kFrameHeight),
                                 m_backFrame->size(), m_backFrame->devicePixelRatioF()));
}

void CalcContainer::Display_Paint(QPainter& g) {
  if (m_dspPic.isNull())
    return;
  g.fillRect(m_display->rect(), LcdColour());
  g.drawPixmap(0, 0, m_scaledDisplay.get(m_dspPic, m_dspPic.rect(), m_display->size(), m_display->devicePixelRatioF()));
}

void CalcContainer::imgUndo_Paint(QPainter& g) {
  g.fillRect(m_imgUndo->rect(), LcdColour());
  const QPixmap& undo = Resources::Undo();
  g.drawPixmap(0, 0, m_scaledUndo.get(undo, undo.rect(), m_imgUndo->size(), m_imgUndo->devicePixelRatioF()));
}
