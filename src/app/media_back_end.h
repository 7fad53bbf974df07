#pragma once

#include <QString>

// The sounds and the speech. They live in a module of their own
// (lumarine_media, beside the program), loaded at the first sound or text:
// the audio and speech libraries would otherwise be loaded, linked and paged
// in at every start, before anything is played or spoken.
class MediaBackEnd {
public:
  virtual ~MediaBackEnd() = default;

  // Starts sound number `sound` (the order of ResourceNames::kSounds) from
  // the resource folder at a volume of 0..100 and returns at once.
  virtual void play(int sound, int volume, const QString& resourceFolder) = 0;
  // Speaks a text after those under way.
  virtual void say(const QString& text) = 0;
};

// The module's one entry point, by this name: a new back end, owned by the caller.
using CreateMediaBackEnd = MediaBackEnd* (*)();
inline constexpr char kCreateMediaBackEnd[] = "lumarine_create_media";
