#pragma once
// GameCenter: the game-service state. Sign-in, scores and achievements are empty in this
// build; the desktop has no game service, so the local user is never authenticated.
#include "engine/component.h"

#include <functional>
#include <string_view>
#include <vector>

class GameCenter : public qx5::Component {
public:
    QX5_COMPONENT(GameCenter)

    void OnFirstFrame() override;

    void HandleAuthenticated(bool success);
    void HandleScoreReported(bool success);
    void HandleAchievementReported(bool success);
    void ShowLeaderboard();
    void ShowAchievement();
    void ReportScore(std::string_view leaderboardId, long score) { }
    void GetAchievement(std::string_view achievementID, double progress) { }

    // Whether the platform's local game-service user is signed in.
    [[nodiscard]] static bool LocalUserAuthenticated() { return false; }

    static qx5::Ref<GameCenter> Static;
    static inline bool isAuthent { false };
    // Listeners of a successful sign-in; starts with a no-op entry.
    static inline std::vector<std::function<void(bool)>> onAuthenticated { [](bool) { } };
};
