/*
 * Keeps the process-wide ad SDK in one slot and sorts ad events by listener.
 */
#include "ad_sdk.h"

#include "desktop_ad_stand_ins.h"

namespace {

std::unique_ptr<AdSdk>& CurrentSlot()
{
    static std::unique_ptr<AdSdk> current;
    return current;
}

} // namespace

AdListenerSlot ListenerSlotOf(AdEventType type)
{
    // Relies on the enumerators' order: interaction events, then dislike, then download, so the
    // highest range is tested first.
    if (type >= AdEventType::DownloadIdle)
        return AdListenerSlot::Download;
    if (type >= AdEventType::DislikeSelected)
        return AdListenerSlot::Dislike;
    return AdListenerSlot::Interaction;
}

AdSdk& AdSdk::Current()
{
    auto& current = CurrentSlot();
    if (!current)
        current = std::make_unique<DesktopAdSdk>();
    return *current;
}

void AdSdk::SetCurrent(std::unique_ptr<AdSdk> sdk) { CurrentSlot() = std::move(sdk); }
