/*
 * Finds font files on disc, keeps their bytes in memory, opens SDL2_ttf handles over those bytes
 * and decides which family draws each codepoint. A request runs from Font through State::Open and
 * FileFor to File, which touches the disc once per table row. SplitRuns asks FamilyFor about each
 * codepoint it keeps, and FamilyFor probes glyph coverage through handles in the same cache that
 * Font uses. Files, handles and answers, failures included, stay in State until the library is
 * destroyed, so a font installed while the program runs is not picked up after a failed search.
 */
#include "ui/font.h"

#include "engine/log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unordered_map>

namespace qx5 {
namespace {

// A row's position in kFaceFiles is also its index in State::files, so the two arrays have to stay
// the same length and order.
struct FaceFile {
    std::string_view fileName;
    FontFamily family;
    FontStyle style;
};

// Debian: fonts-dejavu-core ships the four DejaVu Sans files, fonts-wqy-microhei the collection
// whose first face is the proportional Micro Hei. Missing variants become synthetic styles.
constexpr std::array kFaceFiles {
    FaceFile { "DejaVuSans.ttf", FontFamily::Latin, FontStyle::Regular },
    FaceFile { "DejaVuSans-Bold.ttf", FontFamily::Latin, FontStyle::Bold },
    FaceFile { "DejaVuSans-Oblique.ttf", FontFamily::Latin, FontStyle::Italic },
    FaceFile { "DejaVuSans-BoldOblique.ttf", FontFamily::Latin, FontStyle::BoldItalic },
    FaceFile { "wqy-microhei.ttc", FontFamily::Chinese, FontStyle::Regular },
};

constexpr std::array<std::string_view, 3> kSubfolders { "", "truetype/dejavu", "truetype/wqy" };

// Files tried for a style, best first: the style's own file, then files that need less synthesis.
constexpr std::array<std::array<FontStyle, 4>, 4> kStyleFallbacks { {
    { FontStyle::Regular, FontStyle::Regular, FontStyle::Regular, FontStyle::Regular },
    { FontStyle::Bold, FontStyle::Regular, FontStyle::Regular, FontStyle::Regular },
    { FontStyle::Italic, FontStyle::Regular, FontStyle::Regular, FontStyle::Regular },
    { FontStyle::BoldItalic, FontStyle::Bold, FontStyle::Italic, FontStyle::Regular },
} };

// Coverage is the same at every size, so one handle per family answers it.
constexpr int kProbePixelSize = 16;

// Once `searched` is set, empty `bytes` means the file could not be loaded. Open handles read
// straight from `bytes`, so it must not be changed or freed while a handle of this file is open.
struct LoadedFile {
    bool searched { false };
    std::filesystem::path path;
    std::vector<unsigned char> bytes;
};

// Packs family from bit 24, style from bit 16 and size into the low 16 bits. Sizes must therefore
// stay below 65536, which the clamp in Font ensures. Chinese, 16 px, Bold gives 0x01010010.
[[nodiscard]] std::uint32_t FontKey(FontFamily family, int pixelSize, FontStyle style)
{
    return (static_cast<std::uint32_t>(family) << 24) | (static_cast<std::uint32_t>(style) << 16)
        | static_cast<std::uint32_t>(pixelSize);
}

[[nodiscard]] int TtfStyleFlags(FontStyle style)
{
    return (HasStyle(style, FontStyle::Bold) ? TTF_STYLE_BOLD : 0) | (HasStyle(style, FontStyle::Italic) ? TTF_STYLE_ITALIC : 0);
}

// Leaves `bytes` empty on every failure, because the callers read emptiness as "not loaded". The
// error is tested before the resize, since file_size returns the largest possible value when it
// fails.
[[nodiscard]] bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& bytes)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream stream(path, std::ios::binary);
    if (error || size == 0 || !stream)
        return false;
    bytes.resize(size);
    stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!stream)
        bytes.clear();
    return !bytes.empty();
}

} // namespace


// Both limits are tested before rounding, so lround only sees values that fit. Halves round up
// here: 12.5 becomes 13.
int FontPixelSize(float sizePx)
{
    if (!(sizePx >= 1.0f))
        return 1; // also NaN
    if (sizePx >= static_cast<float>(kMaxFontPixelSize))
        return kMaxFontPixelSize;
    return static_cast<int>(std::lround(sizePx));
}

std::vector<std::filesystem::path> DefaultFontSearchRoots()
{
    std::vector<std::filesystem::path> roots;
    // A variable that is set but empty counts as unset, so no empty path becomes a search root.
    if (const char* dir = std::getenv("QX5_FONT_DIR"); dir != nullptr && *dir != '\0')
        roots.emplace_back(dir);
    roots.emplace_back("/usr/share/fonts");
    return roots;
}

FontLibraryDef DefaultFontLibraryDef()
{
    return FontLibraryDef { .searchRoots = DefaultFontSearchRoots() };
}

struct FontLibrary::State {
    FontLibraryDef def;
    bool ttfReady { false };
    std::array<LoadedFile, kFaceFiles.size()> files;
    // A null value is a remembered failure, which differs from a key that is absent and still has
    // to be tried.
    std::unordered_map<std::uint32_t, TTF_Font*> fonts;
    // Family per BMP codepoint, filled as glyphs are met: 0 = not asked yet, else 1 + family.
    std::vector<std::uint8_t> bmpFamilies;

    LoadedFile& File(std::size_t index);
    LoadedFile* FileFor(FontFamily family, FontStyle style, FontStyle& fileStyle);
    TTF_Font* Open(FontFamily family, int pixelSize, FontStyle style);
    bool Provides(FontFamily family, char32_t codepoint);
};

// Tries every subfolder of one root before the next root, so an earlier root wins. A file that
// exists but cannot be read is passed over and the search goes on.
LoadedFile& FontLibrary::State::File(std::size_t index)
{
    LoadedFile& file = files[index];
    if (file.searched)
        return file;
    // Set before the search, so a failed one is not repeated or logged again.
    file.searched = true;
    const FaceFile& face = kFaceFiles[index];
    std::string tried;
    for (const auto& root : def.searchRoots) {
        for (std::string_view sub : kSubfolders) {
            const auto candidate = (root / sub / face.fileName).lexically_normal();
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error) && ReadFile(candidate, file.bytes)) {
                file.path = candidate;
                return file;
            }
            tried += (tried.empty() ? "'" : ", '") + candidate.string() + "'";
        }
    }
    // A missing variant is drawn with a synthetic style; only a missing family is an error.
    if (face.style == FontStyle::Regular) {
        Log::Error("Expected the font file '" + std::string(face.fileName) + "'; tried " + (tried.empty() ? "no folder (none configured)" : tried)
            + ". Set QX5_FONT_DIR to the folder that holds it; until then text measures approximately.");
    }
    return file;
}

// Picks the best loaded file for a style and reports in `fileStyle` what that file draws by
// itself; on null, `fileStyle` is left alone. The style's numeric value selects the row of
// kStyleFallbacks, so the rows must follow the enum's order. Chinese BoldItalic matches no row for
// its first three candidates and ends at the regular file.
LoadedFile* FontLibrary::State::FileFor(FontFamily family, FontStyle style, FontStyle& fileStyle)
{
    for (FontStyle candidate : kStyleFallbacks[static_cast<std::size_t>(style)]) {
        for (std::size_t i = 0; i < kFaceFiles.size(); ++i) {
            if (kFaceFiles[i].family != family || kFaceFiles[i].style != candidate)
                continue;
            if (LoadedFile& file = File(i); !file.bytes.empty()) {
                fileStyle = candidate;
                return &file;
            }
        }
    }
    return nullptr;
}

// Opens a new handle on each call and does not record it: the caller must put the result in
// `fonts`, or the destructor will not close it.
TTF_Font* FontLibrary::State::Open(FontFamily family, int pixelSize, FontStyle style)
{
    FontStyle fileStyle = FontStyle::Regular;
    LoadedFile* file = FileFor(family, style, fileStyle);
    if (file == nullptr || !ttfReady)
        return nullptr;
    // From memory: the file is read once and every size shares its bytes, no file handle per size.
    SDL_RWops* stream = SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
    // The 1 gives the stream to SDL2_ttf, which closes it along with the font or when opening
    // fails; the bytes under it remain ours. The final 0 selects the first face of the file.
    TTF_Font* font = TTF_OpenFontIndexRW(stream, 1, pixelSize, 0);
    if (font == nullptr) {
        Log::Error("Expected to open the font '" + file->path.string() + "' at " + std::to_string(pixelSize)
            + " px: " + TTF_GetError());
        return nullptr;
    }
    // Keeps only the style bits the file lacks. BoldItalic (3) from the Bold file (1) leaves 2, so
    // just the slant is synthesized and the real bold is not thickened again.
    const auto missing = static_cast<std::uint8_t>(style) & ~static_cast<std::uint8_t>(fileStyle);
    TTF_SetFontStyle(font, TtfStyleFlags(static_cast<FontStyle>(missing)));
    return font;
}

// The probe is stored under the key Font would use, so a request for this family at 16 px Regular
// gets the same handle. A family that cannot be opened provides nothing.
bool FontLibrary::State::Provides(FontFamily family, char32_t codepoint)
{
    auto found = fonts.find(FontKey(family, kProbePixelSize, FontStyle::Regular));
    TTF_Font* probe = found != fonts.end() ? found->second : nullptr;
    if (found == fonts.end()) {
        probe = Open(family, kProbePixelSize, FontStyle::Regular);
        fonts.emplace(FontKey(family, kProbePixelSize, FontStyle::Regular), probe);
    }
    return probe != nullptr && TTF_GlyphIsProvided32(probe, codepoint) != 0;
}

// A failed start does not throw: files can still be found, but Open returns null for every
// request.
FontLibrary::FontLibrary(FontLibraryDef def)
    : _state(std::make_unique<State>())
{
    _state->def = std::move(def);
    _state->ttfReady = TTF_Init() == 0;
    if (!_state->ttfReady)
        Log::Error(std::string("Expected SDL2_ttf to start: ") + TTF_GetError());
}

// Handles are closed before TTF_Quit, and while `_state` still holds the bytes they read from.
FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : _state->fonts) {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
    if (_state->ttfReady)
        TTF_Quit(); // counted by SDL2_ttf: other users keep it running
}

FontLibrary& FontLibrary::Shared()
{
    static FontLibrary library(DefaultFontLibraryDef());
    return library;
}

TTF_Font* FontLibrary::Font(FontFamily family, int pixelSize, FontStyle style)
{
    // Clamping comes before the key is built, so sizes 0 and 1 share one handle and the size
    // cannot spill into the style bits.
    pixelSize = std::clamp(pixelSize, 1, kMaxFontPixelSize);
    const auto key = FontKey(family, pixelSize, style);
    if (auto found = _state->fonts.find(key); found != _state->fonts.end())
        return found->second;
    // A failure is remembered too, so a missing file is searched and reported once.
    TTF_Font* font = _state->Open(family, pixelSize, style);
    _state->fonts.emplace(key, font);
    return font;
}

// The first call for a family may search the disc and read the whole file; later ones only look at
// the stored result.
bool FontLibrary::HasFamily(FontFamily family)
{
    FontStyle fileStyle = FontStyle::Regular;
    return _state->FileFor(family, FontStyle::Regular, fileStyle) != nullptr;
}

std::filesystem::path FontLibrary::FilePath(FontFamily family, FontStyle style)
{
    FontStyle fileStyle = FontStyle::Regular;
    const LoadedFile* file = _state->FileFor(family, style, fileStyle);
    return file != nullptr ? file->path : std::filesystem::path();
}

// With both families missing the first test answers Latin. ASCII is given to Latin without asking
// the font, which spares the usual text a probe.
FontFamily FontLibrary::FamilyFor(char32_t codepoint)
{
    if (!HasFamily(FontFamily::Chinese))
        return FontFamily::Latin;
    if (!HasFamily(FontFamily::Latin))
        return FontFamily::Chinese;
    if (codepoint < 0x80)
        return FontFamily::Latin;
    // The Chinese font is probed only when the Latin one lacks the glyph, so a glyph found in
    // both, or in neither, goes to Latin.
    const auto decide = [&] {
        const bool chinese = !_state->Provides(FontFamily::Latin, codepoint) && _state->Provides(FontFamily::Chinese, codepoint);
        return chinese ? FontFamily::Chinese : FontFamily::Latin;
    };
    if (codepoint > 0xFFFF)
        return decide();
    if (_state->bmpFamilies.empty())
        _state->bmpFamilies.resize(0x10000, 0);
    // The stored value is one more than the family so that 0 can mean unknown: Chinese (1) is kept
    // as 2 and returned as 2 - 1. The reference stays valid through decide(), which does not touch
    // this table.
    std::uint8_t& known = _state->bmpFamilies[codepoint];
    if (known == 0)
        known = static_cast<std::uint8_t>(1 + static_cast<int>(decide()));
    return static_cast<FontFamily>(known - 1);
}

// Runs hold offsets, not pointers, because `text` may move as it grows. With "ab" drawn by Latin
// and a following three-byte character by Chinese, the runs are offset 0 length 2 and offset 3
// length 3, each followed by a NUL. Empty input gives no runs.
void FontLibrary::SplitRuns(std::string_view utf8, FontRuns& out)
{
    out.text.clear();
    out.runs.clear();
    const auto closeRun = [&out] {
        FontRun& run = out.runs.back();
        // Measured before the NUL is added, so the terminator is not part of the run's length.
        run.length = static_cast<std::uint32_t>(out.text.size() - run.offset);
        out.text.push_back('\0');
    };
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        const char32_t codepoint = NextCodepoint(utf8, offset);
        if (codepoint == U'\0' || codepoint == U'\r')
            continue; // TTF stops at NUL; CR LF measures as LF
        const FontFamily family = FamilyFor(codepoint);
        if (out.runs.empty() || out.runs.back().family != family) {
            if (!out.runs.empty())
                closeRun();
            out.runs.push_back(FontRun { .family = family, .offset = static_cast<std::uint32_t>(out.text.size()) });
        }
        AppendUtf8(out.text, codepoint);
    }
    // The loop closes a run only when the family changes, so the last one is still open here.
    if (!out.runs.empty())
        closeRun();
}

} // namespace qx5
