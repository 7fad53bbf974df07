// The lumarine_media module: the sounds and the speech behind MediaBackEnd.
#include "app/media_back_end.h"
#include "app/sound_bank.h"
#include "app/speech_queue.h"

namespace {

class Media final : public MediaBackEnd {
public:
  void play(int sound, int volume, const QString& resourceFolder) override {
    m_sounds.play(sound, volume, resourceFolder);
  }
  void say(const QString& text) override { m_speech.say(text); }

private:
  SoundBank m_sounds;
  SpeechQueue m_speech;
};

} // namespace

extern "C" Q_DECL_EXPORT MediaBackEnd* lumarine_create_media() { return new Media; }
