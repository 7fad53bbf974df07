/*
 * Turns a scale into the face's pixel size and the rectangles of the tape and memory panels, and
 * turns sizes the user drags, or the screen offers, back into a clamped scale. The placement
 * helpers work out where the window stands after an edge drag, when centred, or when pushed back
 * onto the screen. All of them work only on the values passed in and the design constants.
 */
#include "app/main_layout.h"

#include "face/key_layout.h"

#include <algorithm>
#include <cmath>

namespace MainLayout {
namespace {

constexpr double kDesignWidth = FaceLayout::kFaceWidth;
constexpr double kDesignHeight = FaceLayout::kFaceHeight;
constexpr double kLargestSide = 100000; // keeps any scale's size inside int

// Clamped before the cast so no scale can overflow int; the fraction is dropped, so 599.9 becomes
// 599.
int truncated(double value) { return static_cast<int>(std::clamp(value, 0.0, kLargestSide)); }

} // namespace

double ClampScale(double scale) {
  if (std::isnan(scale))
    return kMinScale;
  return std::clamp(scale, kMinScale, kMaxScale);
}

QSize FaceSize(double scale) {
  if (std::isnan(scale))
    scale = kMinScale;
  // A NaN scale falls back to the smallest; the 600 x 340 floors hold wherever the scaled design
  // is smaller.
  return {truncated(std::max(600.0, kDesignWidth * scale)), truncated(std::max(340.0, kDesignHeight * scale))};
}

Geometry Compute(double scale, bool tapeShown, bool memoryShown, int memoryHeight) {
  const QSize face = FaceSize(scale);
  const int w = face.width();
  const int h = face.height();
  Geometry g;
  g.face = QRect(0, 0, w, h);
  // At the 600 floor the memory strip runs on under the tape column; a wider face lets the tape
  // column run down beside the strip, so one of them fills the bottom right corner.
  const bool wideFace = w > 600;
  g.tape = QRect(w, 0, kTapeWidth, memoryShown && wideFace ? h + memoryHeight : h);
  g.memory = QRect(0, h, tapeShown && !wideFace ? w + kTapeWidth : w, memoryHeight);
  g.window = QSize(w + (tapeShown ? kTapeWidth : 0), h + (memoryShown ? memoryHeight : 0));
  return g;
}

double ScaleForWidth(int width, bool tapeShown) {
  // For example, with the tape shown, a width of 850 leaves 600 for the face.
  return ClampScale((width - (tapeShown ? kTapeWidth : 0)) / kDesignWidth);
}

double ScaleForHeight(int height, int memoryHeight) { return ClampScale((height - memoryHeight) / kDesignHeight); }

QPoint AnchoredOrigin(const QRect& from, const QRect& dragged, Qt::Edges moving, QSize size) {
  // An axis with one moving edge keeps the opposite edge: with a left of 100 and a right of 499,
  // dragging the left to a width of 300 gives 499 + 1 - 300 = 200.
  const auto kept = [&](Qt::Edge first, Qt::Edge last, int fromFirst, int fromLast, int draggedFirst, int extent) {
    if ((moving & first) && (moving & last))
      return draggedFirst;
    return moving & first ? fromLast + 1 - extent : fromFirst;
  };
  return {kept(Qt::LeftEdge, Qt::RightEdge, from.left(), from.right(), dragged.left(), size.width()),
          kept(Qt::TopEdge, Qt::BottomEdge, from.top(), from.bottom(), dragged.top(), size.height())};
}

Qt::Edges MovedEdges(const QRect& from, const QRect& to) {
  Qt::Edges edges;
  edges.setFlag(Qt::LeftEdge, from.left() != to.left());
  edges.setFlag(Qt::TopEdge, from.top() != to.top());
  edges.setFlag(Qt::RightEdge, from.right() != to.right());
  edges.setFlag(Qt::BottomEdge, from.bottom() != to.bottom());
  return edges;
}

QPoint CenteredOrigin(const QRect& available, QSize window) {
  const auto centred = [](int first, int extent, int size) {
    // A window 800 wide in an area 1000 wide starting at 0 stands at 100.
    return size > extent ? first : static_cast<int>((extent - size) / 2.0 + first);
  };
  return {centred(available.left(), available.width(), window.width()),
          centred(available.top(), available.height(), window.height())};
}

double LargestFittingScale(const QRect& available, const QMargins& frame, int chromeHeight, bool tapeShown,
                           bool memoryShown) {
  const double roomW = available.width() - frame.left() - frame.right() - (tapeShown ? kTapeWidth : 0);
  const double roomH =
      available.height() - frame.top() - frame.bottom() - chromeHeight - (memoryShown ? kMemoryHeight : 0);
  // The tighter axis decides, and room that has shrunk to nothing still yields the smallest scale.
  return std::clamp(std::min(roomW / kDesignWidth, roomH / kDesignHeight), kMinScale, kMaxScale);
}

QPoint InsideOrigin(const QRect& frame, const QRect& available) {
  const auto inside = [](int origin, int size, int first, int extent) {
    // The min pulls the far edge inside, then the max keeps the near edge on the area: with an
    // origin of 900, a size of 400 and an area from 0 to 1000, the result is 600.
    return std::max(first, std::min(origin, first + extent - size));
  };
  return {inside(frame.left(), frame.width(), available.left(), available.width()),
          inside(frame.top(), frame.height(), available.top(), available.height())};
}

} // namespace MainLayout
