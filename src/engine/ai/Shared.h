#pragma once
// A node parameter: a constant, or bound to a blackboard entry and read there at every use, so
// that game code (or another node) changing the entry is seen by the next read.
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
    T Value() const {
        if (board_) {
            if (auto v = board_->Get<T>(key_)) return *v;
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
        key_.clear();
        constant_ = std::move(value);
    }
    void Bind(Blackboard& board, std::string key) {
        board_ = &board;
        key_ = std::move(key);
    }
    bool bound() const { return board_ != nullptr; }
    const std::string& key() const { return key_; }

private:
    T constant_{};
    Blackboard* board_ = nullptr;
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
