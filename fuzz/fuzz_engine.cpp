/*
 * Setup and checks shared by the fuzz targets: FreshEngine runs first for each input, and any
 * failed check aborts the process.
 */
#include "fuzz_engine.h"

#include "engine/global_variables.h"
#include "engine/services.h"
#include "engine/settings_vars.h"
#include "support/key_driver.h"
#include "support/key_press.h"

#include <cstdio>
#include <cstdlib>

void FreshEngine() {
  Global_Methods::InstallServices(nullptr);
  Require(KeyDriver::StopRun(), "a run that does not stop");
  ResetEngine();
  Global_Variables::scrScale = 0.3;
  Global_Variables::bWinMem = false;
  Global_Variables::bWinTape = false;
}

void Require(bool holds, const std::string& what) {
  if (holds)
    return;
  std::fprintf(stderr, "broken: %s\n", what.c_str());
  std::abort();
}

void RequireInvariants() {
  // An empty text means every invariant holds; otherwise it names the broken one and becomes the
  // abort message.
  const std::string broken = KeyDriver::BrokenInvariant();
  Require(broken.empty(), broken);
}
