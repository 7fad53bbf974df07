// keyrun: presses key-code lines on a fresh engine and prints its state.
#include "engine/calculator_state.h"
#include "engine/global_variables.h"
#include "engine/services.h"
#include "keyrun/keyrun_face.h"
#include "keyrun/keyrun_options.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <array>
#include <charconv>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Printed by --help and followed at once by PropertyNames(), which is why the text ends with
// "properties: ".
const char* kHelp = R"(usage: keyrun [options] TOKEN...

Starts a fresh engine (factory settings and memory) and presses each TOKEN in
turn. A token is one complete key sequence written as a key-code line, as
program memory stores it: 1, 48 (.), 36 (ENTER), 42|2 (f 2), 44|40|3 (STO + 3).
After each token a pending error is shown (recorded), as on key release.
In program mode (42|31, f P/R) a token is stored as a program line, as the
key handler does; keyboard-only sequences (P/R, SST, BST, MEM, Undo, g <-,
CLEAR PRGM, ...) act at once. With bDelDigit set, 35 is the CLX key and
43|30 g <-, swapped as the key handler swaps them.

With --face each TOKEN is instead one physical key given by its key code
(42 2 1 2 36 is f 2, then 1 2 ENTER), pressed and released through the key
handlers of a calculator face on the offscreen platform, prefix states and all.

options:
  --face            press physical keys through the face (see above)
  --set NAME=VALUE  set a settings or process-wide property first, e.g.
                    --set fixMode=SCI --set nDigits=12 --set decSep=, --set bALG=true
  --tape            turn printing on
  --trace           print the display line after every token
  --prg             print the program lines after the state lines
  --help            this text

output, one item per line:
  display "<display line>"
  x, y, z, t, lastx with 17 significant digits
  reg N V           for each register holding a value other than 0
  fin n i PV PMT FV
  tape "<keystroke>" "<display>"   per tape line printed
  error "<title>" "<detail>"       per error shown
  sound N                          per sound code played (-1 the error sound)
  prg NNN "<line>"                 with --prg, per non-empty program line
with --face also:
  prefix "<keyPrefix>"             the pending prefix state
  sequence "<keySequence>"         the sequence annunciator's text
  drawn "<text>"                   per display drawn at once (held keys)
  spoken "<text>"                  per text spoken
  action "<name>"                  per request to the application: help,
                                   settings, quit, menus on, menus off

exit status: 0 done, 2 bad option, unknown property or value, unknown token.
properties: )";

// Uses the general form with 17 significant digits, enough to tell any two doubles apart. For
// example, 0.1 prints as 0.10000000000000001.
std::string number(double value) {
  std::array<char, 64> buf;
  const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, 17);
  return std::string(buf.data(), result.ptr);
}

void printState(const RecordingServices& services, const FaceKeys* face) {
  using namespace Calculator;
  std::cout << "display \"" << dspLine << "\"\n";
  const std::array<const char*, 5> names{"lastx", "x", "y", "z", "t"};
  // Printed as x, y, z, t and then last X, as the help text lists them, even though last X is
  // Stk[0].
  for (std::size_t level : {1, 2, 3, 4, 0})
    std::cout << names[level] << ' ' << number(Stk[level]) << '\n';
  // Only nonzero registers are printed, so a fresh engine prints no reg lines.
  for (std::size_t k = 0; k < StoReg.size(); ++k)
    if (StoReg[k] != 0)
      std::cout << "reg " << k << ' ' << number(StoReg[k]) << '\n';
  std::cout << "fin " << number(FinData->N) << ' ' << number(FinData->xI) << ' ' << number(FinData->PV) << ' '
            << number(FinData->PMT) << ' ' << number(FinData->FV) << '\n';
  for (const auto& line : services.tape)
    std::cout << "tape \"" << line.keystroke << "\" \"" << line.display << "\"\n";
  for (const auto& message : services.errorBoxes) {
    // The title is the text before the first newline and the detail is the rest. With no newline,
    // find returns npos, npos + 1 wraps to 0, and the whole message prints as both.
    const auto br = message.find('\n');
    std::cout << "error \"" << message.substr(0, br) << "\" \"" << message.substr(br + 1) << "\"\n";
  }
  for (const auto& played : services.sounds) {
    // The error sound prints as −1. Any other sound prints as its enumerator's integer value.
    const int code = played.sound == EngineServices::Sound::Error ? -1 : static_cast<int>(played.sound);
    std::cout << "sound " << code << '\n';
  }
  // Prefix, sequence, drawn, spoken and action lines exist only with --face.
  if (!face)
    return;
  std::cout << "prefix \"" << keyPrefix << "\"\n";
  std::cout << "sequence \"" << keySequence << "\"\n";
  for (const auto& text : services.drawn)
    std::cout << "drawn \"" << text << "\"\n";
  for (const auto& text : services.spoken)
    std::cout << "spoken \"" << text << "\"\n";
  for (const auto& action : face->actions())
    std::cout << "action \"" << action << "\"\n";
}

// Scanned ahead of the option loop, because the face must exist before its services are installed
// and the engine is reset.
bool wantsFace(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--face")
      return true;
  return false;
}

void printProgram() {
  for (std::size_t k = 0; k < Calculator::PrgLst.size(); ++k) {
    const std::string& line = Calculator::PrgLst[k];
    if (line.empty())
      continue;
    const std::string number = std::to_string(k);
    std::cout << "prg " << std::string(3 - number.size(), '0') << number << " \"" << line << "\"\n";
  }
}

// The message goes to stderr, and 2 is the exit status the help text gives for bad input.
int fail(const std::string& message) {
  std::cerr << "keyrun: " << message << '\n';
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  std::unique_ptr<FaceKeys> face;
  if (wantsFace(argc, argv))
    face = std::make_unique<FaceKeys>(argc, argv);
  RecordingServices plainServices;
  // Installed before ResetEngine, so the engine reports to these services from the reset on.
  Global_Methods::InstallServices(face ? &face->services() : &plainServices);
  // With --face the face's own services do the recording, and plainServices stays idle.
  const RecordingServices& services = face ? face->record() : plainServices;
  // The factory state comes first, so every --set applied afterwards overrides it.
  ResetEngine();
  bool trace = false;
  bool program = false;
  std::vector<std::string> tokens;
  // Options and tokens may be mixed. Options take effect at once, while tokens are only collected
  // and pressed after all options.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kHelp << PropertyNames() << '\n';
      return 0;
    }
    if (arg == "--face") {
      continue;
    } else if (arg == "--tape") {
      Global_Variables::bPrint = true;
    } else if (arg == "--trace") {
      trace = true;
    } else if (arg == "--prg") {
      program = true;
    } else if (arg == "--set") {
      // --set takes the next argument as its NAME=VALUE.
      if (++i == argc)
        return fail("--set needs NAME=VALUE");
      const std::string assignment = argv[i];
      const auto eq = assignment.find('=');
      // The name runs up to the first '=', so the value may itself contain '='.
      if (eq == std::string::npos || !SetProperty(assignment.substr(0, eq), assignment.substr(eq + 1)))
        return fail("cannot set '" + assignment + "'");
    } else if (arg.starts_with("--")) {
      return fail("unknown option " + arg);
    } else {
      tokens.push_back(arg);
    }
  }
  // Settings may have changed the mode marker and the display's form.
  Calculator::InitMemory();
  Calculator::EndOfEditing();
  for (const auto& token : tokens) {
    // An unknown token stops the run with status 2 before any state is printed. Tokens already
    // pressed stay applied.
    if (!(face ? face->press(token) : PressLine(token)))
      return fail("unknown token '" + token + "'");
    if (trace)
      std::cout << "trace " << token << " \"" << Calculator::dspLine << "\"\n";
  }
  // The state is printed once, after the last token.
  printState(services, face.get());
  if (program)
    printProgram();
  return 0;
}
