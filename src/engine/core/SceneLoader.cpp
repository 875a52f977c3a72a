/*
 * Carries out the scene loads of an app. Request only records what is wanted; ProcessPending later
 * acts on it through LoadNow, which clears the old scene, builds the new one and then tells the
 * listeners. An asynchronous load first steps its progress over several calls and waits for
 * permission to activate.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <string>

#include "engine/core/DestroyQueue.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/util/Log.h"

namespace engine {

SceneLoader::SceneLoader(const std::vector<SceneInfo>& buildList, ObjectRegistry& objects,
                         DestroyQueue& destroys)
    : buildList_(buildList), objects_(objects), destroys_(destroys) {}

int SceneLoader::FindBuildIndex(std::string_view name) const {
    for (auto& s : buildList_)
        if (s.name == name) return s.buildIndex;
    return -1;
}

void SceneLoader::Request(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    auto it = std::find_if(buildList_.begin(), buildList_.end(),
                           [&](const SceneInfo& s) { return s.buildIndex == buildIndex; });
    if (it == buildList_.end()) {
        log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    if (op) {
        op->buildIndex_ = buildIndex;
        pendingAsync_ = std::move(op);
        pendingIndex_ = -1;
    } else {
        pendingIndex_ = buildIndex;
    }
}

bool SceneLoader::LoadNow(int buildIndex) {
    auto it = std::find_if(buildList_.begin(), buildList_.end(),
                           [&](const SceneInfo& s) { return s.buildIndex == buildIndex; });
    if (it == buildList_.end()) {
        log::Error("Scene " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    // Copied because buildList_ refers to the app's own list, which a builder or listener may
    // replace through SetBuildList during the load.
    SceneInfo info = *it;
    LoadNow(info);
    return true;
}

void SceneLoader::LoadNow(const SceneInfo& info) {
    destroys_.DestroyAllIn(objects_.activeScene());
    destroys_.Process();
    Scene& scene = objects_.ReplaceActiveScene(info.buildIndex, info.name);
    // Holds waking back until the whole scene is built, so an Awake can find objects created after
    // its own.
    objects_.BeginBuild();
    if (info.build) info.build();
    objects_.EndBuild();
    log::Info("Scene loaded: " + std::to_string(info.buildIndex) + " " + info.name);
    // Iterating over a copy lets listeners add or remove entries. One removed meanwhile still runs
    // for this load; one added first runs at the next.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn(scene, LoadSceneMode::Single);
}

bool SceneLoader::ProcessPending() {
    if (pendingIndex_ >= 0) {
        const int index = pendingIndex_;
        // Cleared before loading, so a request made by an Awake or a listener survives for the
        // next call.
        pendingIndex_ = -1;
        return LoadNow(index);
    }
    if (!pendingAsync_) return false;
    auto op = pendingAsync_;
    // Progress goes 0.3, 0.6, 0.9 over three calls, and the third can already activate the scene.
    // The cap makes it land on exactly the value tested below.
    if (op->progress_ < 0.9f) op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    if (op->progress_ < 0.9f || !op->allowSceneActivation) return false;
    // Released before the load for the same reason as the index above; the local pointer keeps the
    // operation alive for its completion callback.
    pendingAsync_.reset();
    const bool loaded = LoadNow(op->buildIndex_);
    op->progress_ = 1.f;
    op->done_ = true;
    if (op->completed) op->completed(*op);
    return loaded;
}

int SceneLoader::AddLoaded(SceneManager::SceneLoadedFn fn) {
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void SceneLoader::RemoveLoaded(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](auto& p) { return p.first == id; }),
                     listeners_.end());
}

}  // namespace engine
