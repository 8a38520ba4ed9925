// The UI drawn by the software renderer, compared with reference pictures, and the caches
// that keep an unchanged UI from being rasterised or uploaded again.
#include "reference_image.h"

#include "engine/engine.h"
#include "render/renderer.h"
#include "render/ui_renderer.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/rect_mask_2d.h"
#include "ui/rich_text_label.h"
#include "ui/screen.h"
#include "ui/shadow.h"
#include "ui/text_widget.h"

#include <gtest/gtest.h>

namespace qx5 {
namespace {

// A canvas over a small picture; children are placed by their lower-left corner in pixels.
class UiPicture {
public:
    // Sets the global screen size before the canvas exists and gives the renderer the same size in
    // memory, so a rect in a test and a pixel in the picture share one scale. Every test builds
    // its own UiPicture and so sets the screen size anew.
    UiPicture(int widthPx, int heightPx) : _widthPx(widthPx), _heightPx(heightPx)
    {
        Screen::SetSize({ float(widthPx), float(heightPx) });
        auto canvas = GameObject::Make("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // The world takes ownership here; _canvas only points at the spawned object and is good
        // for as long as _world lives.
        _canvas = &_world.Spawn(std::move(canvas));
        std::string error;
        _renderer = Renderer::InMemory(widthPx, heightPx, error);
        // gtest's fatal ASSERT macros cannot be used in a constructor, so a renderer that could
        // not be made is recorded as a failure with its error text.
        EXPECT_TRUE(_renderer) << error;
    }

    // A child of parent (the canvas when none) covering rect, in pixels from the parent's lower-left.
    GameObject& Add(const std::string& name, Rect rect, GameObject* parent = nullptr)
    {
        GameObject& object = (parent ? *parent : *_canvas).CreateChild(name);
        auto& transform = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the lower-left corner, position and size can be taken
        // straight from rect, and offsets add up through the parents: a child at (10, 10) of a
        // parent at (20, 20) starts at (30, 30).
        transform.SetAnchors({ 0, 0 }, { 0, 0 });
        transform.SetPivot({ 0, 0 });
        transform.SetAnchoredPosition({ rect.x, rect.y });
        transform.SetSize({ rect.width, rect.height });
        return object;
    }

    // Always a child of the canvas. The component is returned, not the object; callers that want
    // to add an effect beside the text go through Owner().
    Text& AddText(const std::string& name, Rect rect, const std::string& text, float sizePx, Color color)
    {
        auto& label = Add(name, rect).AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(sizePx);
        label.SetColor(color);
        return label;
    }

    // Advances the world one frame, wipes the last picture and draws the UI over a light
    // background. The same renderer and UiRenderer serve each call, so what they cached for one
    // frame is there for the next, which the cache test depends on.
    Picture Draw()
    {
        _world.Step(1.0f / 60.0f);
        _renderer->Clear({ 0.93f, 0.94f, 0.96f, 1 });
        _ui.Draw(*_renderer, _world);
        return _renderer->ReadPixels();
    }

    // Lets the cache test read the running counts of text misses and texture uploads between two
    // draws.
    Renderer& GetRenderer() { return *_renderer; }
    World& GetWorld() { return _world; }

private:
    int _widthPx, _heightPx;
    World _world;
    GameObject* _canvas { nullptr };
    std::unique_ptr<Renderer> _renderer;
    UiRenderer _ui;
};

// 12x12: a 4-pixel dark frame with a red mark in each corner, a light centre.
std::shared_ptr<const Sprite> FramedSprite()
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Columns and rows 0, 1, 10 and 11 make a 2x2 mark in each corner. These pixels also
            // satisfy the frame test, so the colour choice must ask for corner first.
            bool corner = (x < 2 || x > 9) && (y < 2 || y > 9);
            bool frame = x < 4 || x > 7 || y < 4 || y > 7;
            Rgba8 p = corner ? Rgba8 { 220, 40, 40, 255 } : frame ? Rgba8 { 40, 60, 120, 255 } : Rgba8 { 250, 250, 250, 255 };
            // Pixels go in row by row, four bytes each, 12 * 12 * 4 = 576 bytes in all.
            rgba.insert(rgba.end(), { p.r, p.g, p.b, p.a });
        }
    // The border equals the frame's width, so the slice cuts fall exactly on the change from dark
    // to light. A smaller border would leave dark pixels in the part that stretches.
    return Sprite::Make({ .texture = Texture::FromPixels(12, 12, rgba), .border = { 4, 4, 4, 4 } });
}

TEST(UiRendererTest, SlicedImagesKeepCornersAndStretchTheRest)
{
    UiPicture picture(200, 100);
    auto sprite = FramedSprite();
    auto& sliced = picture.Add("Sliced", { 10, 40, 110, 50 }).AddComponent<Image>();
    sliced.SetSprite(sprite);
    // At 110x50 with borders of 4, the stretched middle is 102x42 while the corners stay 4x4.
    sliced.SetType(ImageType::Sliced);
    // Half-size borders: two sprite pixels per canvas unit.
    auto& fine = picture.Add("Fine", { 130, 40, 60, 50 }).AddComponent<Image>();
    fine.SetSprite(sprite);
    fine.SetType(ImageType::Sliced);
    // A border of 4 sprite pixels now takes 4 / 2 = 2 canvas units.
    fine.SetPixelsPerUnitMultiplier(2);
    // Smaller than both borders: they shrink together instead of overlapping.
    auto& tiny = picture.Add("Tiny", { 10, 10, 6, 20 }).AddComponent<Image>();
    // Only the width is too small: 6 is less than 4 + 4 = 8, while the height of 20 has room for
    // both borders.
    tiny.SetSprite(sprite);
    tiny.SetType(ImageType::Sliced);
    auto& simple = picture.Add("Simple", { 40, 8, 24, 24 }).AddComponent<Image>();
    // Type is left at its default here and in the tinted image, as a contrast to the sliced ones:
    // the whole 12x12 sprite is scaled to 24x24.
    simple.SetSprite(sprite);
    auto& tinted = picture.Add("Tinted", { 80, 8, 24, 24 }).AddComponent<Image>();
    tinted.SetSprite(sprite);
    tinted.SetColor({ 0.4f, 1, 0.4f, 1 });
    picture.Add("Plain", { 120, 8, 24, 24 }).AddComponent<Image>().SetColor({ 1, 0.6f, 0, 1 });
    // Covers x 132 to 156 while the orange square ends at 144, so the reference shows
    // half-transparent blue blended over another image on the left and over the background on the
    // right.
    picture.Add("HalfClear", { 132, 14, 24, 12 }).AddComponent<Image>().SetColor({ 0, 0, 1, 0.5f });

    Picture drawn = picture.Draw();
    // Top-left pixel of "Sliced": a corner mark, not stretched over 4+ pixels.
    EXPECT_EQ(drawn.At(10, 10), (Rgba8 { 220, 40, 40, 255 }));
    // Three pixels in from the corner: past the 2-pixel mark but still inside the 4-pixel frame. A
    // stretched corner would show red here.
    EXPECT_EQ(drawn.At(13, 13), (Rgba8 { 40, 60, 120, 255 }));
    EXPECT_EQ(drawn.At(60, 35), (Rgba8 { 250, 250, 250, 255 }));
    test::ExpectMatchesReference(drawn, "ui_sliced_images");
}

TEST(UiRendererTest, TextInLatinAndChineseWithCaretAndSelection)
{
    UiPicture picture(240, 120);
    picture.AddText("Latin", { 8, 88, 230, 28 }, "Move forward 3", 20, { 0.1f, 0.1f, 0.2f, 1 });
    picture.AddText("Chinese", { 8, 58, 230, 28 }, "向前移动 3 步", 20, { 0.7f, 0.1f, 0.1f, 1 });
    picture.AddText("Mixed", { 8, 30, 230, 24 }, "Play 开始 Stop", 16, { 0.1f, 0.4f, 0.1f, 1 }).SetStyle(FontStyle::Bold);
    auto& field = picture.AddText("Field", { 8, 4, 160, 22 }, "score", 16, { 0, 0, 0, 1 });
    // The caret stands after the fifth and last letter of "score" and the anchor after the second,
    // so the selection spans "ore".
    field.SetEditState({ .focused = true, .caret = 5, .selectionAnchor = 2 });
    auto& rich = picture.Add("Rich", { 120, 4, 118, 22 }).AddComponent<RichTextLabel>();
    rich.SetText("<b>x</b> = <color=#1060E0>7</color>");
    rich.SetFontSize(16);
    rich.SetColor({ 0, 0, 0, 1 });
    test::ExpectMatchesReference(picture.Draw(), "ui_text");
}

TEST(UiRendererTest, ShadowAndOutlineDrawBehindTheirGraphic)
{
    UiPicture picture(200, 80);
    auto& panel = picture.Add("Panel", { 12, 30, 70, 40 });
    panel.AddComponent<Image>().SetColor({ 0.3f, 0.6f, 1, 1 });
    auto& shadow = panel.AddComponent<Shadow>();
    // UI y points up, so a negative y moves the shadow down. The panel covers x 12 to 82 and
    // heights 30 to 70; its shadow covers 17 to 87 and 25 to 65.
    shadow.SetEffectDistance({ 5, -5 });
    shadow.SetEffectColor({ 0, 0, 0, 0.6f });
    auto& title = picture.AddText("Title", { 100, 36, 96, 34 }, "Go!", 26, { 1, 1, 1, 1 });
    // The effect has to sit on the same object as the text it outlines, hence the step back from
    // component to owner.
    auto& outline = title.Owner().AddComponent<Outline>();
    outline.SetEffectDistance({ 2, 2 });
    outline.SetEffectColor({ 0.8f, 0.2f, 0.1f, 1 });
    auto& hidden = picture.Add("NoShadow", { 12, 4, 40, 18 });
    hidden.AddComponent<Image>().SetColor({ 0.2f, 0.8f, 0.3f, 1 });
    hidden.AddComponent<Shadow>().SetEnabled(false);

    Picture drawn = picture.Draw();
    // Below-right of the panel lies its shadow; the disabled one leaves the background.
    Rgba8 underShadow = drawn.At(80, 80 - 28);
    // Row 52 lies at height 27 to 28, under the panel's edge at 30 and above the shadow's at 25.
    // Black at 0.6 over a background of 0.93 leaves about 0.37, or 95 of 255, well under the
    // limit; the bare background would be 237.
    EXPECT_LT(underShadow.r, 120);
    EXPECT_EQ(drawn.At(53, 80 - 3), drawn.At(199, 79));
    test::ExpectMatchesReference(drawn, "ui_shadow_outline");
}

TEST(UiRendererTest, MaskedScrollViewClipsItsContent)
{
    UiPicture picture(160, 120);
    auto& frame = picture.Add("Scroll View", { 20, 20, 120, 80 });
    frame.AddComponent<Image>().SetColor({ 0.8f, 0.8f, 0.85f, 1 });
    auto& viewport = picture.Add("Viewport", { 10, 10, 100, 60 }, &frame);
    viewport.AddComponent<RectMask2D>();
    // Content scrolled so that rows and a label stick out of the viewport on three sides.
    auto& content = picture.Add("Content", { -30, -34, 200, 140 }, &viewport);
    // Content starts at (0, -4) in the picture, so the rows span x 10 to 160 and heights 6 to 34,
    // 40 to 68, 74 to 102 and 108 to 136. The first crosses the viewport's lower edge at 30, the
    // third its upper edge at 90, and the last lies wholly above it.
    const Color rows[] = { { 0.9f, 0.3f, 0.3f, 1 }, { 0.3f, 0.7f, 0.3f, 1 }, { 0.3f, 0.4f, 0.9f, 1 }, { 0.9f, 0.7f, 0.2f, 1 } };
    for (int i = 0; i < 4; ++i)
        picture.Add("Row" + std::to_string(i), { 10, 10 + float(i) * 34, 150, 28 }, &content)
            .AddComponent<Image>().SetColor(rows[i]);
    auto& label = picture.Add("Label", { 20, 84, 200, 16 }, &content).AddComponent<Text>();
    label.SetText("clipped text runs out of the view");
    label.SetFontSize(14);
    label.SetColor({ 1, 1, 1, 1 });

    Picture drawn = picture.Draw();
    // Outside the viewport (30..130 x 30..90 from the bottom-left) the content never shows.
    Rgba8 background = drawn.At(2, 2);
    // A spot in the strip of frame between its own edge at 20 and the viewport's at 30. The check
    // that it differs from the background shows that the frame was drawn before its colour is used
    // as the expected value.
    Rgba8 frameColor = drawn.At(25, 120 - 25);
    EXPECT_NE(frameColor, background);
    // One point in each strip around the viewport: left, right, top, bottom. Each lies where a row
    // would show without the mask, for example (25, 50) in the second row. Picture rows count from
    // the top, so height y becomes row 119 - y.
    for (auto [x, y] : { std::pair { 25, 50 }, std::pair { 135, 50 }, std::pair { 80, 95 }, std::pair { 80, 25 } })
        EXPECT_EQ(drawn.At(x, 120 - 1 - y), frameColor) << "at " << x << ", " << y;
    test::ExpectMatchesReference(drawn, "ui_masked_scroll_view");
}

// A frame that changes nothing rasterises no text and uploads no texture.
TEST(UiRendererTest, UnchangedUiIsDrawnFromTheCaches)
{
    UiPicture picture(200, 100);
    // Twenty labels fill a grid of 4 columns by 5 rows but hold only five different strings, all
    // in one size: labels 0, 5, 10 and 15 all read "label 0".
    for (int i = 0; i < 20; ++i)
        picture.AddText("Label" + std::to_string(i), { float(i % 4) * 50, float(i / 4) * 20, 50, 20 },
            "label " + std::to_string(i % 5), 12, { 0, 0, 0, 1 });
    auto& image = picture.Add("Image", { 150, 80, 20, 20 }).AddComponent<Image>();
    image.SetSprite(FramedSprite());
    Picture first = picture.Draw();
    // The counters keep running over the renderer's life, so their values are saved here and later
    // frames are judged by the difference.
    const std::size_t misses = picture.GetRenderer().Text().Misses();
    const std::size_t uploads = picture.GetRenderer().TextureUploads();
    EXPECT_EQ(misses, 5u) << "one rasterisation per distinct text";
    // The one upload is the sprite's texture; drawing the labels is expected to add nothing to
    // this count.
    EXPECT_EQ(uploads, 1u);

    Picture second = picture.Draw();
    EXPECT_EQ(picture.GetRenderer().Text().Misses(), misses);
    EXPECT_EQ(picture.GetRenderer().TextureUploads(), uploads);
    // Still counters alone would also fit a frame that drew nothing, so the pixels are compared
    // too.
    EXPECT_EQ(ComparePictures(second, first, 0).differingPixels, 0);

    // A recoloured label reuses its glyphs; new pixels are uploaded once more.
    picture.GetWorld().Find("Canvas/Label0")->GetComponent<Text>()->SetColor({ 1, 0, 0, 1 });
    auto pixels = std::vector<std::uint8_t>(12 * 12 * 4, 255);
    // The sprite hands out its texture as const; the cast lets the test overwrite the pixels in
    // place with opaque white. The texture object stays the same, so the renderer has to notice
    // changed content and not a new pointer.
    std::const_pointer_cast<Texture>(image.GetSprite()->GetTexture())->SetPixels(pixels);
    picture.Draw();
    // An unchanged count after the recolouring means that colour is no part of what makes a text a
    // new cache entry.
    EXPECT_EQ(picture.GetRenderer().Text().Misses(), misses);
    EXPECT_EQ(picture.GetRenderer().TextureUploads(), uploads + 1);
}

} // namespace
} // namespace qx5
