#pragma once
// The grid streamer: an endless row of equal box cells laid along the world's z axis, and the
// pooling of the objects placed in them. The player ship keeps its place in z and the world
// comes to it:
//   - every physics step, distanceTravelled grows by the ship's speed times the engine's physics
//     step, and every placed object and every cell moves back along z by the ship's speed times
//     the run clock's step (GameTime::deltaTime). So the tutorial's slow motion slows the world
//     but not the distance, and after death (run clock step 0) the world stands still while the
//     distance keeps counting;
//   - every frame, the streamer finds the cell the player is in; when that is the trigger cell
//     (position triggerRespawn - 1 of the row), the gridsToRespawn rearmost cells move to the far
//     end with new numbers and the layer refills them.
//
// What a cell holds is decided by the derived layers (level segments, pick-ups, obstacles).
// Several layers run side by side, each with its own row, pools and two containers; the first to
// wake is Instance. Objects are never destroyed in normal play: a refilled cell returns its
// objects to pools keyed by template name, and a pool makes a new copy only when it is empty.
//
// Set the configuration fields before the layer wakes (scene build); a layer that must not wake
// yet is built inactive.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "gameplay/grid/GridCell.h"
#include "gameplay/grid/GridLayerSettings.h"
#include "gameplay/grid/ObjectQueue.h"
#include "gameplay/grid/SpawnPositionMode.h"

namespace game {

class ISpaceship;

class BaseGridManager : public engine::Behaviour, public GridLayerSettings {
public:
    /// The first streamer to wake in the scene. Never cleared; a destroyed streamer (one of an
    /// earlier scene) counts as unset at the next wake.
    static inline engine::Ref<BaseGridManager> Instance;

    // ---- Configuration (scene data; set before the layer wakes). The settings the data gives
    // are the GridLayerSettings this class is made of; besides them:
    /// The player ship; looked up by the tag "Player" when the layer wakes if not set.
    engine::Ref<engine::Transform> playerTransform;
    /// Optional parent of the two containers.
    engine::Ref<engine::Transform> poolContainerParent;
    /// The layer's templates (may be empty: then its cells stay empty).
    std::vector<engine::Prefab> objectList;

    // ---- Run-time state.
    /// World units travelled since the streamer started (engine physics steps x ship speed).
    double distanceTravelled = 0.0;
    /// Editor colours of the player's cell and of the others (kept for tools; nothing draws).
    glm::vec4 gridColorActive{0.f};
    glm::vec4 gridColorInActive{0.f};
    /// The row, rearmost (position 0) to farthest ahead.
    std::vector<std::unique_ptr<GridCell>> gridAreas;
    float gridLaneX = 0.f;
    float gridLaneY = 0.f;
    /// Idle copies by template name, oldest first.
    std::map<std::string, ObjectQueue, std::less<>> objectPools;
    /// The player ship's forward speed, read each frame.
    float currentGridSpeed = 0.f;
    /// Next template index for a layer that takes its templates in order.
    int32_t currentObjectIndex = 0;
    /// Number of the cell the player is in; -1 for none.
    int32_t currentGridAreaId = -1;
    /// Centre z for the next cell.
    float nextZPosition = 0.f;
    /// Number for the next cell.
    int32_t nextGridId = 0;
    /// Parent of the idle copies.
    engine::Ref<engine::Transform> poolContainer;
    /// Parent of every placed object; what the world motion moves.
    engine::Ref<engine::Transform> activeObjectsContainer;
    /// Centre of the cell made last.
    glm::vec3 areaCenter{0.f};
    /// The cell made last, and the cell recycled last, for the layer to fill (owned by the row).
    GridCell* newArea = nullptr;
    GridCell* gridToMove = nullptr;

    ~BaseGridManager() override = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // ---- Steps a layer overrides.
    /// Registers an empty pool per template name; the layer makes its two containers first.
    virtual void CreateObjectPools();
    /// Recycles the rearmost cell to the far end at (gridXCoord, gridYCoord); the layer then
    /// refills gridToMove. gridZCoord is not used by the base.
    virtual void MoveLastGridToRespawn(float gridXCoord, float gridYCoord, float gridZCoord);
    /// Appends one new cell; the layer then fills newArea.
    virtual void SpawnNewGridAtEnd();
    /// The template to place next: an entry at a uniformly random index. nullptr (logged) when
    /// `objectPrefabs` is empty.
    virtual const engine::Prefab* GetNextObjectPrefab(
        std::span<const engine::Prefab> objectPrefabs);

    // ---- Operations.
    /// Makes ready the memory the layer's start takes (the row's list, an empty pool per
    /// template name, the names of the two containers) without making any object, so that a
    /// layer switched on in mid-play starts without asking the heap. Call it once the
    /// configuration is set; starting works the same with or without it.
    void PrepareMemory();
    double GetDistance() const { return distanceTravelled; }
    /// Builds the row at start: numberOfGrids cells from startOffset.z on.
    void GenerateGrid();
    /// Finds the player's cell and recycles at the trigger cell.
    void TrackPlayerOnGrid();
    /// Moves every direct child of activeObjectsContainer, and every cell, back by the ship's
    /// speed times the run clock's step.
    void ApplySpeedOnActiveObjects();
    /// Returns the objects of `gridCellList` to their pools and fills it anew: objectsPerGrid
    /// templates of `objectPrefabs`, placed as `positionMode` says. `obstaclePrefabs` fills the
    /// spawn points of chunks in mode Predefined.
    void SpawnObject(std::span<const engine::Prefab> objectPrefabs,
                     std::span<const engine::Prefab> obstaclePrefabs, GridCell& grid,
                     ObjectList& gridCellList, float yOffset,
                     SpawnPositionMode positionMode);
    /// Takes the oldest idle copy of the template (or makes one), places it at `position` under
    /// activeObjectsContainer and activates it.
    engine::GameObject* SpawnFromPool(const engine::Prefab& prefab, const glm::vec3& position);
    /// Deactivates a copy and queues it in the pool of its name; a copy whose name has no pool
    /// is logged and destroyed.
    void ReturnToPool(engine::GameObject& objectToReturn);
    /// A random point in the cell that passes the noise test (and the distance test), or after
    /// 10 failed tries an untested one.
    glm::vec3 GetRandomPositionInGrid(const GridCell& grid);
    /// The distance test against the objects in the cell's obstacles list.
    bool IsPositionValid(const glm::vec3& position, const GridCell& grid) const;

    /// The player ship on playerTransform's object, or nullptr.
    ISpaceship* PlayerShip();

protected:
    /// Makes the two containers "<prefix> : [InActive Objects]" and "<prefix> : [Active
    /// Objects]"; layers call it at the start of CreateObjectPools.
    void MakeContainers(const std::string& prefix);
    /// Returns every live object of `list` to its pool and empties the list.
    void ReturnAllToPool(ObjectList& list);

private:
    engine::Ref<engine::Component> playerShip_;
    /// Room for the two containers' names, made by PrepareMemory, where they are written
    /// before the containers are made.
    std::string inactiveContainerName_;
    std::string activeContainerName_;
};

}  // namespace game
