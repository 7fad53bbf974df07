#pragma once

#include <QTableView>

class TapeModel;

// The tape list: two fixed 120-unit columns (keystroke text, display text),
// 25-unit rows without header or grid, an always-shown vertical scroll bar and
// one selectable row. Cells and the space below the last row are painted in
// the LCD colour of the moment, so a repaint follows the display brightness.
// A list that shows its newest line goes on showing it whatever resizes it.
class TapeList : public QTableView {
public:
  TapeList(QWidget* parent, TapeModel& model);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // Whether the newest line lies wholly within the top `height` pixels of the viewport.
  bool newestLineWithin(int height) const;

  int m_laidOutHeight = 0; // the viewport's height at the last resize, in pixels
};
