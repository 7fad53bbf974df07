#include "engine/run_timer.h"
#include "face/calc_container.h"

// Both steps catch their own failures: a tick never throws into the event loop.
void CalcContainer::RSTimer_Action() { Calculator::RunTimerTick(); }

void CalcContainer::PSETimer_Action() { Calculator::PauseTimerAction(); }
