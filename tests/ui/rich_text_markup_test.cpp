/*
 * Feeds markup strings to ParseRichText and compares the styled runs and the plain text it
 * returns. One table holds markup that is understood, where tags vanish from the text and set the
 * look of runs. The other holds input that fails to parse as a tag or a matching pair, where the
 * characters stay visible. Small builders make the expected runs, and PrintTo lets GoogleTest show
 * a mismatch as text and look instead of raw bytes.
 */
#include "ui/rich_text_markup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace qx5 {

// Readable failures: a run prints as its text and look.
void PrintTo(const RichTextRun& run, std::ostream* out)
{
    *out << '"' << run.text << '"' << (run.bold ? " bold" : "") << (run.italic ? " italic" : "");
    // Printed only when the run sets a colour of its own. The casts make the channels come out as
    // numbers, where a stream would write a byte-sized value as a character.
    if (run.color)
        *out << " rgba(" << int(run.color->r) << ',' << int(run.color->g) << ',' << int(run.color->b) << ',' << int(run.color->a) << ')';
    if (run.sizePx)
        *out << " size " << *run.sizePx;
}

namespace {

// Each builder sets one attribute and leaves the others at their defaults, so an equality check
// also fails when the parser adds a look that was not asked for. Runs with several attributes are
// spelled out in the tables.
RichTextRun Plain(std::string text) { return { .text = std::move(text) }; }
RichTextRun Bold(std::string text) { return { .text = std::move(text), .bold = true }; }
RichTextRun Italic(std::string text) { return { .text = std::move(text), .italic = true }; }
RichTextRun Colored(std::string text, MarkupColor color) { return { .text = std::move(text), .color = color }; }
RichTextRun Sized(std::string text, float sizePx) { return { .text = std::move(text), .sizePx = sizePx }; }

constexpr MarkupColor kRed { 0xFF, 0x00, 0x00, 0xFF };

TEST(RichTextMarkup, ParsesRunsAndPlainText)
{
    struct Case {
        const char* name;
        std::string markup;
        // Neighbouring text of the same look is expected as one run: "a<b></b>b" gives a single
        // "ab", and the doubly nested bold gives one "xy", since the inner closer does not end the
        // outer bold.
        std::vector<RichTextRun> runs;
        // The text with the recognised tags removed; line feeds stay in it.
        std::string plain;
    };
    const std::vector<Case> cases {
        { "no markup", "Move forward", { Plain("Move forward") }, "Move forward" },
        { "empty", "", {}, "" },
        { "bold", "a<b>b</b>c", { Plain("a"), Bold("b"), Plain("c") }, "abc" },
        { "italic", "<i>x</i>", { Italic("x") }, "x" },
        { "nested bold italic", "<b>a<i>b</i>c</b>",
            { Bold("a"), { .text = "b", .bold = true, .italic = true }, Bold("c") }, "abc" },
        { "same tag nested", "<b><b>x</b>y</b>", { Bold("xy") }, "xy" },
        { "colour by name", "<color=red>r</color>", { Colored("r", kRed) }, "r" },
        { "colour #RRGGBB, either case", "<color=#00fF80>g</color>", { Colored("g", { 0x00, 0xFF, 0x80, 0xFF }) }, "g" },
        { "colour #RRGGBBAA", "<color=#11223344>t</color>", { Colored("t", { 0x11, 0x22, 0x33, 0x44 }) }, "t" },
        { "inner colour wins, outer returns", "<color=red>a<color=#0000FF>b</color>c</color>",
            { Colored("a", kRed), Colored("b", { 0, 0, 0xFF, 0xFF }), Colored("c", kRed) }, "abc" },
        { "size", "<size=20>big</size> small", { Sized("big", 20), Plain(" small") }, "big small" },
        { "fractional size", "<size=12.5>x</size>", { Sized("x", 12.5f) }, "x" },
        { "all together", "<size=30><color=red><b>Go</b></color></size>",
            { { .text = "Go", .bold = true, .color = kRed, .sizePx = 30 } }, "Go" },
        { "line feeds stay in runs", "<b>a\nb</b>\n", { Bold("a\nb"), Plain("\n") }, "a\nb\n" },
        { "empty pair leaves no run", "a<b></b>b", { Plain("ab") }, "ab" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RichText parsed = ParseRichText(c.markup);
        // EXPECT rather than ASSERT, so a wrong run list still lets the plain text and the
        // remaining cases be checked.
        EXPECT_EQ(parsed.runs, c.runs);
        EXPECT_EQ(parsed.plainText, c.plain);
    }
}

// A tag takes effect only with a known lower-case name, a valid value where one is needed, and a
// closer that nests properly. Otherwise opener and closer both stay in the text, as with a size of
// 0 or a three-digit colour.
TEST(RichTextMarkup, ShowsWhatIsNotMarkupLiterally)
{
    struct Case {
        const char* name;
        std::string markup;
        // A rejected tag does not spoil valid ones around it. In "<b><i>x</b></i>" the italic pair
        // matches, so "</b>" becomes italic text inside it and the leading "<b>", left without a
        // closer, is a plain run.
        std::vector<RichTextRun> runs;
    };
    const std::vector<Case> cases {
        { "unknown tag", "<u>x</u>", { Plain("<u>x</u>") } },
        { "upper-case tag", "<B>x</B>", { Plain("<B>x</B>") } },
        { "never closed", "<b>x", { Plain("<b>x") } },
        { "closed without opening", "x</b>", { Plain("x</b>") } },
        { "crossed tags keep the pair that nests", "<b><i>x</b></i>", { Plain("<b>"), Italic("x</b>") } },
        { "wrong closer inside a pair", "<b>x</i>y</b>", { Bold("x</i>y") } },
        { "unknown colour name", "<color=reddish>x</color>", { Plain("<color=reddish>x</color>") } },
        { "bad hex digit", "<color=#12345G>x</color>", { Plain("<color=#12345G>x</color>") } },
        { "short hex", "<color=#FFF>x</color>", { Plain("<color=#FFF>x</color>") } },
        { "colour without value", "<color>x</color>", { Plain("<color>x</color>") } },
        { "size not a number", "<size=big>x</size>", { Plain("<size=big>x</size>") } },
        { "size zero", "<size=0>x</size>", { Plain("<size=0>x</size>") } },
        { "negative size", "<size=-4>x</size>", { Plain("<size=-4>x</size>") } },
        { "bold with a value", "<b=1>x</b>", { Plain("<b=1>x</b>") } },
        { "comparison, then a tag", "1 < 2 <b>yes</b>", { Plain("1 < 2 "), Bold("yes") } },
        { "double angle", "<<b>x</b>>", { Plain("<"), Bold("x"), Plain(">") } },
        { "no closing angle", "a <b", { Plain("a <b") } },
        { "lone angles", "<>", { Plain("<>") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RichText parsed = ParseRichText(c.markup);
        EXPECT_EQ(parsed.runs, c.runs);
        // Joins the runs in order to get the expected plain text, so literal tags must appear in
        // both results. This checks agreement between the two; the comparison above is what pins
        // the actual characters.
        std::string shown;
        for (const RichTextRun& run : parsed.runs)
            shown += run.text;
        EXPECT_EQ(parsed.plainText, shown);
    }
}

} // namespace
} // namespace qx5
