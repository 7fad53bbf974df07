/*
 * Holds the key table, works out each key's design rectangle from its row and column on a fixed
 * grid, and finds which rectangle holds a design point.
 */
#include "face/key_layout.h"

namespace FaceLayout {
namespace {

// Keys are 185 wide at a pitch of 235 and 140 high at a pitch of 230, so gaps of 50 across and 90
// down belong to no key.
constexpr int kGridLeft = 50, kColumnPitch = 235;
constexpr int kGridTop = 510, kRowPitch = 230;
constexpr int kKeyWidth = 185, kKeyHeight = 140;
// ENTER is the only key with code 36 in the table.
constexpr int kEnterCode = 36; // ENTER reaches down over the empty place below it

} // namespace

// In key-index order, which is ascending key-code order.
const std::array<KeyInfo, kKeyCount> kKeys{{
    {0, 0, "0", "", "x\u0304", 4, 7, '0'},
    {1, 1, "1", "", "x\u0302,r", 3, 7, '1'},
    {2, 2, "2", "", "y\u0302,r", 3, 8, '2'},
    {3, 3, "3", "", "n!", 3, 9, '3'},
    {4, 4, "4", "", "D.MY", 2, 7, '4'},
    {5, 5, "5", "", "M.DY", 2, 8, '5'},
    {6, 6, "6", "", "x\u0304w", 2, 9, '6'},
    {7, 7, "7", "", "BEG", 1, 7, '7'},
    {8, 8, "8", "", "END", 1, 8, '8'},
    {9, 9, "9", "", "MEM", 1, 9, '9'},
    {10, 10, "\u00f7", "", "Undo", 1, 10, '/'},
    {11, 11, "n", "AMORT", "12\u00d7", 1, 1, 'n'},
    {12, 12, "i", "INT", "12\u00f7", 1, 2, 'i'},
    {13, 13, "PV", "NPV", "CFo", 1, 3, 'p'},
    {14, 14, "PMT", "RND", "CFj", 1, 4, 'm'},
    {15, 15, "FV", "IRR", "Nj", 1, 5, 'v'},
    {16, 16, "CHS", "RPN", "DATE", 1, 6, 'c'},
    {17, 20, "\u00d7", "", "x\u00b2", 2, 10, '*'},
    {18, 21, "y\u02e3", "PRICE", "\u221ax", 2, 1, 'y'},
    {19, 22, "1/x", "YTM", "e\u02e3", 2, 2, 'x'},
    {20, 23, "%T", "SL", "LN", 2, 3, 't'},
    {21, 24, "\u2206%", "SOYD", "FRAC", 2, 4, 'd'},
    {22, 25, "%", "DB", "INTG", 2, 5, '%'},
    {23, 26, "EEX", "ALG", "\u2206DYS", 2, 6, 'e'},
    {24, 30, "\u2212", "\u263c\u2212", "\u2190", 3, 10, '-', {}, "CLx"},
    {25, 31, "R/S", "P/R", "PSE", 3, 1, 'R'},
    {26, 32, "SST", "\u03a3", "BST", 3, 2, 'S', {}, {}, "CLEAR"},
    {27, 33, "R\u2193", "PRGM", "GTO", 3, 3, 'D', {}, {}, "CLEAR"},
    {28, 34, "x\u21c4y", "FIN", "x<y?", 3, 4, '\t', {}, {}, "CLEAR"},
    {29, 35, "CLx", "REG", "x=0?", 3, 5, '\b', "\u2190", {}, "CLEAR"},
    {30, 36, "ENTER\n=", "PREFIX", "", 3, 6, '\r'},
    {31, 40, "+", "\u263c+", "LSTx", 4, 10, '+'},
    {32, 41, "ON", "HELP", "SET", 4, 1, 'q'},
    {33, 42, "f", "", "", 4, 2, 'f'},
    {34, 43, "g", "", "", 4, 3, 'g'},
    {35, 44, "STO", "", "(", 4, 4, 's'},
    {36, 45, "RCL", "", ")", 4, 5, 'r'},
    {37, 48, "\u2022", "SCI", "s", 4, 8, '.'},
    {38, 49, "\u03a3+", "", "\u03a3\u2212", 4, 9, 'z'},
}};

Rect KeyInfo::rect() const {
  // ENTER covers its own row, the gap below it and the next row: 2 × 140 + 90 = 370 units. This is
  // the place of row 4, column 6, which no key in the table takes.
  const int height = code == kEnterCode ? 2 * kKeyHeight + (kRowPitch - kKeyHeight) : kKeyHeight;
  // Example: key 18 at row 2, column 1 starts at x 50 + 0 = 50 and y 510 + 230 = 740, and measures
  // 185 × 140.
  return {kGridLeft + kColumnPitch * (column - 1), kGridTop + kRowPitch * (row - 1), kKeyWidth, height};
}

std::optional<int> KeyAt(int x, int y) {
  // Scans in table order and returns the first rectangle that holds the point. Right and bottom
  // edges are excluded, so x 235 (50 + 185) already falls in the gap.
  for (const auto& key : kKeys)
    if (key.rect().contains(x, y))
      return key.index;
  return std::nullopt;
}

} // namespace FaceLayout
