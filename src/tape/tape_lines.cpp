/*
 * Holds the tape as one UTF-8 byte array of lines, each made of keystroke text, TAB, display text
 * and CR LF, and records only where every kBlockLines-th line starts. Both append and FromText
 * pass each line start to indexLineAt, which counts lines and keeps the block offsets; at finds a
 * line by starting at its block's offset and stepping over LFs.
 */
#include "tape/tape_lines.h"

namespace {

// Each TAB, CR, LF and NUL becomes a blank, so a field can never split its line or add a column.
QByteArray FieldBytes(QString text) {
  for (QChar& c : text)
    if (c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0))
      c = u' ';
  return text.toUtf8();
}

} // namespace

// Every line ends with CR LF and holds no other line end: the LF after the
// line's start ends it.
TapeLine TapeLines::at(std::size_t row) const {
  qsizetype begin = m_blockStarts[row / kBlockLines];
  for (std::size_t skip = row % kBlockLines; skip > 0; --skip)
    begin = m_text.indexOf('\n', begin) + 1;
  // The length stops one byte before the LF, which leaves out the CR of the line's CR LF.
  const QByteArrayView line = QByteArrayView(m_text).sliced(begin, m_text.indexOf('\n', begin) - 1 - begin);
  const qsizetype tab = line.indexOf('\t');
  return {QString::fromUtf8(line.first(tab)), QString::fromUtf8(line.sliced(tab + 1))};
}

bool TapeLines::append(const TapeLine& line) {
  const QByteArray keystroke = FieldBytes(line.keystroke);
  const QByteArray display = FieldBytes(line.display);
  if (keystroke.size() + display.size() + 3 > m_largest - m_text.size())
    return false; // the TAB and the CR LF count too
  indexLineAt(m_text.size());
  m_text += keystroke;
  m_text += '\t';
  m_text += display;
  m_text += "\r\n";
  return true;
}

QString TapeLines::clipboardText() const {
  QByteArray text = m_text;
  // After this replace, the last line still ends in a lone CR, and the chop removes it; chopping
  // an empty text leaves it empty.
  text.replace("\r\n", "\r");
  text.chop(1);
  return QString::fromUtf8(text);
}

TapeLines TapeLines::FromText(QByteArray text, qsizetype largest) {
  TapeLines lines(largest);
  lines.m_text = std::move(text);
  for (qsizetype start = 0; start < lines.m_text.size(); start = lines.m_text.indexOf('\n', start) + 1)
    lines.indexLineAt(start);
  return lines;
}

void TapeLines::indexLineAt(qsizetype start) {
  if (m_count % kBlockLines == 0)
    m_blockStarts.push_back(start);
  ++m_count;
}
