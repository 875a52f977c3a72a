#pragma once
// Builds one inert model of every registry ship under the display stand and shows one of them
// at a time: the committed ship ("shipSelected") when the scene starts, the browsed one while
// the hangar is open.
//
// Ship positions are ship identifiers. A stored or clicked position outside the registry is
// taken as ship 0, with a log line (ClampShip), so the stand never stands empty.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class SpaceshipPreviewManager : public engine::Behaviour {
public:
    static inline engine::Ref<SpaceshipPreviewManager> Instance;

    /// The stand the models are built under.
    engine::Ref<engine::Transform> displayPoint;
    /// Entry i is the model of ship position i.
    std::vector<engine::Ref<engine::GameObject>> spaceShips;

    void SpawnShips();
    /// Shows the model of `shipIndex` and hides every other (all, for a position out of range).
    void EnableShip(int shipIndex);

    void Awake() override;
    void Start() override;

    /// Number of ships in the registry (0 without one).
    static int ShipCount();
    /// `index` when it is a ship of the registry, else 0 with a warning naming `what` (the
    /// stored, the clicked) ship.
    static int32_t ClampShip(int32_t index, const char* what);
};

}  // namespace game
