#include "runtime/qx5_nearest_stack.h"

#include "engine/game_object.h"
#include "runtime/i_qx5_blocks_stack.h"

#include <cstdint>

using namespace qx5;

namespace {

struct KeptAnswer {
    const GameObject* object { nullptr };
    std::uint64_t epoch { 0 };
    I_QX5_BlocksStack* stack { nullptr };
};

// Direct-mapped by the object's address; a collision only costs a longer walk.
constexpr std::size_t kKeptAnswers = 256;
KeptAnswer gKept[kKeptAnswers];

KeptAnswer& SlotOf(const GameObject* object)
{
    auto key = reinterpret_cast<std::uintptr_t>(object);
    return gKept[std::size_t((key >> 4) * 0x9E3779B97F4A7C15ull >> 56) % kKeptAnswers];
}

// Objects a walk passes before it stops; deeper ones are not kept (their answers are the same).
constexpr int kKeptPerWalk = 32;

} // namespace

I_QX5_BlocksStack* QX5_NearestStack(const GameObject& object)
{
    const std::uint64_t epoch = detail::gHierarchyEpoch;
    const GameObject* passed[kKeptPerWalk];
    int passedCount = 0;
    I_QX5_BlocksStack* found = nullptr;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        if (const KeptAnswer& kept = SlotOf(at); kept.object == at && kept.epoch == epoch) {
            found = kept.stack;
            break;
        }
        if (passedCount < kKeptPerWalk)
            passed[passedCount++] = at;
        if ((found = at->GetComponent<I_QX5_BlocksStack>()))
            break;
    }
    for (int i = 0; i < passedCount; ++i)
        SlotOf(passed[i]) = { passed[i], epoch, found };
    return found;
}
