/*
 * Lists the picture and sound files the program expects beside it. The pictures are kept as one
 * X-macro table, so that kPictures, the accessors and anything else expanding LUMARINE_PICTURES
 * follow the same order. Each picture row gives a name and the pixel size the drawing code
 * assumes. The name serves as the file stem and, where the macro is expanded into functions, as an
 * accessor's identifier. PictureIndex turns a name back into its position, and that position is
 * the cache slot the accessors use. kSounds is indexed by sound code, and its last entry stands in
 * for every code beyond the others.
 */
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

// The resource files beside the program: their names (the file name is the
// name plus ".png" or ".wav") and, for pictures, the size the drawing code
// relies on (0 x 0: any size). Shared by the accessors, the generator and the
// tests.
namespace ResourceNames {

// The name is a view of the string literal made by #name, so it stays valid for the whole run.
struct PictureFile {
  std::string_view name;
  // Plain ints, so a row can be brace-initialised straight from the macro's numeric arguments.
  int width, height;
};

// X(name, width, height) for each picture; the accessors are made from it.
#define LUMARINE_PICTURES(X)                                                                                           \
  X(KxCxN, 2400, 960)                                                                                                  \
  X(KxDxN, 2400, 960)                                                                                                  \
  X(KxCxF, 2400, 960)                                                                                                  \
  X(KxDxF, 2400, 960)                                                                                                  \
  X(KxCxG, 2400, 960)                                                                                                  \
  X(KxDxG, 2400, 960)                                                                                                  \
  X(DspFrm, 2400, 440)                                                                                                 \
  X(Undo, 0, 0)                                                                                                        \
  X(d00, 80, 120)                                                                                                      \
  X(d01, 80, 120)                                                                                                      \
  X(d02, 80, 120)                                                                                                      \
  X(d03, 80, 120)                                                                                                      \
  X(d04, 80, 120)                                                                                                      \
  X(d05, 80, 120)                                                                                                      \
  X(d06, 80, 120)                                                                                                      \
  X(d07, 80, 120)                                                                                                      \
  X(d08, 80, 120)                                                                                                      \
  X(d09, 80, 120)                                                                                                      \
  X(dminus, 80, 120)                                                                                                   \
  X(cE, 80, 120)                                                                                                       \
  X(ciu, 80, 120)                                                                                                      \
  X(cnu, 80, 120)                                                                                                      \
  X(cP, 80, 120)                                                                                                       \
  X(cru, 80, 120)                                                                                                      \
  X(cuu, 80, 120)                                                                                                      \
  X(cod, 80, 120)                                                                                                      \
  X(crd, 80, 120)                                                                                                      \
  X(cBlank, 80, 120)                                                                                                   \
  X(dpoint, 20, 36)                                                                                                    \
  X(dcoma, 20, 36)                                                                                                     \
  X(buBlack, 60, 60)                                                                                                   \
  X(buGreen, 60, 60)

// Stringises the name: X(d00, 80, 120) becomes {"d00", 80, 120}, and the trailing comma is
// accepted inside the braced list.
#define LUMARINE_PICTURE_ROW(name, width, height) {#name, width, height},
// The array keeps the macro's order and takes its length from the number of rows, which is 32
// here.
inline constexpr PictureFile kPictures[] = {LUMARINE_PICTURES(LUMARINE_PICTURE_ROW)};
#undef LUMARINE_PICTURE_ROW

// Position of a picture in kPictures, at compile time.
constexpr std::size_t PictureIndex(std::string_view name) {
  std::size_t i = 0;
  // A linear search that stops at the first match. For example, "DspFrm" comes after the six
  // K-names and yields 6. A name that is not listed runs off the end and yields
  // std::size(kPictures), one past the last valid index.
  while (i < std::size(kPictures) && kPictures[i].name != name)
    ++i;
  return i;
}

// In sound-code order: Click is code 0, Error stands for every other code.
inline constexpr std::array<std::string_view, 8> kSounds{"Click",       "ClickUp", "Glass",      "RunStop",
                                                         "StaplerDown", "Swift",   "TypeReturn", "Error"};

} // namespace ResourceNames
