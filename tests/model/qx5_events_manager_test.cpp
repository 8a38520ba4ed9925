/*
 * Checks the event bus through which blocks and their parts hear of each other. Listeners
 * subscribe a target and one of its member functions to a numbered event, and triggering the event
 * calls them in subscription order. There are two families of events, plain ones and ones that
 * carry a block, whose numbers are kept apart. Probes write each call to a log shared within a
 * test, so most tests subscribe, change something, trigger and compare the log. The last test
 * turns to the shared instance and its component.
 */
#include "model/qx5_events_manager.h"
#include "model/qx5_main_events_manager.h"

#include "model/i_qx5_block.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace qx5;

namespace {

// A role that is not an engine object, implemented by a component (as blocks implement roles).
class I_Listening {
public:
    virtual ~I_Listening() = default;
    virtual void Heard() = 0;
};

// Records each call as "<name>.<operation>"; onHeard runs inside the call.
class Probe final : public Component, public I_Listening {
public:
    QX5_COMPONENT(Probe)
    std::string name;
    // Must be set before the first call, since Record writes through it unchecked. MakeProbe
    // points it at the fixture's log.
    std::vector<std::string>* log { nullptr };
    std::function<void()> onHeard;

    void Heard() override { Record("Heard"); }
    void Other() { Record("Other"); }
    // The block may be null, because an event of this family can be raised without one. That case
    // is logged as "none".
    void Block(I_QX5_Block* block) { Record(block ? "Block:" + block->Transform().Name() : "Block:none"); }

private:
    void Record(const std::string& operation)
    {
        // The call is logged before the hook runs, so it is on record even when the hook throws or
        // deletes another probe.
        log->push_back(name + "." + operation);
        if (onHeard)
            onHeard();
    }
};

// Gives the block events something to carry. The probe reads just the name of its object, so the
// other members answer with fixed values. It holds a reference, so the object must outlive it.
class FakeBlock final : public I_QX5_Block {
public:
    explicit FakeBlock(GameObject& object) : _object(object) { }
    GameObject& Transform() override { return _object; }
    BlockTypeEnum Type() const override { return BlockTypeEnum::simple; }
    void SetType(BlockTypeEnum) override { }
    I_QX5_BlockLayout* Layout() override { return nullptr; }
    I_QX5_Instruction* Instruction() override { return nullptr; }
    I_QX5_BlockSection* ParentSection() override { return nullptr; }
    I_QX5_Drag* Drag() override { return nullptr; }
    void SetShadowActive(bool) override { }

private:
    GameObject& _object;
};

// Probes on detached objects; dropping an object deletes its probe.
class EventsManagerTest : public ::testing::Test {
protected:
    Probe& MakeProbe(const std::string& name)
    {
        auto object = GameObject::Make(name);
        Probe& probe = object->AddComponent<Probe>();
        probe.name = name;
        probe.log = &log;
        // The fixture owns the object through a pointer, so the returned reference stays good
        // while the vector grows and ends when the object is erased.
        objects.push_back(std::move(object));
        return probe;
    }
    // Erasing the pointer destroys the object at once, with its probe, unlike the deferred
    // destroying in a running world. References to the probe must not be used afterwards.
    void Delete(Probe& probe)
    {
        // The address is taken before the erase, so the search does not have to go through the
        // probe while its object is being deleted.
        const GameObject* owner = &probe.Owner();
        std::erase_if(objects, [owner](auto& object) { return object.get() == owner; });
    }

    // A bus of the fixture's own, so listeners do not carry over between tests as they could on
    // the shared instance. Members are destroyed in reverse order: the probes go first, while the
    // log and the bus still exist.
    QX5_EventsManager bus;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<GameObject>> objects;
};

TEST_F(EventsManagerTest, EventsNobodySubscribedToAreIgnoredAndNotCreated)
{
    Probe& a = MakeProbe("a");
    bus.TriggerEvent(QX5EventTypes::OnPlay);
    bus.TriggerEvent(QX5EventTypesBlock::OnStackExecutionEnd, nullptr);
    bus.StopListening(QX5EventTypes::OnStop, &a, &Probe::Other);
    bus.StopListening(QX5EventTypesBlock::OnStackExecutionStart, &a, &Probe::Block);

    EXPECT_TRUE(log.empty());
    // Neither raising an event nor unsubscribing from it makes an entry. StartListening is what
    // creates one.
    EXPECT_EQ(bus.FindEvent(QX5EventTypes::OnPlay), nullptr);
    EXPECT_EQ(bus.FindEvent(QX5EventTypes::OnStop), nullptr);
    EXPECT_EQ(bus.FindEvent(QX5EventTypesBlock::OnStackExecutionStart), nullptr);
}

TEST_F(EventsManagerTest, ListenersRunInSubscriptionOrderAndFamiliesStayApart)
{
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    // OnPlay and OnStackExecutionStart share the number 0.
    bus.StartListening(QX5EventTypes::OnPlay, &b, &Probe::Other);
    bus.StartListening(QX5EventTypes::OnPlay, &a, &Probe::Other);
    bus.StartListening(QX5EventTypesBlock::OnStackExecutionStart, &a, &Probe::Block);
    bus.StartListening(QX5EventTypes::OnStop, &a, &Probe::Heard);

    bus.TriggerEvent(QX5EventTypes::OnPlay);
    // The block listener shares the number 0 but is missing from the log, so the family is part of
    // what identifies an event.
    EXPECT_EQ(log, (std::vector<std::string> { "b.Other", "a.Other" }));

    log.clear();
    auto blockObject = GameObject::Make("Move");
    FakeBlock block(*blockObject);
    bus.TriggerEvent(QX5EventTypesBlock::OnStackExecutionStart, &block);
    bus.TriggerEvent(QX5EventTypesBlock::OnStackExecutionStart, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "a.Block:Move", "a.Block:none" }));
}

// Types are kept in a table by their number, and numbers outside the enumerations beside it:
// each number is an event of its own, the first and last of a family included.
TEST_F(EventsManagerTest, EveryTypeNumberIsAnEventOfItsOwn)
{
    Probe& a = MakeProbe("a");
    // Besides the first and last named types, this takes a number of 7, a negative one and a large
    // one, to reach both ways of keeping events.
    const int numbers[] = { int(QX5EventTypes::OnPlay), int(QX5EventTypes::OnBlocksStackArrayUpdate), 7, -1, 1000 };
    for (int number : numbers)
        bus.StartListening(QX5EventTypes(number), &a, &Probe::Other);
    bus.StartListening(QX5EventTypesBlock(2), &a, &Probe::Block);
    for (int number : numbers) {
        SCOPED_TRACE(number);
        // The log is emptied before each trigger. If two numbers shared one entry, the listener
        // would be called more than once and the comparison would fail.
        log.clear();
        bus.TriggerEvent(QX5EventTypes(number));
        EXPECT_EQ(log, (std::vector<std::string> { "a.Other" }));
        ASSERT_NE(bus.FindEvent(QX5EventTypes(number)), nullptr);
        EXPECT_EQ(bus.FindEvent(QX5EventTypes(number))->ListenerCount(), 1u);
    }
    // The neighbour of a number in use has no event, so entering 7 did not create 8 along with it.
    EXPECT_EQ(bus.FindEvent(QX5EventTypes(8)), nullptr);
    EXPECT_EQ(bus.FindEvent(QX5EventTypesBlock::OnStackExecutionEnd), nullptr);
    log.clear();
    bus.TriggerEvent(QX5EventTypesBlock(2), nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "a.Block:none" }));
    bus.StopListening(QX5EventTypes(-1), &a, &Probe::Other);
    // The event for -1 stays with no listeners, and the one for 1000 keeps its own, so numbers
    // outside the enumerations do not share a list either.
    EXPECT_EQ(bus.FindEvent(QX5EventTypes(-1))->ListenerCount(), 0u);
    EXPECT_EQ(bus.FindEvent(QX5EventTypes(1000))->ListenerCount(), 1u);
}

TEST_F(EventsManagerTest, UnsubscribingMatchesTargetAndOperation)
{
    // One case subscribes, then unsubscribes, then raises the drag event once. The calls are the
    // whole log expected from that one dispatch.
    struct Case {
        const char* name;
        std::function<void(QX5_EventsManager&, Probe& a, Probe& b)> subscribe;
        std::function<void(QX5_EventsManager&, Probe& a, Probe& b)> unsubscribe;
        std::vector<std::string> calls;
    };
    const QX5EventTypes drag = QX5EventTypes::OnDrag;
    // A registration is identified by target and operation together, and unsubscribing removes
    // every registration that matches both. Subscribing twice gives two calls, and one removal
    // takes both away. The role case matters because I_Listening is the second base of Probe, so a
    // pointer to it can hold a different address than one to the probe. Both have to be recognised
    // as the same target, or the removal would miss the listener.
    const Case cases[] = {
        { "same operation twice is called twice",
            [=](auto& bus, Probe& a, Probe&) { bus.StartListening(drag, &a, &Probe::Other); bus.StartListening(drag, &a, &Probe::Other); },
            [](auto&, Probe&, Probe&) {},
            { "a.Other", "a.Other" } },
        { "one unsubscription removes both registrations",
            [=](auto& bus, Probe& a, Probe&) { bus.StartListening(drag, &a, &Probe::Other); bus.StartListening(drag, &a, &Probe::Other); },
            [=](auto& bus, Probe& a, Probe&) { bus.StopListening(drag, &a, &Probe::Other); },
            {} },
        { "another operation of the same target stays",
            [=](auto& bus, Probe& a, Probe&) { bus.StartListening(drag, &a, &Probe::Other); bus.StartListening(drag, &a, &Probe::Heard); },
            [=](auto& bus, Probe& a, Probe&) { bus.StopListening(drag, &a, &Probe::Other); },
            { "a.Heard" } },
        { "the same operation of another target stays",
            [=](auto& bus, Probe& a, Probe& b) { bus.StartListening(drag, &a, &Probe::Other); bus.StartListening(drag, &b, &Probe::Other); },
            [=](auto& bus, Probe& a, Probe&) { bus.StopListening(drag, &a, &Probe::Other); },
            { "b.Other" } },
        { "a never subscribed listener changes nothing",
            [=](auto& bus, Probe& a, Probe&) { bus.StartListening(drag, &a, &Probe::Other); },
            [=](auto& bus, Probe&, Probe& b) { bus.StopListening(drag, &b, &Probe::Other); bus.StopListening(drag, &b, &Probe::Heard); },
            { "a.Other" } },
        { "a target seen through its role is the same target",
            [=](auto& bus, Probe& a, Probe&) { bus.StartListening(drag, static_cast<I_Listening*>(&a), &I_Listening::Heard); },
            [=](auto& bus, Probe& a, Probe&) { bus.StopListening(drag, &a, &I_Listening::Heard); },
            {} },
        { "unsubscribing from another event leaves this one",
            [=](auto& bus, Probe& a, Probe&) { bus.StartListening(drag, &a, &Probe::Other); },
            [=](auto& bus, Probe& a, Probe&) { bus.StopListening(QX5EventTypes::OnPlay, &a, &Probe::Other); },
            { "a.Other" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh bus for each case, because the probes of earlier cases stay alive in the fixture
        // and would still be called if their registrations remained.
        QX5_EventsManager caseBus;
        log.clear();
        Probe& a = MakeProbe("a");
        Probe& b = MakeProbe("b");
        c.subscribe(caseBus, a, b);
        c.unsubscribe(caseBus, a, b);
        caseBus.TriggerEvent(drag);
        EXPECT_EQ(log, c.calls);
    }
}

TEST_F(EventsManagerTest, ChangesMadeDuringDispatchTakeEffectFromTheNextDispatch)
{
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    Probe& c = MakeProbe("c");
    bus.StartListening(QX5EventTypes::OnPointerUpEnd, &a, &Probe::Other);
    bus.StartListening(QX5EventTypes::OnPointerUpEnd, &b, &Probe::Other);
    bool changed = false;
    a.onHeard = [&] {
        // Exchange returns the old value and sets the flag, so the changes are made on the first
        // call alone. On the second dispatch the hook returns early, and c is not subscribed
        // again.
        if (std::exchange(changed, true))
            return;
        bus.StopListening(QX5EventTypes::OnPointerUpEnd, &b, &Probe::Other);
        bus.StartListening(QX5EventTypes::OnPointerUpEnd, &c, &Probe::Other);
        // A new event made during dispatch must not disturb the one being dispatched.
        bus.StartListening(QX5EventTypes::OnAnyVariableValueChanged, &c, &Probe::Heard);
    };

    bus.TriggerEvent(QX5EventTypes::OnPointerUpEnd);
    // The dispatch runs over the listeners present when it began: b is still called although a has
    // just removed it, and c has to wait.
    EXPECT_EQ(log, (std::vector<std::string> { "a.Other", "b.Other" }));

    log.clear();
    bus.TriggerEvent(QX5EventTypes::OnPointerUpEnd);
    // Now both changes count: b is gone, and c is called after a.
    EXPECT_EQ(log, (std::vector<std::string> { "a.Other", "c.Other" }));
}

TEST_F(EventsManagerTest, DestroyedTargetsAreSkipped)
{
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    Probe& c = MakeProbe("c");
    Probe& d = MakeProbe("d");
    bus.StartListening(QX5EventTypes::OnStop, &a, &Probe::Other);
    bus.StartListening(QX5EventTypes::OnStop, &b, &Probe::Other);
    // This target is subscribed through a role that is not an engine object, yet the bus must
    // still notice that the component behind it has been deleted.
    bus.StartListening(QX5EventTypes::OnStop, static_cast<I_Listening*>(&c), &I_Listening::Heard);
    bus.StartListening(QX5EventTypes::OnStop, &d, &Probe::Other);
    // This target is gone before the dispatch starts, and it never unsubscribed.
    Delete(a);
    // b deletes c in the middle of the dispatch: c was in the snapshot but is gone when its turn comes.
    b.onHeard = [&] { Delete(c); };

    bus.TriggerEvent(QX5EventTypes::OnStop);
    // Neither deleted target is called, and d shows that the dispatch goes on after skipping them.
    EXPECT_EQ(log, (std::vector<std::string> { "b.Other", "d.Other" }));
}

TEST_F(EventsManagerTest, UnsubscribingFindsRegistrationsMadeBeforeAndAfterACompaction)
{
    // Enough registrations, removals and deleted targets for the list to compact, which moves
    // every entry: removals must still find theirs, indexed before or after.
    std::vector<Probe*> probes;
    for (int i = 0; i < 80; ++i)
        probes.push_back(&MakeProbe("p" + std::to_string(i)));
    for (Probe* probe : probes)
        bus.StartListening(QX5EventTypes::OnStop, probe, &Probe::Other);
    // Of the 80 registrations, one is removed here and 39 lose their targets below, which leaves
    // 40 with a living target.
    bus.StopListening(QX5EventTypes::OnStop, probes[0], &Probe::Other);
    // The pointers 1 to 39 dangle after this, so the loops below start at 40.
    for (int i = 1; i < 40; ++i)
        Delete(*probes[i]);
    // Adds 120 registrations, three for each living probe, on an operation other than the first
    // one.
    for (int round = 0; round < 3; ++round)
        for (int i = 40; i < 80; ++i)
            bus.StartListening(QX5EventTypes::OnStop, static_cast<I_Listening*>(probes[i]), &I_Listening::Heard);
    // This registration was made before the later additions, while those of probe 60 on the next
    // line were made among them. That second call removes three registrations at once.
    bus.StopListening(QX5EventTypes::OnStop, probes[50], &Probe::Other);
    bus.StopListening(QX5EventTypes::OnStop, static_cast<I_Listening*>(probes[60]), &I_Listening::Heard);

    bus.TriggerEvent(QX5EventTypes::OnStop);
    std::vector<std::string> expected;
    // The order of subscription has to survive the compaction: 39 calls of Other come first, then
    // three rounds of 39 calls of Heard, 156 in all.
    for (int i = 40; i < 80; ++i)
        if (i != 50)
            expected.push_back("p" + std::to_string(i) + ".Other");
    for (int round = 0; round < 3; ++round)
        for (int i = 40; i < 80; ++i)
            if (i != 60)
                expected.push_back("p" + std::to_string(i) + ".Heard");
    EXPECT_EQ(log, expected);
}

TEST_F(EventsManagerTest, EventsStayAfterTheirLastListenerLeaves)
{
    Probe& a = MakeProbe("a");
    bus.StartListening(QX5EventTypesBlock::OnStackExecutionEnd, &a, &Probe::Block);
    bus.StopListening(QX5EventTypesBlock::OnStackExecutionEnd, &a, &Probe::Block);
    // The address is kept to show that subscribing again uses the same event and does not make a
    // new one. It remains valid although the event has no listeners.
    const QX5_Event* event = bus.FindEvent(QX5EventTypesBlock::OnStackExecutionEnd);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->ListenerCount(), 0u);

    bus.StartListening(QX5EventTypesBlock::OnStackExecutionEnd, &a, &Probe::Block);
    EXPECT_EQ(bus.FindEvent(QX5EventTypesBlock::OnStackExecutionEnd), event);
    bus.TriggerEvent(QX5EventTypesBlock::OnStackExecutionEnd, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "a.Block:none" }));
}

TEST_F(EventsManagerTest, AFailureInAListenerEndsTheDispatchAndReachesTheRaiser)
{
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    bus.StartListening(QX5EventTypes::OnPlay, &a, &Probe::Other);
    bus.StartListening(QX5EventTypes::OnPlay, &b, &Probe::Other);
    // The probe logs its call before this hook throws, so "a.Other" is in the log. The bus does
    // not catch the exception, so b is not reached.
    a.onHeard = [] { throw std::runtime_error("listener failed"); };

    EXPECT_THROW(bus.TriggerEvent(QX5EventTypes::OnPlay), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string> { "a.Other" }));
}

TEST(QX5_MainEventsManager, OneSharedBusWhetherOrNotTheComponentExists)
{
    // The bus is first asked for before any component exists, which shows that the instance does
    // not depend on one.
    QX5_EventsManager& first = QX5_MainEventsManager::Instance();
    EXPECT_EQ(&QX5_MainEventsManager::Instance(), &first);

    test::Harness harness;
    auto object = GameObject::Make("Events");
    object->AddComponent<QX5_MainEventsManager>();
    harness.GetWorld().Spawn(std::move(object));
    harness.Step();
    // Spawning the component and running a frame must not replace the bus, or listeners that
    // subscribed earlier would be left on an instance that nobody triggers.
    EXPECT_EQ(&QX5_MainEventsManager::Instance(), &first);
}

} // namespace
