#include "ui/layout_rebuilder.h"

#include "ui/layout_interfaces.h"
#include "ui/layout_utility.h"

#include <algorithm>
#include <bit>
#include <unordered_set>
#include <vector>

namespace qx5 {

namespace {

// The enabled layout controllers in registration order. Loading or clearing a program enables
// and disables thousands of groups, so each controller keeps its place in the list itself, and an
// unregistered controller leaves a hole that the next pass removes.
struct ControllerList {
    struct Entry {
        Ref<Component> controller;
        // The controller's record of its place; written only while the controller lives.
        std::uint32_t* slot;
    };
    std::vector<Entry> list;
    std::size_t holes { 0 };
    // Bumped by every registration and removal, so the roots found from the list are kept
    // while it and the tree stand.
    std::uint64_t version { 0 };

    [[nodiscard]] bool Holds(const Component& controller, std::uint32_t slot) const
    {
        return slot < list.size() && list[slot].controller.Get() == &controller;
    }
    void Compact()
    {
        std::erase_if(list, [](const Entry& e) { return !e.controller; });
        for (std::size_t i = 0; i < list.size(); ++i)
            *list[i].slot = std::uint32_t(i);
        holes = 0;
    }
};

ControllerList& Controllers()
{
    static ControllerList controllers;
    return controllers;
}

bool Enabled(const Component& component) { return component.IsEnabled() && !component.IsDestroyed(); }

bool HasEnabledGroup(const GameObject& object)
{
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect) {
        for (auto& component : object.Components())
            if (LayoutUtility::RolesOf(*component).group && Enabled(*component))
                return true;
        return false;
    }
    const auto& components = object.Components();
    for (std::uint64_t bits = LayoutUtility::PartsOf(*rect).groups; bits; bits &= bits - 1)
        if (Enabled(*components[std::countr_zero(bits)]))
            return true;
    return false;
}

enum class Pass { Horizontal, Vertical };

// Whether any component in `bits` (bit i: component i) is enabled.
bool AnyEnabled(const GameObject::ComponentList& components, std::uint64_t bits)
{
    for (; bits; bits &= bits - 1)
        if (Enabled(*components[std::countr_zero(bits)]))
            return true;
    return false;
}

// Each walk lists what it ran, in order, for the vertical passes to run again (below).
void PerformCalculation(RectTransform& rect, Pass pass, std::vector<ILayoutElement*>& ran)
{
    GameObject& object = rect.Owner();
    const auto& components = object.Components();
    LayoutParts parts = LayoutUtility::PartsOf(rect);
    // A childless object without a group has nothing to compute (most texts and images): it is
    // left without reading its components.
    if (object.Children().empty() && (parts.groups & parts.elements) == 0)
        return;
    // Below an object that is neither element nor group nothing feeds this pass.
    if (!AnyEnabled(components, parts.elements | parts.groups))
        return;
    for (auto& child : object.Children())
        if (child->ActiveInHierarchy() && !child->IsDestroyed())
            if (RectTransform* childRect = RectTransform::Of(*child))
                PerformCalculation(*childRect, pass, ran);
    // Only elements that sum their children compute anything here; texts and images answer
    // their sizes when asked.
    for (std::uint64_t bits = parts.groups & parts.elements; bits; bits &= bits - 1) {
        Component& component = *components[std::countr_zero(bits)];
        if (!Enabled(component))
            continue;
        ILayoutElement* element = LayoutUtility::ElementOf(component);
        if (pass == Pass::Horizontal)
            element->CalculateLayoutInputHorizontal();
        else
            element->CalculateLayoutInputVertical();
        ran.push_back(element);
    }
}

// Runs the enabled controllers among `bits` (bit i: component i) in component order.
void RunControllers(const GameObject::ComponentList& components, std::uint64_t bits, Pass pass, std::vector<ILayoutController*>& ran)
{
    for (; bits; bits &= bits - 1) {
        Component& component = *components[std::countr_zero(bits)];
        if (!Enabled(component))
            continue;
        ILayoutController* controller = LayoutUtility::ControllerOf(component);
        if (pass == Pass::Horizontal)
            controller->SetLayoutHorizontal();
        else
            controller->SetLayoutVertical();
        ran.push_back(controller);
    }
}

void PerformControl(RectTransform& rect, Pass pass, std::vector<ILayoutController*>& ran)
{
    GameObject& object = rect.Owner();
    const auto& components = object.Components();
    LayoutParts parts = LayoutUtility::PartsOf(rect);
    if (!AnyEnabled(components, parts.controllers))
        return;
    // A content size fitter sets the object's own size before its groups place the children.
    RunControllers(components, parts.controllers & parts.selfControllers, pass, ran);
    RunControllers(components, parts.controllers & ~parts.selfControllers, pass, ran);
    for (auto& child : object.Children())
        if (child->ActiveInHierarchy() && !child->IsDestroyed())
            if (RectTransform* childRect = RectTransform::Of(*child))
                PerformControl(*childRect, pass, ran);
}

int Depth(const GameObject& object)
{
    int depth = 0;
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        ++depth;
    return depth;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    if (!root.Owner().ActiveInHierarchy())
        return;
    // What a walk finds depends on the tree's shape alone (which objects are active, which
    // components enabled), so while that stands the vertical passes run the horizontal walks'
    // lists instead of walking again.
    std::uint64_t shape = detail::gHierarchyEpoch;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;
    PerformCalculation(root, Pass::Horizontal, elements);
    PerformControl(root, Pass::Horizontal, controllers);
    if (detail::gHierarchyEpoch == shape) {
        for (ILayoutElement* element : elements)
            element->CalculateLayoutInputVertical();
    } else {
        elements.clear();
        PerformCalculation(root, Pass::Vertical, elements);
    }
    if (detail::gHierarchyEpoch == shape) {
        for (ILayoutController* controller : controllers)
            controller->SetLayoutVertical();
    } else {
        controllers.clear();
        PerformControl(root, Pass::Vertical, controllers);
    }
}

namespace {
std::uint64_t gPasses = 0;
} // namespace

std::uint64_t LayoutRebuilder::PassCount() { return gPasses; }

namespace {

// The layout roots as last found, with what they were found under: the world, the tree's shape
// (which includes which components are enabled) and the controller list.
struct FoundRoots {
    std::uint64_t worldKey { 0 };
    std::uint64_t hierarchyEpoch { 0 };
    std::uint64_t controllersVersion { ~std::uint64_t(0) };
    std::vector<std::pair<int, Ref<RectTransform>>> roots;
};

// Roots of objects already walked up from. Controllers of one tree mostly follow each other in
// the list and share most of the walk; a fixed table, as a miss only costs walking again.
class KnownRoots {
public:
    [[nodiscard]] GameObject* Find(const GameObject* object) const
    {
        const Entry& entry = _entries[SlotOf(object)];
        return entry.object == object ? entry.root : nullptr;
    }
    void Add(const GameObject* object, GameObject* root) { _entries[SlotOf(object)] = { object, root }; }

private:
    struct Entry {
        const GameObject* object { nullptr };
        GameObject* root { nullptr };
    };
    static std::size_t SlotOf(const GameObject* object)
    {
        return std::size_t((reinterpret_cast<std::uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 56);
    }
    Entry _entries[256];
};

// The topmost object of the chain of nested groups above `object`.
GameObject* ChainRoot(GameObject& object, KnownRoots& known)
{
    GameObject* walked[64];
    int count = 0;
    GameObject* root = &object;
    for (;;) {
        if (GameObject* found = known.Find(root)) {
            root = found;
            break;
        }
        if (count < 64)
            walked[count++] = root;
        GameObject* parent = root->Parent();
        if (!parent || !HasEnabledGroup(*parent))
            break;
        root = parent;
    }
    for (int i = 0; i < count; ++i)
        known.Add(walked[i], root);
    return root;
}

// The topmost object with a layout controller of each tree, outermost first.
std::vector<std::pair<int, Ref<RectTransform>>> FindRoots(World& world, const ControllerList& controllers)
{
    std::vector<std::pair<int, Ref<RectTransform>>> roots;
    std::unordered_set<const RectTransform*> seen;
    const RectTransform* latest = nullptr;
    KnownRoots known;
    for (const ControllerList::Entry& entry : controllers.list) {
        Component* controller = entry.controller.Get();
        if (controller->Owner().GetWorld() != &world || !controller->IsActiveAndEnabled() || controller->IsDestroyed())
            continue;
        GameObject* root = ChainRoot(controller->Owner(), known);
        RectTransform* rect = RectTransform::Of(*root);
        // Controllers of one tree mostly follow each other: the latest root is the likeliest.
        if (!rect || rect == latest)
            continue;
        latest = rect;
        if (seen.insert(rect).second)
            roots.emplace_back(Depth(*root), rect);
    }
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return roots;
}

std::uint64_t WorldKey(World& world)
{
    // The scene root's identity: a new world may reuse an old one's address.
    GameObject& root = world.SceneRoot();
    return std::uint64_t(root.HandleIndex()) << 32 | root.HandleGeneration();
}

} // namespace

void LayoutRebuilder::RebuildAll(World& world)
{
    ++gPasses;
    auto& controllers = Controllers();
    if (controllers.holes > 0 || std::any_of(controllers.list.begin(), controllers.list.end(), [](const auto& e) { return !e.controller; }))
        controllers.Compact();
    static FoundRoots found;
    if (found.worldKey != WorldKey(world) || found.hierarchyEpoch != detail::gHierarchyEpoch || found.controllersVersion != controllers.version) {
        found.roots = FindRoots(world, controllers);
        found.worldKey = WorldKey(world);
        found.hierarchyEpoch = detail::gHierarchyEpoch;
        found.controllersVersion = controllers.version;
    }
    // Laying out never looks for roots, so the list stays as it is while this runs; a pass that
    // changes the tree (a fitter turning a scroll bar on) makes the next pass find them again.
    for (auto& [depth, rect] : found.roots)
        if (rect)
            ForceRebuildLayoutImmediate(*rect);
}

void LayoutRebuilder::RebuildAllOncePerFrame(World& world)
{
    static std::uint64_t lastWorld = 0;
    static std::int64_t lastFrame = -1;
    std::uint64_t key = WorldKey(world);
    if (lastWorld == key && lastFrame == world.FrameCount())
        return;
    bool sameWorld = lastWorld == key;
    lastWorld = key;
    lastFrame = world.FrameCount();
    // The epochs as the last pass over this world started: when they still stand, nothing a
    // pass reads has changed since, the pass itself included, so another would change nothing.
    static std::uint64_t passedEpoch = 0;
    std::uint64_t epoch = detail::LayoutInputsEpoch();
    if (sameWorld && passedEpoch == epoch)
        return;
    passedEpoch = epoch;
    RebuildAll(world);
}

void LayoutRebuilder::RegisterController(Component& controller, std::uint32_t& slot)
{
    ++detail::gLayoutEpoch;
    auto& controllers = Controllers();
    if (controllers.Holds(controller, slot))
        return;
    slot = std::uint32_t(controllers.list.size());
    controllers.list.push_back({ .controller = Ref<Component>(&controller), .slot = &slot });
    ++controllers.version;
}

void LayoutRebuilder::UnregisterController(Component& controller, std::uint32_t& slot)
{
    ++detail::gLayoutEpoch;
    auto& controllers = Controllers();
    if (!controllers.Holds(controller, slot))
        return;
    controllers.list[slot].controller = nullptr;
    slot = kNoControllerSlot;
    ++controllers.holes;
    ++controllers.version;
}

} // namespace qx5
