#include "persistence/qx5_code_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text)
{
    size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A line of the text: [start, end), end at its line feed or at the end of the text.
struct Line {
    size_t start;
    size_t end;
};

// The line holding text[hash] when it holds nothing else but white space.
std::optional<Line> SeparatorLineAround(std::string_view text, size_t hash)
{
    size_t start = hash;
    for (; start > 0 && text[start - 1] != '\n'; --start)
        if (!IsWhiteSpace(text[start - 1]))
            return std::nullopt;
    size_t end = hash + 1;
    for (; end < text.size() && text[end] != '\n'; ++end)
        if (!IsWhiteSpace(text[end]))
            return std::nullopt;
    return Line { start, end };
}

bool IsOnlySeparators(std::string_view text)
{
    return text.find_first_not_of(" \t\n\v\f\r#") == std::string_view::npos;
}

} // namespace

// Every separator line holds a "#", and a file holds few of them besides, so the scan jumps
// from one "#" to the next and looks at the line around it only there.
std::vector<std::string_view> QX5_CodeFile::SplitPieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    size_t pieceStart = 0;
    size_t from = 0;
    while (from < text.size()) {
        const void* found = std::memchr(text.data() + from, '#', text.size() - from);
        if (!found)
            break;
        size_t hash = size_t(static_cast<const char*>(found) - text.data());
        std::optional<Line> line = SeparatorLineAround(text, hash);
        if (!line) {
            from = hash + 1;
            continue;
        }
        pieces.push_back(text.substr(pieceStart, line->start - pieceStart));
        pieceStart = std::min(line->end + 1, text.size());
        from = pieceStart;
    }
    pieces.push_back(text.substr(pieceStart));
    return pieces;
}

QX5_XmlResult<std::vector<QX5_SerializableBlock>> QX5_CodeFile::ReadPiece(std::string_view piece)
{
    QX5_XmlResult<std::vector<QX5_SerializableBlock>> result;
    piece = Trim(piece);
    if (piece.size() < 2) {
        result.ok = true;
        return result;
    }
    pugi::xml_document document;
    // An element's only text is kept on the element instead of a node of its own: a third
    // fewer nodes to make and walk.
    pugi::xml_parse_result parsed = document.load_buffer(piece.data(), piece.size(),
        pugi::parse_default | pugi::parse_fragment | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        result.error = std::string("not well-formed XML: ") + parsed.description() + " at character "
            + std::to_string(parsed.offset + 1);
        return result;
    }
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            if (IsOnlySeparators(node.value()))
                continue;
            result.error = std::string("not well-formed XML: text outside an element: '") + node.value() + "'";
            return result;
        }
        if (node.type() != pugi::node_element)
            continue;
        QX5_XmlResult<QX5_SerializableBlock> block = QX5_BlockXML::XElementToSBlock(node);
        if (!block.ok) {
            result.error = "not a block: " + block.error;
            return result;
        }
        result.value.push_back(std::move(block.value));
    }
    result.ok = true;
    return result;
}

QX5_CodeFileContent QX5_CodeFile::Read(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    QX5_CodeFileContent content;
    std::vector<std::string_view> pieces = SplitPieces(text);
    for (size_t i = 0; i < pieces.size(); ++i) {
        QX5_XmlResult<std::vector<QX5_SerializableBlock>> piece = ReadPiece(pieces[i]);
        if (!piece.ok) {
            content.failedPiece = int(i) + 1;
            content.error = "Code piece " + std::to_string(content.failedPiece) + " is " + piece.error;
            return content;
        }
        for (QX5_SerializableBlock& block : piece.value)
            content.blocks.push_back(std::move(block));
    }
    return content;
}

std::string QX5_CodeFile::Write(std::span<const QX5_SerializableBlock> blocks)
{
    std::string text;
    for (const QX5_SerializableBlock& block : blocks)
        AppendBlock(text, block);
    return text;
}

void QX5_CodeFile::AppendBlock(std::string& text, const QX5_SerializableBlock& block)
{
    QX5_BlockXML::AppendIndentedText(text, block);
    text += "\n#\n";
}

std::string QX5_CodeFile::BlockToText(const QX5_SerializableBlock& block)
{
    std::string text;
    QX5_BlockXML::AppendIndentedText(text, block);
    return text;
}
