#pragma once
// Scenes are loaded by build number (or name) from a build list of builder functions. A load
// happens at the end of the frame it was asked in: the old scene's objects are destroyed, the new
// scene is built and woken (Awake, OnEnable), sceneLoaded listeners run, and Starts follow on
// the next frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

struct SceneInfo {
    int buildIndex;
    std::string name;
    /// Creates the scene's objects (GameObject::Create, Instantiate). Runs before any Awake.
    std::function<void()> build;
};

enum class LoadSceneMode { Single };

/// A background scene load. progress climbs from 0 to 0.9 over a few frames; with
/// allowSceneActivation false it holds at 0.9; once allowed, the scene activates at the end of
/// that frame, progress becomes 1 and isDone true.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    /// Called once, after the scene has activated.
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneLoader;
    int buildIndex_ = -1;
    float progress_ = 0.f;
    bool done_ = false;
};

class SceneManager {
public:
    static void SetBuildList(std::vector<SceneInfo> scenes);
    static const std::vector<SceneInfo>& BuildList();

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    /// The loaded scene (not the persistent one); nullptr before the first load.
    static Scene* GetActiveScene();
    /// The active scene's build number, -1 before the first load.
    static int ActiveSceneIndex();

    using SceneLoadedFn = std::function<void(Scene&, LoadSceneMode)>;
    /// Runs after every scene load, once the new scene's objects are awake, before their Start.
    static int AddSceneLoaded(SceneLoadedFn fn);
    static void RemoveSceneLoaded(int id);
};

}  // namespace engine
