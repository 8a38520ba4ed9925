#include "object_tree.h"

#include "engine/engine.h"
#include "ui/rect_transform.h"

#include <nlohmann/json.hpp>

namespace qx5::app {
namespace {

using nlohmann::json;

json Array(Vector3 v) { return json::array({ v.x, v.y, v.z }); }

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
