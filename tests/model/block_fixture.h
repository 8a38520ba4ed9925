/*
 * Builds blocks in code and places them in a small world, so tests of the block model need no
 * template assets. A BlockDef with its SectionDefs and InputDefs describes a block, MakeBlock
 * turns it into an object tree, and BlockWorld spawns that tree under the environment or under a
 * given parent. Small fakes fill the roles of the spot list, the spots and the instruction. The
 * order of children is fixed, and HeaderOf and BodyOf rely on it.
 */
#pragma once
// Hand-built block trees for the model's tests, shaped like templates: block object, one
// object per section (header, optional body), outer area last. Inputs are variable labels,
// the model's own input kind that needs no editing widget.
#include "model/i_qx5_spot.h"
#include "model/i_qx5_spots_list.h"
#include "model/qx5_block.h"
#include "model/qx5_block_section.h"
#include "model/qx5_block_section_body.h"
#include "model/qx5_block_section_header.h"
#include "model/qx5_block_section_header_label.h"
#include "model/qx5_block_section_header_operation.h"
#include "model/qx5_block_section_header_variable_label.h"
#include "model/qx5_block_vertical_layout.h"
#include "runtime/i_qx5_instruction.h"
#include "support/harness.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/text_widget.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace model_test {

using namespace qx5;

// Stands in for the drag-and-drop manager's spot list.
class FakeSpotsList : public Component, public I_QX5_SpotsList {
public:
    QX5_COMPONENT(FakeSpotsList)
    void AddToSpotsList(I_QX5_Spot* spot) override
    {
        // Null and repeated spots are dropped, so each spot is listed at most once however often
        // it registers.
        if (spot && std::find(_spots.begin(), _spots.end(), spot) == _spots.end())
            _spots.emplace_back(spot);
    }
    void RemoveFromSpotsList(I_QX5_Spot* spot) override
    {
        std::erase_if(_spots, [&](const Ref<I_QX5_Spot>& listed) { return listed == spot; });
    }
    const std::vector<Ref<I_QX5_Spot>>& SpotsList() override { return _spots; }

private:
    std::vector<Ref<I_QX5_Spot>> _spots;
};

class FakeSpot : public Component, public I_QX5_Spot {
public:
    QX5_COMPONENT(FakeSpot)
    GameObject& Transform() override { return Owner(); }
    Vector2 DropPosition() override { return {}; }
    // Looks upwards from the spot's own object, so spots on an input, a body or the outer area all
    // lead to a block above them.
    I_QX5_Block* Block() override { return Owner().GetComponentInParent<I_QX5_Block>(); }
};

// An instruction whose value is settable and whose calls are counted.
class FakeInstruction : public Component, public I_QX5_Instruction {
public:
    QX5_COMPONENT(FakeInstruction)
    I_QX5_InstructionBase* InstructionBase() override { return nullptr; }
    bool ExecuteInUpdate() const override { return false; }
    std::string Operation() override
    {
        // Counted on every evaluation, so tests can check how often a read runs the operation.
        ++operationCalls;
        return value;
    }
    void Function() override { }

    std::string value;
    int operationCalls { 0 };
};

struct InputDef {
    std::string text;
    // When false, the input is built without a spot component.
    bool spot { true };
};

struct SectionDef {
    std::vector<std::string> labels;
    std::vector<InputDef> inputs;
    bool body { false };
    // Handed to the header component when it is constructed; it does not change the size of the
    // header's rect, which starts at 60 high.
    float minHeight { 60 };
};

struct BlockDef {
    std::string name { "Block" };
    BlockTypeEnum type { BlockTypeEnum::simple };
    // A default block has one section with a header, no items and no body.
    std::vector<SectionDef> sections { SectionDef {} };
};

inline GameObject& AddRect(GameObject& object, Vector2 size)
{
    object.AddComponent<RectTransform>().SetSize(size);
    return object;
}

inline GameObject& AddVariableLabel(GameObject& header, const InputDef& input)
{
    GameObject& object = AddRect(header.CreateChild("Variable"), { 40, 30 });
    object.AddComponent<Text>().SetText(input.text);
    object.AddComponent<QX5_BlockSectionHeader_VariableLabel>();
    if (input.spot)
        object.AddComponent<FakeSpot>();
    return object;
}

// Builds the whole tree outside any world and returns it to the caller as owner. Sections come
// first, so section s is child s of the block, and the outer area is the last child.
inline std::unique_ptr<GameObject> MakeBlock(const BlockDef& def)
{
    auto block = GameObject::Make(def.name);
    AddRect(*block, { 150, 60 });
    block->AddComponent<QX5_Block>(def.type);
    block->AddComponent<QX5_BlockVerticalLayout>();
    block->AddComponent<FakeInstruction>();
    // An operation block can itself serve as an input of another block, so the input component
    // sits on the block object next to the instruction.
    if (def.type == BlockTypeEnum::operation)
        block->AddComponent<QX5_BlockSectionHeader_Operation>();
    for (std::size_t s = 0; s < def.sections.size(); ++s) {
        const SectionDef& sectionDef = def.sections[s];
        GameObject& section = AddRect(block->CreateChild("Section " + std::to_string(s)), { 150, 60 });
        section.AddComponent<QX5_BlockSection>();
        // The header is created before the body, which makes it child 0 of the section and the
        // body child 1.
        GameObject& header = AddRect(section.CreateChild("Header"), { 150, 60 });
        header.AddComponent<Image>();
        header.AddComponent<QX5_BlockSectionHeader>(sectionDef.minHeight);
        // Labels come before inputs, so with one label the first input is child 1 of the header,
        // and with none it is child 0.
        for (const std::string& label : sectionDef.labels) {
            GameObject& object = AddRect(header.CreateChild("Label"), { 40, 30 });
            object.AddComponent<Text>().SetText(label);
            object.AddComponent<QX5_BlockSectionHeader_Label>();
        }
        for (const InputDef& input : sectionDef.inputs)
            AddVariableLabel(header, input);
        if (sectionDef.body) {
            GameObject& body = AddRect(section.CreateChild("Body"), { 150, 50 });
            body.AddComponent<Image>();
            body.AddComponent<QX5_BlockSectionBody>();
            body.AddComponent<FakeSpot>();
        }
    }
    GameObject& outer = AddRect(block->CreateChild("OuterArea"), { 150, 20 });
    outer.AddComponent<FakeSpot>();
    return block;
}

// A world with a spot list and a place for top-level blocks.
class BlockWorld {
public:
    // The spot list is spawned before the environment, so it is already there when the first block
    // is placed.
    BlockWorld()
    {
        GameObject& manager = harness.GetWorld().Spawn(GameObject::Make("DragDropManager"));
        spots = &manager.AddComponent<FakeSpotsList>();
        env = &harness.GetWorld().Spawn(GameObject::Make("Env"));
        AddRect(*env, { 1000, 1000 });
    }

    // Makes the block live under parent (the environment when none).
    GameObject& Place(const BlockDef& def, GameObject* parent = nullptr)
    {
        // The world takes over the new tree, and the returned reference is valid as long as the
        // block exists there.
        return harness.GetWorld().Spawn(MakeBlock(def), parent ? parent : env);
    }
    // Valid only for a section defined with a body, since otherwise there is no child 1.
    static GameObject& BodyOf(GameObject& block, int section = 0) { return block.Child(section).Child(1); }
    static GameObject& HeaderOf(GameObject& block, int section = 0) { return block.Child(section).Child(0); }
    static QX5_Block& BlockOf(GameObject& block) { return *block.GetComponent<QX5_Block>(); }

    // Declared before the two pointers below, which point into its world and own nothing.
    test::Harness harness;
    FakeSpotsList* spots { nullptr };
    GameObject* env { nullptr };
};

} // namespace model_test
