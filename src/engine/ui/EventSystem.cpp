/*
 * Routes the frame's touches, mouse and keyboard input to widgets, and owns the selection. A press
 * is hit-tested once: the object found yields both the Selectable to press and the handler that
 * may later take over as drag owner. Those two live in the pointer's map entry until release or
 * cancel, and Move decides between press and drag. Widget handlers run in the middle of these
 * methods and may call back in, so the code works on copies, holds widgets through Ref and updates
 * its own state before the release events go out.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

/// The nearest active and enabled drag handler on `go` or above it.
Behaviour* FindDragOwner(GameObject* go) {
    // The search goes component by component, then up to the parent. It returns the Behaviour
    // rather than the DragHandler because the pointer entry keeps it in a Ref<Behaviour>; callers
    // cast across to DragHandler again.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (c->destroyRequested()) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->isActiveAndEnabled() && dynamic_cast<DragHandler*>(b)) return b;
        }
    }
    return nullptr;
}

template <class Fn>
void ForEachSelectable(GameObject* go, Fn fn) {
    if (!go) return;
    // Copy first: a handler may add or remove components.
    std::vector<Ref<Selectable>> found;
    for (const auto& c : go->components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !c->destroyRequested())
            found.emplace_back(s);
    // An earlier handler may have destroyed a later entry, so each Ref is tested just before use.
    for (auto& s : found)
        if (s) fn(*s);
}

}  // namespace

EventSystem::EventSystem() {
    touchesScratch_.reserve(16);
    spareNodes_.reserve(kSpareNodes);
    // Both live as services of the same app, so the listener never outlives what it calls.
    InputState::Current().AddFrameListener([this] { ReadInput(); });
    App::Current().AddHook(FramePhase::AfterLateUpdate, [] { Canvas::UpdateAllLayouts(); });
}

EventSystem& EventSystem::Current() {
    return App::Current().Service<EventSystem>();
}

void EventSystem::ReadInput() {
    InputState& input = InputState::Current();
    // Copied (into a list kept for its capacity): a handler may post input, and the frame's
    // state must not move under the loop.
    std::vector<Touch>& touches = touchesScratch_;
    touches.assign(input.touches().begin(), input.touches().end());
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                PointerCancel(t.fingerId);
                break;
        }
    }
    // When the mouse already stands in for finger 0, its events came through the touches above,
    // and handling it here would press everything twice.
    if (!input.mouseIsFinger0) {
        constexpr int kMouse = -1;
        glm::vec2 mouse = input.mousePosition();
        // Move, down, up is the order that lets a press and release within one frame still make a
        // click at the current position.
        if (input.mouseDelta() != glm::vec2(0.f)) PointerMove(kMouse, mouse);
        if (input.buttonDown(0)) PointerDown(kMouse, mouse);
        if (input.buttonUp(0)) PointerUp(kMouse, mouse);
    }
    // Text goes in before the keys, so characters typed in the same frame as Return are in the
    // field when it submits.
    if (!input.text().empty()) TypeText(input.text());
    for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Backspace, KeyCode::Escape})
        if (input.keyDown(key)) KeyDown(key);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // This test comes before the equality test, so even a nested call naming the current object is
    // refused and logged.
    if (selecting_) {
        log::Error("SetSelectedGameObject(" + std::string(go ? go->name() : "none") +
                   ") refused: the selection is already changing");
        return;
    }
    if (selected_.get() == go) return;
    selecting_ = true;
    GameObject* old = selected_.get();
    // Deselect handlers still see the old object as selected; select handlers already see the new
    // one.
    ForEachSelectable(old, [](Selectable& s) { s.OnDeselect(); });
    selected_.reset(go);
    ForEachSelectable(go, [](Selectable& s) { s.OnSelect(); });
    selecting_ = false;
}

InputField* EventSystem::focusedInputField() const {
    GameObject* go = selected_.get();
    if (!go) return nullptr;
    auto* field = go->GetComponent<InputField>();
    return field && field->isFocused() ? field : nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 pixel) const {
    RectTransform::LayoutPass pass;
    std::vector<Graphic*> hits;
    const std::vector<Graphic*>& drawn = Canvas::GraphicsInDrawOrder();
    // Later graphics are drawn on top, so walking the draw order backwards yields the topmost
    // first.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->Raycast(pixel)) hits.push_back(*it);
    return hits;
}

GameObject* EventSystem::Raycast(glm::vec2 pixel) const {
    RectTransform::LayoutPass pass;
    const std::vector<Graphic*>& drawn = Canvas::GraphicsInDrawOrder();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->Raycast(pixel)) return &(*it)->gameObject();
    return nullptr;
}

Selectable* EventSystem::FindSelectable(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (c->destroyRequested()) continue;
            auto* s = dynamic_cast<Selectable*>(c.get());
            if (s && s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

// Precondition for the reuse path is that the id has no entry, which the lookup ensures, so
// inserting the node cannot collide.
EventSystem::Pointer& EventSystem::EntryFor(int pointerId) {
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) return it->second;
    if (spareNodes_.empty()) return pointers_[pointerId];
    auto node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = pointerId;
    node.mapped() = Pointer{};
    return pointers_.insert(std::move(node)).position->second;
}

void EventSystem::Forget(std::map<int, Pointer>::iterator it) {
    auto node = pointers_.extract(it);
    if (spareNodes_.size() >= kSpareNodes) return;  // the node is freed here
    // Clears the entry now, so a spare node does not keep Refs to old widgets.
    node.mapped() = Pointer{};
    if (spareNodes_.capacity() < kSpareNodes) spareNodes_.reserve(kSpareNodes);
    spareNodes_.push_back(std::move(node));
}

void EventSystem::PointerDown(int pointerId, glm::vec2 pixel) {
    Pointer& p = EntryFor(pointerId);
    // A second press without a release first ends the old one, without a click. Cancelling removes
    // the entry, so p must not be used afterwards and the entry is fetched again.
    if (p.down) PointerCancel(pointerId);
    Pointer& fresh = EntryFor(pointerId);
    fresh = Pointer{};
    fresh.down = true;
    fresh.data.pointerId = pointerId;
    fresh.data.position = fresh.data.pressPosition = pixel;

    GameObject* hit = Raycast(pixel);
    Selectable* handler = FindSelectable(hit);
    GameObject* handlerObject = handler ? &handler->gameObject() : nullptr;
    // A press on anything but the selected widget ends the selection first (this is what closes
    // an input field when the player taps elsewhere); the pressed widget then selects itself.
    if (handlerObject != selected_.get()) SetSelectedGameObject(nullptr);
    fresh.dragOwner.reset(FindDragOwner(hit));
    if (handler) {
        fresh.press.reset(handler);
        fresh.eligibleForClick = true;
        // The handler gets a copy, so its data stays intact even if it cancels this very pointer.
        PointerEventData data = fresh.data;
        handler->OnPointerDown(data);
    }
}

void EventSystem::Move(Pointer& p, glm::vec2 pixel) {
    // Position and delta are updated before the early return, which keeps a hovering mouse current
    // for IsPointerOverGameObject.
    p.data.delta = pixel - p.data.position;
    p.data.position = pixel;
    if (!p.down) return;
    Behaviour* owner = p.dragOwner.get();
    auto* drag = owner ? dynamic_cast<DragHandler*>(owner) : nullptr;
    if (!drag) return;
    PointerEventData data = p.data;
    if (!p.dragging) {
        // Measured in a straight line from the press, not along the path. With threshold 10, a
        // press at x 100 moved to 106 does nothing; moved on to 112 it begins the drag,
        // OnBeginDrag sees a delta of 6 and the first OnDrag sees 12.
        if (glm::length(pixel - p.data.pressPosition) < pixelDragThreshold) return;
        p.dragging = true;
        Selectable* pressed = p.press.get();
        // A widget that owns its own drag keeps its press, so releasing over it still counts as a
        // click.
        if (pressed && static_cast<Behaviour*>(pressed) != owner) {
            // The drag belongs to something else (a list being scrolled): the press is over.
            pressed->OnPointerUp(data);
            p.press.reset();
            p.eligibleForClick = false;
        }
        drag->OnBeginDrag(data);
        // The part of the movement that crossed the threshold scrolls too.
        data.delta = pixel - p.data.pressPosition;
    }
    drag->OnDrag(data);
}

void EventSystem::PointerMove(int pointerId, glm::vec2 pixel) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        // A hovering mouse: remember where it is, nothing is pressed.
        Pointer p;
        // Delta stays zero on the first sighting, as there is no earlier position to subtract.
        p.data.pointerId = pointerId;
        p.data.position = p.data.pressPosition = pixel;
        EntryFor(pointerId) = p;
        return;
    }
    Move(it->second, pixel);
}

void EventSystem::PointerUp(int pointerId, glm::vec2 pixel) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.down) return;
    // A release elsewhere than the last known position counts as a final move, which may itself
    // start a drag and so drop the click.
    if (it->second.data.position != pixel) Move(it->second, pixel);
    Pointer p = it->second;
    // The mouse entry survives release so hovering stays known. Its remaining flags are stale but
    // harmless to Move, which stops at down, and the next press resets them.
    if (pointerId == -1) {
        it->second.down = false;
        it->second.press.reset();
        it->second.dragOwner.reset();
    } else {
        Forget(it);
    }
    PointerEventData data = p.data;
    if (Selectable* pressed = p.press.get()) {
        pressed->OnPointerUp(data);
        // The hit test is repeated after OnPointerUp, so a click depends on what lies under the
        // pointer at that moment. The press Ref is tested again because that handler may have
        // destroyed the widget.
        Selectable* under = FindSelectable(Raycast(pixel));
        if (p.eligibleForClick && under == pressed && p.press) pressed->OnPointerClick(data);
    }
    // A drag ends after the up and click events; an owner destroyed meanwhile is skipped.
    if (p.dragging) {
        if (auto* drag = p.dragOwner ? dynamic_cast<DragHandler*>(p.dragOwner.get()) : nullptr)
            drag->OnEndDrag(data);
    }
}

void EventSystem::PointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    // The entry goes before the handlers run, so a nested cancel or release of this pointer finds
    // nothing and events are not sent twice.
    Forget(it);
    PointerEventData data = p.data;
    if (Selectable* pressed = p.press.get()) pressed->OnPointerUp(data);
    if (p.dragging) {
        if (auto* drag = p.dragOwner ? dynamic_cast<DragHandler*>(p.dragOwner.get()) : nullptr)
            drag->OnEndDrag(data);
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    // Tests the last recorded position against the present layout, so the answer can change while
    // the pointer rests.
    return Raycast(it->second.data.position) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, p] : pointers_)
        if (Raycast(p.data.position)) return true;
    return false;
}

void EventSystem::KeyDown(KeyCode key) {
    // Focus is looked up afresh for each key, since an earlier key in the frame may have ended the
    // edit.
    InputField* field = focusedInputField();
    if (!field) return;
    switch (key) {
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            field->SubmitKey();
            break;
        case KeyCode::Backspace:
            field->Backspace();
            break;
        case KeyCode::Escape:
            field->CancelEdit();
            break;
        default:
            break;
    }
}

void EventSystem::TypeText(std::string_view utf8) {
    if (InputField* field = focusedInputField()) field->TypeText(utf8);
}

}  // namespace engine
