/*
 * Drives the UI by object name, the way a player would, and explains in words why an action could
 * not work. An action looks its object up through the find functions, then most of them ask Reach
 * whether a pointer at the widget's centre would arrive, and finally send pointer or key events to
 * the current EventSystem. Failures go through Fail, which stores lastError_ and logs it. Queries
 * return an empty optional when the lookup fails, which keeps that apart from a false or zero
 * answer.
 */
#include "engine/ui/UiDriver.h"

#include <sstream>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

std::string Quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('\'');
    out.append(s);
    out.push_back('\'');
    return out;
}

/// Objects whose path ends with the names of `path`.
bool MatchesPath(const GameObject& go, const std::vector<std::string_view>& names) {
    // Compares from the last name upwards, so "Panel/Ok" matches "Root/Panel/Ok" but not
    // "Panel/Box/Ok": the names must be direct parent and child.
    const Transform* t = &go.transform();
    for (size_t i = names.size(); i-- > 0;) {
        if (!t || t->gameObject().name() != names[i]) return false;
        t = t->parent();
    }
    return true;
}

// The views point into the caller's string, which must outlive them. "A/B" gives A and B; a path
// without a slash gives one name.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (true) {
        size_t slash = path.find('/');
        names.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

const char* KindOf(const Selectable& s) {
    // The derived types are tested first; any other Selectable is reported as a Button.
    if (dynamic_cast<const Toggle*>(&s)) return "Toggle";
    if (dynamic_cast<const Slider*>(&s)) return "Slider";
    if (dynamic_cast<const InputField*>(&s)) return "InputField";
    return "Button";
}

}  // namespace

std::string UiDriver::PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool UiDriver::Fail(std::string message) {
    lastError_ = std::move(message);
    log::Warning("UiDriver: " + lastError_);
    // Always returns false, so that callers can write `return Fail(...)`.
    return false;
}

GameObject* UiDriver::FindObject(std::string_view nameOrPath) {
    return FindImpl(nameOrPath, [](const GameObject&) { return true; });
}

GameObject* UiDriver::FindImpl(std::string_view nameOrPath,
                               const std::function<bool(const GameObject&)>& pred) {
    // Each lookup starts by clearing the error, so the text left behind belongs to the latest
    // call.
    lastError_.clear();
    std::vector<std::string_view> names = SplitPath(nameOrPath);
    std::vector<GameObject*> active, inactive;
    for (GameObject* go : engine::detail::AllObjects()) {
        if (go->destroyRequested() || !MatchesPath(*go, names) || !pred(*go)) continue;
        (go->activeInHierarchy() ? active : inactive).push_back(go);
    }
    // Active objects win over inactive ones, and two active matches are an error rather than a
    // guess.
    if (active.size() == 1) return active.front();
    if (active.size() > 1) {
        std::string msg = Quote(nameOrPath) + " is ambiguous: " + std::to_string(active.size()) +
                          " active objects match (";
        for (size_t i = 0; i < active.size() && i < 4; ++i)
            msg += (i ? ", " : "") + Quote(PathOf(*active[i]));
        Fail(msg + (active.size() > 4 ? ", ...)" : ")") + "; name it by its path");
        return nullptr;
    }
    // Inactive matches are not checked for ambiguity; the first one is returned, which lets Reach
    // explain why it is hidden and lets queries read hidden objects.
    if (!inactive.empty()) return inactive.front();
    Fail("no object " + Quote(nameOrPath) + " (with the widget asked for) in the loaded scenes");
    return nullptr;
}

// Gives two answers. `pressable` says that the centre is a usable point on screen, so a tap can be
// sent there; the return value says that the tap would also reach the widget. A covered or
// non-interactable widget is thus pressable but yields false. `centre` is set only once the
// rectangle is known to be non-empty. A null `target` skips the widget checks.
bool UiDriver::Reach(GameObject& go, Selectable* target, glm::vec2& centre, bool& pressable) {
    pressable = false;
    const std::string path = Quote(PathOf(go));
    if (!go.activeInHierarchy()) {
        // The walk keeps overwriting `hidden`, so the outermost inactive object is named: for an
        // inactive button in an inactive panel, the panel.
        const Transform* hidden = &go.transform();
        for (const Transform* t = &go.transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) hidden = t;
        return Fail(path + " is hidden: " + Quote(PathOf(hidden->gameObject())) + " is inactive");
    }
    if (target && !target->enabled())
        return Fail(path + ": its " + KindOf(*target) + " component is disabled");
    auto* rt = go.GetComponent<RectTransform>();
    if (!rt) return Fail(path + " has no RectTransform: it is not a widget");
    Canvas* root = rt->rootCanvas();
    if (!root || !root->isActiveAndEnabled())
        return Fail(path + " is not under an enabled Canvas, so it is not drawn");
    // Nested canvases count too: a disabled one anywhere between the object and the root hides it.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && !c->enabled())
            return Fail(path + " is hidden: the Canvas on " + Quote(PathOf(t->gameObject())) +
                        " is disabled");
    Rect r = rt->ScreenRect();
    if (!(r.width > 0.f) || !(r.height > 0.f))
        return Fail(path + " has an empty rectangle on screen " + [&] {
            std::ostringstream os;
            os << r;
            return os.str();
        }());
    centre = r.center();
    // The far edges are exclusive: on a screen 800 wide, x = 799.5 is inside and 800 is not.
    if (centre.x < 0.f || centre.y < 0.f || centre.x >= Screen::width || centre.y >= Screen::height)
        return Fail(path + " is off screen: its centre (" + std::to_string(centre.x) + ", " +
                    std::to_string(centre.y) + ") lies outside the " +
                    std::to_string(Screen::width) + " x " + std::to_string(Screen::height) +
                    " screen");
    if (!RectMask2D::PassesMasks(go, centre))
        return Fail(path +
                    " is clipped: its centre lies outside the RectMask2D above it "
                    "(scroll it into view)");
    // Set before the remaining checks on purpose: from here on a failure concerns who receives the
    // tap, not whether one can be sent.
    pressable = true;

    if (target && !target->IsInteractable()) {
        // Inactive objects and disabled components were ruled out above, so of the conditions in
        // Selectable::IsInteractable only the flag and the canvas groups remain.
        std::string why = !target->interactable() ? "interactable is off"
                                                  : "a CanvasGroup above it is not interactable";
        return Fail(path + " is not interactable (" + why + ")");
    }
    GameObject* top = EventSystem::Current().Raycast(centre);
    Selectable* reached = EventSystem::FindSelectable(top);
    // With a target, the hit is resolved to its Selectable, so a button's label counts as the
    // button. Without one, the hit must lie in the object's own subtree.
    bool ok = target ? reached == target : (top && top->transform().IsChildOf(go.transform()));
    if (!ok) {
        if (!top)
            return Fail(path +
                        " receives no tap at its centre: no raycast target there (is "
                        "raycastTarget off on its graphics, or a CanvasGroup letting "
                        "raycasts through?)");
        return Fail(path + " is covered by " + Quote(PathOf(*top)) + " at its centre");
    }
    return true;
}

// Down and up share one pixel with no move between them, so the gesture is a tap and not a drag.
void UiDriver::Tap(glm::vec2 pixel) {
    EventSystem& events = EventSystem::Current();
    events.PointerDown(pointerId, pixel);
    events.PointerUp(pointerId, pixel);
}

bool UiDriver::Click(std::string_view name) {
    auto* go =
        Find(name, [](const GameObject& g) { return g.GetComponent<Selectable>() != nullptr; });
    if (!go) return false;
    Selectable* target = go->GetComponent<Selectable>();
    glm::vec2 centre;
    bool pressable;
    bool ok = Reach(*go, target, centre, pressable);
    // The tap is sent even when Reach reported a problem, so whatever lies on top receives it as
    // it would from a player, while the result still says false.
    if (pressable) {
        // The tap can run listeners that use this driver and overwrite lastError_; restoring it
        // keeps Reach's explanation for the caller.
        std::string error = lastError_;
        Tap(centre);
        lastError_ = error;
    }
    return ok;
}

bool UiDriver::Drag(std::string_view name, glm::vec2 delta, int steps) {
    GameObject* go = FindObject(name);
    if (!go) return false;
    glm::vec2 centre;
    bool pressable;
    // No widget is passed, so lists and plain graphics can be dragged as well, and interactability
    // is not checked.
    bool ok = Reach(*go, nullptr, centre, pressable);
    if (!pressable) return false;
    std::string error = lastError_;
    EventSystem& events = EventSystem::Current();
    // At least one move is sent, or the release would come without any drag.
    if (steps < 1) steps = 1;
    events.PointerDown(pointerId, centre);
    for (int i = 1; i <= steps; ++i)
        events.PointerMove(pointerId, centre + delta * (static_cast<float>(i) / steps));
    // The last move already ended at centre + delta, so the release adds no movement. With delta
    // (0, -100) and 4 steps, the moves land at -25, -50, -75 and -100.
    events.PointerUp(pointerId, centre + delta);
    lastError_ = error;
    return ok;
}

bool UiDriver::Type(std::string_view name, std::string_view text) {
    auto* field = FindWidget<InputField>(name);
    if (!field) return false;
    // A field that already has the focus gets no tap and no reachability check; the text simply
    // goes to it.
    if (!field->isFocused()) {
        glm::vec2 centre;
        bool pressable;
        bool ok = Reach(field->gameObject(), field, centre, pressable);
        if (pressable) {
            std::string error = lastError_;
            Tap(centre);
            lastError_ = error;
        }
        // Checked after the tap, so a blocked field still causes the tap but receives no text.
        if (!ok) return false;
        if (!field->isFocused())
            return Fail(Quote(PathOf(field->gameObject())) + " did not take the focus on a tap");
    }
    EventSystem::Current().TypeText(text);
    return true;
}

bool UiDriver::Submit(std::string_view name) {
    // Typing an empty string is used for its side effect: it gives the field the focus, so that
    // the Return key goes there.
    if (!Type(name, "")) return false;
    EventSystem::Current().KeyDown(KeyCode::Return);
    return true;
}

bool UiDriver::SetToggle(std::string_view name, bool on) {
    auto* toggle = FindWidget<Toggle>(name);
    if (!toggle) return false;
    // Already in the wanted state counts as success, without a tap or a reachability check.
    if (toggle->isOn() == on) return true;
    // Clicks by full path because `name` may also match a Selectable that is not a Toggle.
    if (!Click(PathOf(toggle->gameObject()))) return false;
    // A listener may have set the toggle back during the tap, so the state is read again.
    if (toggle->isOn() != on)
        return Fail(Quote(PathOf(toggle->gameObject())) + " did not change on a tap");
    return true;
}

bool UiDriver::SetSlider(std::string_view name, float value) {
    auto* slider = FindWidget<Slider>(name);
    if (!slider) return false;
    glm::vec2 centre;
    bool pressable;
    if (!Reach(slider->gameObject(), slider, centre, pressable)) return false;
    // Reach only proves that a player could get at the slider; the value is then set directly,
    // which clamps it and runs the listeners on a change.
    slider->SetValue(value);
    return true;
}

bool UiDriver::ScrollTo(std::string_view name, float verticalNormalized) {
    auto* list = FindWidget<ScrollRect>(name);
    if (!list) return false;
    // Only visibility is required here, so a list can be scrolled while its centre is covered or
    // off screen. Success is also reported when nothing needed to move.
    if (!list->gameObject().activeInHierarchy())
        return Fail(Quote(PathOf(list->gameObject())) + " is hidden");
    list->SetVerticalNormalizedPosition(verticalNormalized);
    return true;
}

std::optional<std::string> UiDriver::Text(std::string_view name) {
    GameObject* go = FindObject(name);
    if (!go) return std::nullopt;
    // The input field is asked before any label, so its own text wins over that of labels on or
    // below it.
    if (auto* field = go->GetComponent<InputField>()) return field->text();
    if (auto* label = go->GetComponent<Label>()) return label->text();
    if (auto* label = go->GetComponentInChildren<Label>(true)) return label->text();
    Fail(Quote(PathOf(*go)) + " has no Label or InputField");
    return std::nullopt;
}

std::optional<std::string> UiDriver::VisibleText(std::string_view name) {
    GameObject* go = FindObject(name);
    if (!go) return std::nullopt;
    auto* label = go->GetComponent<Label>();
    // Unlike Text, this has no case for input fields: it reads a label on the object or else one
    // below it.
    if (!label) label = go->GetComponentInChildren<Label>(true);
    if (!label) {
        Fail(Quote(PathOf(*go)) + " has no Label");
        return std::nullopt;
    }
    return label->VisibleText();
}

std::optional<Color> UiDriver::ColorOf(std::string_view name) {
    GameObject* go = FindObject(name);
    if (!go) return std::nullopt;
    if (auto* g = go->GetComponent<Graphic>()) return g->color();
    Fail(Quote(PathOf(*go)) + " has no Graphic");
    return std::nullopt;
}

std::optional<bool> UiDriver::IsActive(std::string_view name) {
    GameObject* go = FindObject(name);
    if (!go) return std::nullopt;
    return go->activeInHierarchy();
}

std::optional<bool> UiDriver::IsInteractable(std::string_view name) {
    auto* s = FindWidget<Selectable>(name);
    if (!s) return std::nullopt;
    return s->IsInteractable();
}

std::optional<bool> UiDriver::ToggleIsOn(std::string_view name) {
    auto* t = FindWidget<Toggle>(name);
    if (!t) return std::nullopt;
    return t->isOn();
}

std::optional<float> UiDriver::SliderValue(std::string_view name) {
    auto* s = FindWidget<Slider>(name);
    if (!s) return std::nullopt;
    return s->value();
}

std::optional<int> UiDriver::RowCount(std::string_view name) {
    GameObject* go = FindObject(name);
    if (!go) return std::nullopt;
    if (auto* list = go->GetComponent<ScrollRect>()) return list->rowCount();
    // A plain container is counted by the same rule as ScrollRect::rowCount: children active
    // themselves, not being destroyed, with a RectTransform.
    int n = 0;
    for (Transform* child : go->transform().children())
        if (child->gameObject().activeSelf() && !child->gameObject().destroyRequested() &&
            child->gameObject().GetComponent<RectTransform>())
            ++n;
    return n;
}

std::string UiDriver::SelectedName() const {
    GameObject* go = EventSystem::Current().currentSelectedGameObject();
    // An empty string means that nothing is selected; otherwise this is the bare name, not the
    // path.
    return go ? go->name() : std::string();
}

}  // namespace engine
