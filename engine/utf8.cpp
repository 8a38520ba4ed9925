/*
 * Turns UTF-8 bytes into codepoints and back, and checks or repairs whole texts. NextCodepoint is
 * the one decoder: the check and the repair both walk the text with it, and each call moves their
 * offset on by at least one byte. They tell a failed decode by how far the offset moved.
 */
#include "utf8.h"

namespace qx5 {
namespace {

[[nodiscard]] bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

char32_t NextCodepoint(std::string_view utf8, std::size_t& offset)
{
    // The offset must lie inside the text: this byte is read before the size is looked at.
    const auto lead = static_cast<unsigned char>(utf8[offset]);
    if (lead < 0x80) {
        ++offset;
        return lead;
    }
    std::size_t length = 0;
    char32_t codepoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codepoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codepoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codepoint = lead & 0x07, smallest = 0x10000;
    } else {
        ++offset;
        return kReplacementCharacter;
    }
    // The offset is below size() here, so the subtraction cannot wrap.
    if (utf8.size() - offset < length) {
        ++offset;
        return kReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[offset + i]);
        if (!IsContinuation(byte)) {
            ++offset;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        codepoint = (codepoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
    // C0 80 has the right shape but yields 0, below the 0x80 that two bytes must reach. ED A0 80
    // yields 0xD800, a surrogate.
    if (codepoint < smallest || codepoint > 0x10FFFF || surrogate) {
        ++offset;
        return kReplacementCharacter;
    }
    offset += length;
    return codepoint;
}

void AppendUtf8(std::string& out, char32_t codepoint)
{
    if (codepoint < 0x80) {
        out.push_back(static_cast<char>(codepoint));
    } else if (codepoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codepoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else if (codepoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codepoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codepoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codepoint & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t offset = 0; offset < bytes.size();) {
        const std::size_t start = offset;
        // U+FFFD written out takes three bytes; one byte means a byte that did not decode.
        if (NextCodepoint(bytes, offset) == kReplacementCharacter && offset - start == 1)
            return false;
    }
    return true;
}

std::string ValidUtf8(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    // Only a starting size: each bad byte grows to the three bytes of U+FFFD.
    out.reserve(bytes.size() + 8);
    for (std::size_t offset = 0; offset < bytes.size();) {
        const std::size_t start = offset;
        (void)NextCodepoint(bytes, offset);
        // An ASCII byte also advances by one, so the byte's own value tells it from a failed
        // decode.
        if (offset - start == 1 && static_cast<unsigned char>(bytes[start]) >= 0x80)
            AppendUtf8(out, kReplacementCharacter);
        else
            out.append(bytes.substr(start, offset - start));
    }
    return out;
}

} // namespace qx5
