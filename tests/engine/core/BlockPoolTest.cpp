/*
 * Tests the block pool directly, then through the objects, behaviours, scenes and routines that
 * draw memory from it, and lastly the ScratchLists that keep list storage between uses. The usual
 * pattern is to warm the pool, take a snapshot with pool::GetStats(), do the work again and
 * compare: heapRequests shows trips to the heap, reuses shows blocks taken from a free list. Free
 * lists outlive a single test, so the counters are compared with a snapshot and not with fixed
 * numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/ScratchLists.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

struct Spinner : Behaviour {
    float speed = 1.f;
};

/// A pick-up-like tree: a root with a behaviour and two children.
GameObject& MakeTree(const std::string& name) {
    // One tree is three objects and two behaviours; the reuse and headroom tests below depend on
    // these counts.
    GameObject& root = GameObject::Create(name);
    root.AddComponent<Spinner>();
    GameObject::Create("Shell", &root.transform()).AddComponent<Spinner>();
    GameObject::Create("Core", &root.transform());
    return root;
}

// A skip in SetUp keeps the test body from running, and PooledObjectsTest inherits it.
class BlockPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pool::Enabled()) GTEST_SKIP() << "the pool is off under the address sanitizer";
    }
};

TEST_F(BlockPoolTest, ReleasedBlockIsHandedOutAgainForTheSameSizeClass) {
    void* a = pool::Allocate(40);
    pool::Release(a, 40);
    // Taken after the release, so the one allocation that follows is all that can change the
    // counters.
    const pool::Stats before = pool::GetStats();
    // 33 to 48 bytes share a class: the block just given back is the next one out.
    void* b = pool::Allocate(48);
    EXPECT_EQ(b, a);
    EXPECT_EQ(pool::GetStats().reuses, before.reuses + 1);
    EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests);
    pool::Release(b, 48);
}

TEST_F(BlockPoolTest, LargeRequestsGoToTheHeapEveryTime) {
    const pool::Stats before = pool::GetStats();
    // One byte over the limit is enough to bypass the pool. Each round gives its block back before
    // the next asks, yet all three rounds reach the heap.
    for (int i = 0; i < 3; ++i)
        pool::Release(pool::Allocate(pool::kLargestPooled + 1), pool::kLargestPooled + 1);
    EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests + 3);
    EXPECT_EQ(pool::GetStats().reuses, before.reuses);
}

TEST_F(BlockPoolTest, PooledVectorGrowsOnPoolMemory) {
    // Returning the vector hands its storage to the caller, so the last block stays taken for as
    // long as the result lives.
    const auto grow = [] {
        pool::PooledVector<int> v;
        for (int i = 0; i < 100; ++i) v.push_back(i);
        return v;
    };
    // The unused result dies at the end of this statement. With the smaller blocks returned during
    // growth, that leaves one free block for every size the second run needs.
    grow();
    const pool::Stats before = pool::GetStats();
    const pool::PooledVector<int> v = grow();
    EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests)
        << "each growth takes a block that the first vector gave back";
    EXPECT_EQ(v[99], 99);
}

TEST_F(BlockPoolTest, HeadroomGivesEachClassInUseFreeBlocksForAsManyAgain) {
    // Sizes of classes nothing else in the process uses much, of different slab shapes.
    for (const std::size_t size : {std::size_t{2000}, std::size_t{3504}}) {
        std::vector<void*> held;
        for (int i = 0; i < 40; ++i) held.push_back(pool::Allocate(size));
        // The count covers the whole class, not only this test's blocks, so it may be above 40.
        const std::size_t inUse = pool::BlocksInUse(size);
        ASSERT_GE(inUse, 40u);
        // A factor of 1.0 asks for as many free blocks as are in use: with 40 held, at least 40
        // must then be free.
        pool::ReserveHeadroom(1.0);
        EXPECT_GE(pool::BlocksFree(size), inUse) << size;

        const pool::Stats before = pool::GetStats();
        pool::ReserveHeadroom(1.0);
        EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests)
            << "a class with room enough is left as it is";
        // Read once before the loop, because the free count shrinks with each allocation.
        const std::size_t moreCount = pool::BlocksFree(size);
        for (std::size_t i = 0; i < moreCount; ++i) held.push_back(pool::Allocate(size));
        EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests)
            << "the room is taken without the heap";
        for (void* p : held) pool::Release(p, size);
    }
}

// GoogleTest builds a new fixture for each test, so each one gets its own Harness while the pool's
// free lists carry over.
class PooledObjectsTest : public BlockPoolTest {
protected:
    engine::testing::Harness h;
};

TEST_F(PooledObjectsTest, RefToDestroyedObjectStaysEmptyWhenItsMemoryHoldsANewObject) {
    h.BuildScene([] {});
    GameObject* first = &GameObject::Create("Pickup");
    Spinner* firstSpinner = &first->AddComponent<Spinner>();
    // Copied now, because the object cannot be asked once it is destroyed. The raw pointers above
    // serve only as addresses after that point.
    const uint64_t firstId = first->GetInstanceID();
    Ref<GameObject> oldRef(first);
    Ref<Spinner> oldSpinner(firstSpinner);
    Destroy(*first);
    // Destroy only requests the end of the object; the memory goes back to the pool when this
    // frame finishes.
    h.Step(1);
    // The freed object's block is the newest on its free list.
    void* probe = pool::Allocate(sizeof(GameObject));
    EXPECT_EQ(probe, first) << "a destroyed object gives its memory back to the pool";
    // Putting the probe back makes its block the newest free one again, so the next Create takes
    // exactly that address.
    pool::Release(probe, sizeof(GameObject));

    GameObject& second = GameObject::Create("Pickup");
    Spinner& secondSpinner = second.AddComponent<Spinner>();
    // The Ref checks below prove something only if the addresses really are the same, so a
    // mismatch stops the test here.
    ASSERT_EQ(&second, first) << "the new object should take the destroyed one's block";
    ASSERT_EQ(&secondSpinner, firstSpinner);
    EXPECT_FALSE(oldRef) << "a Ref must not see a new object in its old target's memory";
    EXPECT_TRUE(oldRef.IsDestroyed());
    EXPECT_FALSE(oldSpinner);
    EXPECT_GT(second.GetInstanceID(), firstId) << "ids stay unique and increasing";
    Ref<GameObject> newRef(second);
    EXPECT_EQ(newRef.get(), &second);
}

TEST_F(PooledObjectsTest, RemakingDestroyedTreesAsksTheHeapForNoPoolMemory) {
    h.BuildScene([] {});
    std::vector<GameObject*> trees;
    for (int i = 0; i < 20; ++i) trees.push_back(&MakeTree("Pickup"));
    // Only the roots are named, as children go with their parent. The step then frees 60 objects
    // and 40 behaviours.
    for (GameObject* t : trees) Destroy(*t);
    h.Step(1);

    const pool::Stats before = pool::GetStats();
    for (int i = 0; i < 20; ++i) MakeTree("Pickup");
    EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests);
    // Every one of the 60 objects takes at least its own block back from a free list.
    EXPECT_GE(pool::GetStats().reuses, before.reuses + 20 * 3);
}

TEST_F(PooledObjectsTest, PoolSurvivesSceneLoads) {
    const auto trees = [] {
        for (int i = 0; i < 30; ++i) MakeTree("Segment");
    };
    // The empty scene in the middle separates the two loads: the first scene's objects are freed
    // before the second scene makes its own.
    h.SetScenes({{0, "First", trees}, {1, "Empty", [] {}}, {2, "Second", trees}});
    h.LoadScene(0);
    h.Step(1);
    // Plain addresses, since they are compared after the objects themselves are gone.
    std::set<const void*> firstScene;
    for (GameObject* go : App::Current().objects().AllObjects()) firstScene.insert(go);

    SceneManager::LoadScene(1);
    h.Step(2);
    ASSERT_EQ(SceneManager::ActiveSceneIndex(), 1);
    void* probe = pool::Allocate(sizeof(GameObject));
    // Any address from the old scene will do, because the order in which its blocks came back does
    // not matter here.
    EXPECT_TRUE(firstScene.count(probe)) << "the unloaded scene's objects went back to the pool";
    pool::Release(probe, sizeof(GameObject));

    const pool::Stats before = pool::GetStats();
    SceneManager::LoadScene(2);
    h.Step(2);
    ASSERT_EQ(SceneManager::ActiveSceneIndex(), 2);
    EXPECT_NE(Find("Segment"), nullptr);
    EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests)
        << "the new scene's objects are made in the memory of the old scene's";
}

TEST_F(PooledObjectsTest, AfterItsFirstFrameASceneMakesNearlyAsManyObjectsAgainWithoutTheHeap) {
    // More objects than any earlier test of the process left on the free lists.
    constexpr int kTrees = 2000;
    h.BuildScene([] {
        for (int i = 0; i < kTrees; ++i) MakeTree("Segment");
    });
    // The spare room is made once the scene's first frame has run, so the snapshot has to wait for
    // this step.
    h.Step(1);
    ObjectRegistry& registry = App::Current().objects();
    EXPECT_GE(pool::BlocksFree(sizeof(GameObject)), pool::BlocksInUse(sizeof(GameObject)))
        << "the objects in use, as many again";
    const pool::Stats before = pool::GetStats();
    // The storage addresses of the two registry lists. If they are unchanged at the end, neither
    // list had to move to a larger block.
    const void* objects = registry.activeScene().objects().data();
    const void* behaviours = registry.behaviours().data();
    // Nearly as many: a list that grows holds its old and its new block for a moment.
    for (int i = 0; i < kTrees * 9 / 10; ++i) MakeTree("Segment");
    h.Step(1);
    EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests);
    EXPECT_EQ(static_cast<const void*>(registry.activeScene().objects().data()), objects);
    EXPECT_EQ(static_cast<const void*>(registry.behaviours().data()), behaviours);
}

TEST_F(PooledObjectsTest, LongNamesTakeTheSpareRoomMadeAfterTheScenesFirstFrame) {
    // At 34 characters this does not fit inside the string object of the common standard
    // libraries, so it needs storage of its own.
    const std::string longName = "Visual_WallRight_Of_A_Long_Segment";
    h.BuildScene([&] {
        for (int i = 0; i < 10; ++i) GameObject::Create(longName);
        for (int i = 0; i < 5; ++i) GameObject::Create("Short");
    });
    ObjectRegistry& registry = App::Current().objects();
    EXPECT_EQ(registry.spareNameCount(), 0u);
    h.Step(1);
    // Building the scene made no spares; the first frame did. The five short names add none, so 15
    // objects give 10 spares.
    ASSERT_EQ(registry.spareNameCount(), 10u) << "one per long name the scene has";

    // Each long name uses up one spare, which takes the count from 10 to 7.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GameObject::Create(longName).name(), longName);
    EXPECT_EQ(registry.spareNameCount(), 7u);
    EXPECT_EQ(GameObject::Create("Short").name(), "Short");
    EXPECT_EQ(registry.spareNameCount(), 7u) << "a short name is kept inside its string";
    const std::string tooLong(200, 'x');
    EXPECT_EQ(GameObject::Create(tooLong).name(), tooLong);
    EXPECT_EQ(registry.spareNameCount(), 7u) << "a name longer than the spares' room";
}

// Counts once when it starts and once after the next frame. The counter is held by reference, so
// it must outlive the routine.
Routine TwoFrames(int& steps) {
    ++steps;
    co_await NextFrame();
    ++steps;
}

TEST_F(PooledObjectsTest, RoutineFrameOfAnEndedRoutineIsReused) {
    Spinner* host = nullptr;
    h.BuildScene([&] { host = &GameObject::Create("Ship").AddComponent<Spinner>(); });
    h.Step(1);
    int steps = 0;
    host->StartCoroutine(TwoFrames(steps));
    h.Step(2);
    // A count of 2 shows that the routine ran to its end, which is what gives its frame back
    // before the snapshot.
    ASSERT_EQ(steps, 2);

    const pool::Stats before = pool::GetStats();
    host->StartCoroutine(TwoFrames(steps));
    h.Step(2);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(pool::GetStats().heapRequests, before.heapRequests);
    EXPECT_GE(pool::GetStats().reuses, before.reuses + 2) << "the frame and the task";
}

TEST(ScratchListsTest, NestedBorrowsGetTheirOwnListsAndListsKeepTheirStorage) {
    ScratchLists<int> lists;
    const int* outerData = nullptr;
    {
        auto outer = lists.Borrow();
        outer->assign({1, 2, 3});
        // Kept past the borrow only to compare addresses, never to read through.
        outerData = outer->data();
        {
            // The outer list is still on loan, so this borrow must come from another level.
            auto inner = lists.Borrow();
            EXPECT_TRUE(inner->empty());
            inner->assign(100, 7);
            EXPECT_NE(inner->data(), outer->data());
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3})) << "the inner work left the outer list";
    }
    // With both lists returned, the first level is handed out again: emptied, but with the room it
    // had for its three numbers.
    auto again = lists.Borrow();
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 3u);
    EXPECT_EQ(again->data(), outerData) << "the same storage, kept between uses";
}

TEST(ScratchListsTest, ReservedLevelsAreReadyBeforeTheirFirstBorrow) {
    ScratchLists<int> lists;
    // Prepares two levels with room for 16 elements each, so two nested borrows can fill up
    // without growing.
    lists.Reserve(2, 16);
    auto outer = lists.Borrow();
    EXPECT_TRUE(outer->empty());
    EXPECT_GE(outer->capacity(), 16u);
    const int* outerData = outer->data();
    auto inner = lists.Borrow();
    EXPECT_GE(inner->capacity(), 16u);
    // Sixteen pushes use exactly the reserved room; one more could move the storage and break the
    // address check.
    for (int i = 0; i < 16; ++i) {
        outer->push_back(i);
        inner->push_back(-i);
    }
    EXPECT_EQ(outer->data(), outerData) << "filled within the room made ready";
    EXPECT_NE(inner->data(), outer->data());
    auto third = lists.Borrow();
    EXPECT_TRUE(third->empty()) << "a level beyond the reserved ones is made as it comes";
}

}  // namespace
