/*
 * Routes each SDL event to the InputState, the App or the scroll list under the pointer. Handle
 * switches on the event type, converts mouse and finger positions to engine points, and maps keys
 * and buttons to the engine's codes, dropping those without a mapping. Two pieces of state last
 * between events: the table from SDL finger ids to engine ids, filled on finger down and emptied
 * on finger up, and the focus flag that keeps pause notices from repeating.
 */
#include "engine/sdl/InputTranslator.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"
#include "engine/sdl/ScreenSpace.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::sdl {

namespace {

KeyCode MapKey(SDL_Keycode k) {
    // SDL's letter and digit keycodes are consecutive, so an offset maps them: SDLK_c is two past
    // SDLK_a and gives KeyCode::A + 2. This needs A to Z and Alpha0 to Alpha9 to be consecutive in
    // KeyCode as well.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        // Handle skips None for both press and release, so an unmapped key leaves the input state
        // untouched.
        default:
            return KeyCode::None;
    }
}

int MapButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Returns the engine id of an SDL finger. A known finger keeps its id until Handle erases it on
// finger up. An unknown one gets an id when allocate is true, which Handle passes for finger down;
// otherwise the result is -1 and Handle ignores the motion or release.
int InputTranslator::FingerFor(int64_t sdlFinger, bool allocate) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // Keep SDL's own id when it is a small positive number not yet taken (0 is the mouse).
    int id = sdlFinger > 0 && sdlFinger < 1000000 ? static_cast<int>(sdlFinger) : 0;
    for (const auto& [k, v] : fingers_)
        if (v == id) id = 0;
    if (id == 0) {
        // Generated ids run from 1000001 to 2000000 and then wrap, so they stay clear of SDL ids
        // kept as they are, which are below 1000000. An SDL id of 5000000000 on a fresh translator
        // becomes 1000001.
        id = 1000000 + nextFinger_++;
        if (nextFinger_ > 1000000) nextFinger_ = 1;
    }
    fingers_[sdlFinger] = id;
    return id;
}

// Takes a y-down position in drawable pixels, raycasts there and looks up the hierarchy from the
// hit object for a ScrollRect. If the list found is not vertical or has no content, nothing
// scrolls; the search does not go on to an outer list.
void InputTranslator::ScrollListAt(float x, float y, float notchesY) {
    GameObject* hit = EventSystem::Current().Raycast(ToEnginePoint({x, y}, Screen::height));
    if (!hit) return;
    ScrollRect* list = hit->GetComponentInParent<ScrollRect>();
    if (!list || !list->vertical || !list->content) return;
    RectTransform* view =
        list->viewport ? list->viewport.get() : list->gameObject().GetComponent<RectTransform>();
    if (!view) return;
    const float hidden = list->content->rect().height - view->rect().height;
    // Content that fits the view has nothing to scroll, and leaving here also keeps the division
    // by hidden below from meeting zero.
    if (hidden <= 0.f) return;
    // Wheel away from the user shows what lies above: the position moves towards 1 (top).
    const float scale = std::abs(view->transform().lossyScale().y);
    // Screen pixels become list units through the scale, then a fraction of the hidden height.
    // With 1200 units hidden and a scale of 2, a notch is 60 / 2 / 1200 = 0.025, so one notch up
    // moves 0.5 to 0.525.
    const float step = kWheelPixels / (scale > 0.f ? scale : 1.f) / hidden;
    list->SetVerticalNormalizedPosition(
        std::clamp(list->verticalNormalizedPosition() + notchesY * step, 0.f, 1.f));
}

bool InputTranslator::Handle(const SDL_Event& e, App& app) {
    InputState& in = InputState::Current();
    in.mouseIsFinger0 = true;
    const int h = Screen::height;
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            // The flag lets a notice through on a real change only, so two losses in a row pause
            // the app once.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                focused_ = false;
                app.SendApplicationPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                focused_ = true;
                app.SendApplicationPause(false);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            in.MouseMove(ToEnginePoint(Pixels(e.motion.x, e.motion.y), h));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = MapButton(e.button.button);
            if (b < 0) break;
            // The pointer is moved first so that the press or release takes effect at the event's
            // own position, not at that of the last motion.
            in.MouseMove(ToEnginePoint(Pixels(e.button.x, e.button.y), h));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                in.MouseButtonDown(b);
            else
                in.MouseButtonUp(b);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float dx = static_cast<float>(e.wheel.x), dy = static_cast<float>(e.wheel.y);
            // A flipped wheel reports both axes with opposite sign; undoing it gives the scroll
            // below and the list the same direction on every setup.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            in.MouseScroll({dx, dy});
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            const glm::vec2 p = Pixels(mx, my);
            ScrollListAt(p.x, p.y, dy);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 window(e.tfinger.x * static_cast<float>(Screen::width),
                                   e.tfinger.y * static_cast<float>(h));
            const glm::vec2 p = ToEnginePoint(window, h);
            const int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                in.TouchDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                in.TouchMove(id, p);
            } else {
                // The release carries a position of its own, so the touch moves there before it
                // ends. Erasing the table entry afterwards makes the next contact with this SDL id
                // a new touch.
                in.TouchMove(id, p);
                in.TouchUp(id);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode k = MapKey(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            if (e.type == SDL_KEYDOWN) {
                // Held Backspace repeats, as a text box should; other repeats are not presses.
                if (e.key.repeat && k != KeyCode::Backspace) break;
                // A repeat arrives while the key is still down, so a release goes in first to make
                // the following KeyDown a new press.
                if (e.key.repeat) in.KeyUp(k);
                in.KeyDown(k);
            } else {
                in.KeyUp(k);
            }
            break;
        }
        case SDL_TEXTINPUT:
            in.Text(e.text.text);
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine::sdl
