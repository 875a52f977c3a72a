#pragma once
// Records every publication of one event on the broadcaster, for tests:
//
//   engine::testing::EventSpy<bool> score("updateScore");
//   ... run frames ...
//   EXPECT_EQ(score.values(), (std::vector<std::tuple<bool>>{{false}, {true}}));

#include <string>
#include <tuple>
#include <vector>

#include "engine/util/EventBroadcaster.h"

namespace engine::testing {

template <class... Args>
class EventSpy {
public:
    explicit EventSpy(std::string event) : event_(std::move(event)) {
        id_ = EventBroadcaster::AddListener<Args...>(
            event_, std::function<void(Args...)>([this](Args... args) {
                values_.emplace_back(std::decay_t<Args>(args)...);
            }));
    }
    ~EventSpy() { EventBroadcaster::RemoveListener(event_, id_); }
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    const std::vector<std::tuple<std::decay_t<Args>...>>& values() const { return values_; }
    size_t count() const { return values_.size(); }
    /// The first argument of the last publication (the common one-argument case).
    auto last() const { return std::get<0>(values_.back()); }

private:
    std::string event_;
    ListenerId id_ = kInvalidListenerId;
    std::vector<std::tuple<std::decay_t<Args>...>> values_;
};

}  // namespace engine::testing
