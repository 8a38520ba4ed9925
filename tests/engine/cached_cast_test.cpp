#include "support/harness.h"

#include <gtest/gtest.h>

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
    for (int round = 0; round < 2; ++round)
        (ExpectNumberedAnswer<N>(), ...);
}

TEST(CachedCastTest, AgreesWithDynamicCastOnEveryCallAndClass)
{
    BothRoles both;
    OnlyB onlyB;
    NoRole none;
    const Component& constBoth = both;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&both)), static_cast<RoleB*>(&both));
        EXPECT_EQ(CachedCast<RoleA>(static_cast<Component*>(&both)), static_cast<RoleA*>(&both));
        EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&onlyB)), static_cast<RoleB*>(&onlyB));
        EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&none)), nullptr);
        EXPECT_EQ(CachedCast<RoleB>(&constBoth), static_cast<const RoleB*>(&both));
        // Across roles, and back to the component.
        EXPECT_EQ(CachedCast<RoleA>(static_cast<RoleB*>(&both)), static_cast<RoleA*>(&both));
        EXPECT_EQ(CachedCast<Component>(static_cast<RoleB*>(&onlyB)), static_cast<Component*>(&onlyB));
        EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(nullptr)), nullptr);
    }
    EXPECT_EQ(CachedCast<RoleB>(static_cast<Component*>(&both))->b, 2);
    ExpectNumberedAnswers(std::make_integer_sequence<int, 40> {});
}

TEST(CachedCastTest, LookupsByKindSeeClassesMadeAndEmptiedBetweenThem)
{
    Harness harness;
    World& world = harness.GetWorld();
    auto& object = world.Spawn(GameObject::Make("o"));
    EXPECT_EQ(world.FindObjectOfType<RoleB>(), nullptr);

    // A class whose every member is gone before its kind is first asked for.
    object.AddComponent<BothRoles>();
    Destroy(*object.GetComponent<BothRoles>());
    harness.Step();
    EXPECT_EQ(world.FindObjectOfType<RoleA>(), nullptr);
    auto& both = object.AddComponent<BothRoles>();
    EXPECT_EQ(world.FindObjectOfType<RoleA>(), static_cast<RoleA*>(&both));

    // A class made after the kind was asked for.
    auto& onlyB = object.AddComponent<OnlyB>();
    auto found = world.FindObjectsOfType<RoleB>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], static_cast<RoleB*>(&both));
    EXPECT_EQ(found[1], static_cast<RoleB*>(&onlyB));
    EXPECT_EQ(world.FindObjectOfType<RoleA>(), static_cast<RoleA*>(&both)) << "OnlyB is no RoleA";
}

} // namespace
