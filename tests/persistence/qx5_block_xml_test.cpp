/*
 * Checks the XML form of saved blocks in both directions. A sample program is written and compared
 * with its full expected text, then read back and compared with the original tree. The direct text
 * writer is held to the output of the element writer, so the two can't drift apart. The remaining
 * tests feed hand-written XML to the reader to fix what it tolerates, what it reports as missing
 * and how deep it will go.
 */
#include "persistence/qx5_block_xml.h"

#include "persistence/qx5_code_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QX5_SerializableInput TextInput(std::string value)
{
    QX5_SerializableInput input;
    input.value = std::move(value);
    return input;
}

// Only the flag and the block are set; the value stays empty, which is why operation inputs show
// an empty value element in the expected text. The block is taken by value and moved onto the
// heap, so the input owns it.
QX5_SerializableInput OperationInput(QX5_SerializableBlock block)
{
    QX5_SerializableInput input;
    input.isOperation = true;
    input.operation = std::make_unique<QX5_SerializableBlock>(std::move(block));
    return input;
}

// A play trigger holding a move block whose input holds sum(2, variable "speed").
QX5_SerializableBlock SampleProgram()
{
    // The tree is built from the inside out: each block is finished before it is moved into its
    // parent, and none is touched after its move.
    QX5_SerializableBlock variable { .blockName = "Block Op Variable", .position = { 1, 2, 0 }, .isVariable = true, .varName = "speed" };
    variable.sections.emplace_back().inputs.push_back(TextInput("speed"));
    // The 0.25 is a tie at one decimal and is written as 0.3, so this position fixes which way a
    // half goes.
    QX5_SerializableBlock sum { .blockName = "Block Op Sum", .position = { 0.25f, 0, 0 } };
    // The reference points into the sections vector, so no further section may be added while it
    // is in use.
    QX5_SerializableSection& sumSection = sum.sections.emplace_back();
    sumSection.inputs.push_back(TextInput("2"));
    sumSection.inputs.push_back(OperationInput(std::move(variable)));
    QX5_SerializableBlock move { .blockName = "Block Ins MoveForward", .position = { 10.26f, -3, 0 } };
    move.sections.emplace_back().inputs.push_back(OperationInput(std::move(sum)));
    QX5_SerializableBlock trigger { .blockName = "Block When Play Clicked", .position = { 512.3f, 288, 0 } };
    trigger.sections.emplace_back().childBlocks.push_back(std::move(move));
    return trigger;
}

// This goes the long way, through pugixml elements, and serves as the reference for the direct
// writer. The nodes belong to the document, so it has to live until the text is made.
std::string Write(const QX5_SerializableBlock& block)
{
    pugi::xml_document document;
    return QX5_BlockXML::ToIndentedText(QX5_BlockXML::SBlockToXElement(document, block));
}

// The document is gone when this returns, so the result can't refer to any of its nodes or texts.
QX5_XmlResult<QX5_SerializableBlock> Read(const std::string& text)
{
    pugi::xml_document document;
    // An ASSERT would not compile here, since it returns without a value; a text that doesn't
    // parse is recorded as a failure and the reader still runs on what there is.
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    return QX5_BlockXML::XElementToSBlock(document.first_child());
}

} // namespace

TEST(QX5_BlockXML, WritesTheFragmentElementByElement)
{
    // Several shapes are fixed here together: empty texts and lists become self-closed elements,
    // positions carry one decimal, so 10.26 becomes 10.3, an operation element appears only in
    // operation inputs, and no line break follows the last line.
    EXPECT_EQ(Write(SampleProgram()),
        "<Block>\n"
        "  <blockName>Block When Play Clicked</blockName>\n"
        "  <position>(512.3, 288.0, 0.0)</position>\n"
        "  <isVariable>false</isVariable>\n"
        "  <varName />\n"
        "  <sections>\n"
        "    <Section>\n"
        "      <childBlocks>\n"
        "        <Block>\n"
        "          <blockName>Block Ins MoveForward</blockName>\n"
        "          <position>(10.3, -3.0, 0.0)</position>\n"
        "          <isVariable>false</isVariable>\n"
        "          <varName />\n"
        "          <sections>\n"
        "            <Section>\n"
        "              <childBlocks />\n"
        "              <inputs>\n"
        "                <Input>\n"
        "                  <isOperation>true</isOperation>\n"
        "                  <value />\n"
        "                  <operation>\n"
        "                    <Block>\n"
        "                      <blockName>Block Op Sum</blockName>\n"
        "                      <position>(0.3, 0.0, 0.0)</position>\n"
        "                      <isVariable>false</isVariable>\n"
        "                      <varName />\n"
        "                      <sections>\n"
        "                        <Section>\n"
        "                          <childBlocks />\n"
        "                          <inputs>\n"
        "                            <Input>\n"
        "                              <isOperation>false</isOperation>\n"
        "                              <value>2</value>\n"
        "                            </Input>\n"
        "                            <Input>\n"
        "                              <isOperation>true</isOperation>\n"
        "                              <value />\n"
        "                              <operation>\n"
        "                                <Block>\n"
        "                                  <blockName>Block Op Variable</blockName>\n"
        "                                  <position>(1.0, 2.0, 0.0)</position>\n"
        "                                  <isVariable>true</isVariable>\n"
        "                                  <varName>speed</varName>\n"
        "                                  <sections>\n"
        "                                    <Section>\n"
        "                                      <childBlocks />\n"
        "                                      <inputs>\n"
        "                                        <Input>\n"
        "                                          <isOperation>false</isOperation>\n"
        "                                          <value>speed</value>\n"
        "                                        </Input>\n"
        "                                      </inputs>\n"
        "                                    </Section>\n"
        "                                  </sections>\n"
        "                                </Block>\n"
        "                              </operation>\n"
        "                            </Input>\n"
        "                          </inputs>\n"
        "                        </Section>\n"
        "                      </sections>\n"
        "                    </Block>\n"
        "                  </operation>\n"
        "                </Input>\n"
        "              </inputs>\n"
        "            </Section>\n"
        "          </sections>\n"
        "        </Block>\n"
        "      </childBlocks>\n"
        "      <inputs />\n"
        "    </Section>\n"
        "  </sections>\n"
        "</Block>");
}

// Saving writes the text straight from the tree; it must be the text of the elements, byte
// for byte, including the odd shapes the element writers allow.
TEST(QX5_BlockXML, DirectTextMatchesTheElementsText)
{
    auto withInputs = [](std::vector<QX5_SerializableInput> inputs) {
        QX5_SerializableBlock block { .blockName = "B" };
        // Each input gets a section of its own, so two inputs make a block with two sections.
        for (QX5_SerializableInput& input : inputs)
            block.sections.emplace_back().inputs.push_back(std::move(input));
        return block;
    };
    // Each nested body adds four levels; forty of them indent deeper than 300 spaces.
    QX5_SerializableBlock deep { .blockName = "B" };
    // The four levels are sections, Section, childBlocks and Block, at two spaces each, so the
    // innermost block starts at 40 * 4 * 2 = 320 spaces.
    for (int i = 0; i < 40; ++i) {
        QX5_SerializableBlock outer { .blockName = "B" };
        outer.sections.emplace_back().childBlocks.push_back(std::move(deep));
        // The old block was moved into the new one above, so the variable is filled again before
        // the next round uses it.
        deep = std::move(outer);
    }
    // The flag promises a block but the pointer stays null, so both writers have to cope with
    // that, and do so alike.
    QX5_SerializableInput operationWithoutBlock;
    operationWithoutBlock.isOperation = true;
    operationWithoutBlock.value = "ignored";
    // Here the flag and the content disagree the other way round: the input is marked as a value
    // while it still holds a whole program.
    QX5_SerializableInput valueBesideBlock = OperationInput(SampleProgram());
    valueBesideBlock.isOperation = false;
    valueBesideBlock.value = "kept";
    // The null character row passes explicit lengths to std::string. Without them "ab\0cd" would
    // already be cut to "ab" while the table is built, and the writers would never meet a null
    // character.
    struct Case {
        const char* name;
        QX5_SerializableBlock block;
    } cases[] = {
        { "nested program", SampleProgram() },
        { "deep nesting", std::move(deep) },
        { "no sections", QX5_SerializableBlock { .blockName = "B", .position = { -0.04f, 1e20f, 2.5f } } },
        { "empty section", QX5_SerializableBlock { .sections = std::vector<QX5_SerializableSection>(2) } },
        { "markup, control characters and line breaks",
            QX5_SerializableBlock { .blockName = "a<b>&c\t", .isVariable = true, .varName = "x\r\ny\x01\x1F#" } },
        { "text cut at a null character",
            QX5_SerializableBlock { .blockName = std::string("ab\0cd", 5), .varName = std::string("\0x", 2) } },
        { "operation input without its block", withInputs({ std::move(operationWithoutBlock), TextInput("") }) },
        { "value input that also holds a block", withInputs({ std::move(valueBesideBlock) }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text isn't empty beforehand, so a writer that replaced it instead of appending would
        // fail.
        std::string text = "before\n";
        QX5_BlockXML::AppendIndentedText(text, c.block);
        EXPECT_EQ(text, "before\n" + Write(c.block));
    }
}

TEST(QX5_BlockXML, ReadsBackWhatItWrites)
{
    QX5_SerializableBlock written = SampleProgram();
    QX5_XmlResult<QX5_SerializableBlock> read = Read(Write(written));
    // Reading stops the test if it fails, because the value compared below means nothing without
    // ok.
    ASSERT_TRUE(read.ok) << read.error;
    // Positions come back rounded to one decimal.
    written.position = { 512.3f, 288, 0 };
    // The written tree is adjusted, not the one read, so everything apart from the positions must
    // still match exactly.
    written.sections[0].childBlocks[0].position = { 10.3f, -3, 0 };
    // This is the sum block inside the move block's input. The variable block within it needs no
    // change, since (1, 2, 0) has no decimals to lose.
    written.sections[0].childBlocks[0].sections[0].inputs[0].operation->position = { 0.3f, 0, 0 };
    EXPECT_EQ(read.value, written);
}

TEST(QX5_BlockXML, TextValuesSurviveEscapingAndLineBreaks)
{
    // The read text differs from the written one only for the row of spaces: pugixml by default
    // drops a text that is nothing but white space. It also turns a carriage return and line feed
    // into a plain line feed, so the writer must escape the carriage return for it to come back.
    struct Case {
        const char* name;
        std::string value;
        std::string readBack;
    } cases[] = {
        { "markup characters", "a < b && c > d", "a < b && c > d" },
        { "only spaces reads as empty", "   ", "" },
        { "spaces around text are kept", "  x  ", "  x  " },
        { "line feed", "one\ntwo", "one\ntwo" },
        { "carriage return and line feed", "one\r\ntwo", "one\r\ntwo" },
        { "hash", "#", "#" },
        { "quotes and apostrophes", "\"it's\"", "\"it's\"" },
        { "non-ASCII", "\xE5\x8F\x98\xE9\x87\x8F", "\xE5\x8F\x98\xE9\x87\x8F" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QX5_SerializableBlock block { .blockName = "B", .isVariable = true, .varName = c.value };
        // The same value goes through a block's variable name and an input's value, so both places
        // are checked for escaping.
        block.sections.emplace_back().inputs.push_back(TextInput(c.value));
        // A block with one section and one value input takes 17 lines, from the opening Block to
        // the closing one, which makes 16 line breaks.
        std::string text = Write(block);
        // One element a line: no text may break a line.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16) << text;
        QX5_XmlResult<QX5_SerializableBlock> read = Read(text);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.value.varName, c.readBack);
        EXPECT_EQ(read.value.sections[0].inputs[0].value, c.readBack);
    }
}

// Files written by other implementations of the format: other child order, unknown children,
// empty elements written open and closed, and white space between elements. A name given
// twice is read from its first element.
TEST(QX5_BlockXML, ReaderIsLenientAboutLayout)
{
    QX5_XmlResult<QX5_SerializableBlock> read = Read(
        "<Block><sections><Section><inputs><Input><comment>hi</comment><value>7</value>"
        "<isOperation>false</isOperation><value>8</value></Input></inputs><childBlocks></childBlocks></Section>"
        "<Unknown /></sections><varName></varName><extra><Block /></extra>"
        "<isVariable>false</isVariable><position>(1.0,2.0,3.0)</position>"
        "<blockName>Block Ins MoveForward</blockName><blockName>Other</blockName></Block>");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value.blockName, "Block Ins MoveForward");
    // The reader takes the numbers without a space after the comma, though the writer puts one
    // there.
    EXPECT_EQ(read.value.position, (qx5::Vector3 { 1, 2, 3 }));
    // The unknown element beside the section must not be counted as a second one.
    ASSERT_EQ(read.value.sections.size(), 1u);
    EXPECT_TRUE(read.value.sections[0].childBlocks.empty());
    ASSERT_EQ(read.value.sections[0].inputs.size(), 1u);
    EXPECT_EQ(read.value.sections[0].inputs[0].value, "7");
}

// A text is every text and CDATA node below its element, in order, whatever else it holds;
// the same for an element parsed here and for a code file's piece, which pugixml parses with
// texts kept on their elements.
TEST(QX5_BlockXML, TextIsEveryTextBelowTheElement)
{
    struct Case {
        const char* name;
        const char* content;
        const char* text;
    } cases[] = {
        { "plain", "Move", "Move" },
        { "nothing", "", "" },
        { "CDATA", "<![CDATA[a<b]]>", "a<b" },
        { "text and CDATA", "a<![CDATA[b]]>c", "abc" },
        { "text in an unknown element", "a<i>b<j>c</j></i>d", "abcd" },
        { "only an unknown element", "<i>b</i>", "b" },
        { "an empty unknown element", "<i />", "" },
        { "a comment between texts", "a<!-- x -->b", "ab" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position and the boolean are split by unknown elements too, so their readers must
        // join the pieces before parsing: "(1.0, ", "2.0" and ", 3.0)" give (1, 2, 3).
        std::string xml = std::string("<Block><blockName>") + c.content
            + "</blockName><position>(1.0, <i>2.0</i>, 3.0)</position><isVariable><i>true</i></isVariable>"
              "<varName /><sections /></Block>";
        // A piece can yield several blocks, so its result is a list; this XML has one top-level
        // Block and must give exactly one.
        QX5_XmlResult<std::vector<QX5_SerializableBlock>> piece = QX5_CodeFile::ReadPiece(xml);
        ASSERT_TRUE(piece.ok) << piece.error;
        ASSERT_EQ(piece.value.size(), 1u);
        QX5_XmlResult<QX5_SerializableBlock> read = Read(xml);
        ASSERT_TRUE(read.ok) << read.error;
        auto expectText = [&c](const char* path, const QX5_SerializableBlock& block) {
            // The same checks run for both readers, and the trace tells which of them failed.
            SCOPED_TRACE(path);
            EXPECT_EQ(block.blockName, c.text);
            EXPECT_EQ(block.position, (qx5::Vector3 { 1, 2, 3 }));
            EXPECT_TRUE(block.isVariable);
        };
        expectText("element", read.value);
        expectText("code file piece", piece.value[0]);
    }
}

TEST(QX5_BlockXML, BooleansAreTrueOnlyWhenExactlyTrue)
{
    // The second text differs only by a leading space, so the content is compared as it stands,
    // without trimming. An empty element is false as well, not an error.
    for (const char* text : { "True", " true", "1", "yes", "" }) {
        SCOPED_TRACE(text);
        QX5_XmlResult<QX5_SerializableBlock> read = Read(std::string("<Block><blockName>B</blockName><position /><isVariable>")
            + text + "</isVariable><varName>v</varName><sections /></Block>");
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_FALSE(read.value.isVariable);
    }
}

TEST(QX5_BlockXML, MissingElementsAreReportedByName)
{
    const std::string input = "<Input><isOperation>false</isOperation><value>1</value></Input>";
    struct Case {
        const char* name;
        std::string xml;
        const char* missing;
    } cases[] = {
        { "block name", "<Block><position /><isVariable /><varName /><sections /></Block>", "'blockName'" },
        { "sections", "<Block><blockName /><position /><isVariable /><varName /></Block>", "'sections'" },
        { "first of several in their order", "<Block><sections /><varName /><blockName /></Block>", "'position'" },
        { "section inputs", "<Block><blockName /><position /><isVariable /><varName /><sections><Section><childBlocks /></Section></sections></Block>", "'inputs'" },
        { "input value", "<Block><blockName /><position /><isVariable /><varName /><sections><Section><childBlocks /><inputs><Input><isOperation /></Input></inputs></Section></sections></Block>", "'value'" },
        { "operation of an operation input", "<Block><blockName /><position /><isVariable /><varName /><sections><Section><childBlocks /><inputs><Input><isOperation>true</isOperation><value /></Input></inputs></Section></sections></Block>", "'operation'" },
        { "block inside operation", "<Block><blockName /><position /><isVariable /><varName /><sections><Section><childBlocks /><inputs><Input><isOperation>true</isOperation><value /><operation /></Input></inputs></Section></sections></Block>", "'Block'" },
    };
    // The reader looks for a block's children in the order blockName, position, isVariable,
    // varName, sections and reports the first one missing. The third row lacks both position and
    // isVariable, and position must be named.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QX5_XmlResult<QX5_SerializableBlock> read = Read(c.xml);
        EXPECT_FALSE(read.ok);
        // The quotes are part of the searched text, so a longer name that merely contains the
        // expected one doesn't match.
        EXPECT_NE(read.error.find(c.missing), std::string::npos) << read.error;
    }
}

TEST(QX5_BlockXML, RefusesNestingBeyondTheLimit)
{
    // The outermost block counts as depth 0, so the loop makes depth + 1 blocks: nested(2) gives
    // three, two with a child and a last one with an empty childBlocks.
    auto nested = [](int depth) {
        std::string open, close;
        for (int i = 0; i <= depth; ++i) {
            open += "<Block><blockName>B</blockName><position /><isVariable /><varName /><sections><Section><inputs />";
            open += i < depth ? "<childBlocks>" : "<childBlocks />";
            // Closing tags are put in front of the earlier ones, so the innermost block is closed
            // first.
            close = (i < depth ? "</childBlocks>" : "") + std::string("</Section></sections></Block>") + close;
        }
        return open + close;
    };
    // The limit itself is still accepted and one level more is refused, which fixes the boundary
    // from both sides.
    EXPECT_TRUE(Read(nested(QX5_BlockXML::kMaxNestingDepth)).ok);
    QX5_XmlResult<QX5_SerializableBlock> tooDeep = Read(nested(QX5_BlockXML::kMaxNestingDepth + 1));
    EXPECT_FALSE(tooDeep.ok);
    // The message is checked too, so a refusal for some other reason, such as a missing element,
    // doesn't pass as the depth limit.
    EXPECT_NE(tooDeep.error.find("nested deeper"), std::string::npos) << tooDeep.error;
}
