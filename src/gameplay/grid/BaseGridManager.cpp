/*
 * Runs one layer's row of cells and its object pools. Start makes the pools and then the row;
 * afterwards Update reads the ship's speed and recycles cells, while FixedUpdate uses the speed
 * last read to move objects and cell centres by one common step. Objects circulate between two
 * containers: SpawnFromPool puts them under the active one, whose children move, and ReturnToPool
 * parks them under the idle one. Spawning looks a pool up by template name and returning by object
 * name, so a copy must bear its template's name to be reused.
 */
#include "gameplay/grid/BaseGridManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "engine/util/Random.h"
#include "gameplay/GameTime.h"
#include "gameplay/ISpaceship.h"
#include "gameplay/grid/ObstacleSpawnPoints.h"

namespace game {

namespace {

/// Random placement: attempts per object, and noise-tested points per attempt.
constexpr int kPlacementAttempts = 25;
// Worst case for one object: 25 attempts of 10 noise-tested points, 250 in all, plus one untested
// point per attempt.
constexpr int kNoiseTries = 10;
/// Characters made ready for each container name: the longest layer prefix and suffix fit.
constexpr size_t kContainerNameRoom = 64;

/// Debug lines are built only when someone will see them, so tracking stays off the heap when
/// the log is quiet.
bool DebugLogged() {
    return engine::log::WouldWrite(engine::log::Level::Debug);
}

}  // namespace

// Pure virtual in the class, but derived destructors still call it, so it needs this body.
BaseGridManager::~BaseGridManager() = default;

void BaseGridManager::Awake() {
    // The generator is reached through static calls and shared, so with several seeded layers the
    // last to wake sets the sequence.
    if (useSeed) engine::Random::InitState(static_cast<uint32_t>(randomSeed));
    if (!playerTransform) {
        if (engine::GameObject* player = engine::FindWithTag("Player"))
            playerTransform = &player->transform();
    }
    if (!Instance) Instance = this;
}

// The order matters: GenerateGrid calls the virtual SpawnNewGridAtEnd, and a layer that fills its
// cells there needs the containers in place to parent the copies.
void BaseGridManager::Start() {
    CreateObjectPools();
    GenerateGrid();
}

void BaseGridManager::Update() {
    ISpaceship* ship = PlayerShip();
    // Without a ship no cell is recycled, but the last speed read stays in force for FixedUpdate.
    if (!ship) return;
    currentGridSpeed = ship->GetCurrentSpaceshipSpeed();
    TrackPlayerOnGrid();
}

void BaseGridManager::FixedUpdate() {
    // The distance follows the engine's physics step, the motion the run clock.
    distanceTravelled += static_cast<double>(currentGridSpeed * engine::Time::fixedDeltaTime);
    ApplySpeedOnActiveObjects();
}

ISpaceship* BaseGridManager::PlayerShip() {
    // The cache holds an engine::Component because ISpaceship is a separate interface, hence a
    // dynamic_cast in each direction. When the cached reference gives null, the ship is looked up
    // again.
    if (engine::Component* cached = playerShip_.get()) return dynamic_cast<ISpaceship*>(cached);
    if (!playerTransform) return nullptr;
    auto* ship = playerTransform->gameObject().GetComponent<ISpaceship>();
    if (ship) playerShip_ = dynamic_cast<engine::Component*>(ship);
    return ship;
}

void BaseGridManager::PrepareMemory() {
    // A negative count cast to size_t would ask for an enormous reservation, so it is raised to 0
    // first.
    gridAreas.reserve(static_cast<size_t>(std::max(numberOfGrids, 0)));
    for (const engine::Prefab& prefab : objectList) objectPools.try_emplace(prefab.name);
    inactiveContainerName_.reserve(kContainerNameRoom);
    activeContainerName_.reserve(kContainerNameRoom);
}

void BaseGridManager::MakeContainers(const std::string& prefix) {
    // Written into the storage PrepareMemory made (when it ran).
    inactiveContainerName_.assign(prefix).append(" : [InActive Objects]");
    activeContainerName_.assign(prefix).append(" : [Active Objects]");
    poolContainer = &engine::GameObject::Create(inactiveContainerName_).transform();
    activeObjectsContainer = &engine::GameObject::Create(activeContainerName_).transform();
}

void BaseGridManager::CreateObjectPools() {
    if (poolContainerParent) {
        if (poolContainer) poolContainer->SetParent(poolContainerParent.get(), false);
        if (activeObjectsContainer)
            activeObjectsContainer->SetParent(poolContainerParent.get(), false);
    }
    // Only missing names are added, so pools that PrepareMemory made, or that two templates of one
    // name share, are left as they are.
    for (const engine::Prefab& prefab : objectList)
        if (objectPools.find(prefab.name) == objectPools.end()) objectPools[prefab.name];
}

void BaseGridManager::GenerateGrid() {
    gridAreas.clear();
    nextGridId = 0;
    gridLaneX = startOffset.x;
    gridLaneY = startOffset.y;
    // The first cell's near face, not its centre, lies at startOffset.z. With offset 0, cell
    // length 20 and gridSpacing 2, the centres become 10, 32 and 54.
    nextZPosition = startOffset.z + gridAreaSize.z / 2.f;
    for (int i = 0; i < numberOfGrids; ++i) SpawnNewGridAtEnd();
}

void BaseGridManager::SpawnNewGridAtEnd() {
    auto cell = std::make_unique<GridCell>(
        nextGridId, glm::vec3(gridLaneX, gridLaneY, nextZPosition), gridAreaSize);
    areaCenter = cell->centerPosition;
    // The pointer stays good after the move below and when the row's vector grows, since only the
    // owning unique_ptr changes place, not the cell.
    newArea = cell.get();
    gridAreas.push_back(std::move(cell));
    nextGridId += 1;
    nextZPosition += gridAreaSize.z + gridSpacing;
}

void BaseGridManager::MoveLastGridToRespawn(float gridXCoord, float gridYCoord, float gridZCoord) {
    (void)gridZCoord;
    if (gridAreas.empty()) {
        // Tells the overriding layer that there is no cell to refill.
        gridToMove = nullptr;
        return;
    }
    // Ownership is taken out first; erasing the front entry would otherwise destroy the cell.
    std::unique_ptr<GridCell> cell = std::move(gridAreas.front());
    gridAreas.erase(gridAreas.begin());
    float z = nextZPosition;
    // World motion shifts the cells but not nextZPosition, so the far end is measured from the
    // last cell's present centre. With centres -12, 10 and 32, length 20 and spacing 2, the first
    // cell goes to 54 and nextZPosition ends at 76.
    if (!gridAreas.empty()) {
        z = gridAreas.back()->centerPosition.z + gridAreaSize.z + gridSpacing;
        nextZPosition = z;
    }
    cell->centerPosition = glm::vec3(gridXCoord, gridYCoord, z);
    cell->id = nextGridId;
    gridToMove = cell.get();
    gridAreas.push_back(std::move(cell));
    nextGridId += 1;
    nextZPosition += gridAreaSize.z + gridSpacing;
}

const engine::Prefab* BaseGridManager::GetNextObjectPrefab(
    std::span<const engine::Prefab> objectPrefabs) {
    if (objectPrefabs.empty()) {
        engine::log::Warning("'" + name() + "': no template to choose from; nothing placed");
        return nullptr;
    }
    // The result points into the caller's span and lasts only as long as that storage stays
    // unchanged.
    return &objectPrefabs[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(objectPrefabs.size())))];
}

void BaseGridManager::TrackPlayerOnGrid() {
    if (!playerTransform) return;
    const glm::vec3 player = playerTransform->position();
    const int id = GridCell::FindCellId(gridAreas, player);
    // Acting only on a change of cell makes one entry into the trigger cell recycle once, not on
    // every frame spent there.
    if (id == currentGridAreaId) return;
    currentGridAreaId = id;
    if (id == -1) {
        engine::log::Debug("Player not there");
        return;
    }
    if (DebugLogged()) engine::log::Debug("Player is in grid : " + std::to_string(id));
    if (triggerRespawn < 1) {
        // Position triggerRespawn - 1 would lie before the row.
        engine::log::Warning("'" + name() + "': triggerRespawn is " +
                             std::to_string(triggerRespawn) + " (at least 1); nothing recycled");
        return;
    }
    if (gridAreas.size() < static_cast<size_t>(triggerRespawn)) return;
    // With triggerRespawn 3 and cells 0 to 5, entering cell 2 triggers. If gridsToRespawn is 1,
    // the row becomes 1 to 6 and cell 3 is the next trigger. Only triggerRespawn - 1 cells lie
    // behind the player here, so a larger gridsToRespawn would carry off the player's own cell.
    if (id != gridAreas[static_cast<size_t>(triggerRespawn - 1)]->id) return;
    for (int i = 0; i < gridsToRespawn; ++i) {
        float x = gridLaneX;
        float y = gridLaneY;
        if (followPlayerPosition && playerTransform) {
            const glm::vec3 now = playerTransform->position();
            x = now.x;
            y = now.y;
        }
        MoveLastGridToRespawn(x, y, nextZPosition);
    }
}

void BaseGridManager::ApplySpeedOnActiveObjects() {
    const float s = currentGridSpeed * GameTime::deltaTime;
    if (s == 0.f) return;
    if (engine::Transform* container = activeObjectsContainer.get()) {
        // The same world step for every child is one local step in the container's frame:
        // worked out once, it spares a matrix chain per object.
        const glm::vec3 back =
            glm::vec3(container->worldToLocalMatrix() * glm::vec4(0.f, 0.f, -s, 0.f));
        // The step was transformed with w = 0, so the container's position drops out and only its
        // rotation and scale count: in a container scaled by 2, a world step of -1 is -0.5
        // locally.
        for (engine::Transform* child : container->children())
            child->SetLocalPosition(child->localPosition() + back);
    }
    // Cells must take the same step as the objects, because finding the player's cell and placing
    // new objects both rely on these centres.
    for (auto& cell : gridAreas) cell->centerPosition.z -= s;
}

void BaseGridManager::ReturnAllToPool(ObjectList& list) {
    for (auto& object : list)
        if (engine::GameObject* go = object.get()) ReturnToPool(*go);
    list.clear();
}

void BaseGridManager::SpawnObject(std::span<const engine::Prefab> objectPrefabs,
                                  std::span<const engine::Prefab> obstaclePrefabs, GridCell& grid,
                                  ObjectList& gridCellList,
                                  float yOffset, SpawnPositionMode positionMode) {
    // Done before the check for templates, so a cell is emptied even when nothing can replace its
    // objects. It also makes the old copies available for the refill below.
    ReturnAllToPool(gridCellList);
    if (objectPrefabs.empty()) return;
    for (int n = 0; n < objectsPerGrid; ++n) {
        // The template is chosen before the position is sought.
        const engine::Prefab* prefab = GetNextObjectPrefab(objectPrefabs);
        if (!prefab) continue;
        switch (positionMode) {
            case SpawnPositionMode::Random: {
                for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
                    const glm::vec3 p = GetRandomPositionInGrid(grid);
                    // The point may be an untested fallback, so the distance is checked here
                    // again. yOffset is added only afterwards and does not enter the test. When
                    // all 25 attempts fail, the object is left out and the cell holds fewer than
                    // objectsPerGrid.
                    if (!IsPositionValid(p, grid)) continue;
                    if (engine::GameObject* go =
                            SpawnFromPool(*prefab, glm::vec3(p.x, p.y + yOffset, p.z)))
                        gridCellList.emplace_back(go);
                    break;
                }
                break;
            }
            case SpawnPositionMode::Center: {
                // The height is objectYOffset as an absolute y; yOffset and the cell's own centre
                // height are not used in this mode or in Predefined.
                const glm::vec3 at(grid.centerPosition.x, objectYOffset, grid.centerPosition.z);
                if (engine::GameObject* go = SpawnFromPool(*prefab, at))
                    gridCellList.emplace_back(go);
                break;
            }
            case SpawnPositionMode::Predefined: {
                const glm::vec3 at(grid.centerPosition.x, objectYOffset, grid.centerPosition.z);
                engine::GameObject* chunk = SpawnFromPool(*prefab, at);
                if (!chunk) break;
                // Listed before its spawn points are examined, so the chunk goes back to its pool
                // at the next refill even if it gets no obstacles. The breaks around here leave
                // the switch, not the loop over objectsPerGrid.
                gridCellList.emplace_back(chunk);
                const auto* points = chunk->GetComponent<ObstacleSpawnPoints>();
                if (!points || points->spawnPoints.empty()) break;
                if (obstaclePrefabs.empty()) {
                    engine::log::Warning("'" + name() + "': chunk '" + chunk->name() +
                                         "' has spawn points but no obstacle template");
                    break;
                }
                for (const auto& point : points->spawnPoints) {
                    const engine::Transform* at = point.get();
                    if (!at) continue;
                    const engine::Prefab* obstacle = GetNextObjectPrefab(obstaclePrefabs);
                    if (!obstacle) continue;
                    // The chunk is already in position, so the point's world position is final.
                    // The obstacle goes under the active container rather than the chunk, and so
                    // moves and returns to its pool on its own.
                    if (engine::GameObject* go = SpawnFromPool(*obstacle, at->position()))
                        gridCellList.emplace_back(go);
                }
                break;
            }
        }
    }
}

engine::GameObject* BaseGridManager::SpawnFromPool(const engine::Prefab& prefab,
                                                   const glm::vec3& position) {
    auto pool = objectPools.find(prefab.name);
    // Templates outside objectList, such as obstacle templates handed in by a layer, get their
    // pool on first use; without one, ReturnToPool would destroy their copies.
    if (pool == objectPools.end()) pool = objectPools.emplace(prefab.name, ObjectQueue{}).first;
    engine::GameObject* copy = nullptr;
    // A pooled copy destroyed by someone else is skipped.
    while (!copy && !pool->second.empty()) copy = pool->second.Dequeue().get();
    engine::Transform* parent = activeObjectsContainer.get();
    if (!copy) {
        copy = &engine::Instantiate(prefab, position, glm::quat(1.f, 0.f, 0.f, 0.f), parent);
    } else {
        copy->transform().SetPosition(position);
        // glm::quat takes w first, so this is the identity; a reused copy would otherwise keep the
        // rotation of its last placement.
        copy->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        copy->transform().SetParent(parent, true);
    }
    // Takes four draws from the shared random sequence, so switching this on also alters later
    // placements under the same seed. One scale serves all three axes.
    if (randomizeSpawnTransform) {
        const float s = engine::Random::Range(randomScaleRange.x, randomScaleRange.y);
        copy->transform().SetLocalScale(glm::vec3(s));
        // Separate statements fix the order of the draws; as arguments of one call their order
        // would be unspecified, and a seed could give different angles.
        const float ax = engine::Random::Range(randomRotationRange.x, randomRotationRange.y);
        const float ay = engine::Random::Range(randomRotationRange.x, randomRotationRange.y);
        const float az = engine::Random::Range(randomRotationRange.x, randomRotationRange.y);
        copy->transform().SetRotation(engine::QuatFromEuler(glm::vec3(ax, ay, az)));
    }
    // Activation comes last, so a reused copy wakes with its final place, scale and rotation.
    copy->SetActive(true);
    return copy;
}

void BaseGridManager::ReturnToPool(engine::GameObject& objectToReturn) {
    auto pool = objectPools.find(objectToReturn.name());
    if (pool == objectPools.end()) {
        engine::log::Debug("No object found to pool " + objectToReturn.name() + " (GameObject)");
        engine::Destroy(objectToReturn);
        return;
    }
    objectToReturn.SetActive(false);
    // Leaving the active container also takes the copy out of the world motion.
    objectToReturn.transform().SetParent(poolContainer.get(), true);
    // A copy is to be returned once per spawn; ReturnAllToPool keeps to this by clearing its list
    // afterwards.
    pool->second.Enqueue(&objectToReturn);
}

glm::vec3 BaseGridManager::GetRandomPositionInGrid(const GridCell& grid) {
    const glm::vec3 c = grid.centerPosition;
    const glm::vec3 h = grid.size / 2.f;
    for (int i = 0; i < kNoiseTries; ++i) {
        const float x = engine::Random::Range(c.x - h.x, c.x + h.x);
        // Drawn even when allowYSpawn is off, so each try uses three random numbers either way;
        // the fallback after the loop then uses only two.
        float y = engine::Random::Range(c.y - h.y, c.y + h.y);
        const float z = engine::Random::Range(c.z - h.z, c.z + h.z);
        // The noise is read at the world x and z, so height has no influence. Raising
        // noiseThreshold rejects more points and sends more calls to the fallback.
        if (engine::Mathf::PerlinNoise(x * noiseScale, z * noiseScale) > noiseThreshold) {
            if (!allowYSpawn) y = objectYOffset;
            const glm::vec3 p(x, y, z);
            if (IsPositionValid(p, grid)) return p;
        }
    }
    const float x = engine::Random::Range(c.x - h.x, c.x + h.x);
    const float y = allowYSpawn ? engine::Random::Range(c.y - h.y, c.y + h.y) : objectYOffset;
    const float z = engine::Random::Range(c.z - h.z, c.z + h.z);
    return glm::vec3(x, y, z);
}

// Only the nearest obstacle decides the upper limit, while one that is too near refuses the point
// at once. With minMaxDistance (3, 10), distances 5 and 12 pass, 2 and 5 fail, and 12 alone fails;
// exactly 3 or 10 passes. With no obstacles listed, every point passes.
bool BaseGridManager::IsPositionValid(const glm::vec3& position, const GridCell& grid) const {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& obstacle : grid.obstacles) {
        const engine::GameObject* go = obstacle.get();
        if (!go) continue;
        const float d = glm::distance(position, go->transform().position());
        if (d < minMaxDistance.x) return false;
        if (d < nearest) nearest = d;
    }
    return grid.obstacles.empty() || nearest <= minMaxDistance.y;
}

}  // namespace game
