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

namespace {

// Reads pieces one after the other, keeping the document and the text buffer between them:
// their memory is reused instead of allocated again for each piece.
class PieceReader {
public:
    // Appends the piece's blocks to blocks; on failure returns the error, the blocks before the
    // failing one appended. The piece is parsed in a copy.
    std::string Read(std::string_view piece, std::vector<QX5_SerializableBlock>& blocks)
    {
        piece = Trim(piece);
        if (piece.size() < 2)
            return {};
        // load_buffer would copy the text as well. Its copy ends with a null character that
        // the parser reads as part of the text, and so does this one: how the parser treats
        // the last character decides some of its messages.
        _buffer.assign(piece);
        _buffer.push_back('\0');
        return Parse(_buffer.data(), _buffer.size(), blocks);
    }

    // Read, parsing the trimmed piece where it stands: size characters at piece, and the one
    // after them, which is made the null character a copy would end with.
    std::string ReadInPlace(char* piece, size_t size, std::vector<QX5_SerializableBlock>& blocks)
    {
        piece[size] = '\0';
        return Parse(piece, size + 1, blocks);
    }

private:
    std::string Parse(char* text, size_t size, std::vector<QX5_SerializableBlock>& blocks)
    {
        // An element's only text is kept on the element instead of a node of its own: a third
        // fewer nodes to make and walk.
        pugi::xml_parse_result parsed = _document.load_buffer_inplace(text, size,
            pugi::parse_default | pugi::parse_fragment | pugi::parse_embed_pcdata, pugi::encoding_utf8);
        if (!parsed)
            return std::string("not well-formed XML: ") + parsed.description() + " at character "
                + std::to_string(parsed.offset + 1);
        return ReadBlocks(blocks);
    }

    std::string ReadBlocks(std::vector<QX5_SerializableBlock>& blocks)
    {
        for (pugi::xml_node node = _document.first_child(); node; node = node.next_sibling()) {
            if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
                if (IsOnlySeparators(node.value()))
                    continue;
                return std::string("not well-formed XML: text outside an element: '") + node.value() + "'";
            }
            if (node.type() != pugi::node_element)
                continue;
            QX5_XmlResult<QX5_SerializableBlock> block = QX5_BlockXML::XElementToSBlock(node);
            if (!block.ok)
                return "not a block: " + block.error;
            blocks.push_back(std::move(block.value));
        }
        return {};
    }

    pugi::xml_document _document;
    std::string _buffer;
};

// Every piece of text in order through readPiece(piece, blocks), stopping at the first that
// fails.
template<class ReadPiece>
QX5_CodeFileContent ReadPieces(std::string_view text, ReadPiece readPiece)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    QX5_CodeFileContent content;
    std::vector<std::string_view> pieces = QX5_CodeFile::SplitPieces(text);
    for (size_t i = 0; i < pieces.size(); ++i) {
        size_t before = content.blocks.size();
        std::string error = readPiece(pieces[i], content.blocks);
        if (!error.empty()) {
            // Only whole pieces are kept.
            content.blocks.erase(content.blocks.begin() + std::ptrdiff_t(before), content.blocks.end());
            content.failedPiece = int(i) + 1;
            content.error = "Code piece " + std::to_string(content.failedPiece) + " is " + error;
            return content;
        }
    }
    return content;
}

} // namespace

QX5_XmlResult<std::vector<QX5_SerializableBlock>> QX5_CodeFile::ReadPiece(std::string_view piece)
{
    QX5_XmlResult<std::vector<QX5_SerializableBlock>> result;
    result.error = PieceReader().Read(piece, result.value);
    result.ok = result.error.empty();
    return result;
}

QX5_CodeFileContent QX5_CodeFile::Read(std::string_view text)
{
    PieceReader reader;
    return ReadPieces(text, [&reader](std::string_view piece, std::vector<QX5_SerializableBlock>& blocks) {
        return reader.Read(piece, blocks);
    });
}

QX5_CodeFileContent QX5_CodeFile::ReadInPlace(std::string& text)
{
    // The string's own null is the writable character after its text.
    return ReadInPlace(text.data(), text.size());
}

QX5_CodeFileContent QX5_CodeFile::ReadInPlace(char* text, size_t size)
{
    PieceReader reader;
    return ReadPieces(std::string_view(text, size), [&reader, text](std::string_view piece, std::vector<QX5_SerializableBlock>& blocks) {
        piece = Trim(piece);
        if (piece.size() < 2)
            return std::string();
        // A trimmed piece ends before its separator line or at the end of the text, so the
        // character after it belongs to no piece; at the end it is text[size].
        char* at = text + (piece.data() - text);
        return reader.ReadInPlace(at, piece.size(), blocks);
    });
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
