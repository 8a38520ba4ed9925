#include "model/qx5_block_operations.h"

#include "engine/failure.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "model/i_qx5_block.h"
#include "model/i_qx5_block_layout.h"
#include "model/i_qx5_block_section.h"
#include "model/i_qx5_block_section_body.h"
#include "model/i_qx5_block_section_header.h"
#include "model/i_qx5_block_section_header_item.h"
#include "model/i_qx5_drag.h"
#include "model/i_qx5_programming_env.h"
#include "model/i_qx5_spot.h"
#include "persistence/qx5_blocks_serializer.h"
#include "persistence/qx5_code_file.h"
#include "runtime/i_qx5_blocks_stack.h"
#include "runtime/i_qx5_instruction.h"

using namespace qx5;

namespace {

// Every component of kind T on the object and its active descendants, destroyed at once from
// the last found to the first.
template<class T>
void DestroyAllInChildren(GameObject& root)
{
    // The matches are gathered before the first destruction, so the search never walks component
    // lists that are shrinking. T is a role, so each match is cast across to its Component side
    // before it can be destroyed.
    std::vector<T*> found = root.GetComponentsInChildren<T>();
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (auto* component = dynamic_cast<Component*>(*it))
            DestroyImmediate(*component);
}

// Takes the first match on this object alone and leaves descendants as they are. When there is no
// match the cast yields null and nothing happens.
template<class T>
void DestroyOnObject(GameObject& object)
{
    if (auto* component = dynamic_cast<Component*>(object.GetComponent<T>()))
        DestroyImmediate(*component);
}

// The outer area is the block object's last child: the one child with a spot and no section.
GameObject* OuterAreaObject(GameObject& block)
{
    if (block.ChildCount() == 0)
        return nullptr;
    GameObject& last = block.Child(block.ChildCount() - 1);
    return last.GetComponent<I_QX5_Spot>() && !last.GetComponent<I_QX5_BlockSection>() ? &last : nullptr;
}

} // namespace

I_QX5_Block* QX5_BlockOperations::DuplicateBlock(I_QX5_Block& block)
{
    GameObject& original = block.Transform();
    auto* env = original.GetComponentInParent<I_QX5_ProgrammingEnv>();
    if (!env)
        throw MissingReference("Expected block '" + original.Name() + "' to lie in a programming environment");
    QX5_CodeFileContent copies { .blocks = { QX5_BlocksSerializer::BlockToSerializable(block) } };
    // A copy is as big as the original: past the program size limit the engine could not hold it.
    if (std::optional<QX5_LoadResult> refused = QX5_BlocksSerializer::RefusalForSize(copies, *env, false)) {
        Log::Warning("Duplicate: " + refused->error);
        return nullptr;
    }
    // Loading registers a trigger's stack with the environment's target, so nothing is left to do.
    I_QX5_Block* duplicate = QX5_BlocksSerializer::SerializableToBlock(&copies.blocks.front(), *env);
    if (duplicate)
        duplicate->Transform().SetPosition(original.Position() + Vector3 { 10, 10, 0 });
    return duplicate;
}

void QX5_BlockOperations::RemoveBlock(I_QX5_Block& block)
{
    GameObject& object = block.Transform();
    if (block.Type() == BlockTypeEnum::trigger)
        object.SetActive(false);
    Destroy(object);
}

void QX5_BlockOperations::RemoveEngineComponents(GameObject& blockTransform)
{
    DestroyAllInChildren<I_QX5_BlockSectionHeaderItem>(blockTransform);
    DestroyAllInChildren<I_QX5_BlockSection>(blockTransform);
    DestroyAllInChildren<I_QX5_BlockSectionBody>(blockTransform);
    DestroyAllInChildren<I_QX5_BlockSectionHeader>(blockTransform);
    // Must run before the spot pass below, since the outer area is found by its spot and would
    // otherwise stay in the picture.
    if (GameObject* outerArea = OuterAreaObject(blockTransform))
        DestroyImmediate(*outerArea);
    DestroyAllInChildren<I_QX5_Spot>(blockTransform);
    DestroyOnObject<I_QX5_Drag>(blockTransform);
    DestroyOnObject<I_QX5_Instruction>(blockTransform);
    DestroyOnObject<I_QX5_BlockLayout>(blockTransform);
    DestroyOnObject<I_QX5_Block>(blockTransform);
    DestroyOnObject<I_QX5_BlocksStack>(blockTransform);
}
