// Music and effect playback: the pool of effect sources, the switches and volumes of the
// settings store, the music of the main menu, and the one manager that survives scene loads.

#include "foundation/AudioManager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/PlayCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/RecordingDeviceServices.h"
#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"

namespace game {
namespace {

using engine::AudioSystem;

// Each test has its own harness. Settings that the manager reads at startup must be stored before
// BuildScenes, because by its end Start has already run.
class AudioManagerTest : public ::testing::Test {
protected:
    /// Scene 0 holds the manager; scene 2 is the main menu (empty here).
    void BuildScenes(int poolCount = 2) {
        // The pool count is assigned after AddComponent yet still takes effect, because the pool
        // is only built in Start, during the Step below. The scene bodies run when their scene is
        // loaded, so manager stays null until then.
        h.SetScenes({
            {0, "SplashScene",
             [this, poolCount] {
                 manager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
                 manager->audioSourcePoolCount = poolCount;
             }},
            {1, "Loading", [] {}},
            {2, "Mainmenu", [] {}},
        });
        h.LoadScene(0);
        h.Step();  // Start: volumes and pool
    }

    engine::testing::Harness h;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, AFreshInstallStartsWithBothSwitchesOnAndHalfVolumes) {
    BuildScenes();
    // Zero means switched on. The tests that switch music or sound off store a 1 in the settings.
    EXPECT_EQ(manager->musicState, 0);
    EXPECT_EQ(manager->soundState, 0);
    EXPECT_EQ(manager->MusicVolume(), 0.5f);
    EXPECT_EQ(manager->SfxVolume(), 0.5f);
    // The fallback of -1 tells a default that was really written to the store from a key that is
    // absent.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Musicvol", -1.f), 0.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("SFXvol", -1.f), 0.5f);
    EXPECT_TRUE(h.log().Contains("setMusicvolumeTrue"));
    EXPECT_TRUE(h.log().Contains("setsfxvolumeTrue"));
    EXPECT_EQ(AudioManager::Instance.get(), manager);
}

TEST_F(AudioManagerTest, StoredVolumesAreReadBack) {
    // Both values are exact in binary, so they compare equal and print in the log without extra
    // digits.
    engine::PlayerPrefs::SetFloat("Musicvol", 0.25f);
    engine::PlayerPrefs::SetFloat("SFXvol", 0.75f);
    BuildScenes();
    EXPECT_EQ(manager->MusicVolume(), 0.25f);
    EXPECT_EQ(manager->SfxVolume(), 0.75f);
    EXPECT_TRUE(h.log().Contains("Musicvol0.25"));
    EXPECT_TRUE(h.log().Contains("SFXvol0.75"));
}

TEST_F(AudioManagerTest, ThePoolGrowsUnderLoadAndGetsItsSourcesBackInRealTime) {
    BuildScenes(2);
    ASSERT_EQ(manager->inactiveAudioPool.size(), 2u);
    const auto clip = engine::AudioClip::Silent("blip", 0.5f);
    engine::Time::timeScale = 0.f;  // the pause screen is open

    // Three overlapping plays against a pool of two: the third finds no idle source and has to
    // make one.
    manager->PlaySound(clip);
    manager->PlaySound(clip);
    manager->PlaySound(clip);
    EXPECT_EQ(manager->activeAudioPool.size(), 3u);
    EXPECT_TRUE(manager->inactiveAudioPool.empty());
    EXPECT_EQ(audio_testing::PlaysOf("blip"), 3u);
    for (const auto& source : manager->activeAudioPool) {
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->gameObject().activeSelf());
        // This is the default effects volume of an empty store, applied to the new source as well
        // as to the two made at startup.
        EXPECT_EQ(source->volume, 0.5f);
        // The sources live under the manager, which survives scene loads.
        EXPECT_TRUE(source->transform().IsChildOf(manager->transform()));
    }

    // The clip lasts 0.5 s, so after 0.45 s every source is still busy and after 0.55 s all are
    // back. Scaled time stands still here, so a return timed by it would never happen.
    h.RunFor(0.45);
    EXPECT_EQ(manager->activeAudioPool.size(), 3u);
    h.RunFor(0.1);
    EXPECT_TRUE(manager->activeAudioPool.empty());
    // The pool keeps the source it added; it does not shrink back to two.
    ASSERT_EQ(manager->inactiveAudioPool.size(), 3u);
    for (const auto& source : manager->inactiveAudioPool) {
        ASSERT_TRUE(source);
        EXPECT_FALSE(source->gameObject().activeSelf());
    }

    // The grown pool serves the next burst without making anything.
    manager->PlaySound(clip);
    manager->PlaySound(clip);
    manager->PlaySound(clip);
    EXPECT_TRUE(manager->inactiveAudioPool.empty());
    EXPECT_EQ(manager->activeAudioPool.size(), 3u);
    size_t pooled = 0;
    for (const engine::Transform* child : manager->transform().children())
        if (child->gameObject().name() == "PooledAudioSource") ++pooled;
    // Counts active and idle sources alike through the manager's children, so a fourth one made
    // for the second burst would show here.
    EXPECT_EQ(pooled, 3u);
}

TEST_F(AudioManagerTest, PooledSourcesSurviveASceneLoad) {
    BuildScenes(2);
    const auto clip = engine::AudioClip::Silent("blip", 0.5f);
    manager->PlaySound(clip);
    // The effect is still playing when the scene changes, so its source is in use while the old
    // scene is torn down.
    engine::SceneManager::LoadScene(1);
    h.Step();
    ASSERT_TRUE(AudioManager::Instance);
    ASSERT_EQ(manager->activeAudioPool.size(), 1u);
    // The handle tests false once its object is destroyed, so this shows that the source itself
    // survived and not just its place in the list.
    EXPECT_TRUE(manager->activeAudioPool[0]);
    // Longer than the 0.5 s clip, so the source must have gone back to the pool even though a
    // scene load came in between.
    h.RunFor(0.6);
    EXPECT_EQ(manager->inactiveAudioPool.size(), 2u);
}

TEST_F(AudioManagerTest, WithSoundSwitchedOffNoEffectOrClickPlaysButSFXAndVibrationStillAct) {
    // A stored 1 means off. It has to be in the store before the manager starts.
    engine::PlayerPrefs::SetInt("soundOn", 1);
    BuildScenes();
    // Drops whatever was played during startup, so the history below holds only what this test
    // triggers.
    AudioSystem::Current().ClearHistory();
    manager->PlaySound(manager->SFX_Coll_Star);
    manager->PlayBtnSound();
    // Value obeys the sound switch just as PlaySound and PlayBtnSound do.
    manager->Value(manager->SFXSource.get());
    EXPECT_TRUE(AudioSystem::Current().Plays().empty());
    EXPECT_TRUE(manager->activeAudioPool.empty());

    // PlaySFX does not consult the switch, so code that wants silence with sound off has to go
    // through PlaySound.
    manager->PlaySFX(manager->SFX_ObstacleDestroy);
    manager->VibratePhone();
    EXPECT_EQ(audio_testing::PlaysOf(engine::ClipSynth::kExplosion), 1u);
    EXPECT_EQ(engine::RecordingDeviceServices::Current().vibrations, 1);
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothing) {
    BuildScenes();
    AudioSystem::Current().ClearHistory();
    manager->PlaySound(nullptr);
    EXPECT_TRUE(AudioSystem::Current().Plays().empty());
    // A null clip must not take a source out of the pool either, since it has no length after
    // which the source could return.
    EXPECT_TRUE(manager->activeAudioPool.empty());
}

TEST_F(AudioManagerTest, SynthesisedClipsFillWhatTheSceneLeftUnset) {
    BuildScenes();
    using engine::ClipSynth;
    // The cases hold references to the manager's live members and go through MusicSource and
    // BtnClickSource, so the table can only be built once the sources exist.
    const struct {
        const engine::AudioClipPtr& clip;
        std::string_view name;
    } cases[] = {
        {manager->SFX_Coll_Bullet, ClipSynth::kPickupBullet},
        {manager->SFX_Coll_Jala, ClipSynth::kPickupHeat},
        {manager->SFX_Coll_Star, ClipSynth::kPickupStar},
        {manager->SFX_Coll_Kavach, ClipSynth::kPickupShield},
        {manager->SFX_Coll_Life, ClipSynth::kPickupHeart},
        {manager->SFX_BulletShooting, ClipSynth::kShot},
        {manager->SFX_ObstacleDestroy, ClipSynth::kExplosion},
        {manager->MusicSource->clip, ClipSynth::kMusic},
        {manager->BtnClickSource->clip, ClipSynth::kButtonClick},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        ASSERT_TRUE(c.clip);
        EXPECT_EQ(c.clip->name(), c.name);
        EXPECT_GT(c.clip->length(), 0.f);
    }
}

TEST_F(AudioManagerTest, ButtonClickPlaysAtTheEffectsVolume) {
    BuildScenes();
    manager->UpdateSFX(0.3f);
    AudioSystem::Current().ClearHistory();
    manager->PlayBtnSound();
    const auto plays = AudioSystem::Current().Plays();
    // Stops the test before plays[0] is read from an empty list.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clipName(), engine::ClipSynth::kButtonClick);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.3f);
    // UpdateSFX does both jobs: the new volume applies to the next click and is written to the
    // store.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("SFXvol"), 0.3f);
}

TEST_F(AudioManagerTest, MusicLoopsFromTheMainMenuOnAndFollowsTheSlider) {
    BuildScenes();
    engine::SceneManager::LoadScene(2);
    h.Step();
    // The log joins the text and the music switch: 0 is on, and the test with music off expects
    // "PlayMusic1".
    EXPECT_TRUE(h.log().Contains("PlayMusic0"));
    ASSERT_TRUE(manager->_CurrentMusic);
    // The current music is the manager's own source and not a copy, which is why the slider below
    // can change it while it plays.
    EXPECT_EQ(manager->_CurrentMusic.get(), manager->MusicSource.get());
    EXPECT_TRUE(manager->MusicSource->isPlaying());
    EXPECT_TRUE(manager->MusicSource->loop);
    EXPECT_EQ(audio_testing::PlaysOf(engine::ClipSynth::kMusic), 1u);

    manager->UpdateBGMusic(0.8f);
    EXPECT_EQ(manager->MusicSource->volume, 0.8f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Musicvol"), 0.8f);

    // Other scenes leave it playing.
    engine::SceneManager::LoadScene(1);
    h.Step();
    EXPECT_TRUE(manager->MusicSource->isPlaying());
    // The count is still one, so the music ran on through the load and was not started again.
    EXPECT_EQ(audio_testing::PlaysOf(engine::ClipSynth::kMusic), 1u);
}

TEST_F(AudioManagerTest, WithMusicSwitchedOffTheMenuPlaysNothingButTheSliderStillStores) {
    engine::PlayerPrefs::SetInt("musicOn", 1);
    BuildScenes();
    engine::SceneManager::LoadScene(2);
    h.Step();
    EXPECT_TRUE(h.log().Contains("PlayMusic1"));
    // No current music is set while the switch is off, so the UpdateBGMusic below has to work
    // without a source to adjust.
    EXPECT_FALSE(manager->_CurrentMusic);
    EXPECT_EQ(audio_testing::PlaysOf(engine::ClipSynth::kMusic), 0u);
    manager->UpdateBGMusic(0.2f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Musicvol"), 0.2f);
    EXPECT_EQ(manager->MusicVolume(), 0.2f);
}

TEST_F(AudioManagerTest, ADuplicateInTheMenuSceneDestroysItselfWithoutDoublingTheMusic) {
    AudioManager* duplicate = nullptr;
    // Replaces the usual scenes with a menu that brings its own manager, as happens when a scene
    // containing one is loaded while the first is still alive.
    h.SetScenes({
        {0, "SplashScene",
         [this] {
             manager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
         }},
        {2, "Mainmenu",
         [&] {
             // Set up in full, as a scene would: its own music source with the music clip.
             auto& go = engine::GameObject::Create("AudioManager");
             duplicate = &go.AddComponent<AudioManager>();
             auto& music = engine::GameObject::Create("Music", &go.transform())
                               .AddComponent<engine::AudioSource>();
             music.playOnAwake = false;
             music.clip = engine::ClipLibrary::Get(engine::ClipSynth::kMusic);
             duplicate->MusicSource = &music;
         }},
    });
    h.LoadScene(0);
    h.Step();
    engine::SceneManager::LoadScene(2);
    // Two steps cover the load and the frame after it, so the duplicate is gone by the time the
    // objects are counted.
    h.Step(2);
    // Only shows that the menu scene was really built. The object behind the pointer has been
    // destroyed, so it must not be dereferenced.
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
    // A second play would mean that the duplicate started its own music source before it went
    // away.
    EXPECT_EQ(audio_testing::PlaysOf(engine::ClipSynth::kMusic), 1u);
    EXPECT_TRUE(manager->MusicSource->isPlaying());
}

}  // namespace
}  // namespace game
