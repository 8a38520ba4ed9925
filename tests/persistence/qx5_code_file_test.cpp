#include "persistence/qx5_code_file.h"

#include <gtest/gtest.h>

namespace {

QX5_SerializableBlock Block(std::string name, std::string value = "5")
{
    QX5_SerializableBlock block { .blockName = std::move(name), .position = { 1, 2, 0 } };
    QX5_SerializableInput input;
    input.value = std::move(value);
    block.sections.emplace_back().inputs.push_back(std::move(input));
    return block;
}

std::vector<std::string> Names(const QX5_CodeFileContent& content)
{
    std::vector<std::string> names;
    for (const QX5_SerializableBlock& block : content.blocks)
        names.push_back(block.blockName);
    return names;
}

const std::string kMinimal = "<Block><blockName>B</blockName><position /><isVariable /><varName /><sections /></Block>";

} // namespace

TEST(QX5_CodeFile, NoBlocksIsAnEmptyFileAndBack)
{
    EXPECT_EQ(QX5_CodeFile::Write({}), "");
    QX5_CodeFileContent content = QX5_CodeFile::Read("");
    EXPECT_TRUE(content.ok());
    EXPECT_TRUE(content.blocks.empty());
}

TEST(QX5_CodeFile, EachBlockIsFollowedByAHashLine)
{
    std::vector<QX5_SerializableBlock> blocks { Block("A"), Block("B") };
    std::string text = QX5_CodeFile::Write(blocks);
    std::string a = QX5_CodeFile::BlockToText(blocks[0]);
    std::string b = QX5_CodeFile::BlockToText(blocks[1]);
    EXPECT_EQ(text, a + "\n#\n" + b + "\n#\n");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(Names(QX5_CodeFile::Read(text)), (std::vector<std::string> { "A", "B" }));
}

// A "#" used to split the file wherever it stood, so a value or name holding one made the rest
// of the file unreadable. Separators are now whole lines, and text never spans a line.
TEST(QX5_CodeFile, HashInsideTextDoesNotSplit)
{
    struct Case {
        const char* name;
        std::string value;
    } cases[] = {
        { "hash in a value", "#1 and #2" },
        { "hash alone", "#" },
        { "hash on its own line inside the text", "a\n#\nb" },
        { "hash line with carriage returns", "a\r\n#\r\nb" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QX5_SerializableBlock> blocks { Block("A", c.value), Block("B#2", c.value) };
        blocks[1].isVariable = true;
        blocks[1].varName = "my#var";
        QX5_CodeFileContent content = QX5_CodeFile::Read(QX5_CodeFile::Write(blocks));
        ASSERT_TRUE(content.ok()) << content.error;
        EXPECT_EQ(content.blocks, blocks);
    }
}

// Files that loaded when every "#" split still load the same.
TEST(QX5_CodeFile, SeparatorsWrittenByOthersStillSplit)
{
    struct Case {
        const char* name;
        std::string text;
        int blocks;
    } cases[] = {
        { "line feeds", kMinimal + "\n#\n" + kMinimal + "\n#\n", 2 },
        { "carriage return and line feed", kMinimal + "\r\n#\r\n" + kMinimal + "\r\n#\r\n", 2 },
        { "white space around the hash", kMinimal + "\n  #\t\n" + kMinimal + "\n \t# \r\n", 2 },
        { "no final separator", kMinimal + "\n#\n" + kMinimal, 2 },
        { "no final line feed", kMinimal + "\n#", 1 },
        { "hash between elements on one line", kMinimal + "#" + kMinimal + "#", 2 },
        { "several hash lines", "#\n#\n" + kMinimal + "\n#\n\n#\n", 1 },
        { "byte-order mark", "\xEF\xBB\xBF" + kMinimal + "\n#\n", 1 },
        { "blank pieces", "  \n#\n \n", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QX5_CodeFileContent content = QX5_CodeFile::Read(c.text);
        EXPECT_TRUE(content.ok()) << content.error;
        EXPECT_EQ(int(content.blocks.size()), c.blocks);
    }
}

// Where exactly the pieces start and end: a "#" line is split off with its line feed, and a
// "#" with anything but white space on its line splits nothing.
TEST(QX5_CodeFile, SplitPiecesCutsAtWholeHashLines)
{
    using Pieces = std::vector<std::string_view>;
    struct Case {
        const char* name;
        std::string_view text;
        Pieces pieces;
    } cases[] = {
        { "no text", "", { "" } },
        { "hash alone", "#", { "", "" } },
        { "hash lines first and last", "#\na\n#", { "", "a\n", "" } },
        { "white space around", "a\n \t#\v\f\r\nb", { "a\n", "b" } },
        { "text before the hash", "a\nx #\nb", { "a\nx #\nb" } },
        { "text after the hash", "a\n# x\nb", { "a\n# x\nb" } },
        { "two hashes on a line", "a\n# #\nb\n##\n", { "a\n# #\nb\n##\n" } },
        { "hash lines in a row", "a\n#\n#\n\n#\nb", { "a\n", "", "\n", "b" } },
        { "hash inside a line then a hash line", "<v>#</v>\n#\n", { "<v>#</v>\n", "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QX5_CodeFile::SplitPieces(c.text), c.pieces);
    }
}

TEST(QX5_CodeFile, BadPieceStopsTheReadAndIsNamed)
{
    struct Case {
        const char* name;
        std::string piece;
        const char* message;
    } cases[] = {
        { "unclosed element", "<Block><blockName>C</blockName>", "not well-formed XML: Start-end tags mismatch" },
        { "mismatched tag", "<Block></block>", "not well-formed XML: Start-end tags mismatch" },
        { "text outside elements", "hello", "text outside an element: 'hello'" },
        { "element that is no block", "<Block />", "not a block: Expected to find a 'blockName'" },
        // The parser's last character decides these messages: a piece is parsed with a null
        // character after it, and without one both read otherwise.
        { "piece ending inside a tag", "<Block><blockName", "not well-formed XML: Error parsing start element tag at character 17" },
        { "piece ending at a tag's start", "<Block><", "not well-formed XML: Could not determine tag type at character 8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = QX5_CodeFile::Write(std::vector { Block("A"), Block("B") }) + c.piece + "\n#\n" + kMinimal + "\n#\n";
        QX5_CodeFileContent content = QX5_CodeFile::Read(text);
        EXPECT_FALSE(content.ok());
        EXPECT_EQ(content.failedPiece, 3);
        EXPECT_NE(content.error.find("Code piece 3 is "), std::string::npos) << content.error;
        EXPECT_NE(content.error.find(c.message), std::string::npos) << content.error;
        // Pieces before the bad one are kept; the one after it is not read.
        EXPECT_EQ(Names(content), (std::vector<std::string> { "A", "B" }));
    }
}

// Loading a file parses its text where it stands; each piece is cut off by a null character
// written just after it, which must never fall inside the next piece or lose the piece's last
// character.
TEST(QX5_CodeFile, ReadingInPlaceReadsWhatACopyReads)
{
    const std::string written = QX5_CodeFile::Write(std::vector { Block("A"), Block("B", "#") });
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        { "written file", written },
        { "no final separator", written + kMinimal },
        { "separators with carriage returns and white space", kMinimal + "\r\n #\t\r\n" + kMinimal + " \r\n#" },
        { "byte-order mark", "\xEF\xBB\xBF" + written },
        { "blank pieces", "  \n#\n \n" + written },
        { "bad piece between good ones", written + "<Block>\n#\n" + kMinimal },
        { "text outside an element at the end", written + kMinimal + "hello" },
        { "piece ending at a tag's start", written + "<Block><" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QX5_CodeFileContent copied = QX5_CodeFile::Read(c.text);
        std::string text = c.text;
        QX5_CodeFileContent inPlace = QX5_CodeFile::ReadInPlace(text);
        EXPECT_EQ(inPlace.blocks, copied.blocks);
        EXPECT_EQ(inPlace.error, copied.error);
        EXPECT_EQ(inPlace.failedPiece, copied.failedPiece);
    }
}
