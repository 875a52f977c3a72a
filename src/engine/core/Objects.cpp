#include "engine/core/Objects.h"

#include "engine/core/App.h"
#include "engine/util/Log.h"

namespace engine {

void Destroy(GameObject& object, float delay) { App::Current().RequestDestroy(object, delay); }
void Destroy(Component& component, float delay) {
    App::Current().RequestDestroy(component, delay);
}

void DontDestroyOnLoad(GameObject& object) { App::Current().MoveToPersistent(object); }

namespace detail {
const std::vector<GameObject*>& AllObjects() { return App::Current().AllObjects(); }
}  // namespace detail

GameObject* FindWithTag(std::string_view tag) {
    for (GameObject* go : detail::AllObjects())
        if (go->activeInHierarchy() && !go->destroyRequested() && go->CompareTag(tag)) return go;
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : detail::AllObjects())
        if (go->activeInHierarchy() && !go->destroyRequested() && go->CompareTag(tag))
            out.push_back(go);
    return out;
}

GameObject* Find(std::string_view name) {
    for (GameObject* go : detail::AllObjects())
        if (go->activeInHierarchy() && !go->destroyRequested() && go->name() == name) return go;
    return nullptr;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    App& app = App::Current();
    app.BeginBuild();
    GameObject& root = GameObject::Create(prefab.name, worldPositionStays ? nullptr : parent);
    if (!prefab.active) root.SetActive(false);
    if (prefab.build) prefab.build(root);
    if (worldPositionStays && parent) root.transform().SetParent(parent, true);
    app.EndBuild();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    App& app = App::Current();
    app.BeginBuild();
    GameObject& root = GameObject::Create(prefab.name, parent);
    if (!prefab.active) root.SetActive(false);
    if (prefab.build) prefab.build(root);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    app.EndBuild();
    return root;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

// ---- SceneManager

void SceneManager::SetBuildList(std::vector<SceneInfo> scenes) {
    App::Current().buildList = std::move(scenes);
}

const std::vector<SceneInfo>& SceneManager::BuildList() { return App::Current().buildList; }

void SceneManager::LoadScene(int buildIndex) { App::Current().RequestSceneLoad(buildIndex, {}); }

void SceneManager::LoadScene(std::string_view name) {
    int index = App::Current().FindBuildIndex(name);
    if (index < 0) {
        log::Error("Scene '" + std::string(name) + "' is not in the build list");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    App::Current().RequestSceneLoad(buildIndex, op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = App::Current().FindBuildIndex(name);
    if (index < 0) {
        log::Error("Scene '" + std::string(name) + "' is not in the build list");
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
    return App::Current().AddSceneLoaded(std::move(fn));
}

void SceneManager::RemoveSceneLoaded(int id) { App::Current().RemoveSceneLoaded(id); }

}  // namespace engine
