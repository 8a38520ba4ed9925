/*
 * Supplies the block pieces that an inspector assembles new blocks from, by building ordinary
 * blocks and cutting parts out of them. RegisterAuthoringParts files one builder per piece under
 * "Authoring/", and UseAuthoringParts registers them and points the inspector's template fields at
 * the same paths. The cutting relies on BuildBlock's child order: sections first and the outer
 * area last in a block, the header at 0 and the body at 1 in a section.
 */
#include "content/authoring_parts.h"

#include "content/block_builder.h"
#include "editor_ui/qx5_inspector.h"
#include "engine/failure.h"
#include "engine/resources.h"

#include <string>

using namespace qx5;

namespace {

constexpr const char* kPrefix = "Authoring/";
// The smallest header height of operation blocks, as the game's own (canvas units).
constexpr float kOperationHeight = 40;

std::unique_ptr<GameObject> Piece(BlockTypeEnum type, std::vector<SectionDef> sections)
{
    return BuildBlock({ .name = "Authoring Piece", .type = type, .sections = std::move(sections) });
}

// A condition block's first section and header, without the body and outer area the tool
// adds itself.
std::unique_ptr<GameObject> ConditionStart()
{
    // The two children dropped below are the section's body and the block's outer area; discarding
    // the returned pointers destroys them.
    auto block = Piece(BlockTypeEnum::condition, { { .body = true } });
    GameObject& section = block->Child(0);
    (void)section.TakeChild(section.Child(1));
    (void)block->TakeChild(block->Child(block->ChildCount() - 1));
    return block;
}

// Section 1 of a two-section condition block: its header is a later header, its body the last.
std::unique_ptr<GameObject> LaterSectionPiece(int childIndex)
{
    auto block = Piece(BlockTypeEnum::condition, { { .body = true }, { .body = true } });
    GameObject& section = block->Child(1);
    // A negative index asks for the section itself, emptied. Child 0 is taken until none is left,
    // because the remaining children move down after each removal.
    if (childIndex < 0) {
        auto detached = block->TakeChild(section);
        while (detached->ChildCount() > 0)
            (void)detached->TakeChild(detached->Child(0));
        return detached;
    }
    // The piece now belongs to the caller; the rest of the block is destroyed on return.
    return section.TakeChild(section.Child(childIndex));
}

std::unique_ptr<GameObject> FirstSectionPiece(int childIndex)
{
    // Two sections are needed so that section 0's body is followed by another section; in a block
    // with one section it would be the last body.
    auto block = Piece(BlockTypeEnum::condition, { { .body = true }, { .body = true } });
    GameObject& section = block->Child(0);
    return section.TakeChild(section.Child(childIndex));
}

std::unique_ptr<GameObject> OuterAreaPiece()
{
    auto block = Piece(BlockTypeEnum::condition, { { .body = true } });
    return block->TakeChild(block->Child(block->ChildCount() - 1));
}

// The index follows the order of the header items below: 0 is the label, 1 the text input, 2 the
// dropdown. All are built empty.
std::unique_ptr<GameObject> ItemPiece(int index)
{
    auto block = Piece(BlockTypeEnum::simple, { { .header = { Label(""), TextInput(""), DropdownInput({}) } } });
    GameObject& header = block->Child(0).Child(0);
    return header.TakeChild(header.Child(index));
}

struct NamedPiece {
    const char* name;
    Resources::Builder build;
};

// Each entry is a builder, not a finished object, so a block is built only when a piece is asked
// for. The names must match those in UseAuthoringParts.
const std::vector<NamedPiece>& Pieces()
{
    static const std::vector<NamedPiece> pieces {
        { "BlockTemplate", ConditionStart },
        { "SimpleTemplate", [] { return Piece(BlockTypeEnum::simple, { {} }); } },
        { "TriggerTemplate", [] { return Piece(BlockTypeEnum::trigger, { { .body = true } }); } },
        { "OperationTemplate", [] { return Piece(BlockTypeEnum::operation, { { .minHeight = kOperationHeight } }); } },
        { "SectionTemplate", [] { return LaterSectionPiece(-1); } },
        { "HeaderTemplate", [] { return FirstSectionPiece(0); } },
        { "HeaderMiddleTemplate", [] { return LaterSectionPiece(0); } },
        { "BodyEndTemplate", [] { return LaterSectionPiece(1); } },
        { "BodyMiddleTemplate", [] { return FirstSectionPiece(1); } },
        { "OuterAreaTemplate", OuterAreaPiece },
        { "LabelTextTemplate", [] { return ItemPiece(0); } },
        { "InputFieldTemplate", [] { return ItemPiece(1); } },
        { "DropdownTemplate", [] { return ItemPiece(2); } },
    };
    return pieces;
}

// Used for both registering and looking up, so the two sides cannot differ in the prefix.
std::string PathOf(const char* name) { return std::string(kPrefix) + name; }

} // namespace

void RegisterAuthoringParts()
{
    static const bool registered = [] {
        for (const NamedPiece& piece : Pieces())
            Resources::Register(PathOf(piece.name), piece.build);
        return true;
    }();
    (void)registered;
}

void UseAuthoringParts(QX5_Inspector& inspector)
{
    // Registering first ensures that the paths set below have builders behind them; repeated
    // calls, one per inspector, register nothing twice.
    RegisterAuthoringParts();
    inspector.BlockTemplate = PathOf("BlockTemplate");
    inspector.SimpleTemplate = PathOf("SimpleTemplate");
    inspector.TriggerTemplate = PathOf("TriggerTemplate");
    inspector.OperationTemplate = PathOf("OperationTemplate");
    inspector.SectionTemplate = PathOf("SectionTemplate");
    inspector.HeaderTemplate = PathOf("HeaderTemplate");
    inspector.HeaderMiddleTemplate = PathOf("HeaderMiddleTemplate");
    inspector.BodyEndTemplate = PathOf("BodyEndTemplate");
    inspector.BodyMiddleTemplate = PathOf("BodyMiddleTemplate");
    inspector.OuterAreaTemplate = PathOf("OuterAreaTemplate");
    inspector.LabelTextTemplate = PathOf("LabelTextTemplate");
    inspector.InputFieldTemplate = PathOf("InputFieldTemplate");
    inspector.DropdownTemplate = PathOf("DropdownTemplate");
}
