#include "ui/layout_rebuilder.h"

#include "ui/layout_interfaces.h"
#include "ui/layout_utility.h"

#include <algorithm>
#include <vector>

namespace qx5 {

namespace {

std::vector<Ref<Component>>& Controllers()
{
    static std::vector<Ref<Component>> controllers;
    return controllers;
}

bool Enabled(const Component& component) { return component.IsEnabled() && !component.IsDestroyed(); }

bool HasEnabledGroup(const GameObject& object)
{
    for (auto& component : object.Components())
        if (LayoutUtility::RolesOf(*component).group && Enabled(*component))
            return true;
    return false;
}

enum class Pass { Horizontal, Vertical };

void PerformCalculation(RectTransform& rect, Pass pass)
{
    GameObject& object = rect.Owner();
    // Only elements that sum their children compute anything here; texts and images answer
    // their sizes when asked.
    ILayoutElement* elements[8];
    int count = 0;
    bool takesPart = false;
    for (auto& component : object.Components()) {
        if (!Enabled(*component))
            continue;
        LayoutRoles roles = LayoutUtility::RolesOf(*component);
        takesPart = takesPart || roles.element || roles.group;
        if (roles.group && roles.element && count < 8)
            elements[count++] = dynamic_cast<ILayoutElement*>(component.get());
    }
    // Below an object that is neither element nor group nothing feeds this pass.
    if (!takesPart)
        return;
    for (auto& child : object.Children())
        if (child->ActiveInHierarchy() && !child->IsDestroyed())
            if (RectTransform* childRect = RectTransform::Of(*child))
                PerformCalculation(*childRect, pass);
    for (int i = 0; i < count; ++i) {
        if (pass == Pass::Horizontal)
            elements[i]->CalculateLayoutInputHorizontal();
        else
            elements[i]->CalculateLayoutInputVertical();
    }
}

void PerformControl(RectTransform& rect, Pass pass)
{
    GameObject& object = rect.Owner();
    ILayoutController* controllers[8];
    bool self[8];
    int count = 0;
    for (auto& component : object.Components()) {
        LayoutRoles roles = LayoutUtility::RolesOf(*component);
        if (roles.controller && Enabled(*component) && count < 8) {
            self[count] = roles.selfController;
            controllers[count++] = dynamic_cast<ILayoutController*>(component.get());
        }
    }
    if (count == 0)
        return;
    auto run = [&](ILayoutController* controller) {
        if (pass == Pass::Horizontal)
            controller->SetLayoutHorizontal();
        else
            controller->SetLayoutVertical();
    };
    for (int i = 0; i < count; ++i)
        if (self[i])
            run(controllers[i]);
    for (int i = 0; i < count; ++i)
        if (!self[i])
            run(controllers[i]);
    for (auto& child : object.Children())
        if (child->ActiveInHierarchy() && !child->IsDestroyed())
            if (RectTransform* childRect = RectTransform::Of(*child))
                PerformControl(*childRect, pass);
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
    PerformCalculation(root, Pass::Horizontal);
    PerformControl(root, Pass::Horizontal);
    PerformCalculation(root, Pass::Vertical);
    PerformControl(root, Pass::Vertical);
}

void LayoutRebuilder::RebuildAll(World& world)
{
    auto& controllers = Controllers();
    std::erase_if(controllers, [](const Ref<Component>& c) { return !c; });
    std::vector<std::pair<int, Ref<RectTransform>>> roots;
    for (const Ref<Component>& entry : controllers) {
        Component* controller = entry.Get();
        if (controller->Owner().GetWorld() != &world || !controller->IsActiveAndEnabled() || controller->IsDestroyed())
            continue;
        GameObject* root = &controller->Owner();
        while (root->Parent() && HasEnabledGroup(*root->Parent()))
            root = root->Parent();
        RectTransform* rect = RectTransform::Of(*root);
        if (rect && std::none_of(roots.begin(), roots.end(), [&](auto& r) { return r.second == rect; }))
            roots.emplace_back(Depth(*root), rect);
    }
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, rect] : roots)
        if (rect)
            ForceRebuildLayoutImmediate(*rect);
}

void LayoutRebuilder::RebuildAllOncePerFrame(World& world)
{
    // Keyed by the scene root's identity: a new world may reuse an old one's address.
    static std::uint64_t lastWorld = 0;
    static std::int64_t lastFrame = -1;
    GameObject& root = world.SceneRoot();
    std::uint64_t key = std::uint64_t(root.HandleIndex()) << 32 | root.HandleGeneration();
    if (lastWorld == key && lastFrame == world.FrameCount())
        return;
    lastWorld = key;
    lastFrame = world.FrameCount();
    RebuildAll(world);
}

void LayoutRebuilder::RegisterController(Component& controller)
{
    auto& controllers = Controllers();
    if (std::find(controllers.begin(), controllers.end(), &controller) == controllers.end())
        controllers.emplace_back(&controller);
}

void LayoutRebuilder::UnregisterController(Component& controller)
{
    std::erase_if(Controllers(), [&](const Ref<Component>& c) { return c == &controller || !c; });
}

} // namespace qx5
