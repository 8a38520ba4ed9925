/*
 * Answers two questions for layout passes: which layout roles an object's components play, and
 * what sizes the object reports. Roles are found once per component class and held in a table
 * shared by all callers, along with the offset that turns a component into a role interface. Per
 * object they become bit masks, which small objects keep in their rect, so the size and ignore
 * queries visit only components that matter. The masks say nothing about enabled state, so those
 * queries check it on every call.
 */
#include "ui/layout_utility.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace qx5 {

namespace {

// Per property the highest priority with an opinion wins, the largest among equals.
struct Vote {
    float value { 0 };
    // Starting at the lowest int lets the first non-negative value win whatever its priority,
    // negative ones included.
    int priority { std::numeric_limits<int>::min() };
    void Add(float v, int p)
    {
        // A negative value means no opinion, so it must not raise the priority either. Votes of 80
        // at priority 0, -1 at priority 2 and 10 at priority 1 end as 10.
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

namespace {

// What is known about a component class: its roles, and where each role interface sits inside
// an object of that class (the class fixes the layout, so a cast is one addition).
struct ClassRoles {
    const std::type_info* type { nullptr };
    LayoutRoles roles;
    std::ptrdiff_t element { 0 }, controller { 0 }, ignorer { 0 };
};

// Gives 0 for a class without the interface, but 0 can also be a real offset, so the role flag has
// to be consulted before the offset is used.
template<class Interface>
std::ptrdiff_t OffsetOf(const Component& component)
{
    auto* cast = dynamic_cast<const Interface*>(&component);
    return cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(&component) : 0;
}

// Asked for every component of every object of every layout pass; dozens of classes pass
// through, so an open-addressed table keyed by the class's address (power-of-two sized, at
// most half full).
const ClassRoles& ClassOf(const Component& component)
{
    // The returned reference points into this table, and a later call that meets a new class may
    // replace the storage, so callers finish with it before asking about another component.
    static std::vector<ClassRoles> table(64);
    static std::size_t used = 0;
    const std::type_info* type = &typeid(component);
    auto slotOf = [](std::vector<ClassRoles>& slots, const std::type_info* t) -> ClassRoles& {
        std::size_t mask = slots.size() - 1;
        std::size_t i = std::size_t((reinterpret_cast<std::uintptr_t>(t) >> 3) * 0x9E3779B97F4A7C15ull >> 32) & mask;
        // Ends at the class's own entry or at the free one where it belongs; the half-full limit
        // guarantees a free entry to stop at.
        while (slots[i].type && slots[i].type != t)
            i = (i + 1) & mask;
        return slots[i];
    };
    ClassRoles* slot = &slotOf(table, type);
    if (slot->type)
        return *slot;
    *slot = ClassRoles {
        .type = type,
        .roles = {
            .element = dynamic_cast<const ILayoutElement*>(&component) != nullptr,
            .group = dynamic_cast<const ILayoutGroup*>(&component) != nullptr,
            .controller = dynamic_cast<const ILayoutController*>(&component) != nullptr,
            .selfController = dynamic_cast<const ILayoutSelfController*>(&component) != nullptr,
            .ignorer = dynamic_cast<const ILayoutIgnorer*>(&component) != nullptr,
        },
        .element = OffsetOf<ILayoutElement>(component),
        .controller = OffsetOf<ILayoutController>(component),
        .ignorer = OffsetOf<ILayoutIgnorer>(component),
    };
    // The 33rd class makes 66 > 64, so the table doubles to 128. Entries are placed again because
    // their position depends on the mask, and the slot is looked up anew since the old pointer
    // dies with the old storage.
    if (++used * 2 > table.size()) {
        std::vector<ClassRoles> grown(table.size() * 2);
        for (const ClassRoles& old : table)
            if (old.type)
                slotOf(grown, old.type) = old;
        table = std::move(grown);
        slot = &slotOf(table, type);
    }
    return *slot;
}

template<class Interface>
Interface* At(Component& component, bool plays, std::ptrdiff_t offset)
{
    return plays ? reinterpret_cast<Interface*>(reinterpret_cast<char*>(&component) + offset) : nullptr;
}

} // namespace

LayoutRoles LayoutUtility::RolesOf(const Component& component) { return ClassOf(component).roles; }

namespace {

void AddRoles(LayoutParts& parts, const Component& component, int index)
{
    LayoutRoles roles = LayoutUtility::RolesOf(component);
    // The index must stay below 64, which FindParts ensures. A group at index 2 that is also an
    // element sets the value 4 in both masks.
    std::uint64_t bit = std::uint64_t(1) << index;
    parts.elements |= roles.element ? bit : 0;
    parts.groups |= roles.group ? bit : 0;
    parts.controllers |= roles.controller ? bit : 0;
    parts.selfControllers |= roles.selfController ? bit : 0;
    parts.ignorers |= roles.ignorer ? bit : 0;
}

LayoutParts FindParts(const GameObject::ComponentList& components)
{
    LayoutParts parts;
    int count = int(std::min<std::size_t>(components.size(), 64));
    for (int i = 0; i < count; ++i)
        AddRoles(parts, *components[i], i);
    return parts;
}

} // namespace

LayoutParts LayoutUtility::FindAndKeepParts(const RectTransform& rect)
{
    const auto& components = rect.Owner().Components();
    LayoutParts found = FindParts(components);
    // Only the first eight fit in the rect; larger objects are rare and looked at every time.
    if (components.size() > 8)
        return found;
    // With at most eight components the narrowing to bytes loses no bits. Count and generation are
    // the stamp PartsOf compares, since a changed list can have the same length as before.
    rect._layoutParts = {
        .elements = std::uint8_t(found.elements),
        .groups = std::uint8_t(found.groups),
        .controllers = std::uint8_t(found.controllers),
        .selfControllers = std::uint8_t(found.selfControllers),
        .ignorers = std::uint8_t(found.ignorers),
        .count = std::uint8_t(components.size()),
        .generation = std::uint32_t(detail::gComponentRemovals),
    };
    return found;
}

void LayoutUtility::KeepPartsForCopy(const RectTransform& original, RectTransform& copy)
{
    // A copy holds the same components in the same order, less the destroyed ones; its roles
    // stand once its list has the original's length.
    const auto& components = original.Owner().Components();
    if (components.size() > 8)
        return;
    // A destroyed component missing from the copy would shift the later ones: with component 1 of
    // three gone, the original's bit 2 would describe the copy's component 1.
    for (auto& component : components)
        if (component->IsDestroyed())
            return;
    (void)PartsOf(original);
    // The PartsOf call just before brings the original's kept bits up to date, so stale ones are
    // not passed on.
    copy._layoutParts = original._layoutParts;
}

ILayoutElement* LayoutUtility::ElementOf(Component& component)
{
    const ClassRoles& known = ClassOf(component);
    return At<ILayoutElement>(component, known.roles.element, known.element);
}

ILayoutController* LayoutUtility::ControllerOf(Component& component)
{
    const ClassRoles& known = ClassOf(component);
    return At<ILayoutController>(component, known.roles.controller, known.controller);
}

ILayoutIgnorer* LayoutUtility::IgnorerOf(Component& component)
{
    const ClassRoles& known = ClassOf(component);
    return At<ILayoutIgnorer>(component, known.roles.ignorer, known.ignorer);
}

LayoutSizes LayoutUtility::GetLayoutSizes(const RectTransform& rect, Axis axis)
{
    Vote min, preferred, flexible;
    bool horizontal = axis == Axis::Horizontal;
    const auto& components = rect.Owner().Components();
    // Takes the lowest set bit and then clears it: 0b0110 visits components 1 and 2 and stops at
    // zero.
    for (std::uint64_t bits = PartsOf(rect).elements; bits; bits &= bits - 1) {
        Component& component = *components[std::countr_zero(bits)];
        if (!component.IsEnabled() || component.IsDestroyed())
            continue;
        const ILayoutElement* element = ElementOf(component);
        int priority = element->LayoutPriority();
        min.Add(horizontal ? element->MinWidth() : element->MinHeight(), priority);
        preferred.Add(horizontal ? element->PreferredWidth() : element->PreferredHeight(), priority);
        flexible.Add(horizontal ? element->FlexibleWidth() : element->FlexibleHeight(), priority);
    }
    // Preferred is raised after voting, so a min of 50 from one element lifts a preferred of 30
    // from another to 50.
    return { min.value, std::max(min.value, preferred.value), flexible.value };
}

// These three each gather all sizes and return one, so code needing several does better with a
// single GetLayoutSizes call.
float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).min; }
float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).preferred; }
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) { return GetLayoutSizes(rect, axis).flexible; }

// One enabled ignorer that says yes is enough; priorities play no part here, unlike in the size
// votes.
bool LayoutUtility::IsIgnored(const RectTransform& rect)
{
    const auto& components = rect.Owner().Components();
    for (std::uint64_t bits = PartsOf(rect).ignorers; bits; bits &= bits - 1) {
        Component& component = *components[std::countr_zero(bits)];
        if (component.IsEnabled() && IgnorerOf(component)->IgnoreLayout())
            return true;
    }
    return false;
}

} // namespace qx5
