/*
 * Exercises Signal by letting listeners append to a log, or bump a shared counter, and comparing
 * the outcome with the calls expected. The parameterised fixture registers its listeners before
 * each case and keeps their ids, so a case can remove one and check who still runs and in which
 * order. Other cases change or destroy the signal from inside a running listener, where the
 * dispatch must carry on with the listeners it started with.
 */
#include "engine/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace qx5;

namespace {

using Log = std::vector<std::string>;

// One listener fits inline, more move to the heap list: each case runs at both sizes.
class SignalDispatch : public ::testing::TestWithParam<int> {
protected:
    Signal<int> signal;
    Log log;
    std::vector<int> ids;

    void SetUp() override
    {
        for (int i = 0; i < GetParam(); ++i)
            ids.push_back(signal.Add([this, i](int value) { log.push_back("L" + std::to_string(i) + ":" + std::to_string(value)); }));
    }
};

TEST_P(SignalDispatch, CallsListenersInOrderAndRemovesByIdKeepingTheRest)
{
    signal.Invoke(1);
    if (!ids.empty())
        signal.Remove(ids.front());
    signal.Invoke(2);
    int added = signal.Add([this](int value) { log.push_back("new:" + std::to_string(value)); });
    signal.Invoke(3);
    signal.Remove(added);
    signal.Remove(12345);
    signal.Invoke(4);

    Log expected;
    for (int round : { 1, 2, 3, 4 }) {
        // The first listener is removed after round 1, so later rounds start at 1: with three
        // listeners, round 2 expects L1:2 and L2:2.
        for (int i = round == 1 ? 0 : 1; i < GetParam(); ++i)
            expected.push_back("L" + std::to_string(i) + ":" + std::to_string(round));
        if (round == 3)
            expected.push_back("new:3");
    }
    EXPECT_EQ(log, expected);
}

TEST_P(SignalDispatch, ChangesDuringADispatchTakeEffectFromTheNext)
{
    // The first listener removes the last one (itself when alone) and adds one, once.
    Signal<int> changing;
    int last = 0;
    bool changed = false;
    last = changing.Add([&](int value) {
        log.push_back("changer:" + std::to_string(value));
        // exchange returns the old flag, so the list is changed on the first call and later calls
        // just log.
        if (std::exchange(changed, true))
            return;
        changing.Remove(last);
        changing.Add([this](int v) { log.push_back("added:" + std::to_string(v)); });
    });
    for (int i = 0; i < GetParam(); ++i)
        last = changing.Add([this, i](int value) { log.push_back("L" + std::to_string(i) + ":" + std::to_string(value)); });

    changing.Invoke(1);
    changing.Invoke(2);

    Log expected { "changer:1" };
    for (int i = 0; i < GetParam(); ++i)
        expected.push_back("L" + std::to_string(i) + ":1");
    // When alone, the changer removed itself, so round 2 runs just the added listener.
    if (GetParam() > 0)
        expected.push_back("changer:2");
    // The removed last listener still ran in round 1 but is gone here: with three, L0:2 and L1:2
    // remain.
    for (int i = 0; i + 1 < GetParam(); ++i)
        expected.push_back("L" + std::to_string(i) + ":2");
    expected.push_back("added:2");
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(ListenerCounts, SignalDispatch, ::testing::Values(0, 1, 3));

TEST(Signal, AListenerMayDestroyTheSignalItRunsFrom)
{
    for (int others : { 0, 2 }) {
        auto owner = std::make_unique<Signal<>>();
        auto captured = std::make_shared<int>(0);
        owner->Add([&owner, captured] {
            owner.reset();
            // Runs after the signal is gone, so the closure holding captured must outlive
            // owner.reset() for this increment to be valid.
            ++*captured;
        });
        for (int i = 0; i < others; ++i)
            owner->Add([captured] { ++*captured; });
        owner->Invoke();
        EXPECT_EQ(owner, nullptr);
        EXPECT_EQ(*captured, 1 + others);
    }
}

TEST(Signal, CopiesStartWithoutListeners)
{
    Signal<> signal;
    signal.Add([] { });
    Signal<> copy = signal;
    EXPECT_TRUE(copy.Empty());
    EXPECT_FALSE(signal.Empty());
    signal.RemoveAll();
    EXPECT_TRUE(signal.Empty());
}

} // namespace
