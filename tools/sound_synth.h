#pragma once

#include <QByteArray>
#include <string_view>

// Short synthesized sounds as 16-bit mono PCM WAV files at 44.1 kHz.
namespace SoundSynth {

// The WAV file of a sound resource ("Click", ..., "Error"); empty when unknown.
QByteArray Wav(std::string_view name);

} // namespace SoundSynth
