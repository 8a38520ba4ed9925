/*
 * Checks toggles alone and in a group: which ones are on after clicks and setter calls, and which
 * change events are raised in what order. The group fixture starts with toggle 0 on and logs
 * events from all three toggles, so a test can compare both the final states and the path to them.
 */
#include "ui/toggle_group.h"

#include "ui_scene.h"

#include <string>
#include <vector>

namespace qx5 {
namespace {

// Three toggles in a group, stacked at y 400, 350, 300; every event is recorded as "index:on".
class ToggleGroupTest : public test::UiScene {
protected:
    ToggleGroupTest()
    {
        group = &Root().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            toggles.push_back(&MakeToggle(Root(), ToggleDef { .rect = At("T" + std::to_string(i), { 400, 400 - 50.0f * float(i) }, { 160, 20 }),
                .isOn = i == 0, .group = group }));
            // Added once the toggle exists with its starting state, so the log holds later changes
            // only. The index is captured by value because the loop variable moves on.
            toggles.back()->onValueChanged.Add([this, i](bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
        }
    }
    // Uses the same spacing as the constructor, so index 2 clicks at y 300; the two must change
    // together.
    void ClickToggle(int i) { harness.Click({ 400, 400 - 50.0f * float(i) }); }
    std::vector<bool> States() const
    {
        std::vector<bool> states;
        for (Toggle* t : toggles)
            states.push_back(t->IsOn());
        return states;
    }

    ToggleGroup* group { nullptr };
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleGroupTest, ClickingAnotherTurnsTheOthersOffWithEvents)
{
    ClickToggle(2);
    EXPECT_EQ(States(), (std::vector<bool> { false, false, true }));
    // The old toggle's event comes before that of the newly chosen one.
    EXPECT_EQ(log, (std::vector<std::string> { "0:off", "2:on" }));
}

TEST_F(ToggleGroupTest, TheOnlyToggleOnStaysOnUnlessSwitchOffIsAllowed)
{
    ClickToggle(0);
    EXPECT_EQ(States(), (std::vector<bool> { true, false, false }));
    // The refused click raises nothing, not even an off event followed by an on event.
    EXPECT_TRUE(log.empty());
    group->SetAllowSwitchOff(true);
    ClickToggle(0);
    EXPECT_EQ(States(), (std::vector<bool> { false, false, false }));
    EXPECT_EQ(log, (std::vector<std::string> { "0:off" }));
}

TEST_F(ToggleGroupTest, SettersKeepOneOnAndTheSilentFormRaisesNothing)
{
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool> { false, true, false }));
    // Cleared so that the empty log below speaks for the silent setter alone.
    log.clear();
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool> { false, false, true }));
    // Toggle 1 was switched off by this as well, and it stays silent too.
    EXPECT_TRUE(log.empty());
    // Fatal on failure, since front() on an empty list would be undefined.
    ASSERT_EQ(group->ActiveToggles().size(), 1u);
    EXPECT_EQ(group->ActiveToggles().front(), toggles[2]);
}

class ToggleTest : public test::UiScene { };

TEST_F(ToggleTest, WithoutAGroupEveryClickFlipsAndNotifies)
{
    auto& toggle = MakeToggle(Root(), ToggleDef { .rect = At("T", { 400, 300 }, { 160, 20 }) });
    std::vector<bool> events;
    toggle.onValueChanged.Add([&](bool on) { events.push_back(on); });
    harness.Click({ 400, 300 });
    harness.Click({ 400, 300 });
    EXPECT_EQ(events, (std::vector<bool> { true, false }));
    toggle.SetInteractable(false);
    harness.Click({ 400, 300 });
    // Still the two events from before: the third click, made while not interactable, added none.
    EXPECT_EQ(events.size(), 2u);
}

} // namespace
} // namespace qx5
