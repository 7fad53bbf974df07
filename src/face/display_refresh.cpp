// The display refresh: the LCD colour, the annunciators and the undo
// indicator follow the engine, and so does the memory panel while shown.
#include "engine/calculator_state.h"
#include "engine/display_colors.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"

#include <initializer_list>

namespace {

QString qText(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The frame shows the colour at its next paint; the panels beside the face
// are told at once when it changed.
void showLcdColour(CalcContainer& face, const Global_Variables::Rgb& colour) {
  const bool changed = !(Global_Variables::dspColor == colour);
  Global_Variables::dspColor = colour;
  face.backFrame().update();
  if (changed && face.panelsRecolour)
    face.panelsRecolour();
}

} // namespace

void CalcContainer::UpdateDisplay() {
  using namespace Calculator;
  if (Global_Variables::bOFF) {
    // Switched off, the display area is the bare frame over the dim colour.
    for (QWidget* control :
         std::initializer_list<QWidget*>{&imgUndo(), &lblF(), &lblG(), &lblRPN(), &lblBeg(), &lblMDY(), &lblPending(),
                                         &lblSequence(), &lblOdd(), &lblPrgm(), &Display()})
      control->hide();
    showLcdColour(*this, Global_Methods::LcdColor(0));
    return;
  }
  showLcdColour(*this, Global_Methods::LcdColor(Settings_Vars::iDspBrth));
  for (QWidget* control : std::initializer_list<QWidget*>{&Display(), &lblRPN(), &lblBeg(), &lblMDY(), &lblSequence()})
    control->show();
  imgUndo().setVisible(bUndo);
  // Only the exact prefix lights F or G: "42|32" or "45|43" is a longer sequence.
  lblF().setVisible(keyPrefix == "42");
  lblG().setVisible(keyPrefix == "43");
  lblRPN().setText(Settings_Vars::bALG ? QStringLiteral("ALG") : QStringLiteral("RPN"));
  lblBeg().setText(FinData && FinData->Begin ? QStringLiteral("BEGIN") : QStringLiteral("END"));
  lblMDY().setText(qText(Settings_Vars::fDate));
  lblPending().setVisible(bPending);
  lblSequence().setText(qText(keySequence));
  lblOdd().setVisible(FinData && FinData->Odd);
  lblPrgm().setVisible(bPrgMode);
  // A running program draws the display itself.
  if (!bPrgRun)
    DspNumber(dspLine);
  if (Global_Variables::bWinMem && memoryPanelRefresh)
    memoryPanelRefresh();
}
