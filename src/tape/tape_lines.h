#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

// One printed event: the keystroke text and the display text.
struct TapeLine {
  QString keystroke;
  QString display;
  friend bool operator==(const TapeLine&, const TapeLine&) = default;
};

// The tape's lines, kept as PaperData.txt holds them: UTF-8 lines of
// keystroke text, one TAB, display text and CR LF, back to back. A long tape
// costs its file's bytes and an offset for every few dozen lines; a line is
// decoded only when it is looked at, and saving writes the bytes as they are.
class TapeLines {
public:
  // The largest tape, in bytes of its file. Printing stops there and reading
  // takes no more, so every tape the program saves reads back whole.
  static constexpr qsizetype kLargest = qsizetype{256} * 1024 * 1024;

  explicit TapeLines(qsizetype largest = kLargest) : m_largest(largest) {}

  std::size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  TapeLine at(std::size_t row) const;
  TapeLine back() const { return at(size() - 1); }
  qsizetype largest() const { return m_largest; }

  // Appends a line when it fits within the largest tape; false when it does
  // not, and the tape stays as it was. A TAB, CR, LF or NUL inside a text is
  // kept as a blank, so that every line reads back as it was written.
  bool append(const TapeLine& line);

  // Every line with CR LF after it, the last one included.
  const QByteArray& fileText() const { return m_text; }
  // The lines separated by a CR, with no line end after the last.
  QString clipboardText() const;

  // Builds the lines from text already in that form, of at most `largest`
  // bytes; only the file reader makes such a text.
  static TapeLines FromText(QByteArray text, qsizetype largest);

  friend bool operator==(const TapeLines& a, const TapeLines& b) { return a.m_text == b.m_text; }

private:
  // Lines are found from the start of their block: a block's offset is all a
  // line costs beyond its bytes.
  static constexpr std::size_t kBlockLines = 32;

  void indexLineAt(qsizetype start);

  QByteArray m_text;
  std::vector<qsizetype> m_blockStarts; // where line 0, kBlockLines, 2 * kBlockLines, ... start
  std::size_t m_count = 0;
  qsizetype m_largest;
};
