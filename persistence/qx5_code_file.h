#pragma once
// QX5_CodeFile: a whole program as text, and back. One XML fragment per top-level block, each
// followed by a line holding "#":
//
//   <Block>
//     ...
//   </Block>
//   #
//
// UTF-8 without byte-order mark, line feeds only. Reading splits only at lines that hold
// nothing but "#" (white space around it allowed, line feed or carriage return plus line
// feed), so a "#" inside a saved text never splits a block. Inside one piece, elements that
// stand side by side with "#" between them are still read as separate blocks, as older
// readers split there too.
#include "persistence/qx5_block_xml.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// What QX5_CodeFile::Read found.
struct [[nodiscard]] QX5_CodeFileContent {
    // Blocks of every piece before the first bad one, in file order.
    std::vector<QX5_SerializableBlock> blocks;
    // Empty when every piece was read; otherwise names the piece and the parser's message.
    std::string error {};
    // The bad piece, counted from 1; 0 when there is none.
    int failedPiece { 0 };

    [[nodiscard]] bool ok() const { return error.empty(); }
};

class QX5_CodeFile {
public:
    QX5_CodeFile() = delete;

    // The text between separator lines, in order (the text after the last one included).
    [[nodiscard]] static std::vector<std::string_view> SplitPieces(std::string_view text);
    // The blocks of one piece: white space trimmed, a piece shorter than 2 characters holds
    // none. Fails when the piece is not well-formed XML or an element is not a block.
    [[nodiscard]] static QX5_XmlResult<std::vector<QX5_SerializableBlock>> ReadPiece(std::string_view piece);
    // Every piece in order, stopping at the first bad one. A leading byte-order mark, which
    // other editors may add, is skipped.
    [[nodiscard]] static QX5_CodeFileContent Read(std::string_view text);
    // Read, parsing each piece where it stands in text instead of in a copy: text is left
    // overwritten. Saves copying a whole file's text on load.
    [[nodiscard]] static QX5_CodeFileContent ReadInPlace(std::string& text);
    // ReadInPlace on the size characters at text, where text[size] must be writable too (it may
    // be overwritten): for text in a buffer of the caller's own instead of a string.
    [[nodiscard]] static QX5_CodeFileContent ReadInPlace(char* text, size_t size);
    // Each block's fragment, a line feed, "#" and a line feed; the empty text for no blocks.
    [[nodiscard]] static std::string Write(std::span<const QX5_SerializableBlock> blocks);
    // Appends one block's fragment and its separator line to text, as Write does for each.
    static void AppendBlock(std::string& text, const QX5_SerializableBlock& block);
    // One block's fragment (QX5_BlockXML::ToIndentedText of its element).
    [[nodiscard]] static std::string BlockToText(const QX5_SerializableBlock& block);
};
