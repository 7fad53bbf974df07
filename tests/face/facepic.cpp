// facepic: renders the face after a few keys into a PNG, on the offscreen
// platform, so that the face can be reviewed without a window.
#include "engine/calculator_state.h"
#include "engine/services.h"
#include "face/calc_container.h"
#include "face/face_fixture.h"
#include "keyrun/keyrun_options.h"
#include "support/key_press.h"
#include "support/recording_services.h"

#include <QApplication>

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

const char* kHelp = R"(usage: facepic [--scale S] [--set NAME=VALUE]... [--display TEXT] [--keys TOKEN...] OUT.png

Starts a fresh engine, applies the settings, presses each TOKEN as keyrun
does (a key-code line: 1, 48, 36, 42|2, ...), refreshes the face's display
and writes the face at scale S (0.25..1.0, default 0.5) to OUT.png. The
output file is the last argument; --keys takes every token before it.
--display draws TEXT on the LCD in place of the display line, as the face
draws "  RUNNIN9  " while a program runs.
)";

// Every failure prints its message to stderr and exits with status 2.
int fail(const std::string& message) {
  std::cerr << "facepic: " << message << '\n';
  return 2;
}

struct Options {
  double scale = 0.5;
  std::vector<std::pair<std::string, std::string>> settings;
  std::vector<std::string> keys;
  std::optional<std::string> display;
  std::string out;
};

bool parseScale(const std::string& text, double& scale) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), scale);
  // The whole text must parse as a number within 0.25..1.0 inclusive, so "0.5x" or "2" are
  // rejected.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && scale >= 0.25 && scale <= 1.0;
}

// Empty on success, else the complaint.
std::string parse(const std::vector<std::string>& args, Options& options) {
  if (args.empty())
    return "no output file";
  // The last argument is always the output file; the loop stops before it.
  options.out = args.back();
  bool keys = false;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    const std::string& arg = args[i];
    // i + 2 < size keeps the output file from being taken as the option's value. For example,
    // "--scale out.png" falls through to "unexpected argument '--scale'".
    if (arg == "--scale" && i + 2 < args.size()) {
      if (!parseScale(args[++i], options.scale))
        return "bad scale '" + args[i] + "'";
    } else if (arg == "--set" && i + 2 < args.size()) {
      const std::string& assignment = args[++i];
      const auto eq = assignment.find('=');
      if (eq == std::string::npos)
        return "--set needs NAME=VALUE";
      options.settings.emplace_back(assignment.substr(0, eq), assignment.substr(eq + 1));
    } else if (arg == "--display" && i + 2 < args.size()) {
      options.display = args[++i];
    } else if (arg == "--keys") {
      keys = true;
    } else if (keys && !arg.starts_with("--")) {
      options.keys.push_back(arg);
    } else {
      return "unexpected argument '" + arg + "'";
    }
  }
  return {};
}

} // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, so the face renders with no display attached.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    // PropertyNames gives the names that --set accepts.
    std::cout << kHelp << "properties: " << PropertyNames() << '\n';
    return 0;
  }
  Options options;
  if (const std::string complaint = parse(args, options); !complaint.empty())
    return fail(complaint);
  RecordingServices services;
  // The engine's requests are recorded, not shown; the services are uninstalled before the write
  // result is checked.
  Global_Methods::InstallServices(&services);
  CalcContainer& face = PrepareFace(options.scale);
  for (const auto& [name, value] : options.settings)
    if (!SetProperty(name, value))
      return fail("cannot set '" + name + "=" + value + "'");
  // Settings may have changed the mode marker and the display's form.
  Calculator::InitMemory();
  Calculator::EndOfEditing();
  for (const auto& token : options.keys)
    if (!PressLine(token))
      return fail("unknown token '" + token + "'");
  face.UpdateLayout();
  face.UpdateDisplay();
  // Drawn after UpdateDisplay so the override text replaces the picture of the display line.
  if (options.display)
    face.DspNumber(*options.display);
  const bool saved = RenderFace(face).save(QString::fromStdString(options.out));
  Global_Methods::InstallServices(nullptr);
  if (!saved)
    return fail("cannot write " + options.out);
  // Prints the override text if one was given, otherwise the engine's display line.
  std::cout << "display \"" << options.display.value_or(Calculator::dspLine) << "\"\n";
  return 0;
}
