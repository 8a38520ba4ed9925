#pragma once
// The fonts of the UI: which file draws which glyph, and one open SDL2_ttf handle per
// (family, pixel size, style). Text measuring (text_measure.h) and the renderer share one
// library, so the width a label was laid out with is the width of the surface drawn for it.
//
// Implements: DejaVu Sans for Latin (real Bold/Oblique files when installed, synthetic style
// otherwise), WenQuanYi Micro Hei for every glyph DejaVu Sans lacks, files found at run time
// ($QX5_FONT_DIR first, then the Debian font folders), files read once and shared by every size.
// Not yet: other scripts' fonts (a glyph neither font has draws as DejaVu's missing-glyph box),
// fonts packaged as app assets (Android will pass its asset folder as a search root).
//
// SDL2_ttf is not thread-safe: use a library from the main thread only.
#include "engine/utf8.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace qx5 {

// Bold and italic combine as flags: Bold | Italic == BoldItalic.
enum class FontStyle : std::uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

[[nodiscard]] constexpr FontStyle operator|(FontStyle a, FontStyle b)
{
    return static_cast<FontStyle>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

[[nodiscard]] constexpr bool HasStyle(FontStyle style, FontStyle flag)
{
    return (static_cast<std::uint8_t>(style) & static_cast<std::uint8_t>(flag)) != 0;
}

// Which font file draws a glyph.
enum class FontFamily : std::uint8_t { Latin, Chinese };

// The UTF-8 decoding the font layer uses lives in engine/utf8.h (NextCodepoint, AppendUtf8).

// The pixel size a font is opened at for a size in canvas units at a given canvas scale
// (1 canvas unit = 1 screen pixel at scale 1); clamped to [1, kMaxFontPixelSize].
inline constexpr int kMaxFontPixelSize = 1000;
[[nodiscard]] int FontPixelSize(float sizePx);

// One stretch of a line drawn with one font; its bytes are at `offset` in FontRuns::text.
struct FontRun {
    FontFamily family { FontFamily::Latin };
    std::uint32_t offset { 0 };
    std::uint32_t length { 0 };
};

// The runs of one line. `text` holds the line as valid UTF-8 (bad bytes replaced by U+FFFD,
// NUL and carriage returns dropped) with a NUL after each run, so a run goes to TTF_SizeUTF8
// or TTF_RenderUTF8_* as it is. Reused between calls so splitting settles into no allocation.
struct FontRuns {
    std::string text;
    std::vector<FontRun> runs;

    [[nodiscard]] const char* CString(const FontRun& run) const { return text.data() + run.offset; }
    [[nodiscard]] std::string_view View(const FontRun& run) const { return { text.data() + run.offset, run.length }; }
};

// Where to look for the font files.
struct FontLibraryDef {
    // Folders searched in order; each is searched itself and in its Debian subfolders
    // (truetype/dejavu, truetype/wqy).
    std::vector<std::filesystem::path> searchRoots;
};

// $QX5_FONT_DIR when set, then the system font folder.
[[nodiscard]] std::vector<std::filesystem::path> DefaultFontSearchRoots();
// A definition that searches DefaultFontSearchRoots().
[[nodiscard]] FontLibraryDef DefaultFontLibraryDef();

class FontLibrary {
public:
    // Starts SDL2_ttf; files are searched and read on first use.
    explicit FontLibrary(FontLibraryDef def);
    // Closes every handle it gave out.
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library of the app (default search roots), created on first use.
    [[nodiscard]] static FontLibrary& Shared();

    // The open handle for a family, pixel size and style; opened on first request and kept
    // until the library is destroyed. A style without its own file is set on the handle as
    // synthetic bold or italic. Null when no file of the family was found. The handle is
    // shared: draw and measure with it, never change its size or style.
    [[nodiscard]] TTF_Font* Font(FontFamily family, int pixelSize, FontStyle style);

    // The family that draws a codepoint: Latin unless the Latin font lacks it and the Chinese
    // font has it. A family whose file is missing is never chosen while the other one exists.
    [[nodiscard]] FontFamily FamilyFor(char32_t codepoint);

    // Splits one line (line feeds are not expected) into runs of one family each.
    void SplitRuns(std::string_view utf8, FontRuns& out);

    // Whether the regular file of a family was found.
    [[nodiscard]] bool HasFamily(FontFamily family);
    // The file a family's style is opened from (the regular file for a synthetic style);
    // empty when none was found.
    [[nodiscard]] std::filesystem::path FilePath(FontFamily family, FontStyle style);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace qx5
