#include "content/sound_clips.h"

#include "engine/math.h"

#include <cmath>
#include <cstdint>

namespace {

using qx5::AudioClip;

constexpr float kRate = float(AudioClip::kSampleRate);

// A clip of durationSeconds whose sample at time t (seconds) is wave(t) scaled by a fade-out,
// so no clip ends with a click.
template<class Wave>
std::shared_ptr<const AudioClip> Synthesise(std::string_view name, float durationSeconds, Wave wave)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    auto count = std::size_t(durationSeconds * kRate);
    clip->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        float t = float(i) / kRate;
        float fade = 1.0f - float(i) / float(count);
        clip->samples[i] = qx5::Clamp(wave(t) * fade, -1.0f, 1.0f);
    }
    return clip;
}

float Square(float phase) { return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f; }

// A frequency sweep: phase is the integral of the frequency, so the pitch glides without jumps.
float Sweep(float t, float fromHz, float toHz, float durationSeconds)
{
    float slope = (toHz - fromHz) / durationSeconds;
    return fromHz * t + 0.5f * slope * t * t;
}

// Deterministic noise (a 32-bit LCG), so the explosion sounds the same on every run.
float Noise(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 23) - 1.0f;
}

struct ClipDef {
    std::string_view name;
    std::shared_ptr<const AudioClip> (*make)();
};

const ClipDef kClips[] = {
    { "Laser", [] { return Synthesise("Laser", 0.25f, [](float t) { return 0.4f * Square(Sweep(t, 1600, 300, 0.25f)); }); } },
    { "Explosion",
        [] {
            std::uint32_t state = 12345u;
            float low = 0;
            return Synthesise("Explosion", 0.45f, [state, low](float t) mutable {
                low += 0.08f * (Noise(state) - low); // one-pole low-pass: a rumble, not a hiss
                return 2.5f * low;
            });
        } },
    { "Coin",
        [] {
            return Synthesise("Coin", 0.3f, [](float t) {
                float hz = t < 0.08f ? 988.0f : 1319.0f; // B5 then E6
                return 0.35f * Square(hz * t);
            });
        } },
    { "Jump", [] { return Synthesise("Jump", 0.3f, [](float t) { return 0.4f * std::sin(2 * qx5::kPi * Sweep(t, 250, 750, 0.3f)); }); } },
    { "Beep", [] { return Synthesise("Beep", 0.2f, [](float t) { return 0.4f * std::sin(2 * qx5::kPi * 880.0f * t); }); } },
};

} // namespace

std::vector<std::shared_ptr<const qx5::AudioClip>> QX5_SoundClips()
{
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const ClipDef& def : kClips)
        clips.push_back(def.make());
    return clips;
}

std::vector<std::string_view> QX5_SoundClipNames()
{
    std::vector<std::string_view> names;
    for (const ClipDef& def : kClips)
        names.push_back(def.name);
    return names;
}
