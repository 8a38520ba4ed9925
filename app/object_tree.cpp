/*
 * Walks the objects of a world depth first and writes each one as an entry of a single flat JSON
 * array. ObjectTree starts at the live top-level objects; Describe appends an entry and then calls
 * itself for the live children, so a parent comes before its descendants. Nesting shows only in
 * the path, not in the JSON structure.
 */
#include "object_tree.h"

#include "engine/engine.h"
#include "ui/dropdown.h"
#include "ui/input_field.h"
#include "ui/rect_transform.h"
#include "ui/text_widget.h"
#include "ui/toggle.h"

#include <nlohmann/json.hpp>

namespace qx5::app {
namespace {

using nlohmann::json;

json Array(Vector3 v) { return json::array({ v.x, v.y, v.z }); }

// An input field's own text, not its label's: the label may show a placeholder or be replaced.
void DescribeWidgets(const GameObject& object, json& entry)
{
    if (const auto* field = object.GetComponent<InputField>())
        entry["text"] = field->GetText();
    else if (const auto* text = object.GetComponent<TextWidget>())
        entry["text"] = text->GetText();
    // The dropdown is asked first, so an object with both widgets reports the index. A dropdown
    // gives a number, a toggle a boolean.
    if (const auto* dropdown = object.GetComponent<Dropdown>())
        entry["value"] = dropdown->Value();
    else if (const auto* toggle = object.GetComponent<Toggle>())
        entry["value"] = toggle->IsOn();
}

// The caller checks IsDestroyed, so a destroyed object is left out together with everything below
// it.
void Describe(const GameObject& object, json& out)
{
    json entry {
        { "path", object.Path() },
        { "name", object.Name() },
        { "active", object.ActiveSelf() },
        { "activeInHierarchy", object.ActiveInHierarchy() },
    };
    json components = json::array();
    for (const auto& component : object.Components())
        if (!component->IsDestroyed())
            components.push_back(component->TypeName());
    entry["components"] = std::move(components);
    if (const RectTransform* rect = RectTransform::Of(object)) {
        Rect r = rect->WorldRect();
        Vector3 pivot = rect->WorldPosition();
        entry["rect"] = json::array({ r.x, r.y, r.width, r.height });
        entry["worldPosition"] = json::array({ pivot.x, pivot.y });
    } else {
        entry["position"] = Array(object.Position());
        entry["forward"] = Array(object.Forward());
    }
    DescribeWidgets(object, entry);
    // The entry is moved into the array here, so fields must be added above this line.
    out.push_back(std::move(entry));
    for (const auto& child : object.Children())
        if (!child->IsDestroyed())
            Describe(*child, out);
}

} // namespace

json ObjectTree(const World& world)
{
    json out = json::array();
    for (const auto& object : world.TopLevel())
        if (!object->IsDestroyed())
            Describe(*object, out);
    return out;
}

} // namespace qx5::app
