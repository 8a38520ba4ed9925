#pragma once
// Sound output on SDL2: one clip at a time.
//
// Implements: mono clips at 44.1 kHz (float or 16-bit PCM), one voice (playing a clip cuts
// off the one playing), stop, and a silent mode when there is no audio device (or
// SDL_AUDIODRIVER=dummy, as in CI) in which every call still works and nothing is reported
// as an error.
// Not yet: several voices at once, volume, resampling of clips recorded at other rates,
// compressed files (clips are made in code).
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace qx5 {

// Mono PCM at kSampleRate, samples in [-1, 1].
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;

    [[nodiscard]] static AudioClip FromInt16(std::string name, std::span<const std::int16_t> samples);
    [[nodiscard]] float LengthSeconds() const { return float(samples.size()) / float(kSampleRate); }
};

// The one voice, with no device behind it: the audio callback renders from it under a lock.
class ClipVoice {
public:
    void Start(std::shared_ptr<const AudioClip> clip);
    void Stop();
    // Fills out with the next samples of the clip, then silence once it has ended.
    void Render(std::span<float> out);
    [[nodiscard]] bool IsPlaying() const { return _clip != nullptr; }
    [[nodiscard]] const AudioClip* Clip() const { return _clip.get(); }

private:
    std::shared_ptr<const AudioClip> _clip;
    std::size_t _position { 0 };
};

class SdlAudio {
public:
    // Opens the default device; without one the player stays silent.
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The app's player, opened on first use and closed at exit.
    [[nodiscard]] static SdlAudio& Shared();

    [[nodiscard]] bool HasDevice() const { return _device != 0; }
    // Why there is no device (empty when there is one).
    [[nodiscard]] const std::string& SilentReason() const { return _silentReason; }

    // Starts clip from its beginning, cutting off whatever was playing.
    void Play(std::shared_ptr<const AudioClip> clip);
    void Stop();
    // True while a clip has samples left; without a device, for the clip's length of wall-clock time.
    [[nodiscard]] bool IsPlaying() const;

private:
    static void Callback(void* self, std::uint8_t* stream, int byteCount);

    std::uint32_t _device { 0 };
    bool _ownsSubsystem { false };
    std::string _silentReason;
    std::uint64_t _silentEndTicksMs { 0 };
    mutable std::mutex _mutex;
    ClipVoice _voice;
};

} // namespace qx5
