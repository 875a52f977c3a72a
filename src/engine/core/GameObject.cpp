/*
 * Wakes, enables and disables an object's behaviours as components are attached and active states
 * change. SetActive and UpdateActiveFromParent work out whether the parent is active and pass that
 * to PropagateActive, which recomputes the state down the tree and has RunActivation make the
 * callbacks. The behaviour flags awoken_ and enabledCalled_ keep Awake to one call and pair
 * OnEnable with OnDisable.
 */
#include "engine/core/GameObject.h"

#include "engine/core/App.h"
#include "engine/util/Log.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string_view name, Transform* parent) {
    return App::Current().objects().CreateObject(name, parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    App::Current().objects().RegisterBehaviour(*b);
    // On a sleeping or inactive object the behaviour is only registered; RunActivation wakes it
    // later.
    if (asleep_ || !activeInHierarchy_) return;
    b->awoken_ = true;
    b->Awake();
    // Awake may have disabled the behaviour, deactivated the object or already led to OnEnable, so
    // all of this is checked after it.
    if (b->enabled_ && activeInHierarchy_ && !b->enabledCalled_ && !b->destroyRequested_) {
        b->enabledCalled_ = true;
        b->OnEnable();
        App::Current().starts().Queue(*b);
    }
}

void GameObject::SetActive(bool value) {
    if (activating_) {
        log::Error("SetActive(" + std::string(value ? "true" : "false") + ") on '" + name_ +
                   "' refused: its activation is already changing");
        return;
    }
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    bool parentActive = !p || p->gameObject().activeInHierarchy_;
    activating_ = true;
    PropagateActive(parentActive);
    activating_ = false;
}

void GameObject::UpdateActiveFromParent() {
    Transform* p = transform_->parent();
    bool parentActive = !p || p->gameObject().activeInHierarchy_;
    PropagateActive(parentActive);
}

void GameObject::PropagateActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk here, since the children depend on this object only
    // through activeInHierarchy_.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!asleep_ && !destroyRequested_) RunActivation(now);
    // Children follow this object's state as it is after the callbacks.
    for (size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject().PropagateActive(activeInHierarchy_);
}

void GameObject::RunActivation(bool nowActive) {
    // Indexed because a callback may add components and reallocate the list.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b || b->destroyRequested_) continue;
        if (nowActive) {
            if (!activeInHierarchy_) return;  // a callback deactivated us again
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (b->enabled_ && activeInHierarchy_ && !b->enabledCalled_) {
                // Set before the callback, so a nested activation cannot call OnEnable a second
                // time.
                b->enabledCalled_ = true;
                b->OnEnable();
                App::Current().starts().Queue(*b);
            }
        } else if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            App::Current().routines().StopAll(*b);
            b->OnDisable();
        }
    }
}

}  // namespace engine
