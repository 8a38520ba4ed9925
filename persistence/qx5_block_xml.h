#pragma once
// QX5_BlockXML: the serializable tree as XML elements and back.
//
//   <Block>                      <Section>                 <Input>
//     <blockName>..</blockName>    <childBlocks>..Block*      <isOperation>true|false</isOperation>
//     <position>(x, y, z)</..>     <inputs>..Input*           <value>..</value>
//     <isVariable>..</..>        </Section>                   <operation>Block</operation>  (only when true)
//     <varName>..</varName>                                 </Input>
//     <sections>..Section*
//   </Block>
//
// Elements hold text or elements, never attributes. Readers look children up by name, so their
// order does not matter and unknown children are ignored; `<x />` and `<x></x>` read the same.
// Every element above must be present, except `operation` when `isOperation` is not "true".
#include "persistence/qx5_serializable_block.h"

#include <pugixml.hpp>

#include <string>

// The outcome of reading XML: the value when ok, otherwise the error text.
template<class T>
struct [[nodiscard]] QX5_XmlResult {
    bool ok { false };
    T value {};
    std::string error {};
};

class QX5_BlockXML {
public:
    QX5_BlockXML() = delete;

    // Blocks nested deeper than this (bodies and operation inputs together) are refused when
    // read, so a hostile file cannot exhaust the stack. Children's programs stay far below.
    static constexpr int kMaxNestingDepth = 200;

    // Each writer appends its element to parent and returns it.
    static pugi::xml_node SBlockToXElement(pugi::xml_node parent, const QX5_SerializableBlock& block);
    static pugi::xml_node SSectionToXElement(pugi::xml_node parent, const QX5_SerializableSection& section);
    static pugi::xml_node SInputToXElement(pugi::xml_node parent, const QX5_SerializableInput& input);

    static QX5_XmlResult<QX5_SerializableBlock> XElementToSBlock(pugi::xml_node element);
    static QX5_XmlResult<QX5_SerializableSection> XElementToSSection(pugi::xml_node element);
    static QX5_XmlResult<QX5_SerializableInput> XElementToSInput(pugi::xml_node element);

    // An element as an indented fragment: no declaration, two spaces per level, one element a
    // line, empty elements self-closing, lines joined by line feeds, no line feed at the end.
    // Line feeds and carriage returns inside text are written as character references, so a
    // text never spans lines (and a "#" in it can never look like a separator line).
    [[nodiscard]] static std::string ToIndentedText(pugi::xml_node element);
    // Appends ToIndentedText(SBlockToXElement(block)) to out, without building the elements.
    static void AppendIndentedText(std::string& out, const QX5_SerializableBlock& block);
    // The text of an element as XML reads it: every text and CDATA node below it, in order.
    [[nodiscard]] static std::string Value(pugi::xml_node element);
};
