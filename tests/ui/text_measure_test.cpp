/*
 * Checks text measurement against real fonts: widths, line heights, broken UTF-8, rich text and
 * the measurement cache. Many tests measure a text whole and compare it with the sum or maximum of
 * its separately measured parts, so few depend on exact font numbers. The replaced global operator
 * new lets the cache tests tell a hit, which allocates nothing, from a fresh measurement, which
 * does. A last test runs with no fonts at all and so stays outside the fixture that demands them.
 */
#include "ui/text_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

// Counts operator new while a test asks, to show that a cached measurement allocates nothing.
// Everything goes to malloc and free, so allocations and releases always pair up.
namespace {
// Both are per thread, so allocations made by other threads while a test counts are left out.
thread_local bool gCountingAllocations = false;
thread_local std::size_t gAllocations = 0;

// Reports failure as null rather than by throwing, so that the throwing and the nothrow operators
// can share it.
void* CountedAllocate(std::size_t size) noexcept
{
    if (gCountingAllocations)
        ++gAllocations;
    // malloc(0) may return null, which would look like a failed allocation, so an empty request
    // asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}
} // namespace

// Replaces the global operator for the whole test program, including the standard library's own
// allocations through it. Plain new must not return null, so failure becomes bad_alloc here.
void* operator new(std::size_t size)
{
    if (void* memory = CountedAllocate(size))
        return memory;
    throw std::bad_alloc();
}
// Goes through the single-object form, so an array allocation is counted once and throws in the
// same way.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
// free needs no size, so the sized forms ignore theirs.
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace qx5 {
namespace {

// Runs the action and returns how many allocations the calling thread made meanwhile. Whatever the
// action computes must leave through its captures, and the count restarts at each call, so calls
// must not be nested.
template<typename Action>
std::size_t AllocationsDuring(Action&& action)
{
    gAllocations = 0;
    gCountingAllocations = true;
    action();
    gCountingAllocations = false;
    return gAllocations;
}

class TextMeasureTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a machine without the fonts
    // reports what to install instead of a list of wrong widths.
    void SetUp() override
    {
        ASSERT_TRUE(FontLibrary::Shared().HasFamily(FontFamily::Latin)) << "install fonts-dejavu-core or set QX5_FONT_DIR";
        ASSERT_TRUE(FontLibrary::Shared().HasFamily(FontFamily::Chinese)) << "install fonts-wqy-microhei or set QX5_FONT_DIR";
    }

    float Width(std::string_view text, float sizePx = 14, FontStyle style = FontStyle::Regular)
    {
        return _measurer.Measure(text, sizePx, style).width;
    }

    // GoogleTest builds a new fixture for each test, so each one starts with an empty cache and
    // may check exact counts.
    TextMeasurer _measurer;
};

TEST_F(TextMeasureTest, WidthFollowsTheGlyphs)
{
    struct Case {
        const char* name;
        std::string wider;
        std::string narrower;
    };
    const Case cases[] {
        { "longer text", "Move forward 10", "Move" },
        { "wide letters", "WW", "ii" },
        { "longer Chinese text", "你好世界", "你好" },
        { "trailing space counts", "a ", "a" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(Width(c.wider), Width(c.narrower));
        // The narrower text must have some width too, or a measurer that returns 0 for it would
        // pass.
        EXPECT_GT(Width(c.narrower), 0);
    }
    EXPECT_EQ(Width(""), 0);
}

TEST_F(TextMeasureTest, BoldIsAtLeastAsWideAndSizeScalesLinearly)
{
    for (const char* text : { "Move forward 10", "WW", "你好世界", "Hi 你好" }) {
        SCOPED_TRACE(text);
        // At least as wide rather than wider, since the list includes Chinese text; the strict
        // check below uses Latin text only.
        EXPECT_GE(Width(text, 14, FontStyle::Bold), Width(text, 14));
        EXPECT_GE(Width(text, 14, FontStyle::BoldItalic), Width(text, 14, FontStyle::Italic));
        // Doubling the size may give a ratio from 1.85 to 2.15, which leaves room for glyph widths
        // that do not scale exactly.
        EXPECT_NEAR(Width(text, 28) / Width(text, 14), 2.0f, 0.15f);
        EXPECT_NEAR(_measurer.Measure(text, 28, FontStyle::Regular).height / _measurer.Measure(text, 14, FontStyle::Regular).height, 2.0f, 0.15f);
    }
    EXPECT_GT(Width("Move forward 10", 14, FontStyle::Bold), Width("Move forward 10", 14)) << "the bold file is used";
    EXPECT_GT(Width("Move", 14.4f), Width("Move", 14)) << "a fractional size is not rounded away";
}

TEST_F(TextMeasureTest, ChineseGlyphsMeasureWithTheChineseFont)
{
    // Micro Hei's ideographs are one em wide; DejaVu's missing-glyph box is far narrower.
    const TextMetrics metrics = _measurer.Measure("你好世界", 20, FontStyle::Regular);
    // Four ideographs at 20 px make 80, so 76 to 84 passes.
    EXPECT_NEAR(metrics.width, 4 * 20.0f, 4.0f);
    EXPECT_GT(metrics.height, 20.0f);
    EXPECT_GT(metrics.ascent, 0.0f);
}

TEST_F(TextMeasureTest, MixedTextIsTheSumOfItsRuns)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> runs;
    };
    // The spaces belong to the Latin runs, so "go " and " now" are measured with them; leaving
    // them out would make the sum too small.
    const Case cases[] {
        { "Latin then Chinese", "Hi你好", { "Hi", "你好" } },
        { "Chinese between Latin", "go 前进 now", { "go ", "前进", " now" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float sum = 0;
        for (const std::string& run : c.runs)
            sum += Width(run);
        EXPECT_NEAR(Width(c.text), sum, 0.01f);
    }
}

TEST_F(TextMeasureTest, LinesStackAndTheWidestWins)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // A line feed separates lines even with nothing after it: "a\n" is two lines and "\n\n" is
    // three. CR LF is one break, not two.
    const Case cases[] {
        { "two lines", "short\nmuch longer line", { "short", "much longer line" } },
        { "widest first", "much longer line\nshort", { "much longer line", "short" } },
        { "trailing line feed", "a\n", { "a", "" } },
        { "only line feeds", "\n\n", { "", "", "" } },
        { "CR LF", "first\r\nsecond", { "first", "second" } },
        { "Chinese line", "你好\nab", { "你好", "ab" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float widest = 0;
        float height = 0;
        for (const std::string& line : c.lines) {
            const TextMetrics metrics = _measurer.Measure(line, 14, FontStyle::Regular);
            // Holds for the empty string too, which still has one line and adds its height to the
            // sum.
            ASSERT_EQ(metrics.lineCount, 1);
            widest = std::max(widest, metrics.width);
            height += metrics.lineHeight;
        }
        const TextMetrics metrics = _measurer.Measure(c.text, 14, FontStyle::Regular);
        EXPECT_EQ(metrics.width, widest);
        EXPECT_FLOAT_EQ(metrics.height, height);
        EXPECT_EQ(metrics.lineCount, static_cast<int>(c.lines.size()));
        // The reported line height is that of the first line. This matters where lines differ in
        // font, as in "Chinese line".
        EXPECT_EQ(metrics.lineHeight, _measurer.Measure(c.lines.front(), 14, FontStyle::Regular).lineHeight);
    }
}

TEST_F(TextMeasureTest, InvalidUtf8MeasuresAsReplacementCharacters)
{
    struct Case {
        const char* name;
        std::string bad;
        std::string same;
    };
    // Each byte that cannot be decoded becomes its own U+FFFD: the cut-off E4 BD gives two and the
    // three-byte surrogate three. The literal "a\xFF" "b" is split because a hex escape would
    // otherwise take the b as another digit. The NUL case passes its length, 3, since the string
    // would otherwise end at the NUL, which measures as nothing.
    const Case cases[] {
        { "invalid byte", "a\xFF" "b", "a\uFFFD" "b" },
        { "cut-off sequence", "ok\xE4\xBD", "ok\uFFFD\uFFFD" },
        { "surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD" },
        { "embedded NUL", std::string("a\0b", 3), "ab" },
        { "only garbage", "\x80\x80\x80\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(_measurer.Measure(c.bad, 14, FontStyle::Regular), _measurer.Measure(c.same, 14, FontStyle::Regular));
    }
}

TEST_F(TextMeasureTest, SizesThatMeasureNothing)
{
    for (float size : { 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() }) {
        SCOPED_TRACE(size);
        EXPECT_EQ(_measurer.Measure("text", size, FontStyle::Regular), TextMetrics {});
    }
    // Sizes that measure nothing must not take up cache entries either.
    EXPECT_EQ(_measurer.CachedCount(), 0u);
}

TEST_F(TextMeasureTest, CachedMeasurementIsIdenticalAndAllocatesNothing)
{
    const std::string label = "Repeat 10 times 重复";
    const TextMetrics first = _measurer.Measure(label, 14, FontStyle::Bold);
    // Taken before the rich text is measured, so the growth checked at the end comes from its
    // runs.
    const std::size_t cached = _measurer.CachedCount();
    // Parsed outside the counted action, so that the count covers measuring alone.
    const RichText rich = ParseRichText("<b>Move</b> <color=red>10</color>\n<size=20>steps</size>");
    const TextMetrics firstRich = _measurer.MeasureRich(rich, 14, FontStyle::Regular);

    // Declared out here so that the results survive the lambda and are compared after counting has
    // stopped.
    TextMetrics again;
    TextMetrics againRich;
    const std::size_t allocations = AllocationsDuring([&] {
        again = _measurer.Measure(label, 14, FontStyle::Bold);
        againRich = _measurer.MeasureRich(rich, 14, FontStyle::Regular);
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(againRich, firstRich);
    EXPECT_EQ(_measurer.Measure(label, 14, FontStyle::Bold), first);
    EXPECT_GT(_measurer.CachedCount(), cached) << "rich text runs are cached too";
}

TEST_F(TextMeasureTest, CacheKeysTellTextSizeAndStyleApart)
{
    struct Case {
        const char* name;
        std::string text;
        float sizePx;
        FontStyle style;
    };
    // Each case differs from "base" in one part of the key: the text, the size or the style.
    const Case cases[] {
        { "base", "Hello", 14, FontStyle::Regular },
        { "prefix of it", "Hell", 14, FontStyle::Regular },
        { "other size", "Hello", 15, FontStyle::Regular },
        { "fractional size", "Hello", 14.5f, FontStyle::Regular },
        { "bold", "Hello", 14, FontStyle::Bold },
        { "italic", "Hello", 14, FontStyle::Italic },
    };
    for (const Case& c : cases)
        (void)_measurer.Measure(c.text, c.sizePx, c.style);
    // If two cases shared a key, the second would find the first's entry and the count would fall
    // below six.
    EXPECT_EQ(_measurer.CachedCount(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new measurer has no entries to mix up, so its answer is the reference for what the
        // shared one now returns from its cache.
        TextMeasurer fresh;
        EXPECT_EQ(_measurer.Measure(c.text, c.sizePx, c.style), fresh.Measure(c.text, c.sizePx, c.style));
    }
}

TEST_F(TextMeasureTest, CacheIsBoundedAndDropsTheLeastRecentlyUsed)
{
    TextMeasurer small(TextMeasurerDef { .cacheCapacity = 3 });
    // The entries "a", "bb" and "ccc" fill the three places. Measuring "a" again renews it, so
    // "dddd" pushes out "bb" and leaves "ccc", "a" and "dddd".
    const TextMetrics a = small.Measure("a", 14, FontStyle::Regular);
    (void)small.Measure("bb", 14, FontStyle::Regular);
    (void)small.Measure("ccc", 14, FontStyle::Regular);
    (void)small.Measure("a", 14, FontStyle::Regular); // "bb" is now the oldest
    (void)small.Measure("dddd", 14, FontStyle::Regular);
    EXPECT_EQ(small.CachedCount(), 3u);

    // No allocation means the entry was still cached. The kept texts are checked before "bb",
    // because measuring "bb" stores it again and pushes out another entry.
    EXPECT_EQ(AllocationsDuring([&] { (void)small.Measure("a", 14, FontStyle::Regular); }), 0u) << "kept";
    EXPECT_EQ(AllocationsDuring([&] { (void)small.Measure("dddd", 14, FontStyle::Regular); }), 0u) << "kept";
    EXPECT_GT(AllocationsDuring([&] { (void)small.Measure("bb", 14, FontStyle::Regular); }), 0u) << "dropped, measured anew";
    EXPECT_EQ(small.CachedCount(), 3u);

    // Twenty new texts in three places push out whatever was there, "a" included.
    for (int i = 0; i < 20; ++i)
        (void)small.Measure("text " + std::to_string(i), 14, FontStyle::Regular);
    EXPECT_EQ(small.CachedCount(), 3u);
    EXPECT_EQ(small.Measure("a", 14, FontStyle::Regular), a) << "measured again after eviction, same result";
}

TEST_F(TextMeasureTest, RichTextAddsItsRunsPerLine)
{
    // A stretch of text in one size and style, as the parsed markup should yield it.
    struct Piece {
        std::string text;
        float sizePx;
        FontStyle style;
    };
    struct Case {
        const char* name;
        std::string markup;
        std::vector<std::vector<Piece>> lines;
    };
    const auto regular = FontStyle::Regular;
    // A line feed counts with the size of its own run. In "x\n<size=30>\ny" the second line holds
    // nothing but a line feed at size 30, so it is expected as an empty piece at 30 and is that
    // tall. Empty markup still makes one line at the base size.
    const Case cases[] {
        { "plain text", "Move forward", { { { "Move forward", 14, regular } } } },
        { "bold run", "<b>Hi</b> there", { { { "Hi", 14, FontStyle::Bold }, { " there", 14, regular } } } },
        { "nested styles", "<b>a<i>b</i></b>", { { { "a", 14, FontStyle::Bold }, { "b", 14, FontStyle::BoldItalic } } } },
        { "larger run sets the line", "<size=28>A</size>b", { { { "A", 28, regular }, { "b", 14, regular } } } },
        { "colour changes nothing", "<color=red>red</color>", { { { "red", 14, regular } } } },
        { "line feed ends the big line", "<size=30>big\n</size>small",
            { { { "big", 30, regular } }, { { "small", 14, regular } } } },
        { "a line holding only a big line feed", "x\n<size=30>\ny</size>",
            { { { "x", 14, regular } }, { { "", 30, regular } }, { { "y", 30, regular } } } },
        { "empty", "", { { { "", 14, regular } } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float widest = 0;
        float height = 0;
        for (const auto& line : c.lines) {
            float width = 0;
            float lineHeight = 0;
            for (const Piece& piece : line) {
                const TextMetrics metrics = _measurer.Measure(piece.text, piece.sizePx, piece.style);
                width += metrics.width;
                // Along a line widths add up and the tallest piece sets the height; across lines
                // it is the reverse. For "<size=28>A</size>b" the width is A at 28 plus b at 14,
                // and the height is that of size 28.
                lineHeight = std::max(lineHeight, metrics.lineHeight);
            }
            widest = std::max(widest, width);
            height += lineHeight;
        }
        const TextMetrics metrics = _measurer.MeasureRich(ParseRichText(c.markup), 14, FontStyle::Regular);
        EXPECT_FLOAT_EQ(metrics.width, widest);
        EXPECT_FLOAT_EQ(metrics.height, height);
        EXPECT_EQ(metrics.lineCount, static_cast<int>(c.lines.size()));
    }
}

TEST(TextMeasureWithoutFonts, FallsBackToApproximateMetrics)
{
    // With no folders to search, no font is found. The measurer is given this library's address,
    // so the library is declared first and outlives it.
    FontLibrary noFonts(FontLibraryDef { .searchRoots = {} });
    TextMeasurer measurer(TextMeasurerDef { .fonts = &noFonts });
    const TextMetrics hello = measurer.Measure("Hello", 20, FontStyle::Regular);
    EXPECT_GT(measurer.Measure("Hello world", 20, FontStyle::Regular).width, hello.width);
    EXPECT_GT(hello.width, 0);
    EXPECT_GT(hello.height, 0);
    // Two ideographs at 20 px each make 40.
    EXPECT_NEAR(measurer.Measure("你好", 20, FontStyle::Regular).width, 40.0f, 0.01f) << "ideographs one em wide";
    EXPECT_EQ(measurer.Measure("a\nb", 20, FontStyle::Regular).height, 2 * hello.height);
}

} // namespace
} // namespace qx5
