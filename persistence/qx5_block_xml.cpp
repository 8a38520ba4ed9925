#include "persistence/qx5_block_xml.h"

#include "persistence/qx5_block_xml_utils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Appends <name>text</name>, or <name /> for the empty text.
void AppendTextElement(pugi::xml_node parent, const char* name, std::string_view text)
{
    pugi::xml_node element = parent.append_child(name);
    if (!text.empty())
        element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

std::string_view BoolText(bool value) { return value ? "true" : "false"; }

// Control characters other than tab become references too, so every text stays on its line.
constexpr std::array<bool, 256> kNeedsReference = [] {
    std::array<bool, 256> needs {};
    for (int c = 0; c < 0x20; ++c)
        needs[size_t(c)] = c != '\t';
    needs['&'] = needs['<'] = needs['>'] = true;
    return needs;
}();

// Hands text to put(std::string_view) piece by piece, markup characters as references.
template<class Put>
void Escape(std::string_view text, Put&& put)
{
    size_t plainFrom = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!kNeedsReference[c])
            continue;
        put(text.substr(plainFrom, i - plainFrom));
        plainFrom = i + 1;
        switch (c) {
        case '&': put("&amp;"); break;
        case '<': put("&lt;"); break;
        case '>': put("&gt;"); break;
        default: {
            char reference[8] = "&#";
            char* end = std::to_chars(reference + 2, reference + sizeof reference, int(c)).ptr;
            *end++ = ';';
            put(std::string_view(reference, size_t(end - reference)));
        }
        }
    }
    put(text.substr(plainFrom));
}

void AppendEscaped(std::string& out, std::string_view text)
{
    Escape(text, [&out](std::string_view piece) { out += piece; });
}

// Writes the serializable tree straight as the text ToIndentedText gives for its elements,
// without building them: the save path spends most of its time on the element tree otherwise.
class TextWriter {
public:
    explicit TextWriter(std::string& out) : _out(out) { }

    void WriteBlock(const QX5_SerializableBlock& block) { Block(block, 0); }

private:
    void Block(const QX5_SerializableBlock& block, int depth)
    {
        Open("Block", depth);
        Text("blockName", block.blockName, depth + 1);
        _position.clear();
        QX5_BlockXMLUtils::AppendVector3(_position, block.position);
        Text("position", _position, depth + 1);
        Text("isVariable", BoolText(block.isVariable), depth + 1);
        Text("varName", block.varName, depth + 1);
        List("sections", block.sections, depth + 1, [this](const QX5_SerializableSection& section, int itemDepth) {
            Section(section, itemDepth);
        });
        Close("Block", depth);
    }

    void Section(const QX5_SerializableSection& section, int depth)
    {
        Open("Section", depth);
        List("childBlocks", section.childBlocks, depth + 1, [this](const QX5_SerializableBlock& child, int itemDepth) {
            Block(child, itemDepth);
        });
        List("inputs", section.inputs, depth + 1, [this](const QX5_SerializableInput& input, int itemDepth) {
            Input(input, itemDepth);
        });
        Close("Section", depth);
    }

    void Input(const QX5_SerializableInput& input, int depth)
    {
        Open("Input", depth);
        Text("isOperation", BoolText(input.isOperation), depth + 1);
        Text("value", input.isOperation ? std::string_view {} : std::string_view(input.value), depth + 1);
        if (input.isOperation && input.operation) {
            Open("operation", depth + 1);
            Block(*input.operation, depth + 2);
            Close("operation", depth + 1);
        }
        Close("Input", depth);
    }

    // An element holding one element per item, self-closing when there are none.
    template<class Item, class WriteItem>
    void List(std::string_view name, const std::vector<Item>& items, int depth, WriteItem writeItem)
    {
        if (items.empty()) {
            Empty(name, depth);
            return;
        }
        Open(name, depth);
        for (const Item& item : items)
            writeItem(item, depth + 1);
        Close(name, depth);
    }

    void Text(std::string_view name, std::string_view text, int depth)
    {
        // An element keeps its text only up to a null character, as the element tree does.
        text = text.substr(0, text.find('\0'));
        if (text.empty()) {
            Empty(name, depth);
            return;
        }
        Open(name, depth);
        Escape(text, [this](std::string_view piece) { _out += piece; });
        EndTag(name);
    }

    void Open(std::string_view name, int depth)
    {
        NewLine(depth);
        _out += '<';
        _out += name;
        _out += '>';
    }
    void Close(std::string_view name, int depth)
    {
        NewLine(depth);
        EndTag(name);
    }
    void Empty(std::string_view name, int depth)
    {
        NewLine(depth);
        _out += '<';
        _out += name;
        _out += " />";
    }
    void EndTag(std::string_view name)
    {
        _out += "</";
        _out += name;
        _out += '>';
    }
    // Every element but the first starts on a new line, indented two spaces per level.
    void NewLine(int depth)
    {
        if (_started)
            _out += '\n';
        _started = true;
        _out.append(size_t(depth) * 2, ' ');
    }

    std::string& _out;
    bool _started { false };
    // The position's text of the block being written, kept to reuse its storage.
    std::string _position;
};

bool HasElementChild(pugi::xml_node element)
{
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

void WriteIndented(pugi::xml_node element, int depth, std::string& out)
{
    std::string_view name = element.name();
    out.append(size_t(depth) * 2, ' ');
    out += '<';
    out += name;
    if (!HasElementChild(element)) {
        std::string text = QX5_BlockXML::Value(element);
        if (text.empty()) {
            out += " />";
            return;
        }
        out += '>';
        AppendEscaped(out, text);
    } else {
        out += '>';
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            out += '\n';
            WriteIndented(child, depth + 1, out);
        }
        out += '\n';
        out.append(size_t(depth) * 2, ' ');
    }
    out += "</";
    out += name;
    out += '>';
}

// The names a reader looks for among an element's children differ in their first letters, so
// most mismatches end there without a call; a name that matches is checked whole.
bool IsNamed(const char* text, const char* name)
{
    return text[0] == name[0] && std::strcmp(text, name) == 0;
}

bool IsNamed(pugi::xml_node node, const char* name) { return IsNamed(node.name(), name); }

// Reads one element tree; the first failure is kept and ends the read.
class Reader {
public:
    bool Block(pugi::xml_node element, QX5_SerializableBlock& out, int depth)
    {
        if (depth > QX5_BlockXML::kMaxNestingDepth)
            return Fail("Blocks are nested deeper than " + std::to_string(QX5_BlockXML::kMaxNestingDepth) + " levels");
        auto [name, position, isVariable, varName, sections]
            = RequireAll(element, { "blockName", "position", "isVariable", "varName", "sections" });
        if (!error.empty())
            return false;
        out.blockName = Text(name);
        out.position = QX5_BlockXMLUtils::StringToVector3(Text(position));
        out.isVariable = IsTrue(isVariable);
        out.varName = Text(varName);
        return ReadList(sections, "Section", out.sections,
            [this, depth](pugi::xml_node child, QX5_SerializableSection& section) { return Section(child, section, depth); });
    }

    bool Section(pugi::xml_node element, QX5_SerializableSection& out, int depth)
    {
        auto [childBlocks, inputs] = RequireAll(element, { "childBlocks", "inputs" });
        if (!error.empty())
            return false;
        return ReadList(childBlocks, "Block", out.childBlocks,
                   [this, depth](pugi::xml_node child, QX5_SerializableBlock& block) { return Block(child, block, depth + 1); })
            && ReadList(inputs, "Input", out.inputs,
                [this, depth](pugi::xml_node child, QX5_SerializableInput& input) { return Input(child, input, depth); });
    }

    bool Input(pugi::xml_node element, QX5_SerializableInput& out, int depth)
    {
        auto [isOperation, value] = RequireAll(element, { "isOperation", "value" });
        if (!error.empty())
            return false;
        out.isOperation = IsTrue(isOperation);
        out.value = Text(value);
        if (!out.isOperation)
            return true;
        auto [operation] = RequireAll(element, { "operation" });
        if (!error.empty())
            return false;
        auto [block] = RequireAll(operation, { "Block" });
        if (!error.empty())
            return false;
        out.operation = std::make_unique<QX5_SerializableBlock>();
        return Block(block, *out.operation, depth + 1);
    }

    std::string error;

private:
    // Reads each child of list that has the name into an item appended to items, in order,
    // until a read fails. The children are gathered first, so items grows once to its size
    // instead of doubling its way there (a second input, a body of many blocks).
    template<class Item, class Read>
    bool ReadList(pugi::xml_node list, const char* name, std::vector<Item>& items, Read read)
    {
        // Nested lists gather above the enclosing list's children and take only their own off.
        const size_t start = _nodes.size();
        for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling())
            if (IsNamed(child, name))
                _nodes.push_back(child);
        const size_t count = _nodes.size() - start;
        items.reserve(items.size() + count);
        bool ok = true;
        for (size_t i = 0; i < count && ok; ++i)
            ok = read(_nodes[start + i], items.emplace_back());
        _nodes.resize(start);
        return ok;
    }

    // The first child of each name, in one walk over the children instead of one per name;
    // reports the first name, in the order given, that none has.
    template<size_t N>
    std::array<pugi::xml_node, N> RequireAll(pugi::xml_node parent, const char* const (&names)[N])
    {
        std::array<pugi::xml_node, N> found {};
        // Which names are found, kept here: asking a node whether it is empty is a call into
        // the shared library as well.
        std::array<bool, N> have {};
        size_t left = N;
        for (pugi::xml_node child = parent.first_child(); child && left > 0; child = child.next_sibling()) {
            // Each call into pugixml is a call into the shared library: the name is asked once.
            const char* name = child.name();
            for (size_t i = 0; i < N; ++i)
                if (!have[i] && IsNamed(name, names[i])) {
                    found[i] = child;
                    have[i] = true;
                    --left;
                    break;
                }
        }
        for (size_t i = 0; i < N && left > 0; ++i)
            if (!have[i]) {
                Missing(parent, names[i]);
                break;
            }
        return found;
    }

    void Missing(pugi::xml_node parent, std::string_view name)
    {
        Fail("Expected to find a '" + std::string(name) + "' element in '" + parent.name() + "'");
    }

    bool Fail(std::string message)
    {
        if (error.empty())
            error = std::move(message);
        return false;
    }

    bool IsTrue(pugi::xml_node element) { return Text(element) == "true"; }

    // The element's text as QX5_BlockXML::Value gives it, valid until the next call. Elements
    // that writers make hold one text or none, which code files keep on the element itself.
    std::string_view Text(pugi::xml_node element)
    {
        if (!element.first_child())
            return element.value();
        _text = QX5_BlockXML::Value(element);
        return _text;
    }

    // Holds a text that had to be put together from several nodes.
    std::string _text;
    // The children of the lists being read, innermost list last.
    std::vector<pugi::xml_node> _nodes;
};

template<class T, class Read>
QX5_XmlResult<T> ReadWith(pugi::xml_node element, Read read)
{
    QX5_XmlResult<T> result;
    Reader reader;
    if (!element)
        reader.error = "Expected an element, found none";
    else
        result.ok = read(reader, element, result.value);
    result.ok = result.ok && reader.error.empty();
    result.error = std::move(reader.error);
    return result;
}

} // namespace

pugi::xml_node QX5_BlockXML::SBlockToXElement(pugi::xml_node parent, const QX5_SerializableBlock& block)
{
    pugi::xml_node element = parent.append_child("Block");
    AppendTextElement(element, "blockName", block.blockName);
    AppendTextElement(element, "position", QX5_BlockXMLUtils::Vector3ToString(block.position));
    AppendTextElement(element, "isVariable", BoolText(block.isVariable));
    AppendTextElement(element, "varName", block.varName);
    pugi::xml_node sections = element.append_child("sections");
    for (const QX5_SerializableSection& section : block.sections)
        SSectionToXElement(sections, section);
    return element;
}

pugi::xml_node QX5_BlockXML::SSectionToXElement(pugi::xml_node parent, const QX5_SerializableSection& section)
{
    pugi::xml_node element = parent.append_child("Section");
    pugi::xml_node childBlocks = element.append_child("childBlocks");
    for (const QX5_SerializableBlock& child : section.childBlocks)
        SBlockToXElement(childBlocks, child);
    pugi::xml_node inputs = element.append_child("inputs");
    for (const QX5_SerializableInput& input : section.inputs)
        SInputToXElement(inputs, input);
    return element;
}

pugi::xml_node QX5_BlockXML::SInputToXElement(pugi::xml_node parent, const QX5_SerializableInput& input)
{
    pugi::xml_node element = parent.append_child("Input");
    AppendTextElement(element, "isOperation", BoolText(input.isOperation));
    AppendTextElement(element, "value", input.isOperation ? std::string_view {} : std::string_view(input.value));
    if (input.isOperation && input.operation)
        SBlockToXElement(element.append_child("operation"), *input.operation);
    return element;
}

QX5_XmlResult<QX5_SerializableBlock> QX5_BlockXML::XElementToSBlock(pugi::xml_node element)
{
    return ReadWith<QX5_SerializableBlock>(element, [](Reader& r, pugi::xml_node e, auto& out) { return r.Block(e, out, 0); });
}

QX5_XmlResult<QX5_SerializableSection> QX5_BlockXML::XElementToSSection(pugi::xml_node element)
{
    return ReadWith<QX5_SerializableSection>(element, [](Reader& r, pugi::xml_node e, auto& out) { return r.Section(e, out, 0); });
}

QX5_XmlResult<QX5_SerializableInput> QX5_BlockXML::XElementToSInput(pugi::xml_node element)
{
    return ReadWith<QX5_SerializableInput>(element, [](Reader& r, pugi::xml_node e, auto& out) { return r.Input(e, out, 0); });
}

std::string QX5_BlockXML::ToIndentedText(pugi::xml_node element)
{
    std::string out;
    WriteIndented(element, 0, out);
    return out;
}

void QX5_BlockXML::AppendIndentedText(std::string& out, const QX5_SerializableBlock& block)
{
    TextWriter(out).WriteBlock(block);
}

std::string QX5_BlockXML::Value(pugi::xml_node element)
{
    // An element's own value is a text parsed with parse_embed_pcdata, which comes before
    // everything else inside the element; other elements have none.
    std::string text = element.value();
    // Depth first without recursion: unknown elements may nest arbitrarily deep.
    pugi::xml_node node = element.first_child();
    while (node) {
        pugi::xml_node_type type = node.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata || type == pugi::node_element)
            text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != element && !node.next_sibling())
            node = node.parent();
        if (!node || node == element)
            break;
        node = node.next_sibling();
    }
    return text;
}
