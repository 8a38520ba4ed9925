#include "game_center.h"

#include "engine/log.h"

qx5::Ref<GameCenter> GameCenter::Static;

namespace {
std::string TrueFalse(bool value) { return value ? "True" : "False"; }
} // namespace

void GameCenter::OnFirstFrame()
{
    Static = this;
    qx5::Log::Message(TrueFalse(LocalUserAuthenticated()));
}

void GameCenter::HandleAuthenticated(bool success)
{
    qx5::Log::Message("*** HandleAuthenticated: success = " + TrueFalse(success));
    if (!success)
        return;
    isAuthent = true;
    for (auto listeners = onAuthenticated; auto& listener : listeners)
        listener(true);
}

void GameCenter::HandleScoreReported(bool success) { qx5::Log::Message("*** HandleScoreReported: success = " + TrueFalse(success)); }

void GameCenter::HandleAchievementReported(bool success)
{
    qx5::Log::Message("*** HandleScoreReported: success = " + TrueFalse(success));
}

void GameCenter::ShowLeaderboard()
{
    if (!isAuthent)
        qx5::Log::Message("***** show leaderboard fail because is not authenticated");
}

void GameCenter::ShowAchievement()
{
    if (!isAuthent)
        qx5::Log::Message("***** show achievement fail because is not authenticated");
}
