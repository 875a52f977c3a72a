#pragma once
// The rival ship, built in code from assets/data/rival.json:
//
//   {"ship": {"position": [420, 0, 150], "minZ": -250, "maxZ": 250, "minMaxDistance": 900,
//             "strafeSpeed": 200},
//    "graph": { ...a behaviour graph naming the rival's four actions... }}
//
// "AIShip", tagged "AI": a kinematic body and the ship's trigger box (80 x 40 x 120), the
// behaviour-graph runner (added first, so the graph ticks before the rival's state machine in
// every frame), NonPlayableSpaceship, and children "ShieldSphere" (hidden), "VFX_CollectedHeart"
// and "VFX_CollectedJala". Its model comes from the registry when it starts.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include <nlohmann/json.hpp>

#include "engine/ai/BehaviourGraph.h"
#include "foundation/GamePrefabs.h"

namespace game {
class NonPlayableSpaceship;
}

namespace game::content {

struct RivalData {
    glm::vec3 position{0.f};
    float minZ = 0.f;
    float maxZ = 0.f;
    float minMaxDistance = 0.f;
    float strafeSpeed = 200.f;
    /// The graph's document, checked by loading it once.
    nlohmann::json graph;

    static constexpr const char* kFileName = "rival.json";
    static std::filesystem::path DefaultFolder();
    static std::optional<RivalData> Load(const std::filesystem::path& folder, std::string& error);
    static std::optional<RivalData> Load(std::string& error) {
        return Load(DefaultFolder(), error);
    }
    static std::optional<RivalData> Parse(std::string_view text, std::string_view fileName,
                                          std::string& error);
    /// A fresh graph of the document (nullptr with `error` set when it does not load).
    std::unique_ptr<engine::BehaviourGraph> MakeGraph(std::string& error) const;
};

/// Builds the rival into the scene being built; its graph runs on it. It draws its ship from
/// `registry` when given, else from the long-lived data holder's.
NonPlayableSpaceship& BuildRival(const RivalData& data,
                                 std::shared_ptr<const GamePrefabs> registry = nullptr);

/// Loads rival.json and builds the rival; a bad file is logged and builds no rival.
NonPlayableSpaceship* BuildRivalFromData(std::shared_ptr<const GamePrefabs> registry = nullptr);

}  // namespace game::content
