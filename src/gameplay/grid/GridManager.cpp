/*
 * Streams a row of cells along z for a moving player and scatters random obstacles and pick-ups in
 * them. Awake checks its references, registers a pool per template name and lays the first cells.
 * From then on Update looks up the player's cell and, when it is the trigger cell, moves cells
 * from the front of gridAreas to its back. Both paths advance the shared nextZPosition and
 * nextGridId, so a recycled cell continues where the last one left off. Both fill a cell through
 * Refill, which hands its old objects to the pools before taking new ones.
 */
#include "gameplay/grid/GridManager.h"

#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace game {

namespace {
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);
}

// Both references are checked before anything is created, and built_ is set only past those
// checks, so after a refusal Update does nothing.
void GridManager::Awake() {
    if (!playerTransform) {
        engine::log::Debug("player not there");
        return;
    }
    if (!groundPlanePrefab) {
        engine::log::Debug("groundPlane not there");
        return;
    }
    poolContainer = &engine::GameObject::Create("[InActive Objects]").transform();
    activeObjectsContainer = &engine::GameObject::Create("[Active Objects]").transform();
    if (poolContainerParent) {
        poolContainer->SetParent(poolContainerParent.get(), false);
        activeObjectsContainer->SetParent(poolContainerParent.get(), false);
    }
    // Registers the names that ReturnToPool accepts. A template name found in both lists gets one
    // shared pool.
    for (const auto* list : {&obstaclePrefabs, &collectiblePrefabs})
        for (const engine::Prefab& prefab : *list)
            if (objectPools.find(prefab.name) == objectPools.end()) objectPools[prefab.name];

    gridAreas.clear();
    nextGridId = 0;
    const glm::vec3 player = playerTransform->position();
    gridLaneX = player.x + startOffset.x;
    gridLaneY = player.y + startOffset.y;
    // Cells are placed by their centre, hence the half cell. With the player at z 0 and the
    // default sizes, the first centre is 0 + 25 + 10 = 35, so the cell starts at 25; the next
    // centre is 35 + 20 + 5 = 60.
    nextZPosition = player.z + startOffset.z + gridAreaSize.z / 2.f;
    built_ = true;
    for (int i = 0; i < numberOfGrids; ++i) SpawnNewGridAtEnd();
}

void GridManager::Update() {
    if (built_) TrackPlayerOnGrid();
}

// Acts only when the player's cell id changes, so staying in the trigger cell does not recycle
// again. With the defaults and ids 0 to 5, entering cell 2 sends cells 0 and 1 to the end as 6 and
// 7; cell 2 is then at the front and cell 4 is the next trigger.
void GridManager::TrackPlayerOnGrid() {
    if (!playerTransform) return;
    const int id = GridCell::FindCellId(gridAreas, playerTransform->position());
    if (id == currentGridAreaId) return;
    currentGridAreaId = id;
    if (id == -1) {
        engine::log::Debug("Player not there");
        return;
    }
    engine::log::Debug("Player is in grid : " + std::to_string(id));
    // Must come before the casts below: 0 would pass the size test and then index in front of the
    // row.
    if (triggerRespawn < 1) {
        engine::log::Warning("'" + name() + "': triggerRespawn is " +
                             std::to_string(triggerRespawn) + " (at least 1); nothing recycled");
        return;
    }
    if (gridAreas.size() < static_cast<size_t>(triggerRespawn)) return;
    if (id != gridAreas[static_cast<size_t>(triggerRespawn - 1)]->id) return;
    MoveLastGridToRespawn();
}

void GridManager::SpawnNewGridAtEnd() {
    auto cell = std::make_unique<GridCell>(
        nextGridId, glm::vec3(gridLaneX, gridLaneY, nextZPosition), gridAreaSize);
    if (showGroundPlane) {
        const glm::vec3 at(cell->centerPosition.x, groundPlaneYOffset, cell->centerPosition.z);
        engine::GameObject& plate =
            engine::Instantiate(groundPlanePrefab, at, engine::QuatFromEuler({90.f, 0.f, 0.f}),
                                activeObjectsContainer.get());
        plate.transform().SetLocalScale(gridAreaSize);
        cell->groundPlane = &plate;
    }
    SpawnObstacle(*cell);
    SpawnCollectibles(*cell);
    gridAreas.push_back(std::move(cell));
    nextGridId += 1;
    nextZPosition += gridAreaSize.z + gridSpacing;
}

// The row keeps its length, since each cell taken from the front is appended again under a fresh
// id. The new centre has to be set before the spawn calls, which read it to place the objects.
void GridManager::MoveLastGridToRespawn() {
    for (int i = 0; i < gridsToRespawn && !gridAreas.empty(); ++i) {
        std::unique_ptr<GridCell> cell = std::move(gridAreas.front());
        gridAreas.erase(gridAreas.begin());
        const glm::vec3 player = playerTransform ? playerTransform->position() : glm::vec3(0.f);
        cell->centerPosition = glm::vec3(player.x, player.y, nextZPosition);
        cell->id = nextGridId;
        if (engine::GameObject* plate = cell->groundPlane.get())
            plate->transform().SetPosition(glm::vec3(player.x, groundPlaneYOffset, nextZPosition));
        SpawnObstacle(*cell);
        SpawnCollectibles(*cell);
        gridAreas.push_back(std::move(cell));
        engine::log::Debug("spawn grid to new position: GridCell");
        nextGridId += 1;
        nextZPosition += gridAreaSize.z + gridSpacing;
    }
}

void GridManager::SpawnObstacle(GridCell& grid) {
    Refill(grid.obstacles, obstaclePrefabs, obstaclesPerGrid, obstaclesYOffset, grid);
}

void GridManager::SpawnCollectibles(GridCell& grid) {
    Refill(grid.collectibles, collectiblePrefabs, collectiblesPerGrid, collectiblesYOffset, grid);
}

// Old objects go back first, so their copies can be reused for this same cell. Each new object
// draws template, x and z in that order; changing the order changes the layout a given seed
// produces.
void GridManager::Refill(ObjectList& list,
                         const std::vector<engine::Prefab>& prefabs, int32_t count, float yOffset,
                         GridCell& grid) {
    for (auto& object : list)
        if (engine::GameObject* go = object.get()) ReturnToPool(*go);
    list.clear();
    if (prefabs.empty()) return;
    for (int32_t i = 0; i < count; ++i) {
        const auto index =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int>(prefabs.size())));
        const glm::vec3 p = GetRandomPositionInGrid(grid);
        if (engine::GameObject* go =
                SpawnFromPool(prefabs[index], glm::vec3(p.x, p.y + yOffset, p.z)))
            list.emplace_back(go);
    }
}

// For a cell of size 20 centred at z 35 and x 0, x falls between -4 and 4 and z between 25 and 45.
glm::vec3 GridManager::GetRandomPositionInGrid(const GridCell& grid) {
    const glm::vec3 c = grid.centerPosition;
    const float x = engine::Random::Range(c.x - grid.size.x / 5.f, c.x + grid.size.x / 5.f);
    const float z = engine::Random::Range(c.z - grid.size.z / 2.f, c.z + grid.size.z / 2.f);
    return glm::vec3(x, groundPlaneYOffset, z);
}

engine::GameObject* GridManager::SpawnFromPool(const engine::Prefab& prefab,
                                               const glm::vec3& position) {
    engine::GameObject* copy = nullptr;
    // A queued reference may have lost its object, so empty ones are dropped until a live copy
    // turns up or the queue runs out; only then is a new copy made.
    if (auto pool = objectPools.find(prefab.name); pool != objectPools.end())
        while (!copy && !pool->second.empty()) copy = pool->second.Dequeue().get();
    if (!copy) {
        copy = &engine::Instantiate(prefab, position, kIdentity, activeObjectsContainer.get());
    } else {
        copy->transform().SetPosition(position);
        copy->transform().SetRotation(kIdentity);
        copy->transform().SetParent(activeObjectsContainer.get(), true);
    }
    copy->SetActive(true);
    return copy;
}

// The pool is found by the object's own name, so a copy has to carry its template's name to be
// reused; otherwise it is destroyed.
void GridManager::ReturnToPool(engine::GameObject& objectToReturn) {
    auto pool = objectPools.find(objectToReturn.name());
    if (pool == objectPools.end()) {
        engine::log::Debug("No object found to pool " + objectToReturn.name() + " (GameObject)");
        engine::Destroy(objectToReturn);
        return;
    }
    objectToReturn.SetActive(false);
    objectToReturn.transform().SetParent(poolContainer.get(), true);
    pool->second.Enqueue(&objectToReturn);
}

}  // namespace game
