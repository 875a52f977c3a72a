/*
 * Static entry points to the current App's scene loader and build list. Names are turned into
 * build numbers here, and the overloads taking a number pass the request on. Asking for a load
 * leaves the active scene in place until the loader processes the request.
 */
#include "engine/core/SceneManager.h"

#include <string>

#include "engine/core/App.h"
#include "engine/util/Log.h"

namespace engine {

void SceneManager::SetBuildList(std::vector<SceneInfo> scenes) {
    App::Current().buildList = std::move(scenes);
}

const std::vector<SceneInfo>& SceneManager::BuildList() { return App::Current().buildList; }

void SceneManager::LoadScene(int buildIndex) { App::Current().scenes().Request(buildIndex, {}); }

void SceneManager::LoadScene(std::string_view name) {
    int index = App::Current().scenes().FindBuildIndex(name);
    if (index < 0) {
        log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // Caller and loader share the operation. The loader reads allowSceneActivation and completed
    // only while processing, so the caller can still set them after this returns.
    App::Current().scenes().Request(buildIndex, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = App::Current().scenes().FindBuildIndex(name);
    if (index < 0) {
        log::Error("Scene '" + std::string(name) + "' is not in the build list");
        // Callers get an operation rather than null, but the loader never receives it: its
        // progress stays 0 and isDone stays false.
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(index);
}

Scene* SceneManager::GetActiveScene() { return App::Current().activeScene(); }

int SceneManager::ActiveSceneIndex() {
    Scene* s = App::Current().activeScene();
    return s ? s->buildIndex() : -1;
}

int SceneManager::AddSceneLoaded(SceneLoadedFn fn) {
    return App::Current().scenes().AddLoaded(std::move(fn));
}

void SceneManager::RemoveSceneLoaded(int id) { App::Current().scenes().RemoveLoaded(id); }

}  // namespace engine
