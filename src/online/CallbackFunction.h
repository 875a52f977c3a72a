#pragma once
// SharedFunction<R(Args...)>: the function object inside a Callback, a request's reply handler
// and the tracker's queued calls. It keeps its function in one block of the engine's block pool
// (engine::pool), so making, copying and running one costs no heap allocation whatever the
// captures weigh; copies share that block through a reference count, and the captures are
// destroyed once, with the last copy.
//
// Running it holds a reference for the length of the call, so the function may replace or
// clear the very SharedFunction (or Callback) it was called through:
//
//     stored = [&] { stored = nullptr; };   // safe: the running lambda lives until it returns
//     stored();
//
// Frame thread only: the count is a plain integer and the pool does not lock.

#include <concepts>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/BlockPool.h"

namespace game {

template <class Signature>
class SharedFunction;

/// A function object (not a SharedFunction itself, nor nullptr) that can stand for R(Args...).
template <class F, class Self, class R, class... Args>
concept StoredFunctionFor = !std::same_as<std::remove_cvref_t<F>, Self> &&
                            !std::same_as<std::remove_cvref_t<F>, std::nullptr_t> &&
                            std::is_invocable_r_v<R, std::decay_t<F>&, Args...>;

template <class R, class... Args>
class SharedFunction<R(Args...)> {
public:
    SharedFunction() = default;
    SharedFunction(std::nullptr_t) {}

    /// Holds `fn` (moved or copied into a pooled block). A null function pointer or an empty
    /// std::function gives an empty SharedFunction, as it would give an empty std::function.
    template <StoredFunctionFor<SharedFunction, R, Args...> F>
    SharedFunction(F&& fn) {
        if (IsNull(fn)) return;
        box_ = Make<std::decay_t<F>>(std::forward<F>(fn));
    }

    SharedFunction(const SharedFunction& other) noexcept : box_(other.box_) {
        if (box_) ++box_->refs;
    }
    SharedFunction(SharedFunction&& other) noexcept : box_(std::exchange(other.box_, nullptr)) {}
    SharedFunction& operator=(const SharedFunction& other) noexcept {
        SharedFunction(other).swap(*this);
        return *this;
    }
    SharedFunction& operator=(SharedFunction&& other) noexcept {
        SharedFunction(std::move(other)).swap(*this);
        return *this;
    }
    SharedFunction& operator=(std::nullptr_t) noexcept {
        SharedFunction().swap(*this);
        return *this;
    }
    ~SharedFunction() { Drop(box_); }

    void swap(SharedFunction& other) noexcept { std::swap(box_, other.box_); }

    /// True when a function is held.
    explicit operator bool() const { return box_ != nullptr; }

    /// Copies that hold this function (diagnostics and tests); 0 when empty.
    long use_count() const { return box_ ? box_->refs : 0; }

    /// Runs the function; throws std::bad_function_call when none is held.
    R operator()(Args... args) const {
        Box* box = box_;
        if (!box) throw std::bad_function_call();
        // Whatever the call does to this object, the block lives until the call returns.
        ++box->refs;
        struct Hold {
            Box* box;
            ~Hold() { Drop(box); }
        } hold{box};
        return box->call(*box, std::forward<Args>(args)...);
    }

private:
    struct Box {
        long refs = 1;
        R (*call)(Box&, Args&&...) = nullptr;
        void (*destroy)(Box*) noexcept = nullptr;
    };
    template <class F>
    struct Holder : Box {
        template <class G>
        explicit Holder(G&& g) : fn(std::forward<G>(g)) {}
        F fn;
    };

    template <class F, class G>
    static Box* Make(G&& fn) {
        static_assert(alignof(Holder<F>) <= alignof(std::max_align_t),
                      "the block pool aligns for fundamental types only");
        void* block = engine::pool::Allocate(sizeof(Holder<F>));
        Holder<F>* holder;
        try {
            holder = ::new (block) Holder<F>(std::forward<G>(fn));
        } catch (...) {
            engine::pool::Release(block, sizeof(Holder<F>));
            throw;
        }
        holder->call = [](Box& b, Args&&... args) -> R {
            if constexpr (std::is_void_v<R>) {
                std::invoke(static_cast<Holder<F>&>(b).fn, std::forward<Args>(args)...);
            } else {
                return std::invoke(static_cast<Holder<F>&>(b).fn, std::forward<Args>(args)...);
            }
        };
        holder->destroy = [](Box* b) noexcept {
            auto* h = static_cast<Holder<F>*>(b);
            h->~Holder();
            engine::pool::Release(h, sizeof(Holder<F>));
        };
        return holder;
    }

    template <class F>
    struct IsStdFunction : std::false_type {};
    template <class Sig>
    struct IsStdFunction<std::function<Sig>> : std::true_type {};

    template <class F>
    static bool IsNull(const F& fn) {
        if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>) {
            return fn == nullptr;
        } else if constexpr (IsStdFunction<F>::value) {
            return !fn;
        } else {
            return false;
        }
    }

    static void Drop(Box* box) noexcept {
        if (box && --box->refs == 0) box->destroy(box);
    }

    Box* box_ = nullptr;
};

}  // namespace game
