/*
 * Keeps the objects of two scenes and the lists of behaviours, and brings derived data up to date
 * lazily. CreateObject appends to a scene and, during a build, leaves the object asleep in
 * buildBatch_ until EndBuild wakes it. Changes to the scenes set allObjectsDirty_, and AllObjects
 * rebuilds its list when next asked. Behaviours store their own slots, so unregistering empties
 * them without a search, and CompactBehaviours later closes the gaps and renumbers.
 */
#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

/// Least room of a spare name string: the longest names the game gives its objects fit.
constexpr size_t kSpareNameRoom = 63;

}  // namespace

ObjectRegistry::ObjectRegistry()
    : persistent_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(-1, "Untitled")) {}

Scene& ObjectRegistry::ReplaceActiveScene(int buildIndex, std::string name) {
    active_ = std::make_unique<Scene>(buildIndex, std::move(name));
    // The cached list may still point into the scene just replaced, so it must be rebuilt before
    // its next use.
    allObjectsDirty_ = true;
    return *active_;
}

GameObject& ObjectRegistry::CreateObject(std::string_view name, Transform* parent) {
    Scene* scene = active_.get();
    if (parent && parent->gameObject().scene()) scene = parent->gameObject().scene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(NameStorage(name), scene));
    GameObject& go = *owned;
    scene->objects_.push_back(std::move(owned));
    allObjectsDirty_ = true;
    if (building()) {
        go.asleep_ = true;
        buildBatch_.push_back(&go);
    }
    if (parent) {
        go.transform_->parent_ = parent;
        parent->AddChild(go.transform_);
        go.transform_->Touch();
        // Set directly, without callbacks: the new object has only its Transform, so there is no
        // behaviour to notify.
        go.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return go;
}

std::string ObjectRegistry::NameStorage(std::string_view name) {
    std::string storage;
    // An empty string's capacity is its inline room, so short names leave the spares alone. Only
    // the last spare is tried; if it is too small, assign allocates as usual.
    if (name.size() > storage.capacity() && !spareNames_.empty() &&
        spareNames_.back().capacity() >= name.size()) {
        storage = std::move(spareNames_.back());
        spareNames_.pop_back();
    }
    storage.assign(name);
    return storage;
}

void ObjectRegistry::EndBuild() {
    // With two nested builds the inner call takes the depth from 2 to 1 and returns; the outer one
    // reaches 0 and goes on.
    if (--buildDepth_ > 0) return;
    auto lease = waking_.Borrow();
    std::vector<Ref<GameObject>>& refs = *lease;
    // The batch is copied out and cleared before anything wakes, so an Awake can start a build of
    // its own. Refs let the loops below skip objects that have died meanwhile.
    refs.assign(buildBatch_.begin(), buildBatch_.end());
    buildBatch_.clear();
    // The whole batch loses its asleep flag before the first Awake, so an Awake that activates a
    // later object, or adds a behaviour to it, takes effect at once.
    for (auto& r : refs)
        if (GameObject* go = r.get()) go->asleep_ = false;
    for (auto& r : refs) {
        GameObject* go = r.get();
        if (!go || go->destroyRequested_ || !go->activeInHierarchy_) continue;
        go->RunActivation(true);
    }
}

void ObjectRegistry::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) CollectSubtree(c->gameObject(), out);
}

void ObjectRegistry::MoveSubtreeToScene(GameObject& root, Scene& target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* go : subtree) {
        Scene* from = go->scene_;
        if (!from || from == &target) continue;
        auto& v = from->objects_;
        auto it = std::find_if(v.begin(), v.end(),
                               [&](const std::unique_ptr<GameObject>& o) { return o.get() == go; });
        if (it == v.end()) continue;
        // The source and target lists differ here, so push_back cannot invalidate the iterator
        // that the erase below needs.
        target.objects_.push_back(std::move(*it));
        v.erase(it);
        go->scene_ = &target;
    }
    allObjectsDirty_ = true;
}

void ObjectRegistry::MoveToPersistent(GameObject& go) {
    GameObject* root = &go;
    if (go.transform().parent()) {
        log::Warning("DontDestroyOnLoad on '" + go.name() +
                     "', which is not a root object: its root is kept instead");
        root = &go.transform().root()->gameObject();
    }
    MoveSubtreeToScene(*root, *persistent_);
}

const std::vector<GameObject*>& ObjectRegistry::AllObjects() {
    if (allObjectsDirty_) {
        allObjectsCache_.clear();
        for (auto& o : persistent_->objects_) allObjectsCache_.push_back(o.get());
        for (auto& o : active_->objects_) allObjectsCache_.push_back(o.get());
        allObjectsDirty_ = false;
    }
    return allObjectsCache_;
}

void ObjectRegistry::RemoveDeadObjects() {
    for (Scene* scene : {persistent_.get(), active_.get()}) {
        auto& v = scene->objects_;
        // One pass closes all the gaps and keeps the survivors in order, which AllObjects and
        // FindFirst rely on for theirs.
        v.erase(std::remove_if(v.begin(), v.end(),
                               [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); }),
                v.end());
    }
    allObjectsDirty_ = true;
}

void ObjectRegistry::RegisterBehaviour(Behaviour& b) {
    b.slot_ = behaviours_.size();
    behaviours_.push_back(&b);
    // A behaviour without frame calls stays off the second list and gets no callSlot_ here.
    if (b.frameCalls_ == 0) return;
    b.callSlot_ = frameCallers_.size();
    frameCallers_.push_back({&b, b.frameCalls_});
}

void ObjectRegistry::UnregisterBehaviour(Behaviour& b) {
    // A slot counts only if its entry points back to this behaviour. That guards against clearing
    // another's place when a slot was never assigned.
    if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) behaviours_[b.slot_] = nullptr;
    if (b.callSlot_ < frameCallers_.size() && frameCallers_[b.callSlot_].behaviour == &b)
        frameCallers_[b.callSlot_] = {nullptr, 0};
    behavioursDirty_ = true;
}

void ObjectRegistry::CompactBehaviours() {
    if (!behavioursDirty_) return;
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        Behaviour* b = behaviours_[r];
        if (!b) continue;
        // Entries shift down in place and their slots follow: [A, null, B] becomes [A, B], and B's
        // slot goes from 2 to 1.
        b->slot_ = w;
        behaviours_[w++] = b;
    }
    behaviours_.resize(w);
    w = 0;
    for (size_t r = 0; r < frameCallers_.size(); ++r) {
        const FrameCaller caller = frameCallers_[r];
        if (!caller.behaviour) continue;
        caller.behaviour->callSlot_ = w;
        frameCallers_[w++] = caller;
    }
    frameCallers_.resize(w);
    behavioursDirty_ = false;
}

void ObjectRegistry::ReserveHeadroom(double share) {
    // Written as a negation so that NaN is turned away along with zero and negative shares.
    if (!(share > 0.0)) return;
    // Rounds up: a share of 0.25 on 10 entries gives 10 + 3 = 13.
    auto roomFor = [share](size_t n) {
        return n + static_cast<size_t>(std::ceil(share * static_cast<double>(n)));
    };
    persistent_->objects_.reserve(roomFor(persistent_->objects_.size()));
    active_->objects_.reserve(roomFor(active_->objects_.size()));
    allObjectsCache_.reserve(roomFor(persistent_->objects_.size() + active_->objects_.size()));
    behaviours_.reserve(roomFor(behaviours_.size()));
    frameCallers_.reserve(roomFor(frameCallers_.size()));

    // Names that fit inside a string need no room; the spares fit the longest name seen.
    const size_t inlineRoom = std::string().capacity();
    size_t longNames = 0;
    size_t longest = kSpareNameRoom;
    for (const Scene* scene : {persistent_.get(), active_.get()}) {
        for (const auto& o : scene->objects_) {
            if (o->name().size() <= inlineRoom) continue;
            ++longNames;
            longest = std::max(longest, o->name().size());
        }
    }
    // A share of 0.5 with 5 long names wants 3 spares. Those left from an earlier call count
    // towards that, whatever their room, so calling again only tops them up.
    const size_t wanted = static_cast<size_t>(std::ceil(share * static_cast<double>(longNames)));
    spareNames_.reserve(wanted);
    while (spareNames_.size() < wanted) {
        spareNames_.emplace_back();
        spareNames_.back().reserve(longest);
    }
}

// Counts non-null entries, so the result can be below the list's size until the next compaction.
size_t ObjectRegistry::behaviourCount() const {
    return static_cast<size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

}  // namespace engine
