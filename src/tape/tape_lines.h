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
// costs its file's bytes and one offset a line; a line is decoded only when
// it is looked at, and saving writes the bytes as they are.
class TapeLines {
public:
  TapeLines() = default;

  std::size_t size() const { return m_ends.size(); }
  bool empty() const { return m_ends.empty(); }
  TapeLine at(std::size_t row) const;
  TapeLine back() const { return at(size() - 1); }

  // A TAB, CR, LF or NUL inside a text is kept as a blank, so that every line
  // reads back as it was written.
  void append(const TapeLine& line);
  void clear();

  // Every line with CR LF after it, the last one included.
  const QByteArray& fileText() const { return m_text; }
  // The lines separated by a CR, with no line end after the last.
  QString clipboardText() const;

  // Builds the lines from text already in that form, and the offset just past
  // each line's CR LF; only the file reader makes such a text.
  static TapeLines FromText(QByteArray text, std::vector<qsizetype> ends);

  friend bool operator==(const TapeLines& a, const TapeLines& b) { return a.m_text == b.m_text; }

private:
  QByteArray m_text;
  std::vector<qsizetype> m_ends;
};
