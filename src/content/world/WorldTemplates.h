#pragma once
// The templates of the run's world, built from WorldData's sizes: level segments with their
// "Walls", obstacles with their "NearMiss" zones (and explosion when shootable), the five
// pick-ups, the bullet and the obstacle chunks with their spawn points.
//
// Each template carries its collider and tag on its root object (the walls and the near-miss
// zones on named children), and no visuals: the engine has no renderer component yet, so a
// renderer attaches its meshes later by template name (the names in world.json) and sets
// Obstacle::obj_Model. Children by name: segments "Wall_Left", "Wall_Right"; obstacles
// "NearMiss", "Explosion" (shootable ones with an explosion only); bullet "Body", "Trail";
// chunks "SpawnPoint_0", "SpawnPoint_1", ...

#include <string_view>
#include <vector>

#include "content/world/WorldData.h"
#include "engine/core/Prefab.h"

namespace game::content {

class WorldTemplates {
public:
    /// Every template of `data`, in the order bullet, obstacles, segments, pick-ups, chunks.
    explicit WorldTemplates(const WorldData::Templates& data);

    /// The template named `name`, or nullptr.
    const engine::Prefab* Find(std::string_view name) const;
    /// The templates named in `names`, in that order (repeats kept); unknown names are left out.
    std::vector<engine::Prefab> List(const std::vector<std::string>& names) const;
    const std::vector<engine::Prefab>& all() const { return all_; }

    static engine::Prefab MakeBullet(const WorldData::BulletTemplate& bullet);
    static engine::Prefab MakeObstacle(const WorldData::ObstacleTemplate& obstacle);
    static engine::Prefab MakeSegment(const WorldData::SegmentTemplate& segment,
                                      const WorldData::WallTemplate& walls);
    static engine::Prefab MakePickup(const WorldData::PickupTemplate& pickup);
    static engine::Prefab MakeChunk(const WorldData::ChunkTemplate& chunk);

private:
    std::vector<engine::Prefab> all_;
};

}  // namespace game::content
