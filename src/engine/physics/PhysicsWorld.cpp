#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// A Destroy of an object marks only that object until the end of the frame; its subtree is
// already on its way out.
bool BeingDestroyed(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t->gameObject().destroyRequested()) return true;
    return false;
}

bool CanHear(const Behaviour* b) {
    return b && b->isActiveAndEnabled() && !b->destroyRequested() &&
           !BeingDestroyed(b->gameObject());
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Room for a busy step from the start, so that the first contacts do not allocate.
    found_.reserve(64);
    pairs_.reserve(64);
    entering_.reserve(64);
    receivers_.reserve(16);
    enabledSince_.reserve(64);
    changed_.reserve(256);
    wideEntries_.reserve(16);
    proxies_.reserve(2048);
    order_.reserve(2048);
    activeWithBody_.reserve(256);
    activeWithoutBody_.reserve(256);
    hookId_ = App::Current().AddHook(FramePhase::AfterFixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
    if (App::Exists()) App::Current().RemoveHook(hookId_);
}

PhysicsWorld& PhysicsWorld::Current() {
    return App::Current().Service<PhysicsWorld>();
}

// ---------------------------------------------------------------- registry

void PhysicsWorld::Register(Collider& c) {
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    ++liveColliders_;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.slot_ >= colliders_.size() || colliders_[c.slot_] != &c) return;
    colliders_[c.slot_] = nullptr;
    c.slot_ = SIZE_MAX;
    --liveColliders_;
    collidersDirty_ = true;
}

void PhysicsWorld::NoteEnabled(Collider& c) {
    if (!indexValid_ || indexOverflow_) return;
    if (enabledSince_.size() == enabledSince_.capacity()) {
        indexOverflow_ = true;
        return;
    }
    enabledSince_.push_back({&c, c.slot_});
}

void PhysicsWorld::Register(Rigidbody& b) {
    b.slot_ = bodies_.size();
    bodies_.push_back(&b);
    ++bodyVersion_;
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b.slot_ >= bodies_.size() || bodies_[b.slot_] != &b) return;
    bodies_[b.slot_] = nullptr;
    b.slot_ = SIZE_MAX;
    bodiesDirty_ = true;
    ++bodyVersion_;
}

void PhysicsWorld::ForgetKeptState() {
    ++bodyVersion_;
    orderAxis_ = -1;
    for (Collider* c : colliders_)
        if (c) c->shapeKnown_ = false;
}

void PhysicsWorld::Compact() {
    // Only between steps: slots held by this step's pairs must stay valid while it delivers.
    if (collidersDirty_) {
        size_t w = 0;
        for (Collider* c : colliders_) {
            if (!c) continue;
            c->slot_ = w;
            colliders_[w++] = c;
        }
        colliders_.resize(w);
        collidersDirty_ = false;
    }
    if (bodiesDirty_) {
        size_t w = 0;
        for (Rigidbody* b : bodies_) {
            if (!b) continue;
            b->slot_ = w;
            bodies_[w++] = b;
        }
        bodies_.resize(w);
        bodiesDirty_ = false;
    }
}

// ---------------------------------------------------------------- detection

bool PhysicsWorld::Participates(const Collider& c) const {
    return c.isActiveAndEnabled() && !c.destroyRequested() && !BeingDestroyed(c.gameObject());
}

void PhysicsWorld::BuildBodyOwners() {
    bodyOwners_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i];
        if (!b || b->destroyRequested()) continue;
        bodyOwners_.push_back({&b->gameObject(), b, static_cast<uint32_t>(i)});
    }
    // The first body of an object (in component order, which is creation order) is its body.
    std::sort(bodyOwners_.begin(), bodyOwners_.end(), [](const BodyOwner& a, const BodyOwner& b) {
        if (a.owner != b.owner) return std::less<const GameObject*>()(a.owner, b.owner);
        return a.slot < b.slot;
    });
    bodyOwners_.erase(
        std::unique(bodyOwners_.begin(), bodyOwners_.end(),
                    [](const BodyOwner& a, const BodyOwner& b) { return a.owner == b.owner; }),
        bodyOwners_.end());
    // The colliders' kept bodies hold while every owner keeps its body in the same slot and no
    // chain of parents changed.
    const bool sameOwners =
        std::equal(bodyOwners_.begin(), bodyOwners_.end(), previousBodyOwners_.begin(),
                   previousBodyOwners_.end(), [](const BodyOwner& a, const BodyOwner& b) {
                       return a.owner == b.owner && a.body == b.body && a.slot == b.slot;
                   });
    if (!sameOwners || Transform::parentChanges() != parentChangesSeen_) ++bodyVersion_;
    parentChangesSeen_ = Transform::parentChanges();
    previousBodyOwners_.assign(bodyOwners_.begin(), bodyOwners_.end());
}

const PhysicsWorld::BodyOwner* PhysicsWorld::FindBody(const GameObject& go) const {
    if (bodyOwners_.empty()) return nullptr;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const GameObject* key = &t->gameObject();
        auto it = std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(), key,
                                   [](const BodyOwner& o, const GameObject* k) {
                                       return std::less<const GameObject*>()(o.owner, k);
                                   });
        if (it != bodyOwners_.end() && it->owner == key) return &*it;
    }
    return nullptr;
}

void PhysicsWorld::GatherProxies() {
    proxies_.clear();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (!c || !c->isActiveAndEnabled() || c->destroyRequested()) continue;
        // One walk up the chain for both questions: is an object on it being destroyed (then
        // the collider takes no part), and did a transform on it change since the shape was made.
        bool destroyed = false;
        bool unchanged = true;
        for (const Transform* t = &c->transform(); t; t = t->parent()) {
            if (t->gameObject().destroyRequested()) {
                destroyed = true;
                break;
            }
            if (t->changeStamp() > c->shapeStamp_) unchanged = false;
        }
        if (destroyed) continue;
        if (c->bodyVersion_ != bodyVersion_) {
            const BodyOwner* owner = FindBody(c->gameObject());
            c->body_ = owner ? owner->body : nullptr;
            c->bodySlot_ = owner ? owner->slot : UINT32_MAX;
            c->bodyVersion_ = bodyVersion_;
        }
        Proxy p;
        p.collider = c;
        p.body = c->body_;
        p.bodySlot = c->bodySlot_;
        p.serial = c->GetInstanceID();
        p.slot = static_cast<uint32_t>(i);
        p.activation = c->activation_;
        p.trigger = c->isTrigger;
        p.shape = &c->PlacedShape(unchanged);
        c->ShapeCorners(p.min, p.max);
        proxies_.push_back(p);
    }
}

bool PhysicsWorld::ReorderFromPrevious(int axis) {
    // The previous order is a permutation of this step's proxies only while their number is the
    // same. It is then nearly sorted when the same colliders take part (the usual case); when
    // some left and as many joined, the entries after them shift and the budget below decides.
    if (orderAxis_ != axis || order_.size() != proxies_.size()) return false;
    for (SortEntry& e : order_) {
        e.min = proxies_[e.proxy].min[axis];
        // A NaN has no place in the order: the full sort decides as it always did.
        if (std::isnan(e.min)) return false;
    }
    // Only boxes that passed a neighbour are out of place. Past the budget they moved too much
    // for this to pay, and the caller sorts afresh (it refills order_ first).
    size_t budget = 4 * order_.size() + 64;
    for (size_t k = 1; k < order_.size(); ++k) {
        const SortEntry e = order_[k];
        size_t j = k;
        while (j > 0 && SortsBefore(e, order_[j - 1])) {
            order_[j] = order_[j - 1];
            --j;
            if (--budget == 0) return false;
        }
        order_[j] = e;
    }
    return true;
}

void PhysicsWorld::Sweep() {
    found_.clear();
    if (proxies_.size() < 2) {
        order_.clear();
        for (uint32_t i = 0; i < proxies_.size(); ++i) order_.push_back({proxies_[i].min[0], i});
        sweepAxis_ = 0;
        orderAxis_ = -1;
        return;
    }
    // Sweep along the axis on which the boxes' centres spread most, so that few boxes share a
    // stretch of it.
    glm::dvec3 sum(0.0);
    glm::dvec3 sumSq(0.0);
    for (const Proxy& p : proxies_) {
        const glm::dvec3 c = (glm::dvec3(p.min) + glm::dvec3(p.max)) * 0.5;
        sum += c;
        sumSq += c * c;
    }
    const double n = static_cast<double>(proxies_.size());
    const glm::dvec3 variance = sumSq / n - (sum / n) * (sum / n);
    sweepAxis_ = 0;
    if (variance.y > variance[sweepAxis_]) sweepAxis_ = 1;
    if (variance.z > variance[sweepAxis_]) sweepAxis_ = 2;
    const int axis = sweepAxis_;

    if (!ReorderFromPrevious(axis)) {
        order_.clear();
        for (uint32_t i = 0; i < proxies_.size(); ++i) order_.push_back({proxies_[i].min[axis], i});
        std::sort(order_.begin(), order_.end(), SortsBefore);
        ++fullSorts_;
    }
    orderAxis_ = axis;

    // Two open lists: a box without a body only needs testing against boxes with one.
    activeWithBody_.clear();
    activeWithoutBody_.clear();
    auto sweepList = [&](std::vector<uint32_t>& open, const Proxy& p) {
        for (size_t k = 0; k < open.size();) {
            const Proxy& q = proxies_[open[k]];
            if (q.max[axis] < p.min[axis]) {
                open[k] = open.back();
                open.pop_back();
                continue;
            }
            TestPair(p, q);
            ++k;
        }
    };
    for (const SortEntry& e : order_) {
        const Proxy& p = proxies_[e.proxy];
        sweepList(activeWithBody_, p);
        if (p.body) sweepList(activeWithoutBody_, p);
        (p.body ? activeWithBody_ : activeWithoutBody_).push_back(e.proxy);
    }
}

void PhysicsWorld::TestPair(const Proxy& a, const Proxy& b) {
    for (int i = 0; i < 3; ++i)
        if (a.max[i] < b.min[i] || b.max[i] < a.min[i]) return;
    if (a.body && a.body == b.body) return;
    if (!ShapesOverlap(*a.shape, *b.shape)) return;
    const Proxy& lo = a.serial < b.serial ? a : b;
    const Proxy& hi = a.serial < b.serial ? b : a;
    found_.push_back({lo.serial, hi.serial, lo.activation, hi.activation, lo.collider, hi.collider,
                      lo.body, hi.body, lo.slot, hi.slot, lo.bodySlot, hi.bodySlot,
                      a.trigger || b.trigger});
}

void PhysicsWorld::FindEntering() {
    std::sort(found_.begin(), found_.end(), [](const Pair& a, const Pair& b) {
        return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi;
    });
    entering_.clear();
    size_t prev = 0;
    for (uint32_t i = 0; i < found_.size(); ++i) {
        const Pair& cur = found_[i];
        while (prev < pairs_.size() && (pairs_[prev].lo < cur.lo ||
                                        (pairs_[prev].lo == cur.lo && pairs_[prev].hi < cur.hi)))
            ++prev;
        const bool known = prev < pairs_.size() && pairs_[prev].lo == cur.lo &&
                           pairs_[prev].hi == cur.hi &&
                           pairs_[prev].loActivation == cur.loActivation &&
                           pairs_[prev].hiActivation == cur.hiActivation;
        if (!known) entering_.push_back(i);
    }
    pairs_.swap(found_);
    found_.clear();
}

// ---------------------------------------------------------------- delivery

bool PhysicsWorld::ColliderLive(const Collider* c, uint32_t slot, uint32_t activation) const {
    return slot < colliders_.size() && colliders_[slot] == c && c->activation_ == activation &&
           Participates(*c);
}

bool PhysicsWorld::PairLive(const Pair& p) const {
    return ColliderLive(p.loCollider, p.loSlot, p.loActivation) &&
           ColliderLive(p.hiCollider, p.hiSlot, p.hiActivation);
}

Rigidbody* PhysicsWorld::LiveBody(Rigidbody* body, uint32_t slot) const {
    if (!body || slot >= bodies_.size() || bodies_[slot] != body) return nullptr;
    return body->destroyRequested() ? nullptr : body;
}

void PhysicsWorld::DeliverSide(const Pair& pair, bool loSide) {
    if (!PairLive(pair)) return;
    Collider* self = loSide ? pair.loCollider : pair.hiCollider;
    Collider* other = loSide ? pair.hiCollider : pair.loCollider;
    auto selfBody = [&] {
        return loSide ? LiveBody(pair.loBody, pair.loBodySlot)
                      : LiveBody(pair.hiBody, pair.hiBodySlot);
    };
    auto otherBody = [&] {
        return loSide ? LiveBody(pair.hiBody, pair.hiBodySlot)
                      : LiveBody(pair.loBody, pair.loBodySlot);
    };

    // The listeners are taken before any of them runs: components added by a callback wait
    // for the next contact.
    receivers_.clear();
    auto collect = [this](const GameObject& go) {
        for (const auto& c : go.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers_.emplace_back(b);
    };
    GameObject& selfObject = self->gameObject();
    collect(selfObject);
    if (Rigidbody* body = selfBody(); body && &body->gameObject() != &selfObject)
        collect(body->gameObject());

    for (const Ref<Behaviour>& ref : receivers_) {
        if (!PairLive(pair)) return;
        Behaviour* b = ref.get();
        if (!CanHear(b)) continue;
        if (pair.trigger) {
            b->OnTriggerEnter(*other);
            continue;
        }
        Rigidbody* mine = selfBody();
        Rigidbody* theirs = otherBody();
        Collision collision;
        collision.collider = other;
        collision.gameObject = &other->gameObject();
        collision.rigidbody = theirs;
        collision.transform = &other->transform();
        collision.relativeVelocity =
            (theirs ? theirs->velocity : glm::vec3(0.f)) - (mine ? mine->velocity : glm::vec3(0.f));
        b->OnCollisionEnter(collision);
    }
}

void PhysicsWorld::Deliver(const Pair& pair) {
    DeliverSide(pair, true);
    DeliverSide(pair, false);
}

void PhysicsWorld::Step() {
    if (stepping_) {
        log::Error("Physics step requested from inside a contact callback; ignored");
        return;
    }
    stepping_ = true;
    indexValid_ = false;
    Compact();
    BuildBodyOwners();
    GatherProxies();
    Sweep();
    BuildIndex();
    FindEntering();
    for (uint32_t index : entering_) Deliver(pairs_[index]);
    receivers_.clear();
    stepping_ = false;
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::BuildIndex() {
    // Much longer than the average entry along the axis: tested by every query instead.
    double total = 0.0;
    for (const Proxy& p : proxies_) total += p.max[sweepAxis_] - p.min[sweepAxis_];
    const double wide = proxies_.empty() ? 0.0 : 8.0 * total / static_cast<double>(proxies_.size());
    wideEntries_.clear();
    indexSpan_ = 0.f;
    indexOverflow_ = false;
    for (uint32_t k = 0; k < order_.size(); ++k) {
        const Proxy& p = proxies_[order_[k].proxy];
        const float extent = p.max[sweepAxis_] - p.min[sweepAxis_];
        if (extent > wide && wideEntries_.size() < wideEntries_.capacity())
            wideEntries_.push_back(k);
        else
            indexSpan_ = std::max(indexSpan_, extent);
    }
    journal_.Open();
    journalSeen_ = 0;
    enabledSince_.clear();
    enabledSeen_ = 0;
    registeredSeen_ = colliders_.size();
    changed_.clear();
    ++changedMark_;
    indexValid_ = true;
}

void PhysicsWorld::MarkChanged(Collider* c) {
    if (!c || c->changedMark_ == changedMark_) return;
    if (changed_.size() == changed_.capacity()) {
        indexOverflow_ = true;
        return;
    }
    c->changedMark_ = changedMark_;
    changed_.push_back({c, c->slot_});
}

void PhysicsWorld::MarkSubtree(const Transform& t) {
    const GameObject& go = t.gameObject();
    if (go.enabledColliderCount() > 0) {
        for (const auto& component : go.components())
            if (auto* c = dynamic_cast<Collider*>(component.get())) MarkChanged(c);
    }
    for (const Transform* child : t.children()) MarkSubtree(*child);
}

bool PhysicsWorld::RefreshIndex() {
    if (!indexValid_ || stepping_ || indexOverflow_) return false;
    if (!journal_.isOpen() || journal_.overflowed()) return false;
    for (; registeredSeen_ < colliders_.size(); ++registeredSeen_)
        MarkChanged(colliders_[registeredSeen_]);
    for (; enabledSeen_ < enabledSince_.size(); ++enabledSeen_) {
        const ColliderAt& at = enabledSince_[enabledSeen_];
        if (at.slot < colliders_.size() && colliders_[at.slot] == at.collider)
            MarkChanged(at.collider);
    }
    const std::vector<Transform*>& moved = journal_.entries();
    for (; journalSeen_ < moved.size(); ++journalSeen_)
        if (const Transform* t = moved[journalSeen_]) MarkSubtree(*t);
    return !indexOverflow_;
}

bool PhysicsWorld::TestQuery(Collider& c, const WorldShape& query, const Bounds& queryBounds) {
    // Participates(c), with the walk up the objects left until the boxes meet: most candidates
    // are out of reach, and that walk reads an object per level.
    if (!c.isActiveAndEnabled() || c.destroyRequested()) return false;
    const WorldShape& shape = c.worldShape();
    return shape.bounds().Intersects(queryBounds) && !BeingDestroyed(c.gameObject()) &&
           ShapesOverlap(query, shape);
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                 std::vector<Collider*>& results) {
    results.clear();
    if (!(radius >= 0.f)) {
        log::Error("OverlapSphere needs a radius of 0 or more");
        return;
    }
    const WorldShape query = WorldShape::Sphere(center, radius);
    const Bounds queryBounds = query.bounds();
    if (!RefreshIndex()) {
        // The registry keeps creation order (it is compacted in order), so the results do too.
        for (Collider* c : colliders_)
            if (c && TestQuery(*c, query, queryBounds)) results.push_back(c);
        return;
    }
    // Unchanged colliders are where the step saw them: only entries meeting the query's range
    // along the axis can overlap it. The range is widened by a little more than rounding, which
    // only adds candidates for the exact test.
    const int axis = sweepAxis_;
    const double qlo = queryBounds.min()[axis];
    const double qhi = queryBounds.max()[axis];
    const double slack = 1e-5 * (1.0 + std::abs(qlo) + std::abs(qhi) + indexSpan_);
    const double lo = qlo - slack;
    const double hi = qhi + slack;
    const double firstMin = lo - indexSpan_ - slack;
    auto live = [this](Collider* c, size_t slot) {
        // A destroyed collider's slot is not reused before the next step.
        return slot < colliders_.size() && colliders_[slot] == c;
    };
    auto test = [&](const SortEntry& e) {
        const Proxy& p = proxies_[e.proxy];
        if (p.max[axis] < lo) return;
        Collider* c = p.collider;
        if (!live(c, p.slot) || c->changedMark_ == changedMark_) return;
        if (TestQuery(*c, query, queryBounds)) results.push_back(c);
    };
    auto first = std::lower_bound(order_.begin(), order_.end(), firstMin,
                                  [](const SortEntry& e, double v) { return e.min < v; });
    for (auto it = first; it != order_.end() && it->min <= hi; ++it) test(*it);
    for (uint32_t k : wideEntries_)
        if (order_[k].min < firstMin) test(order_[k]);
    for (const ColliderAt& at : changed_)
        if (live(at.collider, at.slot) && TestQuery(*at.collider, query, queryBounds))
            results.push_back(at.collider);
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->slot_ < b->slot_; });
}

}  // namespace engine
