#pragma once

#include "face/canvas.h"
#include "face/key_layout.h"

#include <cstdint>

// A picture canvas of the face that keeps its design rectangle (design units,
// set at creation, never changed) for the face's scaling.
class imgCanvas : public Canvas {
public:
  imgCanvas(QWidget* parent, const FaceLayout::Rect& design)
      : Canvas(parent), oX(design.x), oY(design.y), oH(design.h), oW(design.w) {
    setGeometry(design.x, design.y, design.w, design.h);
  }

  const std::int64_t oX, oY, oH, oW;
};
