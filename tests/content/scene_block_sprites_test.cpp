// The block pictures: where they are solid and where they are open, that stacked pieces fit,
// that they stretch cleanly, and that every palette template wears them.
#include "content/block_sprites.h"

#include "content/palette_content.h"
#include "content/programming_scene.h"
#include "engine/resources.h"
#include "model/qx5_block_section_body.h"
#include "model/qx5_block_section_header.h"
#include "support/harness.h"
#include "ui/dropdown.h"
#include "ui/image.h"
#include "ui/input_field.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace qx5;
using namespace BlockSprites;

namespace {

enum class Expect { Open, Solid };

TEST(BlockSpritesTest, PiecesAreSolidAndOpenWhereTheShapeSays)
{
    // Points in canvas units from the sprite's top-left corner. Stack pieces are 60 x 30 with
    // the body ending 10 above the bottom; arms 80 x 30; the foot 60 x 54.
    struct Case {
        const char* name;
        const SpritePtr& sprite;
        Vector2 point;
        Expect expect;
    };
    const float notch = kNotchLeft + kNotchWidth / 2, innerNotch = kBodyIndent + notch;
    const Case cases[] = {
        { "stack: notch on top", StackBlock(), { notch, 2 }, Expect::Open },
        { "stack: body", StackBlock(), { 30, 12 }, Expect::Solid },
        { "stack: rounded corner", StackBlock(), { 0.5f, 0.5f }, Expect::Open },
        { "stack: tab below", StackBlock(), { notch, 25 }, Expect::Solid },
        { "stack: band beside the tab", StackBlock(), { 52, 25 }, Expect::Open },
        { "hat: cap", HatBlock(), { 40, 3 }, Expect::Solid },
        { "hat: no notch", HatBlock(), { notch, 16 }, Expect::Solid },
        { "hat: beside the cap", HatBlock(), { 90, 3 }, Expect::Open },
        { "hat: tab over the first nested block's notch", HatBlock(), { innerNotch, 39 }, Expect::Solid },
        { "hat: no tab at the edge", HatBlock(), { notch - 8, 39 }, Expect::Open },
        { "C top: outer notch", CBlockTop(), { notch, 2 }, Expect::Open },
        { "C top: spine to the bottom edge", CBlockTop(), { 10, 29.5f }, Expect::Solid },
        { "C top: inner tab", CBlockTop(), { innerNotch, 25 }, Expect::Solid },
        { "C top: mouth", CBlockTop(), { 72, 25 }, Expect::Open },
        { "C middle: inner notch", CBlockMiddle(), { innerNotch, 2 }, Expect::Open },
        { "C middle: spine from the top edge", CBlockMiddle(), { 10, 0.5f }, Expect::Solid },
        { "C middle: over the outer notch", CBlockMiddle(), { notch, 2 }, Expect::Solid },
        { "spine: spine", CBlockSpine(), { 10, 2 }, Expect::Solid },
        { "spine: mouth", CBlockSpine(), { 23, 2 }, Expect::Open },
        { "foot: mouth above the foot", CBlockFoot(), { 40, 1 }, Expect::Open },
        { "foot: foot", CBlockFoot(), { 40, 24 }, Expect::Solid },
        { "foot: outer tab", CBlockFoot(), { notch, 49 }, Expect::Solid },
        { "foot: band beside the tab", CBlockFoot(), { 52, 49 }, Expect::Open },
        { "reporter: middle", ReporterBlock(), { 20, 20 }, Expect::Solid },
        { "reporter: round end", ReporterBlock(), { 1, 1 }, Expect::Open },
        { "invisible", Invisible(), { 1, 1 }, Expect::Open },
        { "window frame: the window", WindowFrame(), { 30, 30 }, Expect::Open },
        { "window frame: the panel around it", WindowFrame(), { 2, 30 }, Expect::Solid },
        { "play icon", PlayIcon(), { 48, 48 }, Expect::Solid },
        { "play icon: not a square", PlayIcon(), { 70, 24 }, Expect::Open },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float scale = c.sprite->Size().x == 96 ? kIconPixelsPerUnit : kPixelsPerUnit;
        int alpha = AlphaAt(*c.sprite, c.point, scale);
        if (c.expect == Expect::Solid)
            EXPECT_EQ(alpha, 255);
        else
            EXPECT_EQ(alpha, 0);
    }
}

// A block's tab fills the notch of the block stacked under it: together they cover every
// pixel exactly once, so there is neither a gap nor a double edge at the joint.
TEST(BlockSpritesTest, TabFillsTheNextBlocksNotch)
{
    const Sprite& stack = *StackBlock();
    const float bodyBottom = stack.Size().y / kPixelsPerUnit - kBlockBandHeight;
    for (float y = 0.25f; y < kBlockBandHeight; y += 0.5f)
        for (float x = kNotchLeft - 4; x < kNotchLeft + kNotchWidth + 4; x += 0.5f) {
            int notch = AlphaAt(stack, { x, y }), tab = AlphaAt(stack, { x, bodyBottom + y });
            ASSERT_LE(std::abs(notch + tab - 255), 2) << "at (" << x << ", " << y << ")";
        }
}

// Edges are anti-aliased, and the middle row and column are uniform, so the nine-slice
// stretches a piece to any size without smearing its shape.
TEST(BlockSpritesTest, PiecesHaveSoftEdgesAndStretchableMiddles)
{
    struct Piece {
        const char* name;
        const SpritePtr& sprite;
        // Pieces with only straight edges on the pixel grid have no partial pixels.
        bool curved { true };
    };
    const Piece pieces[] = {
        { "stack", StackBlock() }, { "hat", HatBlock() }, { "C top", CBlockTop() }, { "C middle", CBlockMiddle() },
        { "spine", CBlockSpine(), false }, { "foot", CBlockFoot() }, { "reporter", ReporterBlock() }, { "ghost", GhostBlock() },
        { "input", BlockSprites::InputField() }, { "button", RoundedButton() }, { "frame", WindowFrame() },
    };
    for (const auto& [name, piece, curved] : pieces) {
        SCOPED_TRACE(name);
        const Sprite& sprite = *piece;
        const Texture& texture = *sprite.GetTexture();
        SpriteBorder border = sprite.Border();
        int width = texture.Width(), height = texture.Height();
        ASSERT_LT(border.left + border.right, float(width));
        ASSERT_LT(border.top + border.bottom, float(height));
        auto pixel = [&](int x, int y) {
            const std::uint8_t* p = &texture.Pixels()[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
        };
        int partial = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int alpha = int(pixel(x, y) >> 24);
                partial += alpha > 0 && alpha < 255;
                bool middleColumn = x >= int(border.left) && x < width - int(border.right);
                bool middleRow = y >= int(border.top) && y < height - int(border.bottom);
                if (middleColumn)
                    ASSERT_EQ(pixel(x, y), pixel(int(border.left), y)) << "column " << x << " row " << y;
                if (middleRow)
                    ASSERT_EQ(pixel(x, y), pixel(x, int(border.top))) << "column " << x << " row " << y;
            }
        EXPECT_EQ(partial > 0, curved) << "anti-aliased edges";
    }
}

// Every template the palette offers is drawn with the pieces: no block falls back to a plain
// rectangle, and its fields are rounded.
TEST(BlockSpritesTest, EveryPaletteTemplateWearsThePieces)
{
    test::Harness harness;
    (void)BuildProgrammingScene(harness.GetWorld()); // registers the templates
    int checked = 0;
    for (const PaletteCategory& category : PaletteCategories())
        for (const std::string& name : category.templates) {
            const GameObject* block = Resources::Load("Blocks/" + name);
            if (!block)
                continue;
            SCOPED_TRACE(name);
            ++checked;
            for (const auto* header : block->GetComponentsInChildren<QX5_BlockSectionHeader>(IncludeInactive::Yes))
                EXPECT_NE(header->Owner().GetComponent<Image>()->GetSprite(), nullptr);
            for (const auto* body : block->GetComponentsInChildren<QX5_BlockSectionBody>(IncludeInactive::Yes))
                EXPECT_NE(body->Owner().GetComponent<Image>()->GetSprite(), nullptr);
            for (const auto* field : block->GetComponentsInChildren<qx5::InputField>(IncludeInactive::Yes))
                EXPECT_EQ(field->Owner().GetComponent<Image>()->GetSprite(), BlockSprites::InputField());
            for (const auto* dropdown : block->GetComponentsInChildren<qx5::Dropdown>(IncludeInactive::Yes)) {
                EXPECT_EQ(dropdown->Owner().GetComponent<Image>()->GetSprite(), BlockSprites::InputField());
                EXPECT_NE(dropdown->Owner().Find("Arrow"), nullptr);
            }
        }
    EXPECT_GT(checked, 20) << "the palette's templates were found";
}

} // namespace
