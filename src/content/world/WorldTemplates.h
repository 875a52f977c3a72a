#pragma once
// The templates of the run's world, built from WorldData's sizes: level segments with their
// "Walls", obstacles with their "NearMiss" zones (and explosion when shootable), the five
// pick-ups, the bullet and the obstacle chunks with their spawn points.
//
// Each template carries its collider and tag on its root object (the walls and the near-miss
// zones on named children). Children by name: segments "Wall_Left", "Wall_Right"; obstacles
// "NearMiss", "Explosion" (shootable ones with an explosion only); bullet "Body", "Trail";
// chunks "SpawnPoint_0", "SpawnPoint_1", ...
//
// The look (see Visuals.h) comes after those parts: the bullet's mesh on "Body" and its ribbon
// on "Trail"; everything else on children named "Visual..." with no collider and no tag, the
// obstacle's model renderer set as Obstacle::obj_Model (hidden while it explodes), bursts under
// "Explosion", a floor and glowing walls on each segment, a shell and a core per pick-up kind,
// and rings on the floor under a chunk's spawn points.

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
    /// `floorY`: the height of the segments' floor relative to the chunk, where the rings that
    /// mark its spawn points lie.
    static engine::Prefab MakeChunk(const WorldData::ChunkTemplate& chunk, float floorY = 0.f);

private:
    std::vector<engine::Prefab> all_;
};

}  // namespace game::content
