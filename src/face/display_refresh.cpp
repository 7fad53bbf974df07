// The display refresh: the LCD colour and the annunciators follow the engine.
#include "engine/calculator_state.h"
#include "engine/display_colors.h"
#include "engine/global_variables.h"
#include "engine/settings_vars.h"
#include "face/calc_container.h"

void CalcContainer::UpdateDisplay() {
  using namespace Calculator;
  if (Global_Variables::bOFF) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{&imgUndo(), &lblF(), &lblG(), &lblRPN(), &lblBeg(), &lblMDY(), &lblPending(),
                                         &lblSequence(), &lblOdd(), &lblPrgm(), &Display()})
      control->hide();
    Global_Variables::dspColor = Global_Methods::LcdColor(0);
    m_backFrame->update();
    return;
  }
  Global_Variables::dspColor = Global_Methods::LcdColor(Settings_Vars::iDspBrth);
  m_backFrame->update();
  for (QWidget* control : std::initializer_list<QWidget*>{&Display(), &lblRPN(), &lblBeg(), &lblMDY(), &lblSequence()})
    control->show();
  imgUndo().setVisible(bUndo);
  lblF().setVisible(keyPrefix == "42");
  lblG().setVisible(keyPrefix == "43");
  lblRPN().setText(Settings_Vars::bALG ? QStringLiteral("ALG") : QStringLiteral("RPN"));
  lblBeg().setText(FinData && FinData->Begin ? QStringLiteral("BEGIN") : QStringLiteral("END"));
  lblMDY().setText(QString::fromStdString(Settings_Vars::fDate));
  lblPending().setVisible(bPending);
  lblSequence().setText(QString::fromStdString(keySequence));
  lblOdd().setVisible(FinData && FinData->Odd);
  lblPrgm().setVisible(bPrgMode);
  if (!bPrgRun)
    DspNumber(dspLine);
}
