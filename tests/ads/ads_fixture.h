#pragma once
// Shared set-up of the ad suites: a headless world, a recording bridge that knows the activity
// and the splash manager, the scripted ad SDK, a clock past both ad gates, and a clean log.
#include "scripted_ad_sdk.h"
#include "support/harness.h"

#include "ads/ad_engine.h"
#include "ads/pangolin_ad.h"
#include "ads/pangolin_reward.h"

#include "engine/log.h"
#include "engine/native_bridge.h"
#include "shell/shell_hooks.h"
#include "shell/time_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto bridge = std::make_unique<qx5::RecordingBridge>();
        activity = bridge->MakeObject("android.app.Activity");
        splashManager = bridge->MakeObject("com.bytedance.android.SplashAdManager");
        bridge->Answer(qx5::NativeBridge::kPlayerClass, "currentActivity", activity);
        bridge->Answer("com.bytedance.android.SplashAdManager", "getSplashAdManager", splashManager);
        this->bridge = bridge.get();
        qx5::NativeBridge::SetCurrent(std::move(bridge));
        auto sdk = std::make_unique<ScriptedAdSdk>();
        this->sdk = sdk.get();
        AdSdk::SetCurrent(std::move(sdk));
        SetNow(2023, 6, 1, 12, 0, 0);
        qx5::Log::ClearHistory();
    }

    void TearDown() override
    {
        PangolinAd::ResetForTests();
        PangolinReward::onRewardEvent.Clear();
        AdEngine::onCompleteReward.Clear();
        ShellHooks::ResetForTests();
        TimeHelper::SetNowForTests(std::nullopt);
        AdSdk::SetCurrent(nullptr);
        qx5::NativeBridge::SetCurrent(nullptr);
    }

    static void SetNow(int y, int mo, int d, int h, int mi, int s, std::int64_t extraMs = 0)
    {
        TimeHelper::SetNowForTests(TimeHelper::LocalMillisFromDate(y, mo, d, h, mi, s) + extraMs);
    }

    // A component of the type on a new object, past its first frame.
    template<class T>
    T& Spawn()
    {
        auto& object = harness.GetWorld().Spawn(qx5::GameObject::Make(typeid(T).name()));
        auto& component = object.AddComponent<T>();
        harness.Step();
        return component;
    }

    // The texts logged since the last clear, oldest first.
    static std::vector<std::string> Logged()
    {
        std::vector<std::string> texts;
        for (const auto& entry : qx5::Log::History())
            texts.push_back(entry.message);
        return texts;
    }
    static int CountLogged(std::string_view text)
    {
        auto texts = Logged();
        return int(std::count(texts.begin(), texts.end(), text));
    }
    static bool WasLogged(std::string_view text) { return CountLogged(text) > 0; }
    static qx5::LogLevel LevelOf(std::string_view text)
    {
        for (const auto& entry : qx5::Log::History())
            if (entry.message == text)
                return entry.level;
        ADD_FAILURE() << "not logged: " << text;
        return qx5::LogLevel::Message;
    }

    qx5::test::Harness harness;
    qx5::RecordingBridge* bridge { nullptr };
    ScriptedAdSdk* sdk { nullptr };
    qx5::JavaObject activity;
    qx5::JavaObject splashManager;
};
