/*
 * Plays one clip at a time through an SDL callback that pulls samples from a shared voice. Play
 * and Stop change the voice on the caller's thread while SDL renders from its audio thread, so
 * both sides take the mutex. Without a device no callback runs, and a clock deadline stands in for
 * playback.
 */
#include "sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace qx5 {

AudioClip AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples)
{
    AudioClip clip;
    clip.name = std::move(name);
    clip.samples.reserve(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
    for (std::int16_t sample : samples)
        clip.samples.push_back(float(sample) / 32768.0f);
    return clip;
}

void ClipVoice::Start(std::shared_ptr<const AudioClip> clip)
{
    // A null or empty clip leaves the voice idle, so a held clip has at least one sample left to
    // render.
    _clip = clip && !clip->samples.empty() ? std::move(clip) : nullptr;
    _position = 0;
}

void ClipVoice::Stop()
{
    _clip = nullptr;
    _position = 0;
}

void ClipVoice::Render(std::span<float> out)
{
    std::size_t written = 0;
    if (_clip) {
        const auto& samples = _clip->samples;
        // With 1500 samples and a 1024-sample buffer, the first call copies 1024 and the second
        // 476, followed by 548 zeros.
        written = std::min(out.size(), samples.size() - _position);
        std::copy_n(samples.begin() + std::ptrdiff_t(_position), written, out.begin());
        _position += written;
        // Stop may free the clip, so the samples reference must not be used after this.
        if (_position >= samples.size())
            Stop();
    }
    std::fill(out.begin() + std::ptrdiff_t(written), out.end(), 0.0f);
}

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _silentReason = std::string("no audio: ") + SDL_GetError();
        return;
    }
    _ownsSubsystem = true;
    SDL_AudioSpec wanted {};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024; // about 23 ms: short enough that a new clip cuts in at once
    wanted.callback = &SdlAudio::Callback;
    wanted.userdata = this;
    // No allowed changes: SDL converts our mono float stream to whatever the device takes.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        _silentReason = std::string("no audio device: ") + SDL_GetError();
        return;
    }
    // SDL opens devices paused; the callback starts running only after this.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudio& SdlAudio::Shared()
{
    static SdlAudio audio;
    return audio;
}

SdlAudio::~SdlAudio()
{
    // Closing waits for a running callback to finish, so the voice and mutex are still alive
    // whenever it uses them.
    if (_device != 0)
        SDL_CloseAudioDevice(_device);
    if (_ownsSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int byteCount)
{
    auto& audio = *static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio._mutex);
    audio._voice.Render({ reinterpret_cast<float*>(stream), std::size_t(byteCount) / sizeof(float) });
}

void SdlAudio::Play(std::shared_ptr<const AudioClip> clip)
{
    // The silent deadline is now plus the clip's length: 22050 samples give 500 ms. A null clip
    // gives 0, which reads as not playing.
    if (_device == 0)
        _silentEndTicksMs = clip ? SDL_GetTicks64() + std::uint64_t(clip->LengthSeconds() * 1000.0f) : 0;
    std::lock_guard lock(_mutex);
    _voice.Start(std::move(clip));
}

void SdlAudio::Stop()
{
    _silentEndTicksMs = 0;
    std::lock_guard lock(_mutex);
    _voice.Stop();
}

bool SdlAudio::IsPlaying() const
{
    if (_device == 0)
        return SDL_GetTicks64() < _silentEndTicksMs;
    std::lock_guard lock(_mutex);
    return _voice.IsPlaying();
}

} // namespace qx5
