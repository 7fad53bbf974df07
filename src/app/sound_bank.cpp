/*
 * Plays numbered sounds. The audio-output check runs once, and each file is looked for only on its
 * first play. A slot is marked Failed before its file is tried, so a missing file is never looked
 * for again. A load error reported later also turns the slot to Failed.
 */
#include "app/sound_bank.h"

#include "face/resource_names.h"

#include <QAudio>
#include <QAudioDevice>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

QSoundEffect* SoundBank::effect(std::size_t index, const QString& resourceFolder) {
  if (m_slots[index] == Slot::Untried) {
    m_slots[index] = Slot::Failed;
    const auto name = ResourceNames::kSounds[index];
    const QString path =
        QDir(resourceFolder)
            .filePath(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) + QStringLiteral(".wav"));
    if (QFileInfo::exists(path)) {
      auto* sound = new QSoundEffect(this);
      sound->setSource(QUrl::fromLocalFile(path));
      // Loading is asynchronous. An Error status after setSource makes later plays find no effect,
      // although the effect object stays as a child of the bank.
      connect(sound, &QSoundEffect::statusChanged, this, [this, index, sound] {
        if (sound->status() == QSoundEffect::Error)
          m_slots[index] = Slot::Failed;
      });
      m_effects[index] = sound;
      m_slots[index] = Slot::Loaded;
    }
  }
  return m_slots[index] == Slot::Loaded ? m_effects[index] : nullptr;
}

void SoundBank::play(int sound, int volume, const QString& resourceFolder) {
  if (!m_deviceChecked) {
    m_deviceChecked = true;
    // The device list is read only at the first play, so a device attached later is not seen.
    m_noDevice = QMediaDevices::audioOutputs().isEmpty();
  }
  if (m_noDevice)
    return;
  // Checked before the cast to size_t, where a negative number would wrap to a huge index.
  if (sound < 0 || sound >= static_cast<int>(m_effects.size()))
    return;
  if (QSoundEffect* effect = this->effect(static_cast<std::size_t>(sound), resourceFolder)) {
    // The volume setting is perceptual; the effect takes a linear gain.
    const double level = std::clamp(volume, 0, 100) / 100.0;
    effect->setVolume(
        static_cast<float>(QAudio::convertVolume(level, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale)));
    effect->play();
  }
}
