/*
 * Turns each frame's input into calls on widget handlers. Process serves the selected object
 * first, then takes either the touch or the mouse path; both hit-test once, update hover and pass
 * the result to ProcessButton. That runs press, drag and release in this order on a PointerState,
 * which remembers between frames who took the press and who takes the drag. Handlers run in the
 * middle of these steps, so state is held in Refs and mostly updated before they are called.
 */
#include "ui/event_system.h"

#include <algorithm>

namespace qx5 {

namespace {
Ref<EventSystem>& CurrentHandle()
{
    // One handle shared by all event systems; the latest to be enabled overwrites it.
    static Ref<EventSystem> current;
    return current;
}
} // namespace

EventSystem* EventSystem::Current()
{
    EventSystem* current = CurrentHandle().Get();
    return current && !current->IsDestroyed() ? current : nullptr;
}

void EventSystem::OnEnabled() { CurrentHandle().Reset(this); }

void EventSystem::OnDisabled()
{
    // Clears the handle only if it is still this one: with A enabled and then B, disabling A
    // leaves B current.
    if (CurrentHandle() == this)
        CurrentHandle().Reset();
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    // A select or deselect step that selects again would recurse; the outer call wins.
    if (_selecting || _selected.Get() == object)
        return;
    _selecting = true;
    GameObject* old = _selected.Get();
    // Stored before the callbacks, so a handler asking for the current selection already sees the
    // new object.
    _selected.Reset(object);
    ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteOn<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    _selecting = false;
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) const
{
    qx5::RaycastAll(Owner().GetWorld(), point, out);
}

GameObject* EventSystem::HitAt(Vector2 position)
{
    _hits.clear();
    RaycastAll(position, _hits);
    // Both input paths come through here each frame, which keeps the answer of
    // IsPointerOverGameObject fresh.
    _overObject = !_hits.empty();
    return _hits.empty() ? nullptr : _hits.front().gameObject;
}

void EventSystem::Process()
{
    Input& input = Owner().GetWorld()->GetInput();
    if (GameObject* selected = CurrentSelectedGameObject())
        ExecuteOn<IUpdateSelectedHandler>(selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(input); });
    // A held touch keeps this path even with no touches left, so that its release is still
    // delivered before the mouse takes over.
    if (input.TouchCount() > 0 || _touch.held)
        ProcessTouch(input);
    else
        ProcessMouse(input);
}

void EventSystem::ProcessMouse(const Input& input)
{
    Vector2 position = input.PointerPosition();
    GameObject* hit = HitAt(position);
    UpdateHover(hit, _buttons[0].data);
    for (int b = 0; b < 3; ++b) {
        PointerState& state = _buttons[b];
        state.data.button = PointerButton(b);
        state.data.pointerId = -1 - b;
        ProcessButton(state, hit, position, input.GetMouseButtonDown(b), input.GetMouseButtonUp(b), 0);
    }
    Vector2 scroll = input.ScrollDelta();
    if (scroll.x != 0 || scroll.y != 0) {
        PointerEventData& data = _buttons[0].data;
        // Filled in for this call alone and zeroed after it, so later events sharing this data
        // don't carry an old wheel step.
        data.scrollDelta = scroll;
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
        data.scrollDelta = {};
    }
}

void EventSystem::ProcessTouch(const Input& input)
{
    const auto& touches = input.Touches();
    const Touch* primary = nullptr;
    for (const Touch& touch : touches)
        if (touch.fingerId == _touchFingerId)
            primary = &touch;
    // A new finger is adopted only while none is held, so a second finger cannot take over a press
    // in progress.
    if (!primary && !_touch.held && !touches.empty())
        primary = &touches.front();
    if (!primary) {
        // The primary finger vanished without an end phase: release where it was.
        if (_touch.held)
            ProcessButton(_touch, HitAt(_touch.data.position), _touch.data.position, false, true, 0);
        _touchFingerId = -1;
        return;
    }
    _touchFingerId = primary->fingerId;
    _touch.data.button = PointerButton::Left;
    _touch.data.pointerId = primary->fingerId;
    GameObject* hit = HitAt(primary->position);
    UpdateHover(hit, _touch.data);
    // A finger adopted after its first frame, such as one left down when the primary lifts, moves
    // the hover but presses nothing.
    bool pressed = primary->phase == TouchPhase::Began && !_touch.held;
    bool released = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled;
    ProcessButton(_touch, hit, primary->position, pressed, released, int(touches.size()));
    if (released)
        _touchFingerId = -1;
}

// Compares the ancestor chains of the old and new hit, so shared parents hear nothing: moving
// between two buttons in one panel exits the first and enters the second, and the panel gets
// neither. Exits go from the deepest object up, enters from the root down.
void EventSystem::UpdateHover(GameObject* hit, PointerEventData& data)
{
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = hit; o; o = o->Parent())
        chain.emplace_back(o);
    for (auto& old : _hovered)
        if (GameObject* object = old.Get(); object && std::find(chain.begin(), chain.end(), object) == chain.end())
            ExecuteOn<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* object = it->Get(); object && std::find(_hovered.begin(), _hovered.end(), object) == _hovered.end())
            ExecuteOn<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    _hovered = std::move(chain);
}

void EventSystem::ProcessButton(PointerState& state, GameObject* hit, Vector2 position, bool pressed, bool released, int touchCount)
{
    PointerEventData& data = state.data;
    // Must be taken before the position is overwritten. It stays zero while the button is up, so a
    // plain hover reports no movement.
    data.delta = state.held ? position - data.position : Vector2 {};
    data.position = position;
    data.pointerCurrentRaycast.Reset(hit);
    data.touchCount = touchCount;
    // Separate checks rather than alternatives: a press and release within one frame still gives
    // down, up and click.
    if (pressed)
        Press(state, hit);
    if (state.held)
        Drag(state);
    if (released && state.held)
        Release(state, hit);
}

void EventSystem::Press(PointerState& state, GameObject* hit)
{
    PointerEventData& data = state.data;
    state.held = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.delta = {};
    data.pressPosition = data.position;
    data.pointerPressRaycast.Reset(hit);
    // Done before OnPointerDown, so a widget that selects itself there is not deselected again by
    // the same press.
    if (FindHandlerObject<ISelectHandler>(hit) != CurrentSelectedGameObject())
        SetSelectedGameObject(nullptr);
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not presses is still remembered, as Release clicks only
    // the stored press object.
    if (!press)
        press = FindHandlerObject<IPointerClickHandler>(hit);
    data.pointerPress.Reset(press);
    // Searched separately from the press handler: for a button in a scroll view, the button can
    // take the press and the view the drag.
    GameObject* drag = FindHandlerObject<IDragHandler>(hit);
    data.pointerDrag.Reset(drag);
    ExecuteOn<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(PointerState& state)
{
    PointerEventData& data = state.data;
    // Without a drag handler the click stays possible however far the pointer travels, provided it
    // is released on the same object.
    GameObject* drag = data.pointerDrag.Get();
    if (!drag)
        return;
    // Measured from the press point, not per frame, so slow movement adds up. With a threshold of
    // 10, an offset of (6, 8) is exactly 10 and does not start a drag; (8, 8), about 11.3, does.
    if (!data.dragging && Vector2::Distance(data.position, data.pressPosition) > _dragThresholdPx) {
        data.dragging = true;
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
            ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Forgotten here so that Release does not send a second OnPointerUp.
            data.pointerPress.Reset();
        }
        data.eligibleForClick = false;
    }
    // Also reached in the frame the drag begins, so OnBeginDrag is followed at once by OnDrag for
    // that frame's movement.
    if (data.dragging && (data.delta.x != 0 || data.delta.y != 0))
        ExecuteOn<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, GameObject* hit)
{
    PointerEventData& data = state.data;
    GameObject* press = data.pointerPress.Get();
    ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Looked up again under the release point: sliding off a button before letting go gives
    // OnPointerUp but no click.
    GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    if (press && press == clickTarget && data.eligibleForClick)
        ExecuteOn<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        ExecuteOn<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Cleared after the handlers have run, so OnPointerUp and OnEndDrag can still read whether a
    // drag was under way.
    state.held = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
}

} // namespace qx5
