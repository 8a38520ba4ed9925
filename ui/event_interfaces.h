#pragma once
// Pointer events and the handler roles the EventSystem routes them to, after Unity's
// EventSystems. A handler is a component implementing a role; the EventSystem finds it on the
// object hit or the nearest ancestor that has one (enabled components on active objects only).
// Positions are screen pixels, x right, y up.
#include "engine/engine.h"

namespace qx5 {

// Whether a widget setter raises the widget's event (the silent form mirrors a model).
enum class Notify { No, Yes };

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    // The mouse button, or Left for the primary touch.
    PointerButton button { PointerButton::Left };
    // -1, -2, -3 for the mouse buttons; the finger id for touches.
    int pointerId { -1 };
    Vector2 position {};
    // Movement since the previous frame, screen pixels.
    Vector2 delta {};
    Vector2 pressPosition {};
    // Wheel steps this frame (y positive away from the user).
    Vector2 scrollDelta {};
    bool dragging { false };
    bool eligibleForClick { false };
    // Touches down this frame (scroll views that scroll with two fingers read it).
    int touchCount { 0 };
    // The object hit under the pointer this frame, and the one hit when it was pressed.
    Ref<GameObject> pointerCurrentRaycast {};
    Ref<GameObject> pointerPressRaycast {};
    // The objects handling the press and the drag.
    Ref<GameObject> pointerPress {};
    Ref<GameObject> pointerDrag {};
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Sent when the release lands on the object that took the press and no drag intervened.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Sent to the selected object every frame before pointer events: keys and typed text.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const Input& input) = 0;
};

// The first enabled handler of role H on the object itself.
template<class H>
[[nodiscard]] H* HandlerOn(const GameObject& object)
{
    if (!object.ActiveInHierarchy())
        return nullptr;
    for (auto& component : object.Components())
        if (auto* handler = CachedCast<H>(component.get()); handler && component->IsActiveAndEnabled() && !component->IsDestroyed())
            return handler;
    return nullptr;
}

// The object or nearest ancestor with a handler of role H, none without one.
template<class H>
[[nodiscard]] GameObject* FindHandlerObject(GameObject* object)
{
    for (GameObject* o = object; o; o = o->Parent())
        if (HandlerOn<H>(*o))
            return o;
    return nullptr;
}

// Calls fn(handler) for every enabled handler of role H on the object; false when none.
template<class H, class Fn>
bool ExecuteOn(GameObject* object, Fn&& fn)
{
    if (!object || !object->ActiveInHierarchy())
        return false;
    std::vector<H*> handlers;
    for (auto& component : object->Components())
        if (auto* handler = CachedCast<H>(component.get()); handler && component->IsActiveAndEnabled() && !component->IsDestroyed())
            handlers.push_back(handler);
    for (H* handler : handlers)
        fn(*handler);
    return !handlers.empty();
}

// ExecuteOn on the nearest object up the hierarchy that has a handler; returns that object.
template<class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* object, Fn&& fn)
{
    GameObject* target = FindHandlerObject<H>(object);
    if (target)
        ExecuteOn<H>(target, fn);
    return target;
}

} // namespace qx5
