#include "face/smooth_scaler.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

constexpr std::uint32_t kBlendSteps = 256; // weight steps of a linear blend

// Red, green, blue and alpha positions within a pixel's bytes; alpha -1: none.
constexpr std::array<int, 4> offsets(SmoothScaler::Layout layout) {
  switch (layout) {
  case SmoothScaler::Layout::Rgb:
    return {0, 1, 2, -1};
  case SmoothScaler::Layout::Rgba:
    return {0, 1, 2, 3};
  case SmoothScaler::Layout::Argb32:
    break;
  }
  if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
    return {2, 1, 0, 3};
  else
    return {1, 2, 3, 0};
}

constexpr int channels(SmoothScaler::Layout layout) { return layout == SmoothScaler::Layout::Rgb ? 3 : 4; }

} // namespace

void SmoothScaler::Taps::add(int firstSource, std::initializer_list<std::uint32_t> sourceWeights) {
  first.push_back(firstSource);
  weightStart.push_back(static_cast<int>(weights.size()));
  for (const std::uint32_t w : sourceWeights)
    if (w > 0)
      weights.push_back(w);
  count.push_back(static_cast<int>(weights.size()) - weightStart.back());
}

SmoothScaler::Taps SmoothScaler::shrinkTaps(int source, int target) {
  // Each target pixel averages the source pixels it covers, each weighted by
  // its covered length: in units where a source pixel is `unit` long and a
  // target pixel `span`, all whole numbers.
  Taps t;
  const std::int64_t g = std::gcd(source, target), unit = target / g, span = source / g;
  t.total = static_cast<std::uint32_t>(span);
  for (int j = 0; j < target; ++j) {
    const std::int64_t lo = j * span, hi = lo + span;
    const auto first = lo / unit, last = (hi - 1) / unit;
    t.first.push_back(static_cast<int>(first));
    t.weightStart.push_back(static_cast<int>(t.weights.size()));
    t.count.push_back(static_cast<int>(last - first + 1));
    for (std::int64_t i = first; i <= last; ++i)
      t.weights.push_back(static_cast<std::uint32_t>(std::min(hi, (i + 1) * unit) - std::max(lo, i * unit)));
  }
  return t;
}

SmoothScaler::Taps SmoothScaler::growTaps(int source, int target) {
  // Each target pixel blends the two source pixels around its centre. The
  // centre is a 16.16 fixed-point value advanced by a truncated step, as Qt's
  // smooth scaling places it.
  Taps t;
  t.total = kBlendSteps;
  const std::int64_t step = (std::int64_t(source) << 16) / target;
  std::int64_t at = 0x8000 * std::int64_t(source) / target - 0x8000;
  for (int j = 0; j < target; ++j, at += step) {
    const std::int64_t left = at >> 16;
    const auto share = static_cast<std::uint32_t>((at >> 8) & 0xff);
    if (left < 0)
      t.add(0, {kBlendSteps});
    else if (left >= source - 1)
      t.add(source - 1, {kBlendSteps});
    else
      t.add(static_cast<int>(left), {kBlendSteps - share, share});
  }
  return t;
}

SmoothScaler::Taps SmoothScaler::taps(int source, int target) {
  return target <= source ? shrinkTaps(source, target) : growTaps(source, target);
}

SmoothScaler::SmoothScaler(QSize source, QSize target, Layout layout)
    : m_source(source), m_target(target), m_layout(layout), m_x(taps(source.width(), target.width())),
      m_y(taps(source.height(), target.height())),
      m_result(target, layout == Layout::Rgb ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied) {
  if (source == target)
    return; // rows are only repacked
  // As many rows of sums as target rows share one source row.
  int shared = 1;
  for (int k = 0, first = 0; k < target.height(); ++k) {
    while (last(first) < m_y.first[std::size_t(k)])
      ++first;
    shared = std::max(shared, k - first + 1);
  }
  // A column's sums fit 16 bits at the sizes the face is usually drawn at;
  // half the memory is twice the speed there.
  const std::size_t length = std::size_t(source.width()) * std::size_t(channels(layout));
  if (255u * m_y.total <= 0xffffu)
    m_narrowSums.assign(std::size_t(shared), std::vector<std::uint16_t>(length));
  else
    m_wideSums.assign(std::size_t(shared), std::vector<std::uint32_t>(length));
}

void SmoothScaler::addRow(const std::uint8_t* row) {
  if (m_sourceRow >= m_source.height())
    return;
  if (m_source == m_target) { // nothing to scale: each pixel is only repacked
    auto* out = reinterpret_cast<QRgb*>(m_result.scanLine(m_sourceRow++));
    switch (m_layout) {
    case Layout::Rgb:
      for (int x = 0; x < m_source.width(); ++x, row += 3)
        out[x] = qRgb(row[0], row[1], row[2]);
      break;
    case Layout::Rgba:
      for (int x = 0; x < m_source.width(); ++x, row += 4)
        out[x] = qRgba(row[0], row[1], row[2], row[3]);
      break;
    case Layout::Argb32:
      std::memcpy(out, row, std::size_t(m_source.width()) * 4);
      break;
    }
    return;
  }
  if (m_narrowSums.empty())
    addRowTo(m_wideSums, row);
  else
    addRowTo(m_narrowSums, row);
}

template <class Sum> void SmoothScaler::addRowTo(std::vector<std::vector<Sum>>& rows, const std::uint8_t* row) {
  const int r = m_sourceRow++;
  for (; m_started < m_target.height() && m_y.first[std::size_t(m_started)] <= r; ++m_started) {
    std::vector<Sum>& sums = rows[std::size_t(m_started) % rows.size()];
    std::fill(sums.begin(), sums.end(), Sum(0));
  }
  for (int k = m_done; k < m_started; ++k) {
    const auto w =
        static_cast<Sum>(m_y.weights[std::size_t(m_y.weightStart[std::size_t(k)] + r - m_y.first[std::size_t(k)])]);
    std::vector<Sum>& sums = rows[std::size_t(k) % rows.size()];
    for (std::size_t i = 0; i < sums.size(); ++i)
      sums[i] = static_cast<Sum>(sums[i] + row[i] * w);
  }
  for (; m_done < m_target.height() && last(m_done) == r; ++m_done) {
    const Sum* sums = rows[std::size_t(m_done) % rows.size()].data();
    switch (m_layout) {
    case Layout::Rgb:
      emitRow<Layout::Rgb>(sums, m_done);
      break;
    case Layout::Rgba:
      emitRow<Layout::Rgba>(sums, m_done);
      break;
    case Layout::Argb32:
      emitRow<Layout::Argb32>(sums, m_done);
      break;
    }
  }
}

template <SmoothScaler::Layout L, class Sum> void SmoothScaler::emitRow(const Sum* sums, int targetRow) {
  // A column total fits 32 bits unless the picture is huge.
  if (255.0 * m_x.total * m_y.total <= double(0xffffffffu))
    emitRowSummed<L, std::uint32_t>(sums, targetRow);
  else
    emitRowSummed<L, std::uint64_t>(sums, targetRow);
}

template <SmoothScaler::Layout L, class Total, class Sum>
void SmoothScaler::emitRowSummed(const Sum* sums, int targetRow) {
  constexpr int kChannels = channels(L);
  constexpr std::array<int, 4> kAt = offsets(L);
  const double scale = 1.0 / (double(m_x.total) * double(m_y.total));
  auto* out = reinterpret_cast<QRgb*>(m_result.scanLine(targetRow));
  for (int j = 0; j < m_target.width(); ++j) {
    const Sum* column = sums + std::size_t(m_x.first[std::size_t(j)]) * kChannels;
    const std::uint32_t* weight = m_x.weights.data() + m_x.weightStart[std::size_t(j)];
    std::array<Total, kChannels> total{};
    for (int k = 0; k < m_x.count[std::size_t(j)]; ++k, column += kChannels)
      for (int c = 0; c < kChannels; ++c)
        total[std::size_t(c)] += Total(column[c]) * weight[k];
    // Truncated, as Qt's smooth scaling does; the half keeps a whole quotient
    // whole despite the rounding of the division.
    const auto channel = [&](int c) { return static_cast<int>((double(total[std::size_t(c)]) + 0.5) * scale); };
    if constexpr (kAt[3] < 0)
      out[j] = qRgb(channel(kAt[0]), channel(kAt[1]), channel(kAt[2]));
    else
      out[j] = qRgba(channel(kAt[0]), channel(kAt[1]), channel(kAt[2]), channel(kAt[3]));
  }
}

QImage SmoothScaler::Scaled(const QImage& image, QSize target) {
  if (image.isNull() || target.isEmpty())
    return {};
  const bool opaque = !image.hasAlphaChannel();
  const QImage source = image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  if (target == source.size())
    return source;
  // An opaque QRgb row is read as a premultiplied one; its alpha bytes are all 255.
  SmoothScaler scaler(source.size(), target, Layout::Argb32);
  for (int y = 0; y < source.height(); ++y)
    scaler.addRow(source.constScanLine(y));
  QImage result = scaler.result();
  if (opaque)
    result.reinterpretAsFormat(QImage::Format_RGB32);
  return result;
}
