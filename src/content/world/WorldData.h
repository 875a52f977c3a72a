#pragma once
// The run's world as data (assets/data/world.json): the grid layers' settings and templates,
// the obstacle lines, the difficulty steps, the pools and the sizes of every template. Loaded and
// checked once at start; a bad value is refused with one message naming the file and the field,
// for example
//   world.json: layers.ObstaclesRandom.difficultyIncreaseDistance: expected a number greater
//   than 0, found 0
// and the caller logs it and stops, instead of the world failing later.
//
// Layer fields are the streamer's settings (GridLayerSettings), by the same names; a field left
// out takes the streamer's default. Template names are the names of the copies (and of the grid
// pools), so every name is unique across all templates. Vectors are lists of numbers, [x, y, z].

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "gameplay/PoolTag.h"
#include "gameplay/grid/GridLayerSettings.h"
#include "gameplay/grid/ObstaclePatternData.h"

namespace game::content {

struct WorldData {
    /// One layer: the streamer's settings, and its templates by name.
    struct Layer : GridLayerSettings {
        /// Template names; at least one.
        std::vector<std::string> objectList;
    };
    struct PatternLayer : Layer {
        float obstacleWidth = 0.f;
        /// At least one line, each placing at least one obstacle.
        std::vector<ObstaclePatternData> patterns;
    };
    /// The difficulty steps: noOfOjects.x obstacles per cell at the start, one more per full
    /// difficultyIncreaseDistance travelled, at most noOfOjects.y.
    struct RandomLayer : Layer {
        glm::ivec2 noOfOjects{0, 0};
        float difficultyIncreaseDistance = 10000.f;
    };
    struct ChunkLayer : Layer {
        /// Obstacle template names for the chunks' spawn points; at least one.
        std::vector<std::string> obstaclePrefabs;
    };

    struct Pool {
        PoolTag tag = PoolTag::Bullets;
        std::string prefab;
        int32_t size = 0;
    };

    struct BulletTemplate {
        std::string name;
        float speed = 0.f;
        float range = 0.f;
        /// Radius of the bullet's trigger sphere.
        float radius = 0.f;
        /// Seconds the trail lasts after the bullet stops.
        float trailLifetime = 0.f;
        bool withTrailVFX = true;
    };
    /// Two boxes tagged "NearMiss" beside an obstacle, centred at x = -offsetX and +offsetX.
    struct NearMissZones {
        glm::vec3 size{0.f};
        float offsetX = 0.f;
    };
    struct ObstacleTemplate {
        enum class Shape { Sphere, Box };
        std::string name;
        Shape shape = Shape::Sphere;
        /// Sphere obstacles.
        float radius = 0.f;
        /// Box obstacles: full size.
        glm::vec3 size{0.f};
        bool shootable = false;
        /// Seconds of the explosion when shot; 0 for none (the obstacle vanishes at once).
        float explosionLifetime = 0.f;
        NearMissZones nearMiss;
    };
    /// The side walls of every level segment: boxes tagged "Walls" whose inner faces stand at
    /// x = -innerX and +innerX.
    struct WallTemplate {
        float innerX = 0.f;
        float thickness = 0.f;
        float height = 0.f;
        float length = 0.f;
    };
    struct SegmentTemplate {
        std::string name;
    };
    struct PickupTemplate {
        std::string name;
        /// One of "C_Heart", "C_Kavach", "C_Bullet", "C_Jala", "C_Star".
        std::string tag;
        float radius = 0.f;
    };
    struct ChunkTemplate {
        std::string name;
        /// Local positions of the spawn points; at least one.
        std::vector<glm::vec3> spawnPoints;
    };
    struct Templates {
        BulletTemplate bullet;
        std::vector<ObstacleTemplate> obstacles;
        WallTemplate walls;
        std::vector<SegmentTemplate> segments;
        std::vector<PickupTemplate> pickups;
        std::vector<ChunkTemplate> chunks;
    };

    Templates templates;
    Layer levelLayout;
    Layer collectibles;
    PatternLayer obstaclesPattern;
    RandomLayer obstaclesRandom;
    ChunkLayer obstaclesChunk;
    /// At least a Bullets pool of the bullet template.
    std::vector<Pool> pools;

    /// Upper bounds of every count the file gives. The content needs a few of each (10 cells,
    /// 2 objects per cell, 3 spawn points, 5 patterns, a pool of 30); the bounds leave a wide
    /// margin while keeping the largest world that can be asked for (cells x objects x spawn
    /// points, some ten thousand obstacles) within what a phone can build.
    struct Limits {
        static constexpr int32_t numberOfGrids = 40;
        static constexpr int32_t objectsPerGrid = 16;
        static constexpr int32_t spawnPointsPerChunk = 16;
        static constexpr int32_t patterns = 64;
        static constexpr int32_t lanesPerPattern = 15;
        /// Entries of a template-name list (objectList, obstaclePrefabs).
        static constexpr int32_t names = 32;
        /// Templates of one kind (obstacles, segments, pick-ups, chunks).
        static constexpr int32_t templates = 32;
        static constexpr int32_t pools = 8;
        static constexpr int32_t poolSize = 1000;
    };

    /// The asset's file name in the data folder.
    static constexpr const char* kFileName = "world.json";
    /// The source tree's assets/data.
    static std::filesystem::path DefaultFolder();

    /// Reads and checks folder/world.json. nullopt, with the message in `error`, when the file
    /// cannot be read or any field is missing, of the wrong kind, out of range or unknown.
    static std::optional<WorldData> Load(const std::filesystem::path& folder, std::string& error);
    static std::optional<WorldData> Load(std::string& error) {
        return Load(DefaultFolder(), error);
    }
    /// As Load, from JSON text; `fileName` only names the source in messages.
    static std::optional<WorldData> Parse(std::string_view text, std::string_view fileName,
                                          std::string& error);
    /// Checks the rules across fields (template names known, unique and of the right kind, the
    /// Bullets pool, the recycling positions) of data read or made in code. True when they hold.
    bool Check(std::string_view fileName, std::string& error) const;
};

}  // namespace game::content
