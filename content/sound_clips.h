#pragma once
// The app's sound clips, synthesised in code so the game ships no audio asset.
//
// Order matters: the play-sound dropdown lists the clips in this order and a program chooses a
// clip by its option index, so a new clip goes at the end.
#include "engine/sdl_audio.h"

#include <memory>
#include <string_view>
#include <vector>

// "Laser", "Explosion", "Coin", "Jump", "Beep": mono PCM at AudioClip::kSampleRate, each under
// half a second.
[[nodiscard]] std::vector<std::shared_ptr<const qx5::AudioClip>> QX5_SoundClips();

// The clip names in list order, without synthesising anything.
[[nodiscard]] std::vector<std::string_view> QX5_SoundClipNames();
