#include "ui/layout_utility.h"

#include <algorithm>
#include <limits>

namespace qx5 {

namespace {

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Property property, Axis axis)
{
    bool horizontal = axis == Axis::Horizontal;
    switch (property) {
    case Property::Min: return horizontal ? e.MinWidth() : e.MinHeight();
    case Property::Preferred: return horizontal ? e.PreferredWidth() : e.PreferredHeight();
    case Property::Flexible: return horizontal ? e.FlexibleWidth() : e.FlexibleHeight();
    }
    return -1;
}

float LayoutProperty(const RectTransform& rect, Property property, Axis axis)
{
    float value = 0;
    int bestPriority = std::numeric_limits<int>::min();
    for (auto& component : rect.Owner().Components()) {
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element || !component->IsEnabled() || component->IsDestroyed())
            continue;
        float v = Read(*element, property, axis);
        if (v < 0)
            continue;
        int priority = element->LayoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            value = v;
        } else if (priority == bestPriority) {
            value = std::max(value, v);
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) { return LayoutProperty(rect, Property::Min, axis); }

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis)
{
    return std::max(LayoutProperty(rect, Property::Min, axis), LayoutProperty(rect, Property::Preferred, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) { return LayoutProperty(rect, Property::Flexible, axis); }

bool LayoutUtility::IsIgnored(const GameObject& object)
{
    for (auto& component : object.Components())
        if (auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.get()); ignorer && component->IsEnabled() && ignorer->IgnoreLayout())
            return true;
    return false;
}

} // namespace qx5
