#pragma once
// The pick-up layer: objectsPerGrid pick-ups per cell at random points that pass the noise test.
// Its cells hold no obstacles, so the distance test passes every point.

#include "gameplay/grid/BaseGridManager.h"

namespace game {

class Grid_Collectibles : public BaseGridManager {
public:
    void CreateObjectPools() override;
    void MoveLastGridToRespawn(float gridXCoord, float gridYCoord, float gridZCoord) override;
    void SpawnNewGridAtEnd() override;

private:
    void Fill(GridCell& cell);
};

}  // namespace game
