#pragma once
// The older single-component streamer, for a design in which the player ship flies forward
// through still cells: it places obstacles and pick-ups itself (optionally on a floor plate per
// cell), keeps no speed and no distance, and recycles the rearmost cells to a point ahead of the
// player. Tracking, its log lines and the pooling by template name are those of
// BaseGridManager. The streamed corridor does not use it.
//
// It builds everything when it wakes, so set playerTransform and groundPlanePrefab before.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "gameplay/grid/GridCell.h"
#include "gameplay/grid/ObjectQueue.h"

namespace game {

class GridManager : public engine::Behaviour {
public:
    int32_t numberOfGrids = 6;
    /// Size of every cell; also the floor plate's scale.
    glm::vec3 gridAreaSize{20.f, 20.f, 20.f};
    float gridSpacing = 5.f;
    /// x, y: the lane's offset from the player at start; z: distance from the player's z at
    /// start to the first cell's near edge.
    glm::vec3 startOffset{0.f, 0.f, 25.f};
    /// The player; must be set in the scene (no lookup).
    engine::Ref<engine::Transform> playerTransform;
    int32_t triggerRespawn = 3;
    int32_t gridsToRespawn = 2;
    engine::Ref<engine::Transform> poolContainerParent;
    /// Give every new cell a floor plate.
    bool showGroundPlane = false;
    /// The floor plate; must be set even when no plates are shown.
    engine::Prefab groundPlanePrefab;
    /// Height of the floor plates and of every random position.
    float groundPlaneYOffset = 0.f;
    std::vector<engine::Prefab> obstaclePrefabs;
    int32_t obstaclesPerGrid = 5;
    float obstaclesYOffset = 10.f;
    std::vector<engine::Prefab> collectiblePrefabs;
    int32_t collectiblesPerGrid = 3;
    float collectiblesYOffset = 10.f;
    /// The row, rearmost first.
    std::vector<std::unique_ptr<GridCell>> gridAreas;
    int32_t currentGridAreaId = -1;
    float nextZPosition = 0.f;
    int32_t nextGridId = 0;
    float gridLaneX = 0.f;
    float gridLaneY = 0.f;
    std::map<std::string, ObjectQueue, std::less<>> objectPools;
    engine::Ref<engine::Transform> poolContainer;
    engine::Ref<engine::Transform> activeObjectsContainer;

    void Awake() override;
    void Update() override;

    /// Appends a new cell (with its plate, obstacles and pick-ups).
    void SpawnNewGridAtEnd();
    /// Recycles gridsToRespawn cells to the far end, centred on the player's x and y.
    void MoveLastGridToRespawn();
    void SpawnObstacle(GridCell& grid);
    void SpawnCollectibles(GridCell& grid);
    /// x within the middle two fifths of the cell's width, z anywhere along it, y the floor's.
    glm::vec3 GetRandomPositionInGrid(const GridCell& grid);
    engine::GameObject* SpawnFromPool(const engine::Prefab& prefab, const glm::vec3& position);
    void ReturnToPool(engine::GameObject& objectToReturn);

private:
    void TrackPlayerOnGrid();
    void Refill(ObjectList& list,
                const std::vector<engine::Prefab>& prefabs, int32_t count, float yOffset,
                GridCell& grid);
    /// False when the wake step refused to build (missing player or floor template).
    bool built_ = false;
};

}  // namespace game
