#pragma once
// Helpers of the online services' unit tests.

#include <string>
#include <utility>
#include <vector>

#include "engine/util/EventBroadcaster.h"
#include "online/RestAPIManager.h"
#include "online/ServerVariables.h"

namespace online_testing {

/// While it lives the back end's address is `url`, by default a loopback port nobody listens
/// on, so that nothing a test does reaches a real server; the address before it is put back.
class BackEndAddress {
public:
    explicit BackEndAddress(std::string url = "http://127.0.0.1:3999/")
        : saved_(game::ServerVariables::baseApiURL) {
        game::ServerVariables::baseApiURL = std::move(url);
    }
    ~BackEndAddress() { game::ServerVariables::baseApiURL = saved_; }
    BackEndAddress(const BackEndAddress&) = delete;
    BackEndAddress& operator=(const BackEndAddress&) = delete;

private:
    std::string saved_;
};

/// Gives the REST manager the identity a successful sign-in would: user-1 with its token.
inline void SignIn(game::RestAPIManager& rest) {
    rest.restLoginInfo = game::LoginData{};
    rest.restLoginInfo->iUserId = "user-1";
    rest.restLoginInfo->sAuthToken = "token-abcdef";
}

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
