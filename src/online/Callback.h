#pragma once
// The callbacks that screens and managers hand to the REST client and the socket request
// objects. A reply may come long after the request, by which time the screen that asked may have
// been destroyed by a scene load; a callback bound to its owner is then skipped instead of
// running on a dead object.
//
//     emailsubmitEmit->Emit(address,
//                           {*this, [this] { EmailSuccess(); }},       // bound to this screen
//                           {*this, [this](int code) { Failure_Email(code); }});
//     leaderboardEmit->Emit([](const GetLeaderBoardDetail&) { ... }, nullptr);  // unbound
//
// Copies share the function and the owner. Calling an empty callback does nothing. The function
// lives in the engine's block pool (SharedFunction), so handing a callback on costs no heap
// allocation, whatever its lambda captures.

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "online/CallbackFunction.h"

namespace game {

/// A function object (not a Callback itself, nor nullptr) callable with Args.
template <class F, class Self, class... Args>
concept CallableWith =
    !std::same_as<std::remove_cvref_t<F>, Self> &&
    !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> && std::invocable<F&, Args...>;

template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    /// A callback that always runs.
    template <CallableWith<Callback, Args...> F>
    Callback(F&& fn) : fn_(std::forward<F>(fn)) {}

    /// A callback that runs only while `owner` (a component, an object, a request object) lives.
    template <CallableWith<Callback, Args...> F>
    Callback(const engine::Object& owner, F&& fn)
        : fn_(std::forward<F>(fn)), owner_(owner.lifeline()), bound_(true) {}

    /// True when a function is set, whether or not its owner still lives.
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool bound() const { return bound_; }
    /// False once the owner of a bound callback has been destroyed.
    bool OwnerAlive() const { return !bound_ || (owner_ && owner_->alive); }

    /// Runs the function when one is set and its owner (if any) lives; true when it ran.
    /// The function is held for the length of the call, so it may replace the stored callback
    /// it came from.
    bool operator()(Args... args) const {
        if (!fn_ || !OwnerAlive()) return false;
        fn_(std::forward<Args>(args)...);
        return true;
    }

private:
    SharedFunction<void(Args...)> fn_;
    std::shared_ptr<const engine::Lifeline> owner_;
    bool bound_ = false;
};

}  // namespace game
