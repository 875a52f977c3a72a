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

/// The enabled canvases of the running app, so that drawing and hit-testing never scan the
/// whole scene for them.
class CanvasRegistry : public Service {
public:
    std::vector<Canvas*> canvases;
    // Answers of the draw-order queries, kept for their capacity.
    std::vector<Canvas*> roots;
    std::vector<Canvas*> graphicsRoots;
    std::vector<Graphic*> graphics;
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

void LayOut(const GameObject& go) {
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) rt->UpdateLayout();
    for (Transform* child : go.transform().children()) LayOut(child->gameObject());
}

void Visit(const GameObject& go, const Canvas& root, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy() || go.destroyRequested()) return;
    for (const auto& c : go.components()) {
        if (c->destroyRequested()) continue;
        if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && nested != &root) {
            if (!nested->enabled()) return;
        }
    }
    for (const auto& c : go.components()) {
        if (c->destroyRequested()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            out.push_back(g);
    }
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), root, out);
}

}  // namespace

Canvas::~Canvas() = default;

float Canvas::scaleFactor() const {
    float s = scaleFactor_;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->currentScaleFactor();
    return (std::isfinite(s) && s > 1e-4f) ? s : 1.f;
}

void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = factor;
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    if (!isActiveAndEnabled()) return;
    Visit(gameObject(), *this, out);
}

void Canvas::UpdateLayout() const {
    RectTransform::LayoutPass pass;
    LayOut(gameObject());
}

void Canvas::UpdateAllLayouts() {
    RectTransform::LayoutPass pass;
    for (Canvas* c : RootCanvasesInDrawOrder()) LayOut(c->gameObject());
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
    registry->graphics.clear();
    for (Canvas* c : registry->graphicsRoots) c->CollectGraphics(registry->graphics);
    return registry->graphics;
}

void Canvas::OnEnable() {
    // A canvas is the sign that the app has widgets: make sure taps reach them.
    EventSystem::Current();
    auto& list = App::Current().Service<CanvasRegistry>().canvases;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    if (auto* registry = App::Current().FindService<CanvasRegistry>()) {
        auto& list = registry->canvases;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

}  // namespace engine
