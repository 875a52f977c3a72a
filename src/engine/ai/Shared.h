#pragma once
// A node parameter: a constant, or bound to a blackboard entry and read there at every use, so
// that game code (or another node) changing the entry is seen by the next read. Once the entry
// exists, the parameter keeps where it lives on the board (entries are never removed), so a
// read is not a search by name.
//
//   engine::SharedFloat Range{400.f};         // constant until the loader binds it
//   float r = Range.Value();

#include <string>

#include "engine/ai/Blackboard.h"

namespace engine {

template <class T>
class Shared {
public:
    Shared() = default;
    Shared(T constant) : constant_(std::move(constant)) {}

    /// The constant, or the bound entry's value (the constant when the entry is absent or of
    /// another kind).
    T Value() const { return Peek(); }
    /// The value in place: the constant, or the bound entry while it holds a T; valid until the
    /// parameter or the entry is next changed.
    const T& Peek() const {
        if (board_) {
            if (!entry_) entry_ = board_->Find<T>(key_);
            if (entry_) return *entry_;
        }
        return constant_;
    }
    /// Writes the bound entry, or the constant when unbound.
    void SetValue(T value) {
        if (board_)
            board_->Set<T>(key_, std::move(value));
        else
            constant_ = std::move(value);
    }

    void SetConstant(T value) {
        board_ = nullptr;
        entry_ = nullptr;
        key_.clear();
        constant_ = std::move(value);
    }
    void Bind(Blackboard& board, std::string key) {
        board_ = &board;
        entry_ = nullptr;
        key_ = std::move(key);
    }
    bool bound() const { return board_ != nullptr; }
    const std::string& key() const { return key_; }

private:
    T constant_{};
    Blackboard* board_ = nullptr;
    /// The bound entry's value once it was found holding a T.
    mutable const T* entry_ = nullptr;
    std::string key_;
};

using SharedFloat = Shared<float>;
using SharedInt = Shared<int>;
using SharedBool = Shared<bool>;
using SharedString = Shared<std::string>;
using SharedVec3 = Shared<glm::vec3>;
/// An object (a Ref: reads empty once the object is destroyed).
using SharedObject = Shared<Ref<GameObject>>;
using SharedTransform = Shared<Ref<Transform>>;

}  // namespace engine
