#pragma once

#include <QTableView>

class TapeModel;

// The tape list: two fixed 120-unit columns (keystroke text, display text),
// 25-unit rows without header or grid, an always-shown vertical scroll bar and
// one selectable row. Cells and the space below the last row are painted in
// the LCD colour of the moment, so a repaint follows the display brightness.
class TapeList : public QTableView {
public:
  TapeList(QWidget* parent, TapeModel& model);

protected:
  void paintEvent(QPaintEvent* event) override;
};
