#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// The geometry of the main window: the face at the top left, scaled from its
// 2400 x 1400 design, the tape as a column 250 wide to its right and the
// memory panel as a strip 300 high below it. Sizes are truncated, never rounded.
namespace MainLayout {

inline constexpr int kTapeWidth = 250;
inline constexpr int kMemoryHeight = 300;
inline constexpr double kMinScale = 0.25;
inline constexpr double kMaxScale = 1.0;
// The least the memory strip is cut to on a screen too low for the smallest
// layout: its captions and a few rows of every list.
inline constexpr int kShortestMemoryHeight = 100;

struct Geometry {
  QRect face;
  QRect tape;   // meaningful only when the tape is shown
  QRect memory; // meaningful only when the memory panel is shown
  QSize window;
};

double ClampScale(double scale);

// The face at a scale: at least 600 x 340.
QSize FaceSize(double scale);

// The memory strip is `memoryHeight` high: 300 but on a screen too low for it.
Geometry Compute(double scale, bool tapeShown, bool memoryShown, int memoryHeight = kMemoryHeight);

// The scales a content width or height dragged by the user asks for: the
// face takes what the tape column, or the memory strip (`memoryHeight`, 0
// while hidden), leaves of it; clamped.
double ScaleForWidth(int width, bool tapeShown);
double ScaleForHeight(int height, int memoryHeight);

// Where a window that stood at `from` before its `moving` edges were dragged
// to `dragged` goes when it takes `size`: the edges opposite the moving ones
// stay where they stood, an axis whose edges did not move keeps the window's
// left or top, and one whose edges both moved (the window system moved the
// window as well) takes the dragged left or top.
QPoint AnchoredOrigin(const QRect& from, const QRect& dragged, Qt::Edges moving, QSize size);

// The edges of `to` that lie elsewhere than those of `from`.
Qt::Edges MovedEdges(const QRect& from, const QRect& to);

// The top left corner that centres a window in the screen's available area;
// a window wider or taller than the area stands at its left or top edge.
QPoint CenteredOrigin(const QRect& available, QSize window);

// The largest scale, within the smallest and full size, at which the window
// with its shown panels, its menu bar (chromeHeight) and its frame fits the
// available area.
double LargestFittingScale(const QRect& available, const QMargins& frame, int chromeHeight, bool tapeShown,
                           bool memoryShown);

// Where a window's frame goes to lie inside the available area: it moves no
// more than it must, and a frame too large keeps its title bar on the area.
QPoint InsideOrigin(const QRect& frame, const QRect& available);

} // namespace MainLayout
