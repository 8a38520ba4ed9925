/*
 * Keeps a tree of objects owned through their parents' child lists, with cached world placements,
 * inherited activity and copying. A moved or reparented object stamps its whole subtree stale, and
 * Placement recomputes on demand from the nearest fresh ancestor down. Changes of shape or
 * activity also bump a global hierarchy epoch. In a live tree, creation steps and activity changes
 * go to the world after links and flags are set; a detached tree only updates its own fields.
 * Copies are built detached, get their inner references remapped, and are attached last.
 */
#include "game_object.h"

#include "failure.h"
#include "scratch_list.h"
#include "world.h"

#include <algorithm>
#include <atomic>

namespace qx5 {

namespace detail {

struct ObjectName::Node {
    // Starts at one for the handle that allocates the node, so the constructor does not call
    // Retain.
    std::atomic<std::uint32_t> references { 1 };
    std::string text;
    // The name of this name's copies, made at the first copy (one reference held here).
    std::atomic<Node*> clone { nullptr };
};

ObjectName::ObjectName(std::string text)
{
    if (!text.empty())
        _node = new Node { .text = std::move(text) };
}

const std::string& ObjectName::Text() const
{
    // Text returns a reference, so the empty name needs a string that outlives the handle.
    static const std::string empty;
    return _node ? _node->text : empty;
}

void ObjectName::Retain() const
{
    // Relaxed order is enough because the caller already holds a reference, so the node cannot be
    // freed meanwhile; the ordering that matters is on the decrement in Release.
    if (_node)
        _node->references.fetch_add(1, std::memory_order_relaxed);
}

// "Box" gives "Box(Clone)", and cloning that name gives "Box(Clone)(Clone)", each cached in the
// node before it. The empty name has no node to cache in, so it builds a new string on each call.
ObjectName ObjectName::CloneName() const
{
    if (!_node)
        return ObjectName("(Clone)");
    Node* clone = _node->clone.load(std::memory_order_acquire);
    if (!clone) {
        ObjectName made(_node->text + "(Clone)");
        // Two threads may both get here with a name of their own. The exchange lets one store its
        // node; for the other it fails and loads the winner's node into clone, and the losing name
        // is freed when made goes out of scope.
        if (_node->clone.compare_exchange_strong(clone, made._node, std::memory_order_acq_rel))
            clone = std::exchange(made._node, nullptr); // the cache keeps made's reference
    }
    ObjectName shared;
    shared._node = clone;
    // Setting _node directly counts nothing, so without this the returned handle's destructor
    // would give back the reference that belongs to the cache.
    shared.Retain();
    return shared;
}

// The last handle frees the node and drops its hold on the cached clone name, which can cascade
// along a chain of clone names. A clone name that a copied object still uses lives on.
void ObjectName::Release() const
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    if (_node && _node->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        if (Node* clone = _node->clone.load(std::memory_order_acquire)) {
            ObjectName cached; // gives back the cache's reference
            cached._node = clone;
        }
        delete _node;
    }
}

} // namespace detail

GameObject::GameObject(std::string name)
    : _name(std::move(name))
{
}

GameObject::GameObject(detail::ObjectName name)
    : _name(std::move(name))
{
}

GameObject::~GameObject()
{
    // Children first, then components, so nothing outlives the object it sits on.
    _children.clear();
    // Left to the implicit member destruction, which runs in reverse order of declaration, the
    // components would go before the children.
    _components.clear();
}

std::unique_ptr<GameObject> GameObject::Make(std::string name) { return std::make_unique<GameObject>(std::move(name)); }

GameObject& GameObject::Child(int index) const
{
    if (index < 0 || index >= int(_children.size()))
        throw IndexOutOfRange("child index " + std::to_string(index) + " of \"" + Name() + "\", which has "
            + std::to_string(_children.size()) + " children");
    return *_children[index];
}

// Goes by _parent rather than Parent(), so an object at the scene's top level is found among the
// scene root's children. An object without a parent gives 0.
int GameObject::SiblingIndex() const
{
    if (!_parent)
        return 0;
    auto& siblings = _parent->_children;
    for (int i = 0; i < int(siblings.size()); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    int from = SiblingIndex();
    // The upper bound is at least 0, because this object is itself in the list.
    int to = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == to)
        return;
    ++detail::gHierarchyEpoch;
    auto moving = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index is the final position, counted after the removal: moving A to 2 in A B C D leaves
    // B C D, then gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(moving));
}

void GameObject::SetAsLastSibling()
{
    if (_parent)
        SetSiblingIndex(int(_parent->_children.size()) - 1);
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject& child)
{
    auto found = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == &child; });
    if (found == _children.end())
        return nullptr;
    // The pointer is moved out first, as erasing a list entry that still owned the child would
    // destroy it.
    auto owned = std::move(*found);
    _children.erase(found);
    owned->_parent = nullptr;
    return owned;
}

std::unique_ptr<GameObject> GameObject::TakeChild(GameObject& child)
{
    auto owned = ReleaseChild(child);
    if (!owned)
        return nullptr;
    ++detail::gHierarchyEpoch;
    // With no parent, the child's local transform becomes its world one, so the placements cached
    // in its subtree no longer hold.
    owned->MarkMoved();
    return owned;
}

// Appends a parent before its descendants. An object whose own flag is off stays inactive whatever
// happens above it, so switching an ancestor on leaves it and its subtree out of the list.
void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>* changed)
{
    bool active = parentActive && _activeSelf;
    if (active != _activeInHierarchy) {
        _activeInHierarchy = active;
        if (changed)
            changed->push_back(this);
    }
    for (auto& child : _children)
        child->UpdateActiveInHierarchy(active, changed);
}

void GameObject::EnterDetachedParent(std::uint64_t movedStamp, bool parentActive)
{
    MarkSelfMoved(movedStamp);
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto& child : _children)
        child->EnterDetachedParent(movedStamp, _activeInHierarchy);
}

void GameObject::MarkMovedAndActivity(std::uint64_t movedStamp, bool parentActive, std::vector<GameObject*>& changed)
{
    MarkSelfMoved(movedStamp);
    bool active = parentActive && _activeSelf;
    if (active != _activeInHierarchy) {
        _activeInHierarchy = active;
        changed.push_back(this);
    }
    for (auto& child : _children)
        child->MarkMovedAndActivity(movedStamp, active, changed);
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child, int index)
{
    // A child that has a parent is still owned by that parent's list, and one with a world has
    // already entered it, so neither may come in here.
    if (!child || child->_parent || child->_world)
        throw EngineFailure("AddChild expects a detached tree; use SetParent to move \"" + (child ? child->Name() : std::string("none")) + "\"");
    // Taken before the pointer is moved into the list, which leaves child null.
    GameObject& added = *child;
    ++detail::gHierarchyEpoch;
    added._parent = this;
    // An index outside the list appends: with three children, -1, 3 and 7 all land at the end.
    if (index < 0 || index > int(_children.size()))
        index = int(_children.size());
    _children.insert(_children.begin() + index, std::move(child));
    std::uint64_t stamp = ++detail::gTransformEpoch;
    if (!_world) {
        added.EnterDetachedParent(stamp, _activeInHierarchy);
        return added;
    }
    // Every component is registered before any creation step runs, and the steps see the
    // whole tree's activity.
    ScratchList<Ref<Component>> handles;
    _world->EnterTree(added, stamp, _activeInHierarchy, handles.Items());
    _world->CreateThenSync(handles.Items());
    return added;
}

void GameObject::SetParent(GameObject* parent, KeepWorld keep)
{
    // In a live tree, no parent means the scene root; in a detached one it stays null and the call
    // changes nothing.
    if (!parent && _world)
        parent = &_world->SceneRoot();
    if (parent == _parent || !parent)
        return;
    // IsChildOf does not count the object itself, hence the separate test. A cycle would leave the
    // subtree owning itself, cut off from its root.
    if (parent == this || parent->IsChildOf(*this))
        throw EngineFailure("\"" + Name() + "\" cannot become a child of its own descendant \"" + parent->Name() + "\"");
    if (parent->_world != _world)
        throw EngineFailure("\"" + Name() + "\" and its new parent \"" + parent->Name() + "\" are not in the same world");
    // Read while the old parent is still linked; after the relinking below, these would no longer
    // describe where the object was.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    std::unique_ptr<GameObject> owned = _parent ? _parent->ReleaseChild(*this) : nullptr;
    // A detached root is owned by a pointer outside the tree that cannot be taken from here. No
    // link has been changed when this throws.
    if (!owned)
        throw EngineFailure("SetParent on the root of a detached tree \"" + Name() + "\": add it with AddChild");
    ++detail::gHierarchyEpoch;
    _parent = parent;
    parent->_children.push_back(std::move(owned));
    // The new local transform reads only the new parent's placement, so the subtree is marked
    // moved once, when it is all set.
    if (keep == KeepWorld::Yes) {
        // Parent() is null at the scene's top level, where Placement takes the local position and
        // rotation as the world ones.
        GameObject* above = Parent();
        _localPosition = above ? above->InverseTransformPoint(position) : position;
        _localRotation = above ? (Quaternion::Inverse(above->Rotation()) * rotation).Normalized() : rotation;
        Vector3 parentScale = parent->LossyScale();
        // A world scale of 6 below a parent scaled by 2 gives a local 3. A parent axis scaled to
        // zero gives 0 instead of infinity or NaN.
        auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        Vector3 localScale { divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z) };
        if (!(localScale == _localScale))
            ++detail::gHierarchyEpoch;
        _localScale = localScale;
    }
    ScratchList<GameObject*> changed;
    MarkMovedAndActivity(++detail::gTransformEpoch, parent->_activeInHierarchy, changed.Items());
    if (_world && !changed.Items().empty())
        _world->SyncActivity(changed.Items());
}

bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (GameObject* p = _parent; p; p = p->_parent)
        if (p == &ancestor)
            return true;
    return false;
}

// Follows one name per level and keeps the first match, without going back to try a later sibling
// of the same name. Inactive objects are found, those awaiting destruction are not. An empty path
// gives this object, and "Panel/" gives the same as "Panel".
GameObject* GameObject::Find(std::string_view path) const
{
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : current->_children)
            if (child->Name() == name && !child->_destroyRequested) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const
{
    std::string path = Name();
    for (GameObject* p = Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    ++detail::gHierarchyEpoch;
    _activeSelf = active;
    // A root has nothing above it that could switch it off. Below an inactive parent the flag
    // changes but the activity does not, so the list stays empty and the world is not called.
    bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    ScratchList<GameObject*> changed;
    UpdateActiveInHierarchy(parentActive, &changed.Items());
    if (_world && !changed.Items().empty())
        _world->SyncActivity(changed.Items());
}

// The component must not be null. It has its owner and its place in the list before its creation
// steps run, so they can already reach the object and its other components. On a detached object,
// the steps wait until the tree enters a world.
Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    ++detail::gHierarchyEpoch;
    Component& added = *component;
    added._owner = this;
    _components.push_back(std::move(component));
    if (_world)
        _world->RunCreationSteps(added);
    return added;
}

// --- transform ---

void GameObject::MarkSubtreeMoved(std::uint64_t stamp)
{
    // The whole subtree, without stopping at objects already marked: the rect layer clears its
    // mark per rect chain, so a marked object may have unmarked descendants.
    MarkSelfMoved(stamp);
    for (auto& child : _children)
        child->MarkSubtreeMoved(stamp);
}

const GameObject::WorldPlacement& GameObject::Placement() const
{
    // A fresh placement implies fresh ones above: a parent is computed before its children, and
    // moving it marks them all.
    if (!_placementStale)
        return _placement;
    GameObject* parent = Parent();
    if (parent) {
        const WorldPlacement& above = parent->Placement();
        // With an unrotated parent at x 10 scaled by 2, a local x of 3 lands at 10 + 2 * 3 = 16.
        // Scales multiply axis by axis, so the shear of a rotated child under uneven scaling is
        // not represented.
        _placement = {
            above.position + above.rotation * Vector3::Scale(above.scale, _localPosition),
            above.rotation * _localRotation,
            Vector3::Scale(above.scale, _localScale),
        };
    } else {
        _placement = { _localPosition, _localRotation, _localScale };
    }
    _placementStale = false;
    return _placement;
}

Vector3 GameObject::Position() const { return Placement().position; }
Quaternion GameObject::Rotation() const { return Placement().rotation; }
Vector3 GameObject::LossyScale() const { return Placement().scale; }

Vector3 GameObject::TransformPoint(Vector3 localPoint) const
{
    const WorldPlacement& placement = Placement();
    return placement.position + placement.rotation * Vector3::Scale(placement.scale, localPoint);
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. With the placement at x
// 10, unrotated and scaled by 2, a world x of 16 gives 3. An axis scaled to zero gives 0, so
// points do not survive the round trip along it.
Vector3 GameObject::InverseTransformPoint(Vector3 worldPoint) const
{
    const WorldPlacement& placement = Placement();
    Vector3 local = Quaternion::Inverse(placement.rotation) * (worldPoint - placement.position);
    auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return { divide(local.x, placement.scale.x), divide(local.y, placement.scale.y), divide(local.z, placement.scale.z) };
}

void GameObject::SetPosition(Vector3 position)
{
    GameObject* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void GameObject::SetRotation(Quaternion rotation)
{
    GameObject* parent = Parent();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. Normalizing keeps rounding errors from building up over repeated turns.
    SetLocalRotation(parent ? (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized() : rotation);
}

void GameObject::Rotate(Vector3 axis, float angleDegrees, Space space)
{
    Quaternion turn = Quaternion::AngleAxis(angleDegrees, axis);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation((_localRotation * turn).Normalized());
    else
        SetRotation((turn * Rotation()).Normalized());
}

void GameObject::Translate(Vector3 offset, Space space)
{
    // The offset is rotated but not scaled: one unit along the object's own axis is one world
    // unit, even below a parent scaled by 2, where the local position then changes by 0.5.
    Vector3 worldOffset = space == Space::Self ? Rotation() * offset : offset;
    SetPosition(Position() + worldOffset);
}

// --- destruction and copies ---

void Destroy(GameObject& object)
{
    ++detail::gHierarchyEpoch;
    // A detached object belongs to no world that could destroy it later, so it is handled at once.
    if (object.GetWorld())
        object.GetWorld()->RequestDestroy(object);
    else
        DestroyImmediate(object);
}

void Destroy(Component& component)
{
    ++detail::gHierarchyEpoch;
    if (component.Owner().GetWorld())
        component.Owner().GetWorld()->RequestDestroy(component);
    else
        DestroyImmediate(component);
}

void DestroyImmediate(GameObject& object)
{
    ++detail::gHierarchyEpoch;
    if (object.GetWorld()) {
        object.GetWorld()->DestroyNow(object);
        return;
    }
    // A detached child is owned by its parent; a detached root by whoever made it.
    if (GameObject* parent = object.Parent())
        parent->TakeChild(object);
}

void DestroyImmediate(Component& component)
{
    ++detail::gHierarchyEpoch;
    if (component.Owner().GetWorld())
        component.Owner().GetWorld()->DestroyNow(component);
}

// The copy is put together field by field: it is detached and nothing can see it until
// CopyTree is done, which then marks the whole tree moved once (attaching each part through
// AddChild would redo that and the activity for every level of the tree).
std::unique_ptr<GameObject> GameObject::CopyRecursive(const GameObject& original, bool parentActive, CloneMap& map, std::vector<CopiedComponent>& copies)
{
    auto copy = std::make_unique<GameObject>(original._name);
    // Sized once: a copy never grows these again unless the game adds to it.
    copy->_components.reserve(original._components.size());
    copy->_children.reserve(original._children.size());
    map.Add(&original, copy.get());
    copy->_localPosition = original._localPosition;
    copy->_localRotation = original._localRotation;
    copy->_localScale = original._localScale;
    copy->_activeSelf = original._activeSelf;
    copy->_activeInHierarchy = parentActive && original._activeSelf;
    copy->_survivesSceneLoad = original._survivesSceneLoad;
    for (auto& component : original._components) {
        // Parts already marked for destruction are left out, so they get no entry in the map
        // either.
        if (component->IsDestroyed())
            continue;
        std::unique_ptr<Component> clone = component->Clone();
        map.Add(component.get(), clone.get());
        // The pair just added is the last one, so with five pairs in the map its position is 4.
        // Another Add in between would make this point to the wrong pair.
        copies.push_back({ clone.get(), map.Count() - 1 });
        clone->_owner = copy.get();
        copy->_components.push_back(std::move(clone));
    }
    for (auto& child : original._children) {
        if (child->IsDestroyed())
            continue;
        copy->_children.push_back(CopyRecursive(*child, copy->_activeInHierarchy, map, copies));
        // The child's back link can be set now because the copy is on the heap and keeps its
        // address when its pointer is returned.
        copy->_children.back()->_parent = copy.get();
    }
    return copy;
}

// A fresh object's placement is stale and counts as moved; only its stamp is left unset, for
// whoever attaches the copy (or CopyTree) to give.
std::unique_ptr<GameObject> GameObject::CopyUnmarked(const GameObject& original)
{
    CloneMap map;
    ScratchList<CopiedComponent> copies;
    auto copy = GameObject::CopyRecursive(original, true, map, copies.Items());
    ++detail::gHierarchyEpoch;
    // Remapping waits until the whole tree is copied, since a component may refer to an object
    // that comes later in the walk and had no pair yet.
    for (const CopiedComponent& copied : copies.Items()) {
        map.LookNear(copied.pair);
        copied.copy->RemapReferences(map);
    }
    return copy;
}

std::unique_ptr<GameObject> CopyTree(const GameObject& original)
{
    auto copy = GameObject::CopyUnmarked(original);
    copy->MarkMoved();
    return copy;
}

GameObject& Instantiate(const GameObject& original, GameObject* parent)
{
    auto copy = GameObject::CopyUnmarked(original);
    // Until here the copy shares the original's name; only its root is renamed, and the objects
    // below keep their names so that paths within the copy still match.
    copy->_name = original._name.CloneName();
    // Below a detached parent the copy stays detached and its creation steps do not run.
    if (parent)
        return parent->AddChild(std::move(copy));
    return World::Current().Spawn(std::move(copy));
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent)
{
    auto copy = GameObject::CopyUnmarked(original);
    copy->_name = original._name.CloneName();
    // Place before the creation steps run, so they see the final placement (attaching marks
    // the copy moved).
    GameObject* target = parent ? parent : &World::Current().SceneRoot();
    // Written straight to the fields because the copy has no parent yet, so SetPosition would
    // store the world position as the local one. The local scale is left as copied, so the copy's
    // world size follows its new parent's scale.
    copy->_localPosition = target->InverseTransformPoint(position);
    copy->_localRotation = (Quaternion::Inverse(target->Rotation()) * rotation).Normalized();
    return target->AddChild(std::move(copy));
}

} // namespace qx5
