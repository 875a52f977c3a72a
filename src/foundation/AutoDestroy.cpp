/*
 * Hands destroyTime to the engine's delayed Destroy once, as the object starts.
 */
#include "foundation/AutoDestroy.h"

#include "engine/core/Objects.h"

namespace game {

void AutoDestroy::Start() {
    engine::Destroy(gameObject(), destroyTime);
}

}  // namespace game
