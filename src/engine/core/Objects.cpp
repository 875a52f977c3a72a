/*
 * Forwards calls to the current App: destroy requests go to its destroy queue, lookups to its
 * object registry. The finders pass over objects that are inactive in the hierarchy or already
 * asked to be destroyed. Both Instantiate overloads create, fill and place a copy between
 * BeginBuild and EndBuild, so it is complete before it wakes.
 */
#include "engine/core/Objects.h"

#include "engine/core/App.h"
#include "engine/util/Log.h"

namespace engine {

void Destroy(GameObject& object, float delay) { App::Current().destroys().Request(object, delay); }
void Destroy(Component& component, float delay) {
    App::Current().destroys().Request(component, delay);
}

void DontDestroyOnLoad(GameObject& object) { App::Current().objects().MoveToPersistent(object); }

namespace detail {
const std::vector<GameObject*>& AllObjects() { return App::Current().objects().AllObjects(); }
}  // namespace detail

GameObject* FindWithTag(std::string_view tag) {
    return App::Current().objects().FindFirst([tag](const GameObject& go) {
        return go.activeInHierarchy() && !go.destroyRequested() && go.CompareTag(tag);
    });
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : detail::AllObjects())
        if (go->activeInHierarchy() && !go->destroyRequested() && go->CompareTag(tag))
            out.push_back(go);
    return out;
}

GameObject* Find(std::string_view name) {
    return App::Current().objects().FindFirst([name](const GameObject& go) {
        return go.activeInHierarchy() && !go.destroyRequested() && go.name() == name;
    });
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    App& app = App::Current();
    app.objects().BeginBuild();
    // With worldPositionStays the root starts without a parent and is attached only after build
    // has placed it. Under an unrotated, unscaled parent at x = 10, a root built at x = 5 then
    // stays at world x = 5; created under that parent it would stand at 15.
    GameObject& root = GameObject::Create(prefab.name, worldPositionStays ? nullptr : parent);
    if (!prefab.active) root.SetActive(false);
    if (prefab.build) prefab.build(root);
    if (worldPositionStays && parent) root.transform().SetParent(parent, true);
    app.objects().EndBuild();
    return root;
}

GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    App& app = App::Current();
    app.objects().BeginBuild();
    GameObject& root = GameObject::Create(prefab.name, parent);
    if (!prefab.active) root.SetActive(false);
    if (prefab.build) prefab.build(root);
    // Set after build, so these values win over any placement build gave the root, and before
    // EndBuild, so Awake already sees them.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    app.objects().EndBuild();
    return root;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // The list holds children too, hence the test for a missing parent.
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace engine
