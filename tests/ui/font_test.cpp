/*
 * Checks UTF-8 decoding, the choice of a font family per character, the splitting of text into
 * runs, and how font files are found and opened. Tests of real glyphs and styles use the shared
 * library and need the DejaVu and WenQuanYi fonts installed. Tests of the file search build a
 * library of their own over a temporary folder, so what is installed does not affect what that
 * library finds. The log history and the environment are global to the process, so the tests that
 * use them clear or restore them.
 */
#include "ui/font.h"

#include "engine/log.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qx5 {
namespace {

// A folder of its own under the system's temporary folder, removed at the end of the test.
class TempFolder {
public:
    // The process id keeps test programs running at once apart, and the counter does the same for
    // several folders within one process.
    TempFolder()
    {
        static std::atomic<int> counter { 0 };
        _path = std::filesystem::temp_directory_path()
            / ("qx5_font_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder()
    {
        // The overload with an error code does not throw on a failed removal, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Uses EXPECT because the fatal ASSERT macros work only in functions that return void. A missing
// font is therefore reported with a hint and the calling test goes on.
FontLibrary& RealFonts()
{
    FontLibrary& fonts = FontLibrary::Shared();
    EXPECT_TRUE(fonts.HasFamily(FontFamily::Latin)) << "install fonts-dejavu-core or set QX5_FONT_DIR";
    EXPECT_TRUE(fonts.HasFamily(FontFamily::Chinese)) << "install fonts-wqy-microhei or set QX5_FONT_DIR";
    return fonts;
}

std::string Utf8(char32_t codepoint)
{
    std::string text;
    AppendUtf8(text, codepoint);
    return text;
}

TEST(FontUtf8, DecodesWellFormedAndReplacesEachBadByte)
{
    struct Case {
        const char* name;
        std::string input;
        std::vector<char32_t> expected;
    };
    // A bad sequence yields one replacement per byte, not one per sequence. ED A0 80 would be the
    // surrogate U+D800 and gives three, and F4 90 80 80 would be U+110000 and gives four. After a
    // bad lead byte decoding resumes at the very next byte, so the z in "\xE4z" survives.
    const std::vector<Case> cases {
        { "one to four bytes", "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80", { U'a', U'\u00E9', U'\u4F60', U'\U0001F600' } },
        { "stray continuation", "\x80z", { kReplacementCharacter, U'z' } },
        { "lead without continuation", "\xE4z", { kReplacementCharacter, U'z' } },
        { "cut off at the end", "\xE4\xBD", { kReplacementCharacter, kReplacementCharacter } },
        { "overlong NUL", "\xC0\x80", { kReplacementCharacter, kReplacementCharacter } },
        { "surrogate", "\xED\xA0\x80", { kReplacementCharacter, kReplacementCharacter, kReplacementCharacter } },
        { "past U+10FFFF", "\xF4\x90\x80\x80", std::vector<char32_t>(4, kReplacementCharacter) },
        { "invalid lead byte", "\xFF\xFE", { kReplacementCharacter, kReplacementCharacter } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> decoded;
        // NextCodepoint advances the offset itself; the loop ends only because it moves on for bad
        // bytes too.
        for (std::size_t offset = 0; offset < c.input.size();)
            decoded.push_back(NextCodepoint(c.input, offset));
        EXPECT_EQ(decoded, c.expected);
    }
    // These sit on the edges of the encoded lengths: U+007F is the last in one byte, U+07FF the
    // last in two, U+FFFF the last in three and U+10FFFF the last valid code point. The offset
    // check shows that the whole sequence was consumed.
    for (char32_t codepoint : { U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFF', U'\U00010000', U'\U0010FFFF' }) {
        const std::string encoded = Utf8(codepoint);
        std::size_t offset = 0;
        EXPECT_EQ(NextCodepoint(encoded, offset), codepoint);
        EXPECT_EQ(offset, encoded.size());
    }
}

TEST(FontLibrary, ChoosesTheChineseFontOnlyForGlyphsDejaVuLacks)
{
    FontLibrary& fonts = RealFonts();
    struct Case {
        const char* name;
        char32_t codepoint;
        FontFamily expected;
    };
    // Order matters for the repeated ideograph: the first lookup fills the cache that the second
    // one is meant to read.
    const Case cases[] {
        { "ASCII", U'A', FontFamily::Latin },
        { "Latin accent", U'\u00E9', FontFamily::Latin },
        { "em dash", U'\u2014', FontFamily::Latin },
        { "replacement character", kReplacementCharacter, FontFamily::Latin },
        { "ideograph", U'\u4F60', FontFamily::Chinese },
        { "ideograph again (cached answer)", U'\u4F60', FontFamily::Chinese },
        { "full-width comma", U'\uFF0C', FontFamily::Chinese },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fonts.FamilyFor(c.codepoint), c.expected);
    }
}

TEST(FontLibrary, SplitsLinesIntoRunsReadyForTtf)
{
    FontLibrary& fonts = RealFonts();
    using Runs = std::vector<std::pair<FontFamily, std::string>>;
    struct Case {
        const char* name;
        std::string input;
        Runs expected;
    };
    const auto latin = FontFamily::Latin;
    const auto chinese = FontFamily::Chinese;
    // Literals such as "a\xFF" "b" are split because a hex escape would otherwise take the b as
    // another digit. The row with a NUL passes its length of 4, since the string would end at the
    // NUL without it.
    const std::vector<Case> cases {
        { "empty", "", {} },
        { "Latin only", "Move 10", { { latin, "Move 10" } } },
        { "Chinese only", "你好世界", { { chinese, "你好世界" } } },
        { "mixed", "Hi你好 there", { { latin, "Hi" }, { chinese, "你好" }, { latin, " there" } } },
        { "bad bytes become U+FFFD", "a\xFF" "b", { { latin, "a\uFFFD" "b" } } },
        { "NUL and CR dropped", std::string("a\0b\r", 4), { { latin, "ab" } } },
    };
    // One object serves all the cases, so runs left over from an earlier line would show up as a
    // mismatch.
    FontRuns runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fonts.SplitRuns(c.input, runs);
        Runs actual;
        for (const FontRun& run : runs.runs) {
            actual.emplace_back(run.family, std::string(runs.View(run)));
            // Building a string from the C pointer stops at the first NUL, so equality with the
            // view shows that the NUL sits exactly at the end of the run.
            EXPECT_EQ(std::string(runs.CString(run)), runs.View(run)) << "each run ends with a NUL";
        }
        EXPECT_EQ(actual, c.expected);
    }
}

TEST(FontLibrary, OpensEachStyleFromItsFileOrSynthesizesIt)
{
    FontLibrary& fonts = RealFonts();
    struct Case {
        const char* name;
        FontFamily family;
        FontStyle style;
        const char* fileName;
        int ttfStyle; // what TTF reports: the face's own style plus any synthetic one
    };
    // Latin has a file for each style, while the Chinese rows all name the same file. There the
    // bold and italic flags can only come from styles applied after opening.
    const Case cases[] {
        { "Latin regular", FontFamily::Latin, FontStyle::Regular, "DejaVuSans.ttf", TTF_STYLE_NORMAL },
        { "Latin bold", FontFamily::Latin, FontStyle::Bold, "DejaVuSans-Bold.ttf", TTF_STYLE_BOLD },
        { "Latin italic", FontFamily::Latin, FontStyle::Italic, "DejaVuSans-Oblique.ttf", TTF_STYLE_ITALIC },
        { "Latin bold italic", FontFamily::Latin, FontStyle::BoldItalic, "DejaVuSans-BoldOblique.ttf", TTF_STYLE_BOLD | TTF_STYLE_ITALIC },
        { "Chinese regular", FontFamily::Chinese, FontStyle::Regular, "wqy-microhei.ttc", TTF_STYLE_NORMAL },
        { "Chinese bold", FontFamily::Chinese, FontStyle::Bold, "wqy-microhei.ttc", TTF_STYLE_BOLD },
        { "Chinese bold italic", FontFamily::Chinese, FontStyle::BoldItalic, "wqy-microhei.ttc", TTF_STYLE_BOLD | TTF_STYLE_ITALIC },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fonts.FilePath(c.family, c.style).filename(), c.fileName);
        TTF_Font* font = fonts.Font(c.family, 14, c.style);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(TTF_GetFontStyle(font), c.ttfStyle);
        EXPECT_EQ(TTF_FontHeight(font), TTF_FontHeight(fonts.Font(c.family, 14, FontStyle::Regular)))
            << "opened at the requested size";
    }
    // A .ttc file holds several faces, so the file name alone does not tell which one was opened;
    // the family name does.
    EXPECT_EQ(std::string(TTF_FontFaceFamilyName(fonts.Font(FontFamily::Chinese, 14, FontStyle::Regular))), "WenQuanYi Micro Hei")
        << "the proportional face of the collection, not the monospaced one";
}

// Compares pointers: the same family, size and style must give the same handle, and a change in
// any one of them a different handle.
TEST(FontLibrary, KeepsOneHandlePerSizeAndStyle)
{
    FontLibrary& fonts = RealFonts();
    TTF_Font* regular14 = fonts.Font(FontFamily::Latin, 14, FontStyle::Regular);
    EXPECT_EQ(fonts.Font(FontFamily::Latin, 14, FontStyle::Regular), regular14);
    EXPECT_NE(fonts.Font(FontFamily::Latin, 15, FontStyle::Regular), regular14);
    EXPECT_NE(fonts.Font(FontFamily::Latin, 14, FontStyle::Bold), regular14);
    EXPECT_NE(fonts.Font(FontFamily::Chinese, 14, FontStyle::Regular), regular14);
    EXPECT_EQ(fonts.Font(FontFamily::Latin, 0, FontStyle::Regular), fonts.Font(FontFamily::Latin, 1, FontStyle::Regular))
        << "sizes are clamped, never passed to TTF as zero";
}

TEST(FontLibrary, FindsFilesInASearchRootsDebianSubfolderAndSynthesizesMissingVariants)
{
    TempFolder folder;
    const auto subfolder = folder.Path() / "truetype" / "dejavu";
    std::filesystem::create_directories(subfolder);
    // Only the regular face is copied, so the folder has neither a bold file nor a Chinese font.
    std::filesystem::copy_file(RealFonts().FilePath(FontFamily::Latin, FontStyle::Regular), subfolder / "DejaVuSans.ttf");

    FontLibrary fonts(FontLibraryDef { .searchRoots = { folder.Path() } });
    // The path for bold falls back to the regular file, and the style check below shows that bold
    // was then synthesized.
    EXPECT_EQ(fonts.FilePath(FontFamily::Latin, FontStyle::Bold), subfolder / "DejaVuSans.ttf");
    TTF_Font* bold = fonts.Font(FontFamily::Latin, 14, FontStyle::Bold);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(TTF_GetFontStyle(bold), TTF_STYLE_BOLD);
    EXPECT_FALSE(fonts.HasFamily(FontFamily::Chinese));
    EXPECT_EQ(fonts.FamilyFor(U'\u4F60'), FontFamily::Latin) << "the only font there is draws everything";
}

TEST(FontLibrary, ReportsTheTriedPathsWhenNoFileIsFound)
{
    TempFolder folder;
    // The history is shared by the whole process, so errors from earlier tests would be counted
    // without this.
    Log::ClearHistory();
    FontLibrary fonts(FontLibraryDef { .searchRoots = { folder.Path() } });
    EXPECT_EQ(fonts.Font(FontFamily::Latin, 14, FontStyle::Regular), nullptr);
    // Asked for a second time on purpose: the count below must still be one.
    EXPECT_EQ(fonts.Font(FontFamily::Latin, 14, FontStyle::Regular), nullptr);

    int errors = 0;
    for (const LogEntry& entry : Log::History()) {
        if (entry.level != LogLevel::Error || entry.message.find("DejaVuSans.ttf") == std::string::npos)
            continue;
        ++errors;
        EXPECT_NE(entry.message.find((folder.Path() / "truetype" / "dejavu" / "DejaVuSans.ttf").string()), std::string::npos)
            << entry.message;
    }
    EXPECT_EQ(errors, 1) << "reported once, not on every request";
}

TEST(FontLibrary, SearchesQx5FontDirBeforeTheSystemFolder)
{
    const char* previous = std::getenv("QX5_FONT_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned. The pointer itself is
    // later used only to tell an unset variable from one that was set.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("QX5_FONT_DIR", "custom-fonts", 1);
    const auto roots = DefaultFontSearchRoots();
    // The custom folder is added in front of the default roots rather than replacing them, hence
    // at least two.
    ASSERT_GE(roots.size(), 2u);
    EXPECT_EQ(roots.front(), "custom-fonts");
    if (previous != nullptr)
        setenv("QX5_FONT_DIR", saved.c_str(), 1);
    else
        unsetenv("QX5_FONT_DIR");
}

} // namespace
} // namespace qx5
