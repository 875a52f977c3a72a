#pragma once
// Every object and behaviour of one app: the persistent and the active scene, which own the
// objects; the list of behaviours that receive frame calls, in the order they were added; and
// the batch of objects that a scene or a prefab builds, which sleep until the build ends and
// then wake together in creation order.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchLists.h"

namespace engine {

class Behaviour;
class Transform;

class ObjectRegistry {
public:
    ObjectRegistry();

    /// The scene of the objects kept across scene loads (DontDestroyOnLoad).
    Scene& persistentScene() { return *persistent_; }
    /// The loaded scene.
    Scene& activeScene() { return *active_; }
    /// Replaces the active scene by a new, empty one; the old one's objects must be gone.
    Scene& ReplaceActiveScene(int buildIndex, std::string name);

    /// Makes an object in its parent's scene, else in the active scene; asleep while building.
    GameObject& CreateObject(std::string_view name, Transform* parent);
    /// A string holding `name`. A name too long to be kept inside the string itself takes one
    /// of the spare strings ReserveHeadroom made, when one has room enough, so that making an
    /// object with a long name need not ask the heap.
    std::string NameStorage(std::string_view name);
    /// Spare strings left for long names (for tests and benchmarks).
    size_t spareNameCount() const { return spareNames_.size(); }
    /// Moves the object's root and everything under it into the persistent scene.
    void MoveToPersistent(GameObject& go);
    /// Moves `root` and everything under it into `scene`.
    void MoveSubtreeToScene(GameObject& root, Scene& scene);
    /// Every object of both scenes, persistent ones first (rebuilt after each change).
    const std::vector<GameObject*>& AllObjects();
    /// The first object, in AllObjects' order, for which `match(object)` is true, or nullptr.
    /// It walks the scenes themselves: a search right after objects were made or destroyed does
    /// not rebuild that list first. `match` must not make or destroy objects.
    template <class Match>
    GameObject* FindFirst(Match&& match) const {
        for (const Scene* scene : {persistent_.get(), active_.get()})
            for (const auto& o : scene->objects_)
                if (match(*o)) return o.get();
        return nullptr;
    }
    /// `root` and every object under it, depth first, appended to `out`.
    static void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    /// Frees every object marked dead, in both scenes.
    void RemoveDeadObjects();

    /// Starts a build; builds nest, and only the outermost EndBuild wakes the batch.
    void BeginBuild() { ++buildDepth_; }
    /// Ends a build: the batch wakes (Awake, OnEnable) in creation order, skipping objects that
    /// an earlier Awake deactivated or destroyed.
    void EndBuild();
    /// True between BeginBuild and its EndBuild.
    bool building() const { return buildDepth_ > 0; }

    /// Gives the behaviour the next place in the frame-call list.
    void RegisterBehaviour(Behaviour& b);
    /// Empties the behaviour's place in the list; CompactBehaviours closes the gap later.
    void UnregisterBehaviour(Behaviour& b);
    /// The frame-call list; removed behaviours leave empty places until CompactBehaviours.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    /// The behaviours of the frame-call list that override a frame call, in the same order,
    /// each with its Behaviour::frameCalls(); removed ones leave empty places like the list's.
    struct FrameCaller {
        Behaviour* behaviour;
        uint8_t calls;
    };
    const std::vector<FrameCaller>& frameCallers() const { return frameCallers_; }
    /// Closes the gaps left by removed behaviours, when there are any.
    void CompactBehaviours();
    /// Behaviours in the list (for diagnostics and benchmarks).
    size_t behaviourCount() const;

    /// Gives the scenes' object lists, the list of all objects and the frame-call lists room
    /// for `share` times as many entries again as they hold, and makes spare strings for
    /// `share` times as many long names as the objects have, so that that many more objects
    /// and behaviours can be made before any of these lists grows.
    void ReserveHeadroom(double share);

private:
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;

    std::vector<Behaviour*> behaviours_;
    std::vector<FrameCaller> frameCallers_;
    bool behavioursDirty_ = false;

    int buildDepth_ = 0;
    std::vector<GameObject*> buildBatch_;
    /// The batches being woken; an Awake that builds again wakes its batch one level deeper.
    ScratchLists<Ref<GameObject>> waking_;

    std::vector<GameObject*> allObjectsCache_;
    bool allObjectsDirty_ = true;
    /// Strings with room for a long name, taken by NameStorage.
    std::vector<std::string> spareNames_;
};

}  // namespace engine
