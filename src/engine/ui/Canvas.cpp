#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Bumped when a graphic or a canvas is enabled or disabled (see Canvas::DrawOrderChanged).
uint64_t g_drawOrderChanges = 0;

/// What the kept draw order was collected from, one entry per object the walk reached, in the
/// order it reached them: while every entry still holds, walking again would give the same list.
struct VisitedObject {
    const Transform* transform;
    /// The children as they were, in visitedChildren (none when the walk stopped here).
    uint32_t firstChild = 0;
    uint32_t childCount = 0;
    uint32_t componentCount = 0;
    bool active = false;
    bool destroyRequested = false;
    /// The disabled nested canvas that hid this subtree, if any.
    const Canvas* hiddenBy = nullptr;
};

/// The enabled canvases of the running app, so that drawing and hit-testing never scan the
/// whole scene for them.
class CanvasRegistry : public Service {
public:
    /// Room for a screen's worth of canvases and widgets, so that showing a panel for the first
    /// time does not grow the draw-order lists.
    CanvasRegistry() {
        canvases.reserve(64);
        roots.reserve(64);
        graphicsRoots.reserve(64);
        rootsSeen.reserve(64);
        graphics.reserve(1024);
        visited.reserve(2048);
        visitedChildren.reserve(2048);
    }

    std::vector<Canvas*> canvases;
    // Answers of the draw-order queries, kept for their capacity.
    std::vector<Canvas*> roots;
    std::vector<Canvas*> graphicsRoots;
    std::vector<Graphic*> graphics;

    // The kept draw order of `graphics`, made from these roots and objects.
    bool graphicsKept = false;
    uint64_t drawOrderChangesSeen = 0;
    std::vector<Canvas*> rootsSeen;
    std::vector<VisitedObject> visited;
    std::vector<const Transform*> visitedChildren;
};

void CollectRoots(const CanvasRegistry& registry, std::vector<Canvas*>& roots) {
    roots.clear();
    for (Canvas* c : registry.canvases)
        if (c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas())
            roots.push_back(c);
    // An insertion sort: stable like std::stable_sort, but with no buffer to allocate, and
    // there are only ever a few canvases.
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().GetInstanceID() < b->gameObject().GetInstanceID();
    };
    for (size_t i = 1; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        size_t j = i;
        for (; j > 0 && before(c, roots[j - 1]); --j) roots[j] = roots[j - 1];
        roots[j] = c;
    }
}

CanvasRegistry* Registry() {
    return App::Exists() ? App::Current().FindService<CanvasRegistry>() : nullptr;
}

/// Lays out the rectangles below an object that has none.
void LayOut(const GameObject& go) {
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        rt->UpdateLayoutOfSubtree();
        return;
    }
    for (Transform* child : go.transform().children()) LayOut(child->gameObject());
}

/// Collects the drawn graphics below `go` into `out`; with `visited`, also notes what the
/// answer was made from.
void Visit(const GameObject& go, const Canvas& root, std::vector<Graphic*>& out,
           CanvasRegistry* visited) {
    size_t entry = 0;
    if (visited) {
        entry = visited->visited.size();
        VisitedObject& v = visited->visited.emplace_back();
        v.transform = &go.transform();
        v.active = go.activeInHierarchy();
        v.destroyRequested = go.destroyRequested();
        v.componentCount = static_cast<uint32_t>(go.components().size());
    }
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    for (const auto& c : go.components()) {
        if (c->destroyRequested()) continue;
        if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && nested != &root) {
            if (!nested->enabled()) {
                if (visited) visited->visited[entry].hiddenBy = nested;
                return;
            }
        }
    }
    for (const auto& c : go.components()) {
        if (c->destroyRequested()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            out.push_back(g);
    }
    const auto& children = go.transform().children();
    if (visited) {
        VisitedObject& v = visited->visited[entry];
        v.firstChild = static_cast<uint32_t>(visited->visitedChildren.size());
        v.childCount = static_cast<uint32_t>(children.size());
        visited->visitedChildren.insert(visited->visitedChildren.end(), children.begin(),
                                        children.end());
    }
    for (Transform* child : children) Visit(child->gameObject(), root, out, visited);
}

/// Whether the kept draw order still holds for `roots` (the root canvases in their current
/// order, sorting orders included).
bool KeptDrawOrderHolds(const CanvasRegistry& registry, const std::vector<Canvas*>& roots) {
    if (!registry.graphicsKept || registry.drawOrderChangesSeen != g_drawOrderChanges ||
        registry.rootsSeen != roots)
        return false;
    // In the order of the walk, so that an object is looked at only once its parent's children
    // were found unchanged: an object still listed there is alive.
    for (const VisitedObject& v : registry.visited) {
        const GameObject& go = v.transform->gameObject();
        if (go.activeInHierarchy() != v.active || go.destroyRequested() != v.destroyRequested)
            return false;
        if (!v.active || v.destroyRequested) continue;
        if (go.components().size() != v.componentCount) return false;
        if (v.hiddenBy) {
            if (v.hiddenBy->enabled() || v.hiddenBy->destroyRequested()) return false;
            continue;
        }
        const auto& children = v.transform->children();
        if (children.size() != v.childCount ||
            !std::equal(children.begin(), children.end(),
                        registry.visitedChildren.begin() + v.firstChild))
            return false;
    }
    // A destroyed graphic is disabled only at the end of the frame, but is not drawn from the
    // moment its destruction is asked for.
    for (const Graphic* g : registry.graphics)
        if (g->destroyRequested()) return false;
    return true;
}

}  // namespace

Canvas::~Canvas() = default;

float Canvas::scaleFactor() const {
    float s = scaleFactor_;
    if (scalerGeneration_ != CanvasScaler::generation() ||
        (scaler_ && scaler_->destroyRequested())) {
        scaler_ = GetComponent<CanvasScaler>();
        scalerGeneration_ = CanvasScaler::generation();
    }
    if (CanvasScaler* scaler = scaler_; scaler && scaler->enabled())
        s = scaler->currentScaleFactor();
    return (std::isfinite(s) && s > 1e-4f) ? s : 1.f;
}

void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = factor;
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    if (!parent) return true;
    if (RectTransform* rt = rectTransform()) return !rt->parentRect();
    return !parent->gameObject().GetComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
    if (rectGeneration_ != RectTransform::generation() || (rect_ && rect_->destroyRequested())) {
        rect_ = GetComponent<RectTransform>();
        rectGeneration_ = RectTransform::generation();
    }
    return rect_;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    if (!isActiveAndEnabled()) return;
    Visit(gameObject(), *this, out, nullptr);
}

void Canvas::UpdateLayout() const {
    RectTransform::LayoutPass pass;
    if (RectTransform* rt = rectTransform())
        rt->UpdateLayoutOfSubtree();
    else
        LayOut(gameObject());
}

void Canvas::UpdateAllLayouts() {
    RectTransform::LayoutPass pass;
    for (Canvas* c : RootCanvasesInDrawOrder()) c->UpdateLayout();
}

void Canvas::DrawOrderChanged() {
    ++g_drawOrderChanges;
}

const std::vector<Canvas*>& Canvas::RootCanvasesInDrawOrder() {
    static const std::vector<Canvas*> kNone;
    CanvasRegistry* registry = Registry();
    if (!registry) return kNone;
    CollectRoots(*registry, registry->roots);
    return registry->roots;
}

const std::vector<Graphic*>& Canvas::GraphicsInDrawOrder() {
    static const std::vector<Graphic*> kNone;
    CanvasRegistry* registry = Registry();
    if (!registry) return kNone;
    // Its own list of roots, so that a caller walking RootCanvasesInDrawOrder may ask for this.
    CollectRoots(*registry, registry->graphicsRoots);
    if (KeptDrawOrderHolds(*registry, registry->graphicsRoots)) return registry->graphics;
    registry->graphics.clear();
    registry->visited.clear();
    registry->visitedChildren.clear();
    registry->rootsSeen = registry->graphicsRoots;
    for (Canvas* c : registry->graphicsRoots) {
        // Root canvases are active and enabled (CollectRoots).
        Visit(c->gameObject(), *c, registry->graphics, registry);
    }
    registry->drawOrderChangesSeen = g_drawOrderChanges;
    registry->graphicsKept = true;
    return registry->graphics;
}

void Canvas::OnEnable() {
    DrawOrderChanged();
    // A canvas is the sign that the app has widgets: make sure taps reach them.
    EventSystem::Current();
    auto& list = App::Current().Service<CanvasRegistry>().canvases;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    DrawOrderChanged();
    if (auto* registry = App::Current().FindService<CanvasRegistry>()) {
        auto& list = registry->canvases;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

}  // namespace engine
