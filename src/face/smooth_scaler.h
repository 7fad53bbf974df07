#pragma once

#include <QImage>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

// Scales a picture smoothly while its rows arrive top to bottom, holding only
// the sums of the few target rows under way. Along each axis on its own,
// a target pixel is the average of the source area it covers when the
// picture shrinks and the linear blend of its two nearest source pixels when
// it grows, with Qt's placement and truncation: it looks as Qt's smooth
// scaling does, which however hands a large picture to a pool of threads and
// needs it whole.
class SmoothScaler {
public:
  // How a source row's bytes hold a pixel: 8-bit RGB; 8-bit RGBA premultiplied;
  // a premultiplied QRgb (QImage::Format_ARGB32_Premultiplied in memory).
  enum class Layout { Rgb, Rgba, Argb32 };

  // The result is Format_RGB32 for RGB rows, else Format_ARGB32_Premultiplied.
  SmoothScaler(QSize source, QSize target, Layout layout);

  // The next source row: source.width() pixels.
  void addRow(const std::uint8_t* row);
  // The scaled picture, complete once every source row went in.
  QImage result() const { return m_result; }

  // A whole picture, scaled; the picture itself when the size is its own.
  static QImage Scaled(const QImage& image, QSize target);

private:
  // Which source pixels make each target pixel along one axis, and their weights.
  struct Taps {
    std::vector<int> first, count, weightStart;
    std::vector<std::uint32_t> weights;
    std::uint32_t total = 1; // the sum of every target pixel's weights

    // The next target pixel: source pixels from `firstSource` on, by weight (zero weights left out).
    void add(int firstSource, std::initializer_list<std::uint32_t> sourceWeights);
  };
  static Taps taps(int source, int target);
  static Taps shrinkTaps(int source, int target);
  static Taps growTaps(int source, int target);
  int last(int targetRow) const { return m_y.first[std::size_t(targetRow)] + m_y.count[std::size_t(targetRow)] - 1; }
  template <class Sum> void addRowTo(std::vector<std::vector<Sum>>& rows, const std::uint8_t* row);
  // Makes a target row from its column sums, adding across in the narrowest
  // type that cannot overflow (Total).
  template <Layout L, class Sum> void emitRow(const Sum* sums, int targetRow);
  template <Layout L, class Total, class Sum> void emitRowSummed(const Sum* sums, int targetRow);

  QSize m_source, m_target;
  Layout m_layout;
  Taps m_x, m_y;
  // The sums of the target rows under way, by target row modulo their number;
  // one per channel of each source column. One of the two is used.
  std::vector<std::vector<std::uint16_t>> m_narrowSums;
  std::vector<std::vector<std::uint32_t>> m_wideSums;
  int m_sourceRow = 0;
  int m_started = 0, m_done = 0; // target rows begun, target rows made
  QImage m_result;
};
