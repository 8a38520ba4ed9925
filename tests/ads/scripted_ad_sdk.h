/*
 * Nothing here answers by itself: a load stays queued until the test delivers to it, and the
 * callback then runs synchronously inside the Deliver call. Loading through a Loader adds the
 * request to two lists, the lasting record and the pending queue, so clearing the public record
 * leaves the queue as it was. Answers are matched by kind, oldest first, and an answer with no
 * matching load fails the test.
 */
#pragma once
// ScriptedAdSdk: an ad SDK that tests drive. It records initialisations, permission requests and
// load requests; the test then answers a request (ads, an error, a time-out), finishes the
// initialisation, and fires events on the delivered ads, which record shows and disposals.
#include "ads/ad_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An ad that keeps what was done to it in public fields. Disposal just sets a flag: shows and
// events still work afterwards, so a test can see whether a wrapper goes on using a disposed ad.
class ScriptedAd final : public AdHandle {
public:
    explicit ScriptedAd(int interactionType = 0, qx5::JavaObject javaAd = {})
        : interactionType(interactionType)
        , javaAd(javaAd)
    {
    }

    [[nodiscard]] int InteractionType() const override { return interactionType; }
    [[nodiscard]] std::string MediaExtraInfo(std::string_view key) const override
    {
        // An unknown key gives an empty string, which is also what ads made without extras return.
        auto found = extras.find(std::string(key));
        return found == extras.end() ? std::string() : found->second;
    }
    [[nodiscard]] qx5::JavaObject JavaAd() const override { return javaAd; }
    // One listener per slot, a later one replacing the earlier. The slot's value is the array
    // index, so the array must be as large as the number of slots.
    void SetListener(AdListenerSlot slot, AdEventListener listener) override { listeners[size_t(slot)] = std::move(listener); }
    void SetSlideIntervalTime(int intervalMs) override { slideIntervalMs = intervalMs; }
    void Show(qx5::JavaObject activity) override { shownIn.push_back(activity); }
    void Dispose() override { disposed = true; }

    [[nodiscard]] bool Listens(AdListenerSlot slot) const { return bool(listeners[size_t(slot)]); }
    // The event reaches the listener of its slot; an interaction event may go to the play-again one.
    void Fire(AdEvent event, std::optional<AdListenerSlot> slot = std::nullopt)
    {
        // Without an explicit slot the event type picks it. Passing AgainInteraction with Closed,
        // for example, sends the close to the play-again listener instead. An event for a slot
        // without a listener is dropped silently.
        auto& listener = listeners[size_t(slot.value_or(ListenerSlotOf(event.type)))];
        if (listener)
            listener(event);
    }
    void Fire(AdEventType type) { Fire(AdEvent { .type = type }); }

    int interactionType;
    qx5::JavaObject javaAd;
    std::map<std::string, std::string> extras;
    std::array<AdEventListener, 4> listeners;
    // Empty until an interval is set, so a test can tell no call from a call with 0.
    std::optional<int> slideIntervalMs;
    // One entry per show, so the size is the number of shows.
    std::vector<qx5::JavaObject> shownIn;
    bool disposed { false };
};

class ScriptedAdSdk final : public AdSdk {
public:
    struct PendingLoad {
        AdRequest request;
        AdLoadCallbacks callbacks;
    };

    void Initialize(const AdSdkConfig& config, InitCallback done) override
    {
        // The configs add up, but there is room for one pending callback: a second start before
        // the answer replaces the first callback.
        initConfigs.push_back(config);
        _pendingInit = std::move(done);
    }
    [[nodiscard]] std::shared_ptr<AdLoader> CreateAdNative() override
    {
        ++loadersMade;
        return std::make_shared<Loader>(*this);
    }
    void RequestPermissionIfNecessary() override { ++permissionRequests; }

    // Answers the pending initialisation.
    void FinishInit(bool success, std::string message = "")
    {
        // A failed ASSERT leaves just this function; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(_pendingInit) << "no initialisation is pending";
        // The slot is emptied before the callback runs, so a callback that starts the SDK again
        // keeps its new pending entry.
        auto done = std::exchange(_pendingInit, nullptr);
        done(success, std::move(message));
    }
    [[nodiscard]] bool InitPending() const { return bool(_pendingInit); }

    // The load requests of a kind not answered yet, oldest first.
    [[nodiscard]] int PendingCount(AdKind kind) const
    {
        return int(std::count_if(_pending.begin(), _pending.end(), [kind](const PendingLoad& load) { return load.request.kind == kind; }));
    }
    // Answers the oldest pending request of the kind with the ads.
    void DeliverLoad(AdKind kind, std::vector<std::shared_ptr<ScriptedAd>> ads)
    {
        // The load leaves the queue before its callback runs, so a callback may request the same
        // kind again without meeting its old entry.
        auto load = Take(kind);
        std::vector<AdHandlePtr> handles(ads.begin(), ads.end());
        if (load && load->callbacks.onLoaded)
            load->callbacks.onLoaded(std::move(handles));
    }
    std::shared_ptr<ScriptedAd> DeliverAd(AdKind kind, int interactionType = 0)
    {
        // The test and the wrapper share ownership of the ad, so the test can fire events and read
        // the records after the wrapper has dropped it.
        auto ad = std::make_shared<ScriptedAd>(interactionType);
        DeliverLoad(kind, { ad });
        return ad;
    }
    void DeliverError(AdKind kind, int code, std::string message)
    {
        if (auto load = Take(kind); load && load->callbacks.onError)
            load->callbacks.onError(code, std::move(message));
    }
    void DeliverTimeout(AdKind kind)
    {
        if (auto load = Take(kind); load && load->callbacks.onTimeout)
            load->callbacks.onTimeout();
    }

    std::vector<AdSdkConfig> initConfigs;
    // Every load request, answered or not, oldest first.
    std::vector<AdRequest> requests;
    int loadersMade { 0 };
    int permissionRequests { 0 };

private:
    class Loader final : public AdLoader {
    public:
        // Holds a plain reference, so the SDK must outlive the loaders it hands out.
        explicit Loader(ScriptedAdSdk& sdk) : _sdk(sdk) { }
        void Load(const AdRequest& request, AdLoadCallbacks callbacks) override
        {
            _sdk.requests.push_back(request);
            _sdk._pending.push_back({ request, std::move(callbacks) });
        }

    private:
        ScriptedAdSdk& _sdk;
    };

    // Removes the oldest load of the kind and leaves the rest in order. With Splash,
    // FullScreenVideo, Splash queued, taking FullScreenVideo leaves the two splash loads.
    std::optional<PendingLoad> Take(AdKind kind)
    {
        auto found = std::find_if(_pending.begin(), _pending.end(), [kind](const PendingLoad& load) { return load.request.kind == kind; });
        if (found == _pending.end()) {
            // Records a failure without stopping the test; the empty result makes the callers skip
            // the callback.
            ADD_FAILURE() << "no load of that kind is pending";
            return std::nullopt;
        }
        // Moved out first, because erasing destroys the queued element.
        auto load = std::move(*found);
        _pending.erase(found);
        return load;
    }

    InitCallback _pendingInit;
    std::deque<PendingLoad> _pending;
};
