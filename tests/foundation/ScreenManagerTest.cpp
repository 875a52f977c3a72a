// The screen framework: the registry hides its screens when it wakes, the scene's start-up list
// opens screens in order, type lookups match exact class names in registry order, and Instance
// follows the loaded scene.

#include "foundation/ScreenManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "foundation/SceneWrapper.h"

namespace game {
namespace {

/// Every screen of these tests writes what happened to it here.
std::vector<std::string>& Journal() {
    // Built on first use and then shared by every test in the process, which is why SetUp empties
    // it.
    static std::vector<std::string> journal;
    return journal;
}

// Entries start with TypeName(), the name of the object's real class, so a derived screen writes
// its own name through these inherited hooks. This screen never takes itself off the manager's
// opened list, unlike Screen_MainMenu below.
class Screen_Settings : public BaseUIScreen {
public:
    void OnEnable() override { Journal().push_back(TypeName() + " OnEnable"); }
    void OnScreenEnabled() override { Journal().push_back(TypeName() + " enabled"); }
    void OnScreenDisabled() override { Journal().push_back(TypeName() + " disabled"); }
};

// Adds nothing of its own: it exists to be a Screen_Settings by inheritance but not by name, which
// the exact-name lookup has to tell apart.
class Screen_GameSettings : public Screen_Settings {};

class Screen_MainMenu : public BaseUIScreen {
public:
    void OnScreenEnabled() override { Journal().push_back(TypeName() + " enabled"); }
    // This hook also runs when the waking manager hides its registry, before any screen was
    // opened, so RemoveScreen gets called for a screen that is not on the opened list.
    void OnScreenDisabled() override {
        Journal().push_back(TypeName() + " disabled");
        // Keeps the opened list accurate, as the game's screens do.
        if (ScreenManager* manager = ScreenManager::Instance()) manager->RemoveScreen(*this);
    }
};

// Puts the screen on an object of its own and appends it to the registry. The order of the calls
// is the registry order, which decides both the order of hiding and which of two matching screens
// a lookup finds. Call it inside the scene builder, so that the entry is there when the manager
// wakes.
template <class T>
T& MakeScreen(ScreenManager& manager, const char* name) {
    auto& screen = engine::GameObject::Create(name).AddComponent<T>();
    manager.uiScreens.emplace_back(screen);
    return screen;
}

class ScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }

    engine::testing::Harness h;
    // Plain pointers to objects of the scene, null until a builder has run. The scene owns the
    // objects; the fixture never deletes them.
    ScreenManager* manager = nullptr;
    Screen_Settings* settings = nullptr;
    Screen_MainMenu* menu = nullptr;

    /// A scene with a manager, a settings screen and a main menu, nothing opened.
    void BuildMenuScene() {
        // The manager is added before its screens and still hides them, because it wakes only
        // after the whole builder has run. Registering inside the builder is therefore early
        // enough.
        h.BuildScene([this] {
            manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
            settings = &MakeScreen<Screen_Settings>(*manager, "Settings");
            menu = &MakeScreen<Screen_MainMenu>(*manager, "MainMenu");
        });
        // Drops the "disabled" entries written while the manager woke, so a test sees only what
        // its own calls caused.
        Journal().clear();
    }
};

TEST_F(ScreenManagerTest, WakingHidesEveryRegisteredScreenOnce) {
    h.BuildScene([this] {
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        settings = &MakeScreen<Screen_Settings>(*manager, "Settings");
        menu = &MakeScreen<Screen_MainMenu>(*manager, "MainMenu");
    });
    EXPECT_FALSE(settings->IsScreenEnabled());
    EXPECT_FALSE(menu->IsScreenEnabled());
    // The hooks run in registry order and once for each entry, although neither screen was ever
    // opened.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Screen_Settings disabled", "Screen_MainMenu disabled"}));
}

TEST_F(ScreenManagerTest, OpeningTwiceListsTheScreenOnceAndEnablesItTwice) {
    BuildMenuScene();
    // The first call finds the screen by type and the second names the object. Both have to reach
    // the same list entry, or the size below would be 2.
    manager->ActivateScreen<Screen_Settings>();
    manager->ActivateScreen(*settings);
    ASSERT_EQ(manager->activatedScreens().size(), 1u);
    EXPECT_EQ(manager->activatedScreens()[0].get(), settings);
    EXPECT_TRUE(settings->IsScreenEnabled());
    // The engine's enable handler runs first (only when the object really turns on), then the
    // screen's own hook, every time.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Screen_Settings OnEnable", "Screen_Settings enabled",
                                        "Screen_Settings enabled"}));
}

TEST_F(ScreenManagerTest, ClosingByTypeLeavesTheOpenedListUnlessTheScreenRemovesItself) {
    BuildMenuScene();
    manager->ActivateScreen<Screen_Settings>();
    manager->ActivateScreen<Screen_MainMenu>();
    ASSERT_EQ(manager->activatedScreens().size(), 2u);

    // Closing hides the screen and runs its hook but does not touch the opened list.
    // Screen_Settings stays listed while hidden, so the size remains 2; Screen_MainMenu calls
    // RemoveScreen from its hook, which brings it down to 1.
    manager->DeactivateScreen<Screen_Settings>();
    EXPECT_FALSE(settings->IsScreenEnabled());
    EXPECT_EQ(manager->activatedScreens().size(), 2u);

    manager->DeactivateScreen<Screen_MainMenu>();
    EXPECT_FALSE(menu->IsScreenEnabled());
    ASSERT_EQ(manager->activatedScreens().size(), 1u);
    EXPECT_EQ(manager->activatedScreens()[0].get(), settings);
}

TEST_F(ScreenManagerTest, LookupMatchesTheExactClassNameNotADerivedClass) {
    Screen_GameSettings* derived = nullptr;
    h.BuildScene([&] {
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        derived = &MakeScreen<Screen_GameSettings>(*manager, "GameSettings");
    });
    // The registered object is a Screen_Settings as far as C++ is concerned, so a dynamic_cast
    // would accept it. The lookup compares class names instead and gives null.
    EXPECT_EQ(manager->GetScreen<Screen_Settings>(), nullptr);
    EXPECT_EQ(manager->GetScreen<Screen_GameSettings>(), derived);

    // Opening a type that is not registered changes nothing: no screen turns on, the opened list
    // stays empty, and a warning is the only trace.
    manager->ActivateScreen<Screen_Settings>();
    EXPECT_FALSE(derived->IsScreenEnabled());
    EXPECT_TRUE(manager->activatedScreens().empty());
    EXPECT_TRUE(
        h.log().Contains("no screen Screen_Settings is registered", engine::log::Level::Warning));
}

TEST_F(ScreenManagerTest, TheFirstOfTwoMatchingScreensWins) {
    Screen_Settings* first = nullptr;
    Screen_Settings* second = nullptr;
    h.BuildScene([&] {
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        first = &MakeScreen<Screen_Settings>(*manager, "First");
        second = &MakeScreen<Screen_Settings>(*manager, "Second");
    });
    // Both entries match by name, so registry order decides. Opening and closing by type have to
    // settle on the same object; otherwise the first screen would stay open after the close below.
    EXPECT_EQ(manager->GetScreen<Screen_Settings>(), first);
    manager->ActivateScreen<Screen_Settings>();
    EXPECT_TRUE(first->IsScreenEnabled());
    EXPECT_FALSE(second->IsScreenEnabled());
    manager->DeactivateScreen<Screen_Settings>();
    EXPECT_FALSE(first->IsScreenEnabled());
}

TEST_F(ScreenManagerTest, AScreenListedTwiceIsHiddenTwice) {
    h.BuildScene([this] {
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        settings = &MakeScreen<Screen_Settings>(*manager, "Settings");
        // The registry does not filter duplicates. The second entry points to the same object,
        // whose disabled hook runs again although the screen is already hidden.
        manager->uiScreens.emplace_back(*settings);
    });
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Screen_Settings disabled", "Screen_Settings disabled"}));
}

TEST_F(ScreenManagerTest, IsScreenEnabledReadsTheScreensOwnFlag) {
    engine::GameObject* parent = nullptr;
    h.BuildScene([&] {
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        parent = &engine::GameObject::Create("Canvas");
        // The screen sits under a parent here, so its own active flag and its state in the
        // hierarchy can differ.
        auto& go = engine::GameObject::Create("Settings", &parent->transform());
        settings = &go.AddComponent<Screen_Settings>();
        manager->uiScreens.emplace_back(*settings);
    });
    manager->ActivateScreen(*settings);
    // Turning the parent off leaves the screen's own flag set. IsScreenEnabled still answers true,
    // so it means "opened", not "visible".
    parent->SetActive(false);
    EXPECT_TRUE(settings->IsScreenEnabled());
    EXPECT_FALSE(settings->gameObject().activeInHierarchy());
}

TEST_F(ScreenManagerTest, SceneWrapperOpensTheStartScreensInOrderOnceTheSceneStarts) {
    h.BuildScene([this] {
        manager = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
        settings = &MakeScreen<Screen_Settings>(*manager, "Settings");
        menu = &MakeScreen<Screen_MainMenu>(*manager, "MainMenu");
        auto& wrapper = engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>();
        // This is the reverse of the registry order, so the result shows that the start list sets
        // the order of opening.
        wrapper.screensToActivate = {menu, settings};
    });
    // Building the scene opens nothing yet; the wrapper acts in the first frame, which is why Step
    // follows.
    EXPECT_FALSE(menu->IsScreenEnabled());
    Journal().clear();
    h.Step();
    EXPECT_TRUE(menu->IsScreenEnabled());
    EXPECT_TRUE(settings->IsScreenEnabled());
    ASSERT_EQ(manager->activatedScreens().size(), 2u);
    EXPECT_EQ(manager->activatedScreens()[0].get(), menu);
    EXPECT_EQ(manager->activatedScreens()[1].get(), settings);
    // Screen_MainMenu does not override OnEnable and so leaves one entry where Screen_Settings
    // leaves two.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Screen_MainMenu enabled", "Screen_Settings OnEnable",
                                        "Screen_Settings enabled"}));
}

TEST_F(ScreenManagerTest, InstanceIsTheManagerOfTheSceneLoadedNow) {
    ScreenManager* first = nullptr;
    ScreenManager* second = nullptr;
    // The builders run when their scene is loaded, so `first` and `second` stay null until then.
    // The ASSERT_NE checks keep a scene that was never built from passing as a match of two null
    // pointers.
    h.SetScenes({
        {0, "First",
         [&] {
             first = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
         }},
        {1, "Second",
         [&] {
             second = &engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
         }},
    });
    h.LoadScene(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ScreenManager::Instance(), first);

    engine::SceneManager::LoadScene(1);
    // The change of scene was asked for through SceneManager; the frame has to run before the
    // second manager is looked at.
    h.Step();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ScreenManager::Instance(), second);
}

TEST_F(ScreenManagerTest, NoManagerInTheSceneGivesNone) {
    h.BuildScene([] { engine::GameObject::Create("Empty"); });
    EXPECT_EQ(ScreenManager::Instance(), nullptr);
    // A wrapper without a manager has to get through its start with nothing to open screens on,
    // and reports that as a warning in the first frame.
    h.BuildScene([] { engine::GameObject::Create("SceneWrapper").AddComponent<SceneWrapper>(); });
    h.Step();
    EXPECT_TRUE(h.log().Contains("has no ScreenManager", engine::log::Level::Warning));
}

}  // namespace
}  // namespace game
