#include "tape/tape_lines.h"

namespace {

QByteArray FieldBytes(QString text) {
  for (QChar& c : text)
    if (c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0))
      c = u' ';
  return text.toUtf8();
}

} // namespace

TapeLine TapeLines::at(std::size_t row) const {
  const qsizetype begin = row == 0 ? 0 : m_ends[row - 1];
  const QByteArrayView line = QByteArrayView(m_text).sliced(begin, m_ends[row] - 2 - begin);
  const qsizetype tab = line.indexOf('\t');
  return {QString::fromUtf8(line.first(tab)), QString::fromUtf8(line.sliced(tab + 1))};
}

void TapeLines::append(const TapeLine& line) {
  m_text += FieldBytes(line.keystroke);
  m_text += '\t';
  m_text += FieldBytes(line.display);
  m_text += "\r\n";
  m_ends.push_back(m_text.size());
}

void TapeLines::clear() {
  m_text.clear();
  m_ends.clear();
}

QString TapeLines::clipboardText() const {
  QByteArray text = m_text;
  text.replace("\r\n", "\r");
  text.chop(1);
  return QString::fromUtf8(text);
}

TapeLines TapeLines::FromText(QByteArray text, std::vector<qsizetype> ends) {
  TapeLines lines;
  lines.m_text = std::move(text);
  lines.m_ends = std::move(ends);
  return lines;
}
