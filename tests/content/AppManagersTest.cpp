// Scene 0's app-wide managers: the frame-rate manager is among them (so every scene after it is
// paced, and the engine's own cap is lifted until the run sets 60), unless a run on a virtual
// clock leaves it out.

#include "content/AppManagers.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "foundation/FrameRateManager.h"

namespace game {
namespace {

TEST(AppManagersTest, TheFrameRateManagerPacesFromSceneZeroOn) {
    engine::testing::Harness h;
    engine::Time::vSyncCount = 1;
    h.BuildScene([] { content::BuildAppManagers(); });
    ASSERT_TRUE(FrameRateManager::_instance);
    EXPECT_EQ(engine::Time::vSyncCount, 0);
    EXPECT_EQ(engine::Time::targetFrameRate, FrameRateManager::_instance->MaxRate);
    // Frames of no work end on its 60 Hz schedule.
    const double start = h.clock().Now();
    h.Step(30, 0.001);
    EXPECT_NEAR(h.clock().Now() - start, 0.5, 1e-6);
}

TEST(AppManagersTest, RunsOnAVirtualClockLeaveThePacingOut) {
    engine::testing::Harness h;
    content::withFramePacing = false;
    h.BuildScene([] { content::BuildAppManagers(); });
    content::withFramePacing = true;
    EXPECT_TRUE(engine::FindObjectsOfType<FrameRateManager>().empty());
    const double start = h.clock().Now();
    h.Step(30, 0.001);
    EXPECT_NEAR(h.clock().Now() - start, 0.03, 1e-6);
}

}  // namespace
}  // namespace game
