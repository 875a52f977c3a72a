#include "engine/input/InputState.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {

// The stream an event belongs to: events of one stream apply in order, and a stream that had a
// phase change (or an event not yet due) in this frame holds its later events back.
struct Channel {
    int kind;
    int id;
    bool operator==(const Channel&) const = default;
};

Channel ChannelOf(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel:
            return {0, e.finger};
        case K::KeyDown:
        case K::KeyUp:
            return {1, static_cast<int>(e.key)};
        case K::MouseButtonDown:
        case K::MouseButtonUp:
            return {2, e.button};
        case K::MouseMove:
            return {3, 0};
        case K::MouseScroll:
            return {4, 0};
        case K::Text:
            return {5, 0};
    }
    return {6, 0};
}

}  // namespace

InputState::InputState() {
    // Room for what a busy frame queues and holds, so that playing never grows these lists.
    queue_.reserve(kListRoom);
    waitingScratch_.reserve(kListRoom);
    touches_.reserve(kListRoom);
    blockedFingers_.reserve(kListRoom);
    lastTaps_.reserve(kListRoom);
    App::Current().AddHook(FramePhase::Input, [this] { BeginFrame(); });
}

InputState& InputState::Current() {
    return App::Current().Service<InputState>();
}

void InputState::TouchDown(int finger, glm::vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchDown;
    e.finger = finger;
    e.position = position;
    Post(std::move(e));
}

void InputState::TouchMove(int finger, glm::vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchMove;
    e.finger = finger;
    e.position = position;
    Post(std::move(e));
}

void InputState::TouchUp(int finger) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchUp;
    e.finger = finger;
    Post(std::move(e));
}

void InputState::TouchCancel(int finger) {
    InputEvent e;
    e.kind = InputEvent::Kind::TouchCancel;
    e.finger = finger;
    Post(std::move(e));
}

void InputState::KeyDown(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    Post(std::move(e));
}

void InputState::KeyUp(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = key;
    Post(std::move(e));
}

void InputState::TouchDoubleTap(int finger, glm::vec2 position, double gapSeconds) {
    InputEvent down;
    down.kind = InputEvent::Kind::TouchDown;
    down.finger = finger;
    down.position = position;
    InputEvent up = down;
    up.kind = InputEvent::Kind::TouchUp;
    const uint64_t first = Post(down);
    Post(up);
    PostAfter(down, first, gapSeconds);
    Post(up);
}

void InputState::KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void InputState::Text(std::string_view utf8) {
    if (utf8.empty()) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::string(utf8);
    Post(std::move(e));
}

void InputState::MouseMove(glm::vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    Post(std::move(e));
}

void InputState::MouseButtonDown(int button) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButtonDown;
    e.button = button;
    Post(std::move(e));
}

void InputState::MouseButtonUp(int button) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButtonUp;
    e.button = button;
    Post(std::move(e));
}

void InputState::MouseScroll(glm::vec2 notches) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseScroll;
    e.position = notches;
    Post(std::move(e));
}

uint64_t InputState::Post(InputEvent event, double notBefore) {
    return PostAfter(std::move(event), 0, notBefore);
}

uint64_t InputState::PostAfter(InputEvent event, uint64_t afterId, double delay) {
    // Without an anchor, `delay` is the absolute notBefore time. An anchor that already applied
    // (or never existed) counts from now.
    double notBefore = delay;
    if (afterId != 0) {
        const bool queued = std::any_of(queue_.begin(), queue_.end(),
                                        [&](const Pending& p) { return p.id == afterId; });
        if (queued) {
            notBefore = 0.0;
        } else {
            notBefore = FrameClock().Now() + delay;
            afterId = 0;
        }
    }
    using K = InputEvent::Kind;
    // The mouse as finger 0 follows what has been posted, so the touch stream is complete even
    // while the applied state lags behind the queue.
    InputEvent touch;
    bool asTouch = false;
    if (event.kind == K::MouseMove) {
        postedMouse_ = event.position;
        if (mouseIsFinger0 && postedLeftDown_) {
            touch.kind = K::TouchMove;
            touch.position = event.position;
            asTouch = true;
        }
    } else if (event.kind == K::MouseButtonDown && event.button == 0) {
        if (mouseIsFinger0 && !postedLeftDown_) {
            touch.kind = K::TouchDown;
            touch.position = postedMouse_;
            asTouch = true;
        }
        postedLeftDown_ = true;
    } else if (event.kind == K::MouseButtonUp && event.button == 0) {
        if (mouseIsFinger0 && postedLeftDown_) {
            touch.kind = K::TouchUp;
            asTouch = true;
        }
        postedLeftDown_ = false;
    }
    const uint64_t id = ++lastId_;
    queue_.push_back({std::move(event), id, notBefore, afterId, delay});
    if (asTouch) {
        touch.finger = 0;
        queue_.push_back({std::move(touch), ++lastId_, notBefore, afterId, delay});
    }
    return id;
}

int InputState::AddFrameListener(std::function<void()> fn) {
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void InputState::RemoveFrameListener(int id) {
    for (auto& l : listeners_)
        if (l.id == id) l.fn = nullptr;
}

void InputState::BeginFrame() {
    // Last frame's ends are gone; what stayed down holds still until an event moves it.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.f, 0.f};
    }
    keysDown_.reset();
    keysUp_.reset();
    for (int b = 0; b < kMouseButtons; ++b) buttonsDown_[b] = buttonsUp_[b] = false;
    text_.clear();
    mouseDelta_ = {0.f, 0.f};
    scrollDelta_ = {0.f, 0.f};

    const double now = FrameClock().Now();
    // Scratch lists kept for their capacity (a frame runs this once, never re-entered).
    static std::vector<Channel> blocked = [] {
        std::vector<Channel> room;
        room.reserve(kListRoom);
        return room;
    }();
    std::vector<Pending>& waiting = waitingScratch_;
    blocked.clear();
    waiting.clear();
    for (auto& p : queue_) {
        const Channel ch = ChannelOf(p.event);
        const bool held = std::find(blocked.begin(), blocked.end(), ch) != blocked.end();
        if (!held && p.after == 0 && p.notBefore <= now) {
            if (!Apply(p.event)) blocked.push_back(ch);
            for (auto& q : queue_) {
                if (q.after != p.id) continue;
                q.after = 0;
                q.notBefore = now + q.delay;
            }
            continue;
        }
        if (!held) blocked.push_back(ch);
        waiting.push_back(std::move(p));
    }
    queue_.swap(waiting);

    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i].fn) continue;
        // Held by a copy of the pointer: a listener may add or remove listeners.
        const std::shared_ptr<std::function<void()>> fn = listeners_[i].fn;
        (*fn)();
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

// Applies the event to this frame's state. Returns false when the event changed a phase (a touch
// began or ended, a key or button went down or up): the rest of its stream waits a frame.
bool InputState::Apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown: {
            if (Touch* t = Find(e.finger)) {
                // Down again without an up in between (a lost event): keep the touch, move it.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                return true;
            }
            Touch t;
            t.fingerId = e.finger;
            t.position = e.position;
            t.tapCount = TapCountFor(e.finger, e.position);
            t.phase = TouchPhase::Began;
            touches_.push_back(t);
            return false;
        }
        case K::TouchMove: {
            Touch* t = Find(e.finger);
            if (!t || e.position == t->position) return true;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            Touch* t = Find(e.finger);
            if (!t) return true;
            if (e.kind == K::TouchUp) {
                t->phase = TouchPhase::Ended;
                RememberRelease(*t);
            } else {
                t->phase = TouchPhase::Canceled;
            }
            return false;
        }
        case K::KeyDown:
        case K::KeyUp: {
            if (e.key == KeyCode::None || e.key >= KeyCode::Count) return true;
            const size_t i = Index(e.key);
            const bool down = e.kind == K::KeyDown;
            if (keysHeld_.test(i) == down) return true;  // repeat, or up without down
            keysHeld_.set(i, down);
            (down ? keysDown_ : keysUp_).set(i);
            return false;
        }
        case K::MouseButtonDown:
        case K::MouseButtonUp: {
            if (!ValidButton(e.button)) return true;
            const bool down = e.kind == K::MouseButtonDown;
            if (buttonsHeld_[e.button] == down) return true;
            buttonsHeld_[e.button] = down;
            (down ? buttonsDown_ : buttonsUp_)[e.button] = true;
            return false;
        }
        case K::MouseMove:
            mouseDelta_ += e.position - mousePosition_;
            mousePosition_ = e.position;
            return true;
        case K::MouseScroll:
            scrollDelta_ += e.position;
            return true;
        case K::Text:
            text_ += e.text;
            return true;
    }
    return true;
}

Touch* InputState::Find(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

const Touch* InputState::FindTouch(int finger) const {
    for (auto& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

int InputState::TapCountFor(int finger, glm::vec2 position) const {
    const float slop = kMultiTapInches * (Screen::dpi > 0.f ? Screen::dpi : 400.f);
    const double now = FrameClock().Now();
    for (auto& tap : lastTaps_) {
        if (tap.finger != finger) continue;
        if (now - tap.releasedAt <= kMultiTapSeconds &&
            glm::distance(tap.position, position) <= slop)
            return tap.count + 1;
        return 1;
    }
    return 1;
}

void InputState::RememberRelease(const Touch& t) {
    const double now = FrameClock().Now();
    LastTap* expired = nullptr;
    for (auto& tap : lastTaps_) {
        if (tap.finger == t.fingerId) {
            tap = {t.fingerId, t.position, now, t.tapCount};
            return;
        }
        if (!expired && now - tap.releasedAt > kMultiTapSeconds) expired = &tap;
    }
    // A release too old to count towards a tap is the same as none: its entry takes the new
    // finger, so fingers with ever-new ids (as desktops hand them out) keep the list short.
    if (expired) {
        *expired = {t.fingerId, t.position, now, t.tapCount};
        return;
    }
    lastTaps_.push_back({t.fingerId, t.position, now, t.tapCount});
}

}  // namespace engine
