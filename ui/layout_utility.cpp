#include "ui/layout_utility.h"

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <vector>

namespace qx5 {

namespace {

// Per property the highest priority with an opinion wins, the largest among equals.
struct Vote {
    float value { 0 };
    int priority { std::numeric_limits<int>::min() };
    void Add(float v, int p)
    {
        if (v < 0)
            return;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
};

} // namespace

LayoutRoles LayoutUtility::RolesOf(const Component& component)
{
    // A handful of classes play roles; a short list keyed by type beats a hash here.
    static std::vector<std::pair<const std::type_info*, LayoutRoles>> known;
    const std::type_info* type = &typeid(component);
    for (auto& [knownType, roles] : known)
        if (knownType == type)
            return roles;
    LayoutRoles roles {
        .element = dynamic_cast<const ILayoutElement*>(&component) != nullptr,
        .group = dynamic_cast<const ILayoutGroup*>(&component) != nullptr,
        .controller = dynamic_cast<const ILayoutController*>(&component) != nullptr,
        .selfController = dynamic_cast<const ILayoutSelfController*>(&component) != nullptr,
        .ignorer = dynamic_cast<const ILayoutIgnorer*>(&component) != nullptr,
    };
    known.emplace_back(type, roles);
    return roles;
}

LayoutSizes LayoutUtility::GetLayoutSizes(const RectTransform& rect, Axis axis)
{
    Vote min, preferred, flexible;
    bool horizontal = axis == Axis::Horizontal;
    for (auto& component : rect.Owner().Components()) {
        if (!component->IsEnabled() || component->IsDestroyed() || !RolesOf(*component).element)
            continue;
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        int priority = element->LayoutPriority();
        min.Add(horizontal ? element->MinWidth() : element->MinHeight(), priority);
        preferred.Add(horizontal ? element->PreferredWidth() : element->PreferredHeight(), priority);
        flexible.Add(horizontal ? element->FlexibleWidth() : element->FlexibleHeight(), priority);
    }
    return { min.value, std::max(min.value, preferred.value), flexible.value };
}

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).min; }
float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).preferred; }
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).flexible; }

bool LayoutUtility::IsIgnored(const GameObject& object)
{
    for (auto& component : object.Components())
        if (RolesOf(*component).ignorer && component->IsEnabled())
            if (auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get()); ignorer->IgnoreLayout())
                return true;
    return false;
}

} // namespace qx5
