#pragma once

#include <QAbstractScrollArea>

class QPainter;
class TapeLines;

// The tape list: two fixed 120-unit columns (keystroke text, display text),
// 25-unit rows without header or grid, an always-shown vertical scroll bar
// that moves a row at a time, and one selectable row. It draws the visible
// lines straight from the tape and keeps nothing for the others, so a long
// tape costs the list no memory. Cells and the space below the last row are
// painted in the LCD colour of the moment, so a repaint follows the display
// brightness. A list that shows its newest line goes on showing it whatever
// resizes it.
class TapeList : public QAbstractScrollArea {
public:
  TapeList(QWidget* parent, const TapeLines& lines);

  int columnWidth(int column) const;
  // The selected row, or -1 when none is.
  int selectedRow() const { return m_selected; }

  // The tape gained a line at its end: the list shows it once pending events run.
  void lineAppended();
  // The tape was cleared or replaced: the selection goes, the first line shows.
  void linesReplaced();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  static bool movesSelection(const QKeyEvent& event);
  int lineCount() const;
  int topRow() const;
  int wholeRowsShown() const;
  void updateScrollRange();
  void showLastLine();
  // Selects a row and scrolls as little as shows it whole.
  void selectAndShow(int row);
  void paintRow(QPainter& painter, int row, int y) const;

  const TapeLines& m_lines;
  int m_selected = -1;
  bool m_showLastPending = false;
};
