/*
 * Synthesises short WAV files from a fixed recipe table. Wav looks up the recipe by name, pcm
 * renders its samples, and a 44-byte RIFF header is put in front of them. Each sample mixes three
 * harmonics of a linearly swept frequency with pseudo-random noise, shaped by a short attack, a
 * short release and an exponential decay. The noise generator restarts from the same seed on every
 * call, so each sound comes out byte-identical from run to run.
 */
#include "sound_synth.h"

#include <QtEndian>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace SoundSynth {
namespace {

constexpr int kRate = 44100;

// A decaying tone with a pitch sweep, a few harmonics and some noise.
struct Recipe {
  std::string_view name;
  double seconds;
  double startHz, endHz;
  std::array<double, 3> harmonics; // amplitude of partials 1, 2, 3
  double noise;                    // share of white noise
  double decayPerSecond;
  double volume;
};

constexpr std::array<Recipe, 8> kRecipes{{
    {"Click", 0.025, 2200, 1800, {1, 0.3, 0}, 0.6, 220, 0.8},
    {"ClickUp", 0.02, 3000, 2600, {1, 0.2, 0}, 0.4, 260, 0.5},
    {"Glass", 0.9, 1760, 1760, {1, 0.35, 0.12}, 0, 5, 0.6},
    {"RunStop", 0.35, 880, 440, {1, 0.2, 0.05}, 0, 8, 0.6},
    {"StaplerDown", 0.12, 140, 90, {1, 0.5, 0.2}, 0.8, 40, 0.8},
    {"Swift", 0.3, 600, 2400, {0.4, 0, 0}, 0.9, 10, 0.5},
    {"TypeReturn", 0.5, 2600, 2600, {1, 0.25, 0.1}, 0.1, 7, 0.5},
    {"Error", 0.3, 160, 160, {1, 0.33, 0.2}, 0, 4, 0.6},
}};

QByteArray pcm(const Recipe& r) {
  // The count is truncated: Click is 0.025 × 44100 = 1102.5 → 1102 samples, or 2204 bytes.
  const int count = static_cast<int>(r.seconds * kRate);
  QByteArray data(count * 2, '\0');
  double phase = 0;
  std::uint32_t seed = 12345;
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = r.startHz + (r.endHz - r.startHz) * t / r.seconds;
    // The phase is accumulated sample by sample rather than computed as hz × t, so the pitch
    // sweeps smoothly without jumps.
    phase += 2 * std::numbers::pi * hz / kRate;
    double tone = 0;
    for (std::size_t k = 0; k < r.harmonics.size(); ++k)
      tone += r.harmonics[k] * std::sin(phase * static_cast<double>(k + 1));
    seed = seed * 1664525U + 1013904223U;
    // This is a linear congruential step whose top 24 bits are scaled to the range [−1, 1).
    const double noise = static_cast<double>(seed >> 8) / static_cast<double>(1U << 24) * 2 - 1;
    // The attack reaches full level after 0.5 ms, and the release fades over the last 2.5 ms.
    const double attack = std::min(1.0, t * 2000);
    const double release = std::min(1.0, (r.seconds - t) * 400); // no click at the end
    const double value =
        r.volume * attack * release * std::exp(-r.decayPerSecond * t) * ((1 - r.noise) * tone / 1.5 + r.noise * noise);
    const auto sample = static_cast<qint16>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
    qToLittleEndian(sample, data.data() + 2 * i);
  }
  return data;
}

void put32(QByteArray& out, std::uint32_t v) {
  char bytes[4];
  qToLittleEndian(v, bytes);
  out.append(bytes, 4);
}

void put16(QByteArray& out, std::uint16_t v) {
  char bytes[2];
  qToLittleEndian(v, bytes);
  out.append(bytes, 2);
}

} // namespace

QByteArray Wav(std::string_view name) {
  for (const auto& recipe : kRecipes) {
    if (recipe.name != name)
      continue;
    const QByteArray samples = pcm(recipe);
    QByteArray out("RIFF");
    // The 36 counts "WAVE", the 24-byte fmt chunk, the "data" tag and its length field.
    put32(out, static_cast<std::uint32_t>(36 + samples.size()));
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    // The byte rate is 44100 × 2, since each mono 16-bit sample takes 2 bytes. The block align of
    // 2 below follows from the same.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, static_cast<std::uint32_t>(samples.size()));
    return out + samples;
  }
  return {};
}

} // namespace SoundSynth
