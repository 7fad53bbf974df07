#include "finance/tvm_brain.h"

#include "engine/global_variables.h"

void TvmBrain::ClearTvmData() {
  Global_Variables::bError = false;
  N = xI = PV = PMT = FV = 0;
  Group = 1;
  AmrtTable.clear();
}

void TvmBrain::ClearTvmMode() {
  Begin = false;
  Odd = false;
}
