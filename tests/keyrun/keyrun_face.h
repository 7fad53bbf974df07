#pragma once

#include <memory>
#include <string>
#include <vector>

class EngineServices;
class RecordingServices;

// keyrun --face: the calculator face on the offscreen platform, whose keys
// are pressed and released through its own key handlers.
class FaceKeys {
public:
  FaceKeys(int& argc, char** argv);
  ~FaceKeys();

  // The services to install: they record, and draw on the face.
  EngineServices& services();
  const RecordingServices& record() const;
  // The application's part of the key presses, in order: "help",
  // "settings", "quit", "menus on", "menus off".
  const std::vector<std::string>& actions() const;

  // Presses and releases the key with this key code (a run it starts is
  // played to its end); false when no key has that code.
  bool press(const std::string& token);

private:
  struct Parts;
  std::unique_ptr<Parts> m_parts;
};
