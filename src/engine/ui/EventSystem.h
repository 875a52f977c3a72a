#pragma once
// Turns pointers and keys into widget events, and keeps the selected object. One per app:
// EventSystem::Current().
//
// Pointers: every frame, right after the input of the frame is applied (FramePhase::Input, before
// any Update), the event system reads engine::Input's touches and turns them into PointerDown /
// PointerMove / PointerUp / PointerCancel of their finger, and the mouse (unless it already
// stands in for finger 0) into pointer -1. Tests and tools may call those entry points directly;
// positions are screen pixels, origin bottom-left. What a pointer hits is decided from the drawn
// rectangles (RectTransform::ScreenRect): the topmost raycast-target graphic under it, in draw
// order, of an enabled canvas. The widget is the nearest active and enabled Selectable at or above
// that graphic.
//   - Down: the selection moves to the pressed widget when it is interactable (and is cleared
//     when the press lands on anything else), before any other handler runs.
//   - Up on the same widget it went down on: a click (Button listeners, Toggle flip, ...).
//   - Moving more than pixelDragThreshold from the press starts a drag on the nearest drag
//     handler (a Slider, a ScrollRect); when that is not the pressed widget, the press is
//     cancelled and no click follows.
// IsPointerOverGameObject(fingerId) tells the game's touch reader whether a finger currently
// down lies over a widget, so a touch on a button does not also steer the ship.
//
// Keyboard: the frame's typed text and keys go to the focused input field (Return / keypad Enter
// submit it, Backspace deletes, Escape cancels the edit); TypeText and KeyDown do the same
// directly.

#include <map>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class Graphic;
class InputField;
class Selectable;

class EventSystem : public Service {
public:
    /// Registers with the app's input so that each frame's touches, keys and text arrive here,
    /// and lays out every canvas once a frame after LateUpdate (Canvas::UpdateAllLayouts).
    EventSystem();

    /// The event system of the running app (created on first use).
    static EventSystem& Current();

    // ---- Selection.
    /// The selected object, or nullptr (also once it has been destroyed).
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Deselects the current object (OnDeselect on its selectables), then selects `go`
    /// (OnSelect). A call from inside a select or deselect handler is refused and logged.
    void SetSelectedGameObject(GameObject* go);
    /// The focused input field (the selected object's, while it is being edited), or nullptr.
    InputField* focusedInputField() const;

    // ---- Pointers.
    void PointerDown(int pointerId, glm::vec2 pixel);
    void PointerMove(int pointerId, glm::vec2 pixel);
    void PointerUp(int pointerId, glm::vec2 pixel);
    /// The pointer went away without a release (a cancelled touch): no click.
    void PointerCancel(int pointerId);
    /// True when the pointer is down (or, for the mouse, known) and lies over a raycast target.
    bool IsPointerOverGameObject(int pointerId) const;
    /// The same for any pointer.
    bool IsPointerOverGameObject() const;
    bool IsPointerDown(int pointerId) const {
        auto it = pointers_.find(pointerId);
        return it != pointers_.end() && it->second.down;
    }

    /// Distance in pixels a pointer must travel from its press before a drag begins.
    float pixelDragThreshold = 10.f;

    // ---- Hit-testing.
    /// The raycast targets under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(glm::vec2 pixel) const;
    /// The object of the topmost raycast target under the point, or nullptr.
    GameObject* Raycast(glm::vec2 pixel) const;
    /// The nearest active and enabled Selectable on `go` or above it.
    static Selectable* FindSelectable(GameObject* go);

    // ---- Keyboard.
    /// Return and KeypadEnter submit the focused input field, Backspace deletes its last
    /// character, Escape cancels its edit; other keys do nothing here.
    void KeyDown(KeyCode key);
    /// Text typed on the keyboard (UTF-8), for the focused input field.
    void TypeText(std::string_view utf8);

private:
    /// This frame's touches as ReadInput walks them.
    std::vector<Touch> touchesScratch_;
    struct Pointer {
        PointerEventData data;
        Ref<Selectable> press;
        Ref<Behaviour> dragOwner;
        bool eligibleForClick = false;
        bool dragging = false;
        bool down = false;
    };
    /// The entry for a pointer, made from a spare node when there is one, so that a press
    /// allocates nothing once the first presses have been seen.
    Pointer& EntryFor(int pointerId);
    /// Removes a pointer's entry and keeps its node for the next pointer.
    void Forget(std::map<int, Pointer>::iterator it);
    void Move(Pointer& p, glm::vec2 pixel);
    /// Applies this frame's engine::Input (the input's frame listener).
    void ReadInput();

    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::map<int, Pointer> pointers_;
    /// Nodes of forgotten pointers, at most kSpareNodes.
    std::vector<std::map<int, Pointer>::node_type> spareNodes_;
    static constexpr std::size_t kSpareNodes = 4;
};

}  // namespace engine
