/*
 * Forwards a component's identity queries to its owning object, and switches behaviours on and off
 * with their hooks. Routines and timed calls are handed to the current app's scheduler and
 * timed-call list together with the behaviour they belong to, so these calls need a running app.
 * Disabling ends the routines but leaves timed calls pending.
 */
#include "engine/core/Component.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/util/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

// The name is cached on first use: a call from a base class constructor, where typeid sees only
// that base, would keep the base's name for good.
const std::string& Component::TypeName() const {
    if (typeName_.empty()) typeName_ = DemangledTypeName(typeid(*this));
    return typeName_;
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject& go = gameObject();
    // On an inactive or sleeping object only the flag changes; no hook runs here.
    if (!go.activeInHierarchy() || go.asleep_ || destroyRequested()) return;
    if (value) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        // Awake may itself disable this behaviour or deactivate the object, so the state is read
        // again. If Awake switched it off and on, the nested call has already run OnEnable, and
        // enabledCalled_ prevents a second one.
        if (enabled_ && !enabledCalled_ && go.activeInHierarchy()) {
            enabledCalled_ = true;
            OnEnable();
            App::Current().starts().Queue(*this);
        }
    } else if (enabledCalled_) {
        // Cleared before OnDisable runs, so a nested call from that hook cannot run it twice.
        enabledCalled_ = false;
        App::Current().routines().StopAll(*this);
        OnDisable();
    }
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    GameObject& go = gameObject();
    if (!go.activeInHierarchy() || go.asleep_ || !enabled_ || destroyRequested()) {
        log::Warning("Routine not started: '" + go.name() + "' (" + TypeName() +
                     ") is inactive or disabled");
        return {};
    }
    return App::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { App::Current().routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { App::Current().routines().StopAll(*this); }

void Behaviour::Invoke(std::function<void()> fn, float delay) {
    Invoke(std::string(), std::move(fn), delay);
}

void Behaviour::Invoke(std::string key, std::function<void()> fn, float delay) {
    App::Current().timedCalls().Add({this, std::move(key), std::move(fn),
                                 Time::time + std::max(0.f, delay), 0.f, Time::frameCount});
}

void Behaviour::InvokeRepeating(std::string key, std::function<void()> fn, float firstDelay,
                                float interval) {
    // The negated test refuses NaN as well; 0 is the interval Invoke passes for a single call.
    if (!(interval > 0.f)) {
        log::Error("InvokeRepeating '" + key + "' on '" + name() +
                   "' refused: the interval must be greater than zero");
        return;
    }
    App::Current().timedCalls().Add({this, std::move(key), std::move(fn),
                                 Time::time + std::max(0.f, firstDelay), interval,
                                 Time::frameCount});
}

void Behaviour::CancelInvoke() { App::Current().timedCalls().Cancel(*this, nullptr); }

void Behaviour::CancelInvoke(std::string_view key) {
    std::string k(key);
    App::Current().timedCalls().Cancel(*this, &k);
}

bool Behaviour::IsInvoking() const { return App::Current().timedCalls().Has(*this, nullptr); }

bool Behaviour::IsInvoking(std::string_view key) const {
    std::string k(key);
    return App::Current().timedCalls().Has(*this, &k);
}

}  // namespace engine
