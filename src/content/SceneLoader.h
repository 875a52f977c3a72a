#pragma once
// A stand-in scene's one job: load the next scene when it starts.

#include "engine/core/Component.h"

namespace game::content {

class SceneLoader : public engine::Behaviour {
public:
    /// The scene to load.
    int nextScene = 0;
    /// Load the scene MasterDataHolder holds as the scene to come instead (gameplay loading).
    bool loadHeldScene = false;

    void Start() override;
};

}  // namespace game::content
