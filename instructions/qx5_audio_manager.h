#pragma once
// QX5_AudioManager: the scene's sound player. One clip plays at a time; playing a clip cuts
// off the one still playing.
//
// Headless runs have no `source`: nothing is heard, but every request is recorded in
// History() (the command-line runner reports it), with or without a source.
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sdl_audio.h"

#include <memory>
#include <string>
#include <vector>

class QX5_AudioManager final : public qx5::Component {
public:
    QX5_COMPONENT(QX5_AudioManager)

    void OnCreated() override;
    void OnDestroyed() override;

    // The scene's player: the first one created wins; none when there is no live one.
    static qx5::Ref<QX5_AudioManager> instance;

    // Plays the clip at audioIndex of audiosArray from its beginning. Throws IndexOutOfRange
    // for an index outside the list.
    void PlaySound(int audioIndex);

    // Names of the clips asked for since start or the last ClearHistory, oldest first.
    [[nodiscard]] static const std::vector<std::string>& History();
    static void ClearHistory();

    // The clips, set in the scene; the play-sound dropdown lists their names in this order.
    std::vector<std::shared_ptr<const qx5::AudioClip>> audiosArray;
    // The one audio player; none in headless runs. Copies of the manager share it.
    std::shared_ptr<qx5::SdlAudio> source;
};
