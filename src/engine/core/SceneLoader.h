#pragma once
// Scene loads of one app, from its build list. A load requested during a frame happens at the
// frame's end: the active scene's objects are destroyed, the new scene is built and woken
// (Awake, OnEnable), then the scene-loaded listeners run; Starts follow in the next frame. An
// asynchronous load climbs to 0.9 over a few frames and activates once allowed.

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine {

class DestroyQueue;
class ObjectRegistry;

class SceneLoader {
public:
    /// Loads read `buildList` (the app's, set before the first load) as it is at each load.
    SceneLoader(const std::vector<SceneInfo>& buildList, ObjectRegistry& objects,
                DestroyQueue& destroys);

    /// The build number of the scene called `name`, or -1.
    int FindBuildIndex(std::string_view name) const;
    /// Asks for a load at the end of the frame (through `op` when asynchronous); a later request
    /// replaces an earlier one. An unknown number is logged and ignored.
    void Request(int buildIndex, std::shared_ptr<AsyncOperation> op);
    /// Loads the scene of that build number right now; false (logged) when it is unknown.
    bool LoadNow(int buildIndex);
    /// Loads an ad-hoc scene right now (tests).
    void LoadNow(const SceneInfo& info);
    /// At the end of a frame: carries out a requested load, or advances an asynchronous one.
    /// Returns true when a scene was loaded.
    bool ProcessPending();

    /// Adds a listener of every load, run once the new scene is awake; returns its id.
    int AddLoaded(SceneManager::SceneLoadedFn fn);
    /// Removes a listener; unknown ids are ignored.
    void RemoveLoaded(int id);

private:
    const std::vector<SceneInfo>& buildList_;
    ObjectRegistry& objects_;
    DestroyQueue& destroys_;
    /// A requested immediate load, or -1.
    int pendingIndex_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    std::vector<std::pair<int, SceneManager::SceneLoadedFn>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
