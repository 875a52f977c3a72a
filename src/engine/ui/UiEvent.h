#pragma once
// The listener list of a widget event (a button's click, a slider's value change). Listeners are
// added and removed by identity: AddListener returns an id that RemoveListener takes back, so a
// screen can take away exactly the handler it added when it opened.
//
//   int id = button.onClick.AddListener([this] { OnCloseClick(); });
//   ...
//   button.onClick.RemoveListener(id);
//
// Invoke calls the listeners in the order they were added. A listener may add or remove
// listeners (its own included) while the event runs: one removed during the call is not called
// any more, one added is first called by the next Invoke.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() : state_(std::make_shared<State>()) {}
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    /// Adds a listener and returns its id (always > 0). An empty function is refused (id 0).
    int AddListener(Listener fn) {
        if (!fn) return 0;
        int id = state_->nextId++;
        state_->entries.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }

    /// Removes the listener with this id; false when no such listener is registered.
    bool RemoveListener(int id) {
        auto& e = state_->entries;
        auto it = std::find_if(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; });
        if (it == e.end()) return false;
        e.erase(it);
        return true;
    }

    void RemoveAllListeners() { state_->entries.clear(); }
    int listenerCount() const { return static_cast<int>(state_->entries.size()); }
    bool HasListener(int id) const {
        const auto& e = state_->entries;
        return std::any_of(e.begin(), e.end(), [id](const Entry& x) { return x.id == id; });
    }

    void Invoke(Args... args) const {
        // The state is held for the whole call: a listener may destroy the widget that owns
        // this event, and the remaining listeners must still see a valid list.
        std::shared_ptr<State> state = state_;
        std::vector<Entry> snapshot = state->entries;
        for (const Entry& entry : snapshot) {
            const auto& live = state->entries;
            bool stillRegistered = std::any_of(live.begin(), live.end(),
                                               [&](const Entry& x) { return x.id == entry.id; });
            if (stillRegistered) (*entry.fn)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    struct State {
        std::vector<Entry> entries;
        int nextId = 1;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
