/*
 * Keeps one sound player reachable through a static handle and turns each valid play request into
 * a history entry, plus playback where there is a source. The history is static too, so it
 * outlives the manager that wrote it.
 */
#include "instructions/qx5_audio_manager.h"

#include "engine/failure.h"

#include <string>

qx5::Ref<QX5_AudioManager> QX5_AudioManager::instance;

namespace {
std::vector<std::string>& HistoryList()
{
    static std::vector<std::string> history;
    return history;
}
} // namespace

void QX5_AudioManager::OnCreated()
{
    if (!instance)
        instance.Reset(this);
}

void QX5_AudioManager::OnDestroyed()
{
    // Checked so that destroying a manager that never held the handle leaves the registered one in
    // place.
    if (instance == this)
        instance.Reset();
}

void QX5_AudioManager::PlaySound(int audioIndex)
{
    if (audioIndex < 0 || audioIndex >= int(audiosArray.size()))
        throw qx5::IndexOutOfRange("PlaySound: expected a clip index below "
            + std::to_string(audiosArray.size()) + ", got " + std::to_string(audioIndex));
    const auto& clip = audiosArray[std::size_t(audioIndex)];
    HistoryList().push_back(clip ? clip->name : std::string());
    if (source && clip)
        source->Play(clip);
}

const std::vector<std::string>& QX5_AudioManager::History() { return HistoryList(); }

void QX5_AudioManager::ClearHistory() { HistoryList().clear(); }
