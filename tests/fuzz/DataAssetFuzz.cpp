// libFuzzer target for the readers of the data assets (assets/data): the world, the ship and
// avatar registry, the tutorial texts, the profanity list and the behaviour-graph text. The first
// byte picks the reader, the rest is the file. Reading must never crash; a refusal must say why,
// naming the file; and what is accepted must keep within every bound the readers state.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/hud/TutorialData.h"
#include "content/world/WorldData.h"
#include "engine/ai/BehaviourGraphLoader.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Profanity.h"
#include "foundation/GamePrefabs.h"

namespace {

using game::GamePrefabs;
using game::content::TutorialData;
using game::content::WorldData;

// Aborts instead of using assert, so the checks stay in builds that define NDEBUG; libFuzzer
// reports the abort as a crash and keeps the input that caused it.
void Require(bool holds) {
    if (!holds) std::abort();
}

/// A refusal names the file first.
void CheckRefusal(const std::string& error, std::string_view file) {
    Require(!error.empty());
    // The compare is clamped to the length of the error, so a message shorter than the file name
    // counts as unequal and does not throw.
    Require(error.compare(0, file.size(), file) == 0);
}

void World(std::string_view text) {
    std::string error;
    const auto world = WorldData::Parse(text, "world.json", error);
    // Nothing below runs for a refused text, so the later dereferences of the world rely on this
    // return.
    if (!world) return CheckRefusal(error, "world.json");
    using L = WorldData::Limits;
    // The world that Parse returned must also pass its own Check when that is called separately,
    // so the two cannot disagree on what is acceptable.
    Require(world->Check("world.json", error));
    Require(world->pools.size() <= L::pools);
    for (const auto& pool : world->pools) Require(pool.size >= 1 && pool.size <= L::poolSize);
    // The braced list needs one element type, hence the casts of the obstacle layers to a pointer
    // to their Layer base; all five layers then share the same two bounds.
    for (const WorldData::Layer* layer :
         {&world->levelLayout, &world->collectibles,
          static_cast<const WorldData::Layer*>(&world->obstaclesPattern),
          static_cast<const WorldData::Layer*>(&world->obstaclesRandom),
          static_cast<const WorldData::Layer*>(&world->obstaclesChunk)}) {
        Require(layer->numberOfGrids >= 1 && layer->numberOfGrids <= L::numberOfGrids);
        Require(layer->objectList.size() <= L::names);
    }
    Require(world->obstaclesRandom.noOfOjects.y <= L::objectsPerGrid);
    Require(world->obstaclesPattern.patterns.size() <= L::patterns);
    for (const auto& pattern : world->obstaclesPattern.patterns)
        Require(pattern.mask.size() <= L::lanesPerPattern);
    for (const auto& chunk : world->templates.chunks)
        Require(chunk.spawnPoints.size() <= L::spawnPointsPerChunk);
}

void Registry(std::string_view text) {
    std::string error;
    const auto registry = GamePrefabs::Parse(text, "registry.json", error);
    if (!registry) return CheckRefusal(error, "registry.json");
    // An accepted registry holds at least one ship, while the avatar list has just an upper bound
    // and may be empty.
    Require(!registry->SpaceshipInfo.empty());
    Require(registry->SpaceshipInfo.size() <= GamePrefabs::Limits::ships);
    Require(registry->AvatarInfo.size() <= GamePrefabs::Limits::avatars);
    for (const auto& ship : registry->SpaceshipInfo) {
        Require(ship.shipStats.heartValue >= 1 &&
                ship.shipStats.heartValue <= GamePrefabs::Limits::hearts);
        Require(ship.shipName.size() <= GamePrefabs::Limits::textLength);
    }
}

void Tutorial(std::string_view text) {
    std::string error;
    const auto tutorial = TutorialData::Parse(text, "tutorial.json", error);
    if (!tutorial) return CheckRefusal(error, "tutorial.json");
    // The step count must match exactly: a file with one step too few or too many has to be
    // refused, not padded or cut.
    Require(tutorial->steps.size() == TutorialData::kStepCount);
    for (const auto& step : tutorial->steps) {
        Require(step.name.size() <= TutorialData::kMaxTextLength);
        // The message is optional; an absent one passes, and its length is looked at once it is
        // known to be there.
        Require(!step.tutorialMessage ||
                step.tutorialMessage->size() <= TutorialData::kMaxTextLength);
    }
}

void Profanity(std::string_view text) {
    engine::ProfanityFilter filter;
    std::string error;
    if (!filter.LoadJson(text, &error)) {
        // A failed load must leave the new filter empty, so a list that breaks off halfway leaves
        // no words behind.
        Require(!error.empty() && filter.empty());
        return;
    }
    Require(!filter.empty());
    // The file's own text serves as the message to scan, and the result is ignored because just
    // the matching is exercised. The cut to 256 bytes bounds the work for long inputs; substr
    // accepts shorter ones.
    filter.ContainsProfanity(text.substr(0, 256));
}

void CheckGraph(const engine::GraphLoadResult& result) {
    // Holds in both directions: success comes with a graph, and a failure must not hand one out.
    Require(result.ok() == (result.graph != nullptr));
    if (!result.ok()) Require(!result.ErrorText().empty());
}

/// A graph as text, and the "graph" of a rival.json-shaped document as the rival reads it.
void Graph(std::string_view text) {
    CheckGraph(engine::BehaviourGraphLoader::FromText(text, "rival"));
    const auto document = engine::ParseJson(text);
    // The object and key tests come before the lookup, so a list, a bare number or an object
    // without "graph" simply ends here.
    if (document && document->is_object() && document->contains("graph"))
        CheckGraph(engine::BehaviourGraphLoader::FromJson((*document)["graph"], "rival.json"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // libFuzzer calls this once before the first input; with the console off, refused inputs do
    // not flood its output.
    engine::log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // With no bytes there is no selector, and size - 1 would wrap around to a huge length.
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder picks the reader: a first byte of 7 gives 2, the tutorial. Changing the
    // divisor would send inputs already saved in a corpus to other readers.
    switch (data[0] % 5) {
        case 0:
            World(text);
            break;
        case 1:
            Registry(text);
            break;
        case 2:
            Tutorial(text);
            break;
        case 3:
            Profanity(text);
            break;
        default:
            Graph(text);
            break;
    }
    return 0;
}
