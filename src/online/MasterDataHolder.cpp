/*
 * The first holder to wake becomes the shared Instance and outlives scene loads; later ones
 * destroy their object.
 */
#include "online/MasterDataHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace game {

void MasterDataHolder::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance.reset(this);
    engine::DontDestroyOnLoad(transform().root()->gameObject());
}

}  // namespace game
