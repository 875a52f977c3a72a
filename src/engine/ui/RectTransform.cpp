#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// The active layout pass (0 when none). Frame-thread only, like everything that touches widgets.
uint64_t g_activePass = 0;
uint64_t g_lastPass = 0;
// See RectTransform::generation().
uint64_t g_generation = 1;
// The source of rectangle versions: a value no rectangle had before, so that a child that sees
// a new parent at the address of a destroyed one still notices.
uint64_t g_lastVersion = 0;

/// Reused storage for the parent chains of UpdateLayout, so that laying out allocates nothing
/// once warm. Layout never runs user code, but a chain may be laid out from inside another
/// (a driver reading a rectangle), hence the stack discipline of `base` above.
std::vector<const RectTransform*>& ChainScratch() {
    static std::vector<const RectTransform*> chain;
    return chain;
}

RectTransform* RectOf(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->destroyRequested()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c.get())) return rt;
    }
    return nullptr;
}

/// An object without a rectangle between UI objects: what lies below it is laid out as the
/// queries would, each rectangle against its own parent chain.
void LayOutBelowPlainObject(const Transform& t) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    for (const Transform* child : t.children()) {
        if (RectTransform* rt = RectOf(child->gameObject()))
            rt->UpdateLayoutOfSubtree();
        else
            LayOutBelowPlainObject(*child);
    }
}

}  // namespace

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent).AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, RectTransform& parent) {
    return Create(std::move(name), &parent.transform());
}

RectTransform::RectTransform() {
    ++g_generation;
}

RectTransform::~RectTransform() {
    ++g_generation;
}

uint64_t RectTransform::generation() {
    return g_generation;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    anchorMin_ = v;
    MarkDirty();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    anchorMax_ = v;
    MarkDirty();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkDirty();
}
void RectTransform::SetPivot(glm::vec2 v) {
    pivot_ = v;
    MarkDirty();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    sizeDelta_ = v;
    MarkDirty();
}

glm::vec2 RectTransform::anchoredPosition() const {
    UpdateLayout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    anchoredPosition_ = v;
    MarkDirty();
}

void RectTransform::StretchToParent() {
    SetAnchors({0.f, 0.f}, {1.f, 1.f});
    SetSizeDelta({0.f, 0.f});
    SetAnchoredPosition({0.f, 0.f});
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 anchoredPos) {
    SetAnchors(anchor, anchor);
    SetPivot(anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(anchoredPos);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = parentRect();
    glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.f);
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 delta = sizeDelta_;
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (parent != parentTransformSeen_ || parentRectGeneration_ != g_generation) {
        parentTransformSeen_ = parent;
        parentRect_ = parent ? RectOf(parent->gameObject()) : nullptr;
        parentRectGeneration_ = g_generation;
    }
    // A rectangle being destroyed is no longer the parent's, though it still exists.
    if (parentRect_ && parentRect_->destroyRequested()) return RectOf(parent->gameObject());
    return parentRect_;
}

RectTransform* RectTransform::ChildRect(size_t index, const Transform& child) const {
    if (childRectsGeneration_ != g_generation) {
        childRects_.clear();
        childRectsGeneration_ = g_generation;
    }
    if (index < childRects_.size() && childRects_[index].first == &child) {
        RectTransform* rt = childRects_[index].second;
        if (rt && rt->destroyRequested()) return RectOf(child.gameObject());
        return rt;
    }
    // The children changed from here on: look them up again as they come.
    childRects_.resize(std::min(childRects_.size(), index));
    RectTransform* rt = RectOf(child.gameObject());
    childRects_.emplace_back(&child, rt);
    return rt;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Drivers RectTransform::drivers() const {
    const auto& components = gameObject().components();
    if (components.size() != driversComponentCount_) {
        drivers_ = {};
        for (const auto& c : components) {
            if (!drivers_.canvas) drivers_.canvas = dynamic_cast<Canvas*>(c.get());
            if (!drivers_.safeArea) drivers_.safeArea = dynamic_cast<SafeArea*>(c.get());
            if (!drivers_.layout) drivers_.layout = dynamic_cast<LayoutGroup*>(c.get());
        }
        driversComponentCount_ = components.size();
    }
    Drivers d = drivers_;
    if (d.canvas && d.canvas->destroyRequested()) d.canvas = nullptr;
    if (d.safeArea && (d.safeArea->destroyRequested() || !d.safeArea->enabled()))
        d.safeArea = nullptr;
    if (d.layout && (d.layout->destroyRequested() || !d.layout->enabled())) d.layout = nullptr;
    return d;
}

RectTransform::LayoutPass::LayoutPass() : owner_(g_activePass == 0) {
    if (owner_) g_activePass = ++g_lastPass;
}

RectTransform::LayoutPass::~LayoutPass() {
    if (owner_) g_activePass = 0;
}

void RectTransform::UpdateLayout() const {
    if (g_activePass != 0 && laidOutInPass_ == g_activePass) return;
    // The chain from this object up to the outermost UI ancestor, laid out top-down so that each
    // node sees its parent's final size.
    std::vector<const RectTransform*>& chain = ChainScratch();
    size_t base = chain.size();
    for (const RectTransform* rt = this; rt; rt = rt->parentRect()) chain.push_back(rt);
    for (size_t i = chain.size(); i-- > base;) {
        const RectTransform* node = chain[i];
        if (g_activePass != 0 && node->laidOutInPass_ == g_activePass) continue;
        const RectTransform* parent = i + 1 < chain.size() ? chain[i + 1] : nullptr;
        const Drivers d = node->drivers();
        if (node->NeedsLayout(parent, d)) node->LayoutNode(parent, d);
        node->laidOutInPass_ = g_activePass;
    }
    chain.resize(base);
}

void RectTransform::UpdateLayoutOfSubtree() const {
    LayOutSubtree(parentRect());
}

void RectTransform::LayOutSubtree(const RectTransform* parent) const {
    const GameObject& go = gameObject();
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    if (g_activePass == 0 || laidOutInPass_ != g_activePass) {
        const Drivers d = drivers();
        if (NeedsLayout(parent, d)) LayoutNode(parent, d);
        laidOutInPass_ = g_activePass;
    }
    const auto& children = transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        const Transform& child = *children[i];
        if (RectTransform* rt = ChildRect(i, child)) {
            rt->LayOutSubtree(this);
        } else {
            LayOutBelowPlainObject(child);
        }
    }
}

bool RectTransform::NeedsLayout(const RectTransform* parent, const Drivers& d) const {
    if (dirty_ || parent != parentSeen_ || d != driversSeen_) return true;
    // A group places its children: it reads their sizes, order and activity, which no setter of
    // its own reports.
    if (d.layout) return true;
    const Transform& t = transform();
    if (!parent) {
        if (!d.canvas) return false;
        // The root canvas's placement also depends on the objects above it.
        return !t.UnchangedSince(stampAfter_) || Screen::width != screenWidthSeen_ ||
               Screen::height != screenHeightSeen_ || d.canvas->scaleFactor() != scaleFactorSeen_;
    }
    if (parent->version_ != parentVersionSeen_ || t.changeStamp() != stampAfter_) return true;
    if (d.safeArea) {
        const Screen::Rect& a = Screen::safeArea;
        return Screen::width != screenWidthSeen_ || Screen::height != screenHeightSeen_ ||
               safeAreaSeen_ != std::array<float, 4>{a.x, a.y, a.width, a.height};
    }
    return false;
}

void RectTransform::LayoutNode(const RectTransform* parent, const Drivers& d) const {
    ComputeLayout(parent, d);
    dirty_ = false;
    parentSeen_ = parent;
    parentVersionSeen_ = parent ? parent->version_ : 0;
    driversSeen_ = d;
    stampAfter_ = transform().changeStamp();
    screenWidthSeen_ = Screen::width;
    screenHeightSeen_ = Screen::height;
    const Screen::Rect& a = Screen::safeArea;
    safeAreaSeen_ = {a.x, a.y, a.width, a.height};
    scaleFactorSeen_ = !parent && d.canvas ? d.canvas->scaleFactor() : 0.f;
    if (version_ == 0 || size_ != versionSize_ || pivot_ != versionPivot_) {
        version_ = ++g_lastVersion;
        versionSize_ = size_;
        versionPivot_ = pivot_;
    }
}

void RectTransform::ComputeLayout(const RectTransform* parent, const Drivers& d) const {
    Transform& t = transform();

    if (!parent) {
        if (d.canvas) {
            // A root canvas covers the screen: its pivot sits at the pivot's fraction of the
            // screen, and its scale maps canvas units to pixels.
            float w = static_cast<float>(std::max(Screen::width, 0));
            float h = static_cast<float>(std::max(Screen::height, 0));
            float s = d.canvas->scaleFactor();
            size_ = {w / s, h / s};
            anchoredPosition_ = {0.f, 0.f};
            t.SetPosition({pivot_.x * w, pivot_.y * h, 0.f});
            t.SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.f);
            auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
            t.SetLocalScale({safeDiv(s, parentScale.x), safeDiv(s, parentScale.y), 1.f});
        } else {
            size_ = sizeDelta_;
        }
        return;
    }

    auto* self = const_cast<RectTransform*>(this);
    if (d.safeArea) d.safeArea->Drive(*self);

    glm::vec2 parentSize = parent->size_;
    glm::vec2 parentMin = -parent->pivot_ * parentSize;
    size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    if (d.layout) {
        // A group that sizes itself to its children may change the size delta just computed.
        d.layout->FitSelf(*self, size_);
        size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    }
    glm::vec2 reference =
        parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);

    glm::vec3 local = t.localPosition();
    bool moved = written_ && local != lastWritten_;
    if (moved && !authoritative_) {
        // Someone moved the Transform since the last layout: keep the widget where they put it.
        // After a reparent that kept the world position, the move is relative to the new parent.
        glm::vec2 base = t.parent() == lastParent_ ? lastReference_ : reference;
        anchoredPosition_ = glm::vec2(local) - base;
    }
    local = glm::vec3(reference + anchoredPosition_, local.z);
    t.SetLocalPosition(local);
    lastWritten_ = local;
    lastReference_ = reference;
    lastParent_ = t.parent();
    written_ = true;
    authoritative_ = false;

    if (d.layout) d.layout->ArrangeChildren(*self, size_);
}

Rect RectTransform::rect() const {
    UpdateLayout();
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    glm::mat4 m = transform().localToWorldMatrix();
    auto world = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.f, 1.f)); };
    return {world(r.xMin(), r.yMin()), world(r.xMin(), r.yMax()), world(r.xMax(), r.yMax()),
            world(r.xMax(), r.yMin())};
}

Rect RectTransform::ScreenRect() const {
    auto corners = GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

bool RectTransform::ScreenPointToLocal(glm::vec2 pixel, glm::vec2& local) const {
    UpdateLayout();
    glm::mat4 m = transform().localToWorldMatrix();
    // Only the plane of the widget matters: solve the 2x2 system of its x and y axes.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    if (!(std::abs(det) > 1e-12f)) return false;
    glm::vec2 p = pixel - glm::vec2(m[3][0], m[3][1]);
    local = {(d * p.x - b * p.y) / det, (-c * p.x + a * p.y) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 pixel) const {
    glm::vec2 local;
    if (!ScreenPointToLocal(pixel, local)) return false;
    return Rect(-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y).Contains(local);
}

glm::vec3 RectTransform::position() const {
    UpdateLayout();
    return transform().position();
}

void RectTransform::SetPosition(const glm::vec3& world) {
    UpdateLayout();
    transform().SetPosition(world);
    if (!parentRect()) return;
    anchoredPosition_ = glm::vec2(transform().localPosition()) - lastReference_;
    lastWritten_ = transform().localPosition();
    authoritative_ = true;
}

}  // namespace engine
