#pragma once

#include "tape/bu_tool_master.h"
#include "tape/tape_lines.h"
#include "tape/tape_list.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <string>

// The paper tape panel: two captions, the list of tape lines and four tool
// buttons (Print, Trace, Copy, Clear) over a grey background with a black
// border. Its sizes are in window units and never scale with the face: the
// list follows the panel's height and the buttons keep to its bottom edge.
//
// The host embeds it, calls Event_Open with the data folder once, forwards
// every printed line to PrintKey, and calls Event_Close when its window closes.
class TapeContainer : public QWidget {
  Q_OBJECT
public:
  // Shows a plain message; a seam so that tests can record it.
  using MessageBox = std::function<void(const QString& text)>;

  inline static constexpr int kDesignWidth = 250;
  inline static constexpr int kDesignHeight = 500;

  // The one panel of the run, created hidden on first use.
  static TapeContainer* getInstance();

  // The panel keeps a tape of at most `largestTape` bytes of its file.
  explicit TapeContainer(QWidget* parent = nullptr, qsizetype largestTape = TapeLines::kLargest);
  ~TapeContainer() override;

  // The controls, in creation order.
  QFrame& bckRect() { return *m_bckRect; }
  TapeList& lbList() { return *m_lbList; }
  buToolMaster& buClear() { return *m_buClear; }
  buToolMaster& buCopy() { return *m_buCopy; }
  buToolMaster& buPrintDsp() { return *m_buPrintDsp; }
  buToolMaster& buTrace() { return *m_buTrace; }
  QLabel& lblKeystroke() { return *m_lblKeystroke; }
  QLabel& lblDisplay() { return *m_lblDisplay; }

  const TapeLines& tape() const { return m_tape; }

  // Appends one tape line and scrolls to it; prints whatever it is given. A
  // full tape takes no more lines and says so once, after the event that
  // filled it.
  void PrintKey(const QString& keystroke, const QString& display);
  void PrintKey(const std::string& keystroke, const std::string& display);

  // Repaints the tape lines at once in the current LCD colour; repainting the
  // panel alone does not reach the list.
  void RepaintList();

  // Loads the tape saved in the data folder and takes the trace setting.
  void Event_Open(const QString& dataFolder);
  // What the user is to be told about the file that Open read; empty when it read as it was.
  const QString& loadNotice() const { return m_loadNotice; }
  // Saves the tape into the data folder and stops printing.
  void Event_Close();
  // Writes the tape into the data folder it opened on, touching no window, so
  // that it also serves when the display is gone: false when the write
  // failed. A panel that never opened writes nothing.
  bool saveFile() const;

  void setMessageBox(MessageBox messageBox) { m_messageBox = std::move(messageBox); }

signals:
  // The View menu's "Paper Tape" check mark: set at Open, cleared at Close.
  void viewTapeCheck(bool checked);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  static inline TapeContainer* TapeObj = nullptr; // the panel of getInstance
  void CreateControls();
  buToolMaster* createToolButton(const QString& title, bool greenWhenSelected,
                                 bool (TapeContainer::*mouseDown)(buToolMaster&, int, int));
  void applyBackgroundColor();
  void UpdLayout();
  void replaceTape(TapeLines lines);
  void tellTapeIsFull();

  bool buClear_MouseDown(buToolMaster& button, int x, int y);
  bool buCopy_MouseDown(buToolMaster& button, int x, int y);
  bool buPrintDsp_MouseDown(buToolMaster& button, int x, int y);
  bool buTrace_MouseDown(buToolMaster& button, int x, int y);
  void bu_Open(buToolMaster& button);

  TapeLines m_tape;
  QFrame* m_bckRect = nullptr;
  TapeList* m_lbList = nullptr;
  buToolMaster* m_buClear = nullptr;
  buToolMaster* m_buCopy = nullptr;
  buToolMaster* m_buPrintDsp = nullptr;
  buToolMaster* m_buTrace = nullptr;
  QLabel* m_lblKeystroke = nullptr;
  QLabel* m_lblDisplay = nullptr;

  QString m_dataFolder;
  QString m_loadNotice;
  bool m_toldFull = false; // the full tape was told since it was last cleared or read
  MessageBox m_messageBox;
};
