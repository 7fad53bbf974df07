// The face's key handlers: a press runs the prefix state machine, the
// release finishes a held key and brings the face up to date.
#include "engine/calculator_state.h"
#include "engine/error_report.h"
#include "engine/global_variables.h"
#include "engine/key_dispatch.h"
#include "face/calc_container.h"
#include "face/guarded.h"

namespace {

constexpr std::int64_t kOnKeyCode = 41;

} // namespace

void CalcContainer::kbdDown(int index) {
  Guarded([&] {
    if (Calculator::bPrgRun) { // the press only stops the run, at the run timer's next tick
      Calculator::bPrgRun = false;
      return;
    }
    KbdKeyMaster* key = Key(index);
    if (!key)
      return;
    Global_Methods::PlaySound(0);
    Calculator::keySequence.clear();
    if (Global_Variables::bOFF && key->Code != kOnKeyCode)
      return;
    key->down = true;
    key->repaint();
    Calculator::DispatchKey(key->Code);
  });
}

void CalcContainer::kbdUp(int index) {
  Guarded([&] {
    KbdKeyMaster* key = Key(index);
    if (!key)
      return;
    key->down = false;
    key->repaint();
    Calculator::FinishHeldKey();
    UpdateDisplay();
    m_kbdNormal->repaint();
    if (Global_Variables::bError)
      Global_Methods::ShowErrorMessage();
  });
}

void CalcContainer::Key_MouseDown(int index) { kbdDown(index); }

void CalcContainer::Key_MouseUp(int index) { kbdUp(index); }
