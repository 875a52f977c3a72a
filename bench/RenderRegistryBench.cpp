// Cost of registering and removing mesh renderers, for 1k, 10k and 100k of them. Registration
// and removal take constant time, and destroying a scene's objects takes linear time, so the
// time per renderer stays about flat from 1k to 100k; a search per call would make 100k cost
// about a hundred times 10k.
//   EnableDisable   n objects made once; each iteration switches all on and off again
//   BuildAndRemove  each iteration makes n objects with a renderer each, switches them off and
//                   destroys them with the scene (the next iteration's scene load)

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace {

void BM_RenderRegistry_BuildAndRemove(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    std::vector<engine::GameObject*> objects;
    objects.reserve(static_cast<size_t>(count));
    for (auto _ : state) {
        objects.clear();
        h.BuildScene([&] {
            for (int i = 0; i < count; ++i) {
                engine::GameObject& go = engine::GameObject::Create("R");
                go.AddComponent<engine::MeshRenderer>();
                objects.push_back(&go);
            }
        });
        // Every other one first, then the rest: removals from the middle of the list.
        for (size_t i = 0; i < objects.size(); i += 2) objects[i]->SetActive(false);
        for (size_t i = 1; i < objects.size(); i += 2) objects[i]->SetActive(false);
        if (!engine::RenderRegistry::Current().meshRenderers().empty()) {
            state.SkipWithError("renderers left in the registry");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["renderers"] = count;
}
// Registration alone: n renderers on objects made once; each iteration switches every object
// on (n registrations) and off again (n removals, every other one first).
void BM_RenderRegistry_EnableDisable(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::Harness h;
    std::vector<engine::GameObject*> objects;
    objects.reserve(static_cast<size_t>(count));
    h.BuildScene([&] {
        for (int i = 0; i < count; ++i) {
            engine::GameObject& go = engine::GameObject::Create("R");
            go.AddComponent<engine::MeshRenderer>();
            go.SetActive(false);
            objects.push_back(&go);
        }
    });
    for (auto _ : state) {
        for (engine::GameObject* go : objects) go->SetActive(true);
        for (size_t i = 0; i < objects.size(); i += 2) objects[i]->SetActive(false);
        for (size_t i = 1; i < objects.size(); i += 2) objects[i]->SetActive(false);
    }
    if (!engine::RenderRegistry::Current().meshRenderers().empty())
        state.SkipWithError("renderers left in the registry");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["renderers"] = count;
}
BENCHMARK(BM_RenderRegistry_EnableDisable)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderRegistry_BuildAndRemove)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
