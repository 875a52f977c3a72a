// The global volume slider and its stored value.

#include "foundation/SoundManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // The slider is assigned inside the builder, before the manager wakes and looks for it. The
    // frame run afterwards lets the manager finish its start. Stored preferences have to be set
    // before this call to have an effect.
    void Build() {
        h.BuildScene([this] {
            slider = &engine::RectTransform::Create("VolumeSlider")
                          .gameObject()
                          .AddComponent<engine::Slider>();
            manager = &engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();
            manager->volumeSlider = slider;
        });
        h.Step();
    }

    engine::testing::Harness h;
    engine::Slider* slider = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, AFreshInstallShowsTheSliderAtFullVolume) {
    Build();
    EXPECT_EQ(slider->value(), 1.f);
    // The fallback of -1 is no possible volume, so reading 1 shows that the key was really written
    // and not merely absent.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("musicVolume", -1.f), 1.f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

TEST_F(SoundManagerTest, TheStoredVolumeIsShownAndApplied) {
    // Set before Build because the manager reads the stored volume while starting.
    engine::PlayerPrefs::SetFloat("musicVolume", 0.4f);
    Build();
    EXPECT_EQ(slider->value(), 0.4f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
}

TEST_F(SoundManagerTest, MovingTheSliderSetsTheListenerAndStoresTheValue) {
    Build();
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("musicVolume"), 0.25f);
}

TEST_F(SoundManagerTest, ADisabledManagerNoLongerFollowsTheSlider) {
    Build();
    // Disabling cuts the link to the slider: it can still be moved, but the stored value and the
    // listener both keep the 1 from the start.
    manager->SetEnabled(false);
    slider->SetValue(0.6f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("musicVolume"), 1.f);
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

}  // namespace
}  // namespace game
