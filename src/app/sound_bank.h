#pragma once

#include <QObject>

#include <array>

class QSoundEffect;

// The eight sounds, each loaded from the resource folder the first time it
// is played and kept for the run. A sound that is missing or fails to load
// stays silent and is not tried again; without an audio device nothing plays.
class SoundBank : public QObject {
public:
  using QObject::QObject;

  // Starts sound number `sound` (the order of ResourceNames::kSounds) at a
  // volume of 0..100 and returns at once.
  void play(int sound, int volume, const QString& resourceFolder);

private:
  enum class Slot { Untried, Loaded, Failed };
  QSoundEffect* effect(std::size_t index, const QString& resourceFolder);

  bool m_deviceChecked = false;
  bool m_noDevice = false;
  std::array<QSoundEffect*, 8> m_effects{};
  std::array<Slot, 8> m_slots{};
};
