/*
 * Hosts the calculator face under QApplication so that keyrun --face can press keys by code
 * through the face's own key handlers. Parts holds the application, the face singleton, the
 * services that record and draw on it, and the application's requests. Its members are declared in
 * that order, so the platform is chosen and QApplication exists before the face is touched. press
 * parses a token, finds the layout key with that code, sends down and up, and then plays any
 * started run to its end.
 */
#include "keyrun/keyrun_face.h"

#include "face/calc_container.h"
#include "face/face_services.h"
#include "face/key_layout.h"
#include "face/resources.h"
#include "support/key_press.h"

#include <QApplication>

#include <algorithm>
#include <charconv>

namespace {

// The offscreen platform unless the caller chose one.
int& preparePlatform(int& argc) {
  // Runs before QApplication is built, because Parts passes argc through here when it initialises
  // app.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  return argc;
}

} // namespace

struct FaceKeys::Parts {
  // QApplication keeps a reference to argc, so the caller's argc must outlive Parts.
  Parts(int& argc, char** argv) : app(preparePlatform(argc), argv) {
    Resources::SetResourceFolder(QStringLiteral(LUMARINE_RESOURCE_DIR));
    face.UpdateLayout();
    auto& hooks = face.keyboardActions();
    // Each hook only appends its name to actions, in the order the face calls them.
    hooks.openHelp = [this] { actions.emplace_back("help"); };
    hooks.showSettings = [this] { actions.emplace_back("settings"); };
    hooks.quit = [this] { actions.emplace_back("quit"); };
    hooks.setMenusVisible = [this](bool on) { actions.emplace_back(on ? "menus on" : "menus off"); };
  }
  QApplication app;
  CalcContainer& face = *CalcContainer::getInstance();
  FaceServices services{face};
  std::vector<std::string> actions;
};

FaceKeys::FaceKeys(int& argc, char** argv) : m_parts(std::make_unique<Parts>(argc, argv)) {}

FaceKeys::~FaceKeys() = default;

EngineServices& FaceKeys::services() { return m_parts->services; }

const RecordingServices& FaceKeys::record() const { return m_parts->services.record; }

const std::vector<std::string>& FaceKeys::actions() const { return m_parts->actions; }

bool FaceKeys::press(const std::string& token) {
  int code = -1;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), code);
  // The whole token must be a decimal integer, so "42|2" or "2x" returns false.
  if (result.ec != std::errc() || result.ptr != token.data() + token.size())
    return false;
  const auto it = std::find_if(FaceLayout::kKeys.begin(), FaceLayout::kKeys.end(),
                               [code](const FaceLayout::KeyInfo& key) { return key.code == code; });
  if (it == FaceLayout::kKeys.end())
    return false;
  // kbdDown and kbdUp take the key's layout index, not its key code.
  m_parts->face.kbdDown(it->index);
  m_parts->face.kbdUp(it->index);
  RunToStop();
  return true;
}
