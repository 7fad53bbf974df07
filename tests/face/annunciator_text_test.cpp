#include "face/calc_container.h"
#include "face/face_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Dark text pixels in one column of a label drawn over white.
int inkInColumn(const QImage& image, int x) {
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return ink;
}

// The longest sequence texts must show whole, at the smallest and the full scale:
// no stroke may run into the label's left or right edge.
TEST(AnnunciatorText, LongSequenceTextsAreNotCutAtTheEdges) {
  for (const double scale : {1.0, 0.3, 0.25}) {
    CalcContainer& face = PrepareFace(scale);
    custLBL& label = face.lblSequence();
    for (const char* text : {"GTO .12_", "GTO 12_", "GTO.___", "RCL G _", "STO÷_", "RCL 1_"}) {
      label.setText(QString::fromUtf8(text));
      QImage image(label.size(), QImage::Format_RGB32);
      image.fill(Qt::white);
      label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
      EXPECT_EQ(inkInColumn(image, 0), 0) << text << " at scale " << scale;
      EXPECT_EQ(inkInColumn(image, image.width() - 1), 0) << text << " at scale " << scale;
      int middleInk = 0;
      for (int x = 0; x < image.width(); ++x)
        middleInk += inkInColumn(image, x);
      EXPECT_GT(middleInk, 0) << text << " is drawn at all";
    }
    label.setText(QString());
  }
}

} // namespace
