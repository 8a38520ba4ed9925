// The one-voice sound player: what the device callback renders, and that a machine without a
// sound card (the dummy driver) plays silently without failing.
#include "engine/sdl_audio.h"

#include <gtest/gtest.h>

#include <array>

namespace qx5 {
namespace {

// Wraps bare samples as the shared, read-only clip that the players take.
std::shared_ptr<const AudioClip> Clip(std::vector<float> samples)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test";
    clip->samples = std::move(samples);
    return clip;
}

// Render continues where the last call stopped: two of the three samples go out first, then the
// remaining one followed by zeros.
TEST(ClipVoiceTest, PlaysToTheEndThenSilence)
{
    ClipVoice voice;
    voice.Start(Clip({ 0.1f, 0.2f, 0.3f }));
    std::array<float, 2> first {};
    voice.Render(first);
    EXPECT_EQ(first, (std::array<float, 2> { 0.1f, 0.2f }));
    // Filled with 9 so that the test fails if Render leaves the part after the clip's end
    // untouched instead of writing silence.
    std::array<float, 3> rest { 9, 9, 9 };
    voice.Render(rest);
    EXPECT_EQ(rest, (std::array<float, 3> { 0.3f, 0, 0 }));
    EXPECT_FALSE(voice.IsPlaying());
}

TEST(ClipVoiceTest, ANewClipCutsOffThePlayingOne)
{
    ClipVoice voice;
    voice.Start(Clip({ 0.5f, 0.5f, 0.5f, 0.5f }));
    std::array<float, 1> out {};
    voice.Render(out);
    voice.Start(Clip({ -0.25f, -0.75f }));
    std::array<float, 3> next {};
    voice.Render(next);
    EXPECT_EQ(next, (std::array<float, 3> { -0.25f, -0.75f, 0 })) << "from the new clip's start, nothing mixed in";

    voice.Start(Clip({}));
    EXPECT_FALSE(voice.IsPlaying()) << "an empty clip plays nothing";
}

// The scale is 1/32768: 16384 gives 0.5 and -32768 gives exactly -1. The largest value, 32767,
// gives 0.99997, hence the looser tolerance.
TEST(AudioClipTest, Int16SamplesScaleToUnitRange)
{
    const std::int16_t pcm[] = { 0, 16384, -32768, 32767 };
    AudioClip clip = AudioClip::FromInt16("pcm", pcm);
    ASSERT_EQ(clip.samples.size(), 4u);
    EXPECT_FLOAT_EQ(clip.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(clip.samples[2], -1.0f);
    EXPECT_NEAR(clip.samples[3], 1.0f, 1e-4f);
    EXPECT_NEAR(clip.LengthSeconds(), 4.0f / 44100.0f, 1e-9f);
}

TEST(SdlAudioTest, PlaysWithoutASoundCard)
{
    SdlAudio audio; // SDL_AUDIODRIVER=dummy in the test runner
    // A full second of sound, so that the clip is still running when IsPlaying is asked right
    // after.
    audio.Play(Clip(std::vector<float>(AudioClip::kSampleRate, 0.1f)));
    EXPECT_TRUE(audio.IsPlaying());
    // Playing null ends the current clip. The clip is then started again so that Stop has
    // something to stop.
    audio.Play(nullptr);
    EXPECT_FALSE(audio.IsPlaying());
    audio.Play(Clip(std::vector<float>(AudioClip::kSampleRate, 0.1f)));
    audio.Stop();
    EXPECT_FALSE(audio.IsPlaying());
}

} // namespace
} // namespace qx5
