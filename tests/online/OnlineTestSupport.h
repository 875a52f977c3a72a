#pragma once
// Helpers of the online services' unit tests.

#include <string>
#include <vector>

#include "engine/util/EventBroadcaster.h"

namespace online_testing {

/// Records every publication of one event with one argument of type T while it lives.
template <class T>
class EventSpy {
public:
    explicit EventSpy(std::string event) : event_(std::move(event)) {
        engine::EventBroadcaster::AddListener(event_, this,
                                              [this](const T& value) { values.push_back(value); });
    }
    ~EventSpy() { engine::EventBroadcaster::RemoveListeners(this); }
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    std::vector<T> values;

private:
    std::string event_;
};

}  // namespace online_testing
