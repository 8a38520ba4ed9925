/*
 * Compares CachedCast with the pointers that static_cast and dynamic_cast give, for component
 * classes that have one role, both or neither. The casts are asked for repeatedly, because a first
 * answer and a kept one have to agree. Components on the stack cover the plain cast, while
 * components added to a GameObject and copied with it cover the answers given by class number. The
 * last test checks that the world's lookups by kind follow classes as their members come and go.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <utility>

using namespace qx5;
using qx5::test::Harness;

namespace {

struct RoleA {
    virtual ~RoleA() = default;
    int a { 1 };
};
struct RoleB {
    virtual ~RoleB() = default;
    int b { 2 };
};
// RoleB sits at an offset inside these, so a kept answer must carry the pointer adjustment.
struct BothRoles : Component, RoleA, RoleB {
    QX5_COMPONENT(BothRoles)
};
struct OnlyB : Component, RoleB {
    QX5_COMPONENT(OnlyB)
};
struct NoRole : Component {
    QX5_COMPONENT(NoRole)
};

// Many classes, so that their answers share the table and probing is exercised.
template<int N>
struct Numbered : Component, RoleA {
    QX5_COMPONENT(Numbered)
};
template<int N>
struct NumberedWithB : Component, RoleB {
    QX5_COMPONENT(NumberedWithB)
};

// Each N gives two more classes, one that has RoleB and one that does not, so both a pointer and a
// null answer are asked for per number.
template<int N>
void ExpectNumberedAnswer()
{
    Numbered<N> plain;
    NumberedWithB<N> withB;
    EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&plain)), nullptr);
    EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&withB)), static_cast<RoleB*>(&withB));
}

template<int... N>
void ExpectNumberedAnswers(std::integer_sequence<int, N...>)
{
    // The first round asks about each class for the first time. The second asks again once the
    // answers of all the classes are in, so an answer lost or mixed up with another class's would
    // show here.
    for (int round = 0; round < 2; ++round)
        (ExpectNumberedAnswer<N>(), ...);
}

TEST(CachedCastTest, AgreesWithDynamicCastOnEveryCallAndClass)
{
    BothRoles both;
    OnlyB onlyB;
    NoRole none;
    const Component& constBoth = both;
    // Repeating the block checks the answers given after the first one too, including the null
    // ones.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&both)), static_cast<RoleB*>(&both));
        EXPECT_EQ(CachedCast<RoleA>(static_cast<Component*>(&both)), static_cast<RoleA*>(&both));
        EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&onlyB)), static_cast<RoleB*>(&onlyB));
        EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&none)), nullptr);
        // A const source must give a const result that points to the same subobject.
        EXPECT_EQ(CachedCast<RoleB>(&constBoth), static_cast<const RoleB*>(&both));
        // Across roles, and back to the component.
        EXPECT_EQ(CachedCast<RoleA>(static_cast<RoleB*>(&both)), static_cast<RoleA*>(&both));
        EXPECT_EQ(CachedCast<Component>(static_cast<RoleB*>(&onlyB)), static_cast<Component*>(&onlyB));
        EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(nullptr)), nullptr);
    }
    // Reading the member proves that the pointer reaches the RoleB part: one left at the
    // component's own address would not yield 2.
    EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&both))->b, 2);
    ExpectNumberedAnswers(std::make_integer_sequence<int, 40> {});
}

// Inherits OnlyB's copying, so its copies are OnlyB objects.
struct OnlyBWithA : OnlyB, RoleA { };

template<class To>
void ExpectCastsAsDynamicCast(GameObject& object)
{
    for (auto& component : object.Components())
        EXPECT_EQ(CachedCast<To>(component.get()), dynamic_cast<To*>(component.get())) << typeid(*component).name();
}

template<int... N>
void AddNumberedWithB(GameObject& object, std::integer_sequence<int, N...>)
{
    (object.AddComponent<NumberedWithB<1000 + N>>(), ...);
}

TEST(CachedCastTest, ComponentsMadeAndCopiedAreAnsweredByTheirClassNumber)
{
    Harness harness;
    auto& object = harness.GetWorld().Spawn(GameObject::Make("o"));
    object.AddComponent<BothRoles>();
    object.AddComponent<OnlyB>();
    object.AddComponent<NoRole>();
    object.AddComponent<OnlyBWithA>();
    // More classes than there are numbers: the last ones carry none and are answered by hashing.
    AddNumberedWithB(object, std::make_integer_sequence<int, 300> {});
    // A class number of 0 means that the component's class has none. The first class added still
    // gets a number, while the last of the 300 comes after they have run out.
    EXPECT_NE(object.Components().front()->CastClass(), 0);
    EXPECT_EQ(object.Components().back()->CastClass(), 0);

    GameObject& copy = Instantiate(object);
    // The original is visited again after its copy, so answers kept while casting the copy must
    // still fit it.
    for (GameObject* tree : { &object, &copy, &object }) {
        ExpectCastsAsDynamicCast<RoleA>(*tree);
        ExpectCastsAsDynamicCast<RoleB>(*tree);
        ExpectCastsAsDynamicCast<NoRole>(*tree);
    }
    // Component 3 was added as an OnlyBWithA, but its copy is made by OnlyB's copying and loses
    // RoleA. The copy must therefore carry the number of component 1, the real OnlyB; with its
    // source's number, a cast to RoleA would be answered for a class it no longer is.
    const Component& copiedOnlyBWithA = *copy.Components()[3];
    EXPECT_EQ(typeid(copiedOnlyBWithA), typeid(OnlyB));
    EXPECT_EQ(copiedOnlyBWithA.CastClass(), object.Components()[1]->CastClass());
    EXPECT_NE(object.Components()[3]->CastClass(), object.Components()[1]->CastClass());
}

TEST(CachedCastTest, LookupsByKindSeeClassesMadeAndEmptiedBetweenThem)
{
    Harness harness;
    World& world = harness.GetWorld();
    auto& object = world.Spawn(GameObject::Make("o"));
    // Asks for RoleB before any component exists, so the classes added below have to join a kind
    // that was already looked up.
    EXPECT_EQ(world.FindObjectOfType<RoleB>(), nullptr);

    // A class whose every member is gone before its kind is first asked for.
    object.AddComponent<BothRoles>();
    Destroy(*object.GetComponent<BothRoles>());
    // The destroyed component is gone for lookups after this step.
    harness.Step();
    EXPECT_EQ(world.FindObjectOfType<RoleA>(), nullptr);
    auto& both = object.AddComponent<BothRoles>();
    EXPECT_EQ(world.FindObjectOfType<RoleA>(), static_cast<RoleA*>(&both));

    // A class made after the kind was asked for.
    auto& onlyB = object.AddComponent<OnlyB>();
    auto found = world.FindObjectsOfType<RoleB>();
    ASSERT_EQ(found.size(), 2u);
    // The results come in the order in which the components were made.
    EXPECT_EQ(found[0], static_cast<RoleB*>(&both));
    EXPECT_EQ(found[1], static_cast<RoleB*>(&onlyB));
    EXPECT_EQ(world.FindObjectOfType<RoleA>(), static_cast<RoleA*>(&both)) << "OnlyB is no RoleA";
}

} // namespace
