#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Everything about the face's keys and fixed geometry, in design units of the
// 2400 x 1400 face (origin top left, y down). One table serves the face, the
// artwork generator and the tests, so the pictures and the click areas can
// never disagree. No Qt here: the generator and the tests read it as well.
namespace FaceLayout {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr int right() const { return x + w; }
  constexpr int bottom() const { return y + h; }
  constexpr bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr int kFaceWidth = 2400;
inline constexpr int kFaceHeight = 1400;
inline constexpr int kFrameHeight = 440; // the display frame on top; the keyboard below it
inline constexpr Rect kFrame{0, 0, kFaceWidth, kFrameHeight};
inline constexpr Rect kKeyboard{0, kFrameHeight, kFaceWidth, kFaceHeight - kFrameHeight};

struct KeyInfo {
  int index;               // position in the face's key array, 0..38
  int code;                // key code: row and column, or the digit
  std::string_view legend; // printed on the key
  std::string_view f;      // gold, above the key; empty when none
  std::string_view g;      // blue, on the key's front; empty when none
  int row, column;         // 1..4, 1..10
  int defaultChar;         // character code of the factory keyboard equivalent
  // Under the delete-digit setting the CLX key and g - trade functions.
  std::string_view legendDelDigit = {};
  std::string_view gDelDigit = {};
  std::string_view fGroup = {}; // a bracket caption spanning neighbouring f legends

  Rect rect() const; // design rectangle on the face
  std::string_view shownLegend(bool delDigit) const {
    return delDigit && !legendDelDigit.empty() ? legendDelDigit : legend;
  }
  std::string_view shownG(bool delDigit) const { return delDigit && !gDelDigit.empty() ? gDelDigit : g; }
};

inline constexpr int kKeyCount = 39;
extern const std::array<KeyInfo, kKeyCount> kKeys;

// The key under a design point, if any (gaps between keys belong to none).
std::optional<int> KeyAt(int x, int y);

// The face's other scaled controls, in design units.
inline constexpr Rect kDisplay{90, 120, 1160, 160}; // the 10-digit width; it follows the digit count
inline constexpr Rect kUndo{90, 295, 90, 50};
inline constexpr float kAnnunciatorFontSize = 46.0F;

struct AnnunciatorInfo {
  std::string_view name;
  std::string_view text; // caption at creation
  Rect rect;
};
// In creation order: a later label lies in front of an earlier one.
inline constexpr std::array<AnnunciatorInfo, 9> kAnnunciators{{
    {"lblSequence", "STO+_", {860, 295, 160, 50}},
    {"lblRPN", "RPN", {190, 295, 140, 50}},
    {"lblPrgm", "PRGM", {1090, 295, 160, 50}},
    {"lblPending", "( )", {460, 295, 70, 50}},
    {"lblOdd", "C", {1020, 295, 70, 50}},
    {"lblMDY", "M.DY", {700, 295, 160, 50}},
    {"lblG", "G", {380, 295, 70, 50}},
    {"lblF", "F", {320, 295, 70, 50}},
    {"lblBeg", "BEGIN", {530, 295, 160, 50}},
}};

// The LCD picture: a sign cell and one cell per digit, separators in the gaps.
inline constexpr int kCellWidth = 80;
inline constexpr int kCellHeight = 120;
inline constexpr int kCellGap = 20;
inline constexpr int kSeparatorWidth = 20;
inline constexpr int kSeparatorHeight = 36;
inline constexpr int kSeparatorTop = 92;
inline constexpr int kDisplayPictureHeight = 138;
constexpr int DisplayPictureWidth(std::int64_t digits) { return static_cast<int>(100 * digits + 80); }
// Design width of the display canvas for a digit count (1160 at 10 digits).
constexpr int DisplayDesignWidth(std::int64_t digits) { return static_cast<int>(100 * digits + 160); }

// The display frame picture is cut into five vertical slices so that its
// window stretches with the digit count: source left and width.
inline constexpr int kFrameLeftEnd = 130;
inline constexpr int kFrameStripLeft = 130, kFrameStripWidth = 20;
inline constexpr int kFrameEdgeLeft = 1220, kFrameEdgeWidth = 130;
inline constexpr int kFrameFillerLeft = 1400, kFrameFillerWidth = 20;
inline constexpr int kFrameRightLeft = 1970, kFrameRightWidth = 430;

// Scales a design value to pixels: the product in double, truncated to zero.
constexpr int Scaled(std::int64_t designValue, double scale) {
  return static_cast<int>(static_cast<double>(designValue) * scale);
}

} // namespace FaceLayout
