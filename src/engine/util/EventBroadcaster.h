#pragma once
// The process-wide event broadcaster: named events with zero to three typed arguments.
//
//   auto id = engine::EventBroadcaster::AddListener("updateScore", this, [this](bool on) {
//       canIncreaseScore = on;
//   });
//   engine::EventBroadcaster::Broadcast("updateScore", true);
//   engine::EventBroadcaster::RemoveListeners(this);  // when the owner is disabled
//
// Typing. The argument types of the first listener of an event fix the event's signature for
// as long as it has listeners. A listener or publication with other types is reported with
// engine::log::Error (naming the event and both signatures) and otherwise ignored: the listener
// is not added, the publication reaches nobody. Nothing is ever thrown. Types must match
// exactly, so publish a float event with 0.25f, not 0.25. Text is always std::string: a string
// literal, const char* or std::string_view publication is sent as std::string, and a listener
// may take std::string, const std::string& or std::string_view.
//
// "Any" listeners (AddAnyListener) take one argument of any type as a std::any. An event whose
// first listener is an any-listener accepts publications of one argument of any type; an
// any-listener may also join an event whose typed signature has exactly one argument.
//
// Re-entrancy. Listeners may add and remove listeners, publish, or call Cleanup() while being
// called. A listener removed during a publication is not called later in that publication; one
// added during it is first called by the next publication.
//
// Cost. A publication looks the event up without allocating and calls the listeners through one
// virtual call each; only the std::any handed to any-listeners may allocate (for large types).
// A listener that throws is logged and the publication carries on with the next one.
//
// Frame thread only: there is no lock.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

using ListenerId = uint64_t;
/// Returned when a listener was refused (wrong signature, empty function). Removing it is a
/// no-op.
inline constexpr ListenerId kInvalidListenerId = 0;

namespace detail {

/// The argument types of an event: `arity` type_info pointers, or "one argument of any type".
struct EventSignature {
    uint8_t arity = 0;
    bool any = false;
    const std::type_info* types[3] = {};
};

template <class... T>
inline constexpr EventSignature kEventSignatureOf{
    static_cast<uint8_t>(sizeof...(T)), false, {&typeid(T)...}};

inline constexpr EventSignature kAnySignature{1, true, {}};

template <class T>
struct IsCharPointer : std::false_type {};
template <>
struct IsCharPointer<char*> : std::true_type {};
template <>
struct IsCharPointer<const char*> : std::true_type {};
template <class T>
inline constexpr bool kIsCharPointer = IsCharPointer<std::remove_cv_t<T>>::value;

/// The type a listener parameter is registered and called with.
template <class T>
struct ListenerArg {
    using Bare = std::remove_cvref_t<T>;
    static_assert(!std::is_reference_v<T> || (std::is_lvalue_reference_v<T> &&
                                              std::is_const_v<std::remove_reference_t<T>>),
                  "event listener parameters are taken by value or by const reference");
    static_assert(!kIsCharPointer<Bare>,
                  "a text listener takes std::string, const std::string& or std::string_view");
    using type = std::conditional_t<std::is_same_v<Bare, std::string_view>, std::string, Bare>;
};
template <class T>
using ListenerArgT = typename ListenerArg<T>::type;

/// A published argument as the listeners receive it: a reference to the caller's value, or a
/// std::string made from a C string or string_view.
template <class T>
decltype(auto) AsPublished(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (kIsCharPointer<D>) {
        const char* text = value;
        return text ? std::string(text) : std::string();
    } else if constexpr (std::is_same_v<D, std::string_view>) {
        return std::string(value);
    } else {
        return static_cast<const D&>(value);
    }
}

template <class T>
struct StdFunctionOf;
template <class R, class... A>
struct StdFunctionOf<R(A...)> {
    using type = std::function<void(A...)>;
};
template <class R, class... A>
struct StdFunctionOf<R(A...) noexcept> : StdFunctionOf<R(A...)> {};
template <class R, class... A>
struct StdFunctionOf<R (*)(A...)> : StdFunctionOf<R(A...)> {};
template <class R, class... A>
struct StdFunctionOf<R (*)(A...) noexcept> : StdFunctionOf<R(A...)> {};
template <class C, class R, class... A>
struct StdFunctionOf<R (C::*)(A...)> : StdFunctionOf<R(A...)> {};
template <class C, class R, class... A>
struct StdFunctionOf<R (C::*)(A...) const> : StdFunctionOf<R(A...)> {};
template <class C, class R, class... A>
struct StdFunctionOf<R (C::*)(A...) noexcept> : StdFunctionOf<R(A...)> {};
template <class C, class R, class... A>
struct StdFunctionOf<R (C::*)(A...) const noexcept> : StdFunctionOf<R(A...)> {};

template <class T>
inline constexpr bool kIsStdFunction = false;
template <class S>
inline constexpr bool kIsStdFunction<std::function<S>> = true;

template <class F>
concept HasPlainCallOperator = requires {
    &F::operator();
};

/// A lambda, functor or function pointer whose parameter list can be read off its type
/// (generic lambdas cannot: pass a std::function for those).
template <class F>
concept DeducibleListener = !kIsStdFunction<std::remove_cvref_t<F>> &&
                            (HasPlainCallOperator<std::remove_cvref_t<F>> ||
                             std::is_function_v<std::remove_pointer_t<std::decay_t<F>>>);

template <class F>
auto ToStdFunction(F&& fn) {
    using Bare = std::remove_cvref_t<F>;
    if constexpr (HasPlainCallOperator<Bare>) {
        using Function = typename StdFunctionOf<decltype(&Bare::operator())>::type;
        return Function(std::forward<F>(fn));
    } else {
        using Function = typename StdFunctionOf<std::decay_t<F>>::type;
        return Function(fn);
    }
}

class EventListenerBase {
public:
    virtual ~EventListenerBase() = default;
    /// `args` points at the published values, already checked against the event's signature.
    virtual void Invoke(const void* const* args) = 0;
};

template <class... A>
class TypedEventListener final : public EventListenerBase {
public:
    explicit TypedEventListener(std::function<void(A...)> fn) : fn_(std::move(fn)) {}
    void Invoke(const void* const* args) override { Call(args, std::index_sequence_for<A...>{}); }

private:
    template <size_t... I>
    void Call([[maybe_unused]] const void* const* args, std::index_sequence<I...>) {
        fn_(*static_cast<const ListenerArgT<A>*>(args[I])...);
    }
    std::function<void(A...)> fn_;
};

using BoxFunction = std::any (*)(const void*);

template <class T>
std::any BoxArgument(const void* value) {
    return std::any(*static_cast<const T*>(value));
}

template <class... N>
constexpr BoxFunction BoxerFor() {
    if constexpr (sizeof...(N) == 1 && (std::is_copy_constructible_v<N> && ...)) {
        return &BoxArgument<N...>;
    } else {
        return nullptr;
    }
}

}  // namespace detail

class EventBroadcaster {
public:
    static constexpr size_t kMaxArguments = 3;

    /// Adds a listener to `event`. Returns its id, or kInvalidListenerId when refused.
    template <class... Args>
    static ListenerId AddListener(std::string_view event, std::function<void(Args...)> fn) {
        return AddTyped<Args...>(event, nullptr, std::move(fn));
    }

    /// As above, remembering `owner` so RemoveListeners(owner) or RemoveListener(event, owner)
    /// can take the listener off again.
    template <class... Args>
    static ListenerId AddListener(std::string_view event, const void* owner,
                                  std::function<void(Args...)> fn) {
        return AddTyped<Args...>(event, owner, std::move(fn));
    }

    /// Lambdas, functors and function pointers with a readable parameter list.
    template <class F>
    requires detail::DeducibleListener<F>
    static ListenerId AddListener(std::string_view event, F&& fn) {
        return AddListener(event, nullptr, detail::ToStdFunction(std::forward<F>(fn)));
    }
    template <class F>
    requires detail::DeducibleListener<F>
    static ListenerId AddListener(std::string_view event, const void* owner, F&& fn) {
        return AddListener(event, owner, detail::ToStdFunction(std::forward<F>(fn)));
    }

    /// Adds a listener that receives the single argument of any publication as a std::any.
    static ListenerId AddAnyListener(std::string_view event,
                                     std::function<void(const std::any&)> fn);
    static ListenerId AddAnyListener(std::string_view event, const void* owner,
                                     std::function<void(const std::any&)> fn);

    /// Removes one listener. Unknown ids and events are ignored.
    static void RemoveListener(std::string_view event, ListenerId id);
    /// Removes every listener of `event` added with `owner` (a null owner removes nothing).
    static void RemoveListener(std::string_view event, const void* owner);
    /// Removes every listener added with `owner`, on all events (a null owner removes nothing).
    static void RemoveListeners(const void* owner);

    /// Calls every listener of `event` with `args`, in the order they were added. No listener
    /// is not an error.
    template <class... Args>
    static void Broadcast(std::string_view event, Args&&... args) {
        static_assert(sizeof...(Args) <= kMaxArguments, "events carry at most three arguments");
        Publish(event, false, detail::AsPublished(std::forward<Args>(args))...);
    }

    /// As Broadcast, but logs an error when `event` has no listener.
    template <class... Args>
    static void BroadcastRequireListener(std::string_view event, Args&&... args) {
        static_assert(sizeof...(Args) <= kMaxArguments, "events carry at most three arguments");
        Publish(event, true, detail::AsPublished(std::forward<Args>(args))...);
    }

    /// The number of listeners `event` has now (listeners removed during a publication no longer
    /// count).
    static size_t ListenerCount(std::string_view event);

    /// Removes every listener of every event.
    static void Cleanup();

private:
    EventBroadcaster() = delete;

    template <class... Args>
    static ListenerId AddTyped(std::string_view event, const void* owner,
                               std::function<void(Args...)> fn) {
        static_assert(sizeof...(Args) <= kMaxArguments, "events carry at most three arguments");
        if (!fn) return Refuse(event, "an empty function");
        return Register(event, owner, detail::kEventSignatureOf<detail::ListenerArgT<Args>...>,
                        std::make_unique<detail::TypedEventListener<Args...>>(std::move(fn)),
                        false);
    }

    template <class... N>
    static void Publish(std::string_view event, bool requireListener, const N&... args) {
        const void* argv[sizeof...(N) + 1] = {static_cast<const void*>(&args)...};
        Dispatch(event, detail::kEventSignatureOf<N...>, argv, detail::BoxerFor<N...>(),
                 requireListener);
    }

    static ListenerId Register(std::string_view event, const void* owner,
                               const detail::EventSignature& signature,
                               std::unique_ptr<detail::EventListenerBase> listener, bool any);
    static ListenerId Refuse(std::string_view event, std::string_view why);
    static void Dispatch(std::string_view event, const detail::EventSignature& signature,
                         const void* const* args, detail::BoxFunction box, bool requireListener);
};

}  // namespace engine
