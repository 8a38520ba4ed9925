/*
 * Copies block templates into a scene's object tree and fills in their inputs without any pointer
 * events. It relies on one shape: a block's children are its sections, and a section's child 0 is
 * the header and child 1, if there is one, the body. Placing and input calls find their spot
 * through that shape and throw when a template, input, option or body is missing. They leave the
 * refresh to Release, so a caller can make many changes and release once.
 */
#include "content/program_builder.h"

#include "engine/failure.h"
#include "engine/resources.h"
#include "model/i_qx5_block_section_header_input.h"
#include "model/qx5_block_section_header.h"
#include "model/qx5_main_events_manager.h"
#include "model/qx5_programming_env.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"

using namespace qx5;

namespace {

// Header children that carry an input and are active, in child order: what the input
// positions count.
GameObject& InputObject(GameObject& header, int input)
{
    // The && chain stops early, so seen advances only for active children that carry an input. In
    // a header of label, field, dropdown, input 1 is the dropdown; a negative position matches
    // nothing and throws.
    int seen = 0;
    for (auto& child : header.Children())
        if (child->ActiveSelf() && child->GetComponent<I_QX5_BlockSectionHeaderInput>() && seen++ == input)
            return *child;
    throw IndexOutOfRange("'" + header.Parent()->Parent()->Name() + "' has no input " + std::to_string(input));
}

} // namespace

GameObject& ProgramBuilder::Instantiate(std::string_view templateName, GameObject& parent)
{
    const GameObject* prototype = Resources::Load("Blocks/" + std::string(templateName));
    if (!prototype)
        throw MissingReference("no block template 'Blocks/" + std::string(templateName) + "'");
    return qx5::Instantiate(*prototype, &parent);
}

GameObject& ProgramBuilder::Place(std::string_view templateName)
{
    return Instantiate(templateName, _scene.programmingEnv->Transform());
}

GameObject& ProgramBuilder::PlaceInBody(GameObject& parent, int section, std::string_view templateName)
{
    return Instantiate(templateName, Body(parent, section));
}

GameObject& ProgramBuilder::PlaceInInput(GameObject& parent, int input, std::string_view templateName)
{
    GameObject& header = Header(parent);
    GameObject& hidden = InputObject(header, input);
    // The index is read before the copy joins the header. Hiding the input also takes it out of
    // InputObject's count, so positions after it can shift for later calls.
    int index = hidden.SiblingIndex();
    hidden.SetActive(false);
    GameObject& operation = Instantiate(templateName, header);
    operation.SetSiblingIndex(index);
    return operation;
}

void ProgramBuilder::SetInput(GameObject& block, int input, const std::string& text)
{
    GameObject& object = InputObject(Header(block), input);
    if (auto* field = object.GetComponent<InputField>()) {
        field->SetText(text);
        // The edit is ended by hand, with the text the field holds after SetText rather than the
        // text passed in.
        field->onEndEdit.Invoke(field->GetText());
        return;
    }
    if (auto* dropdown = object.GetComponent<Dropdown>()) {
        const auto& options = dropdown->Options();
        // The match is exact, and of two options with the same text the first is chosen.
        for (std::size_t i = 0; i < options.size(); ++i)
            if (options[i].text == text) {
                dropdown->SetValue(int(i));
                return;
            }
        throw IndexOutOfRange("dropdown of '" + block.Name() + "' has no option '" + text + "'");
    }
    throw MissingReference("input " + std::to_string(input) + " of '" + block.Name() + "' is neither a field nor a dropdown");
}

void ProgramBuilder::Release()
{
    QX5_MainEventsManager::Instance().TriggerEvent(QX5EventTypes::OnPointerUpEnd);
}

GameObject& ProgramBuilder::Header(GameObject& block, int section)
{
    return block.Child(section).Child(0);
}

GameObject& ProgramBuilder::Body(GameObject& block, int section)
{
    GameObject& sectionObject = block.Child(section);
    if (sectionObject.ChildCount() < 2)
        throw MissingReference("section " + std::to_string(section) + " of '" + block.Name() + "' has no body");
    return sectionObject.Child(1);
}
