#pragma once
// The engine services of one app (the physics world, the tween runner, the input state, ...):
// one of each type, made on first use and destroyed with the app, after every object.

#include <map>
#include <memory>
#include <typeindex>

namespace engine {

/// Base of per-app engine services, reached through App::Service<T>().
class Service {
public:
    virtual ~Service() = default;
};

class ServiceRegistry {
public:
    /// The service of type T, made now when there is none yet.
    template <class T>
    T& Get() {
        auto it = services_.find(typeid(T));
        if (it == services_.end()) it = services_.emplace(typeid(T), std::make_unique<T>()).first;
        return static_cast<T&>(*it->second);
    }
    /// The service of type T, or nullptr when none was made.
    template <class T>
    T* Find() {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// Destroys every service (the app's end, once its objects are gone).
    void Clear() { services_.clear(); }

private:
    std::map<std::type_index, std::unique_ptr<Service>> services_;
};

}  // namespace engine
