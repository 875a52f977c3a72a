/*
 * Combines the enabled groups on an object and its ancestors into one effect, walked afresh on
 * each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/util/Mathf.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

CanvasGroup::Effect CanvasGroup::Resolve(const GameObject& go) {
    Effect e;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || c->destroyRequested() || !g->enabled()) continue;
            // Alphas multiply, so 0.5 inside 0.5 contributes 0.25.
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested only after the object's whole component list, so other groups beside an ignoring
        // one still count.
        if (stop) break;
    }
    return e;
}

}  // namespace engine
