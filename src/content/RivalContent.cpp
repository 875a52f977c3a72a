/*
 * Turns the rival's data file into a ship in the scene. Text is read, parsed and checked into a
 * RivalData, and only a document that passes every check reaches the building step. The behaviour
 * graph is kept as JSON and loaded anew whenever one is wanted: once as a trial during parsing and
 * again for the ship itself. Errors travel up as a string, and BuildRivalFromData logs them at the
 * end of the chain.
 */
#include "content/RivalContent.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/ai/BehaviourGraphLoader.h"
#include "engine/ai/BehaviourGraphRunner.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/AssetFolder.h"
#include "engine/util/DataAsset.h"
#include "engine/util/Log.h"
#include "gameplay/ai/RivalActions.h"
#include "gameplay/ships/NonPlayableSpaceship.h"

namespace game::content {

namespace {

using nlohmann::json;

// The player ship's box in ShipContent.cpp has the same size but its own constant, so a change
// here does not reach it.
const glm::vec3 kShipBox{80.f, 40.f, 120.f};

/// Positions and distances of the rival stay within this many units of the corridor's origin.
constexpr double kMaxMagnitude = 1e6;

/// A number within +-kMaxMagnitude at `field`: "expected a number within +-1e6, found 1e+39".
std::optional<float> BoundedNumber(engine::DataAssetReader& r, const json& value,
                                   const std::string& field) {
    if (!r.IsNumber(value, field)) return std::nullopt;
    const double d = value.get<double>();
    // The range is tested on the double, before narrowing: 1e39 is finite as a double but too
    // large for a float. Exactly 1e6 in either direction is accepted.
    if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) {
        r.Fail(field, "expected a number within +-1e6, found " + value.dump());
        return std::nullopt;
    }
    return static_cast<float>(d);
}

// Writes to out only on success, so a field that fails keeps its default. Parse ignores the
// returned flag and judges the whole document by the reader's state at the end.
bool ReadNumber(engine::DataAssetReader& r, const json& o, const char* key, float& out) {
    const std::string field = engine::DataAssetReader::Join("ship", key);
    const json* value = r.Find(o, "ship", key);
    if (!value) return false;
    const std::optional<float> number = BoundedNumber(r, *value, field);
    if (!number) return false;
    out = *number;
    return true;
}

engine::ParticleSystem& MakeEffect(const char* name, engine::Transform& parent) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    auto& fx = go.AddComponent<engine::ParticleSystem>();
    // With looping and play on awake both off, the effect stays idle until something plays it.
    fx.loop = false;
    fx.duration = 0.5f;
    fx.startLifetime = 0.5f;
    fx.playOnAwake = false;
    return fx;
}

}  // namespace

std::filesystem::path RivalData::DefaultFolder() {
    return engine::AssetFolder::DataDir();
}

std::optional<RivalData> RivalData::Load(const std::filesystem::path& folder, std::string& error) {
    const std::optional<std::string> text = engine::ReadDataAssetText(folder / kFileName, error);
    if (!text) return std::nullopt;
    // Messages name the bare file, without the folder it was read from.
    return Parse(*text, kFileName, error);
}

// Checks go on after a failure, and the reader r holds the outcome until the end. A partly filled
// RivalData is never returned.
std::optional<RivalData> RivalData::Parse(std::string_view text, std::string_view fileName,
                                          std::string& error) {
    const std::optional<json> doc = engine::ParseDataAssetObject(text, fileName, error);
    // Text that gives no JSON object ends here, since the field checks below need one to look
    // into.
    if (!doc) return std::nullopt;
    engine::DataAssetReader r(fileName);
    RivalData data;
    {
        r.OnlyKnown(*doc, "", {"ship", "graph"});
        const auto ship = doc->find("ship");
        if (ship == doc->end() || !ship->is_object()) {
            r.Fail("ship", "expected an object");
        } else {
            r.OnlyKnown(*ship, "ship",
                        {"position", "minZ", "maxZ", "minMaxDistance", "strafeSpeed"});
            const auto pos = ship->find("position");
            // The end test has to come first, because the iterator may be dereferenced only when
            // the key was found.
            if (pos == ship->end() || !pos->is_array() || pos->size() != 3) {
                r.Fail("ship.position", "expected [x, y, z]");
            } else {
                for (size_t i = 0; i < 3; ++i) {
                    const std::optional<float> v = BoundedNumber(
                        r, (*pos)[i], engine::DataAssetReader::Index("ship.position", i));
                    if (v) data.position[static_cast<int>(i)] = *v;
                }
            }
            ReadNumber(r, *ship, "minZ", data.minZ);
            ReadNumber(r, *ship, "maxZ", data.maxZ);
            ReadNumber(r, *ship, "minMaxDistance", data.minMaxDistance);
            ReadNumber(r, *ship, "strafeSpeed", data.strafeSpeed);
            // Compared only while nothing has failed, because an unread field still holds its
            // default. With minZ unread at 0 and maxZ at -250, the test would add a misleading
            // complaint. Equal limits are accepted.
            if (r.ok() && data.minZ > data.maxZ) r.Fail("ship.minZ", "is greater than maxZ");
            if (r.ok() && data.minMaxDistance < 0.f)
                r.Fail("ship.minMaxDistance", "expected 0 or more");
        }
        const auto graph = doc->find("graph");
        if (graph == doc->end()) {
            r.Fail("graph", "missing");
        } else if (r.ok()) {
            // The graph is stored and tried only when the ship's values are good, so a bad ship is
            // reported without graph errors on top.
            data.graph = *graph;
            std::string graphError;
            // A trial load: the graph made here is dropped at once, and only the success or the
            // error text counts.
            if (!data.MakeGraph(graphError)) r.Fail("graph", graphError);
        }
    }
    if (r.failed()) {
        error = r.error();
        return std::nullopt;
    }
    return data;
}

std::unique_ptr<engine::BehaviourGraph> RivalData::MakeGraph(std::string& error) const {
    // The loader resolves action names, so the actions are registered before it runs. Building
    // from the file passes here twice, in Parse and in BuildRival, so registration has to tolerate
    // repeats.
    RegisterRivalActions();
    engine::GraphLoadResult result = engine::BehaviourGraphLoader::FromJson(graph, kFileName);
    if (!result.ok()) {
        error = result.ErrorText();
        return nullptr;
    }
    // The explicit move is required: graph is a member of a local, which a return statement does
    // not move by itself, and a unique_ptr cannot be copied.
    return std::move(result.graph);
}

NonPlayableSpaceship& BuildRival(const RivalData& data,
                                 std::shared_ptr<const GamePrefabs> registry) {
    engine::GameObject& root = engine::GameObject::Create("AIShip");
    root.SetTag("AI");
    root.transform().SetPosition(data.position);
    // A kinematic body is moved by code and not by forces, and the trigger box below reports
    // overlaps without pushing anything away.
    root.AddComponent<engine::Rigidbody>().isKinematic = true;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = kShipBox;
    box.isTrigger = true;
    engine::Transform& t = root.transform();

    // First among the rival's behaviours: the graph's tick precedes the state machine's step,
    // which is added to the model later, when the rival starts.
    auto& runner = root.AddComponent<engine::BehaviourGraphRunner>();
    std::string error;
    // A graph that does not load is logged but does not stop the build: the ship is still made and
    // its runner has no graph.
    if (std::unique_ptr<engine::BehaviourGraph> graph = data.MakeGraph(error))
        runner.SetGraph(std::move(graph));
    else
        engine::log::Error(error);

    engine::GameObject& shield = engine::GameObject::Create("ShieldSphere", &t);
    shield.SetActive(false);

    auto& ship = root.AddComponent<NonPlayableSpaceship>();
    ship.minZ = data.minZ;
    ship.maxZ = data.maxZ;
    ship.minMaxDistance = data.minMaxDistance;
    ship.strafeSpeed = data.strafeSpeed;
    ship.shieldSphere.reset(&shield.transform());
    ship.VFX_CollectedHeart = MakeEffect("VFX_CollectedHeart", t);
    ship.VFX_CollectedJala = MakeEffect("VFX_CollectedJala", t);
    ship.registry = std::move(registry);
    return ship;
}

NonPlayableSpaceship* BuildRivalFromData(std::shared_ptr<const GamePrefabs> registry) {
    std::string error;
    const std::optional<RivalData> data = RivalData::Load(error);
    if (!data) {
        engine::log::Error(error);
        return nullptr;
    }
    // The pointer refers to the component on the new AIShip object, so the caller must not delete
    // it.
    return &BuildRival(*data, std::move(registry));
}

}  // namespace game::content
