/*
 * Checks how audio sources start, hold and end their clips, using silent clips in a headless
 * harness. A test plays through a source, lets the harness run for some time, then reads the state
 * of the source or the events recorded by the current AudioSystem. Clip lengths and run times are
 * picked so that a check falls shortly before or after the end of a clip. The harness must exist
 * before any source is made; the parameterized tests create theirs in the test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    /// A source on an active object named `name`, with playOnAwake off.
    AudioSource& MakeSource(const std::string& name = "SFX") {
        auto& s = GameObject::Create(name).AddComponent<AudioSource>();
        // Turned off so that the recorded events come from the test's own calls.
        s.playOnAwake = false;
        return s;
    }
    // Declared before the clip, so it is built first and destroyed last.
    engine::testing::Harness h;
    AudioClipPtr halfSecond = AudioClip::Silent("blip", 0.5f);
};

TEST_F(AudioSourceTest, PlayOneShotIsRecordedWithItsVolumeScale) {
    // Moves the real clock away from zero; otherwise the check that the recorded time is above 0
    // could not hold.
    h.Step(3);
    auto& src = MakeSource("SFXSource");
    src.volume = 0.8f;
    src.PlayOneShot(halfSecond, 0.5f);

    const auto plays = AudioSystem::Current().Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].kind, AudioSystem::EventKind::PlayOneShot);
    EXPECT_EQ(plays[0].source, "SFXSource");
    EXPECT_EQ(plays[0].clipName(), "blip");
    // Source volume times the scale of the call: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_FALSE(plays[0].mute);
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_DOUBLE_EQ(plays[0].time, Time::realtimeSinceStartup);
    EXPECT_GT(plays[0].time, 0.0);
    EXPECT_EQ(src.clip, nullptr);  // a one-shot leaves the main clip alone
    EXPECT_TRUE(src.isPlaying());
}

struct ClockCase {
    const char* name;
    // Applied to game time only. The expected positions are the same for 0, 0.2 and 1, since
    // playback runs on the real clock.
    float timeScale;
    bool loop;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(AudioClockTest, PlaybackFollowsTheRealClock) {
    const auto c = GetParam();
    engine::testing::Harness h;
    auto& src = GameObject::Create("Music").AddComponent<AudioSource>();
    src.clip = AudioClip::Silent("bar", 0.5f);
    src.loop = c.loop;
    Time::timeScale = c.timeScale;
    src.Play();
    // Stops just short of the 0.5 s clip's end. The next 0.1 s bring the total to 0.55 s, so a
    // looping clip reads 0.05 and a finished one 0.
    h.RunFor(0.45);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.45f, 0.02f);
    h.RunFor(0.1);
    EXPECT_EQ(src.isPlaying(), c.loop);
    // Looping wraps round; a finished clip reads 0.
    EXPECT_NEAR(src.time(), c.loop ? 0.05f : 0.f, 0.02f);
    // The time scale is a static value, so it is put back for the tests that follow.
    Time::timeScale = 1.f;
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioClockTest,
                         ::testing::Values(ClockCase{"normal", 1.f, false},
                                           ClockCase{"timeStopped", 0.f, false},
                                           ClockCase{"slowMotion", 0.2f, false},
                                           ClockCase{"loopingWhileStopped", 0.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, OneShotEndsAfterItsClipOnRealTimeAlsoWhileTimeIsStopped) {
    auto& src = MakeSource();
    Time::timeScale = 0.f;
    src.PlayOneShot(halfSecond);
    // As with a main clip, 0.45 s lies before the end of the 0.5 s clip and 0.55 s after it, even
    // with game time standing still.
    h.RunFor(0.45);
    EXPECT_TRUE(src.isPlaying());
    h.RunFor(0.1);
    EXPECT_FALSE(src.isPlaying());
    Time::timeScale = 1.f;
}

struct VolumeCase {
    float volume;
    bool mute;
    float listener;
    float recorded;        // the source's volume as recorded
    // Recorded volume times listener volume, or 0 when muted: 0.5 with the listener at 0.5 gives
    // 0.25.
    float effective;       // what the mixer applies
    float listenerVolume;  // as recorded
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << "volume " << c.volume << (c.mute ? " muted" : "") << ", listener " << c.listener;
}

class AudioVolumeTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(AudioVolumeTest, VolumeMuteAndListenerAreRecordedAndCombined) {
    const auto c = GetParam();
    engine::testing::Harness h;
    // Set before Play, because the listener volume checked below is the one stored in the play
    // event.
    AudioListener::SetVolume(c.listener);
    auto& src = GameObject::Create("Click").AddComponent<AudioSource>();
    src.playOnAwake = false;
    src.clip = AudioClip::Silent("click", 0.1f);
    src.volume = c.volume;
    src.mute = c.mute;
    src.Play();
    const auto plays = AudioSystem::Current().Plays();
    ASSERT_EQ(plays.size(), 1u);
    // The event keeps volume, mute and listener volume apart: a muted source at 0.5 is still
    // recorded as 0.5, and only effectiveVolume() drops to 0.
    EXPECT_FLOAT_EQ(plays[0].volume, c.recorded);
    EXPECT_EQ(plays[0].mute, c.mute);
    EXPECT_FLOAT_EQ(plays[0].listenerVolume, c.listenerVolume);
    EXPECT_FLOAT_EQ(src.effectiveVolume(), c.effective);
    EXPECT_TRUE(src.isPlaying());  // muted sound still runs its course
}

// The last four rows go out of range and are held to 0..1: a source volume of 1.7 counts as 1 and
// -0.3 as 0, a listener volume of 2 counts as 1 and -1 as 0.
INSTANTIATE_TEST_SUITE_P(Cases, AudioVolumeTest,
                         ::testing::Values(VolumeCase{0.5f, false, 1.f, 0.5f, 0.5f, 1.f},
                                           VolumeCase{0.5f, true, 1.f, 0.5f, 0.f, 1.f},
                                           VolumeCase{0.5f, false, 0.5f, 0.5f, 0.25f, 0.5f},
                                           VolumeCase{1.7f, false, 1.f, 1.f, 1.f, 1.f},
                                           VolumeCase{-0.3f, false, 1.f, 0.f, 0.f, 1.f},
                                           VolumeCase{0.8f, false, 2.f, 0.8f, 0.8f, 1.f},
                                           VolumeCase{0.8f, false, -1.f, 0.8f, 0.f, 0.f}));

TEST(AudioListenerTest, VolumeAndPauseStartAfreshWithEveryApp) {
    {
        // The inner block ends this harness before the next one is made. The listener's settings
        // are static, so the second harness shows that they return to 1 and unpaused.
        engine::testing::Harness h;
        AudioListener::SetVolume(0.3f);
        AudioListener::SetPause(true);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
        EXPECT_TRUE(AudioListener::pause());
    }
    engine::testing::Harness h;
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    EXPECT_FALSE(AudioListener::pause());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySource) {
    auto& src = MakeSource();
    src.clip = halfSecond;
    src.Play();
    h.RunFor(0.2);
    // The second that follows is twice the length of the clip, yet the source still counts as
    // playing and its position stays at 0.2.
    AudioListener::SetPause(true);
    h.RunFor(1.0);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.2f, 0.02f);
    AudioListener::SetPause(false);
    h.RunFor(0.2);
    EXPECT_NEAR(src.time(), 0.4f, 0.02f);
    // 0.2 + 0.2 + 0.15 = 0.55 s of unpaused time is past the clip's 0.5 s; the paused second is
    // not counted.
    h.RunFor(0.15);
    EXPECT_FALSE(src.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsAndUnPauseGoesOn) {
    auto& src = MakeSource();
    src.clip = halfSecond;
    src.Play();
    h.RunFor(0.1);
    src.Pause();
    // Far longer than the clip. A paused source reports both isPlaying() and isPaused(), so
    // isPlaying() alone does not mean that the position is moving.
    h.RunFor(2.0);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_TRUE(src.isPaused());
    EXPECT_NEAR(src.time(), 0.1f, 0.02f);
    src.UnPause();
    h.RunFor(0.3);
    EXPECT_NEAR(src.time(), 0.4f, 0.02f);

    // history() holds every kind of event, while Plays() gives only the starts. Time spent paused
    // adds no event of its own.
    std::vector<AudioSystem::EventKind> kinds;
    for (auto& e : AudioSystem::Current().history()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<AudioSystem::EventKind>{AudioSystem::EventKind::Play,
                                                          AudioSystem::EventKind::Pause,
                                                          AudioSystem::EventKind::UnPause}));
}

TEST_F(AudioSourceTest, PlayStartsAgainFromTheBeginning) {
    auto& src = MakeSource();
    src.clip = halfSecond;
    src.Play();
    h.RunFor(0.3);
    // Without a restart the clip would be 0.6 s in after the second run and so over; still playing
    // then shows that it began again at 0.
    src.Play();
    EXPECT_EQ(src.time(), 0.f);
    h.RunFor(0.3);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_EQ(AudioSystem::Current().Plays().size(), 2u);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    auto& src = MakeSource();
    src.clip = halfSecond;
    src.Play();
    // Lasts 5 s, so the source would still report playing if Stop ended only the main clip.
    src.PlayOneShot(AudioClip::Silent("long", 5.f));
    src.Stop();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(AudioSystem::Current().history().back().kind, AudioSystem::EventKind::Stop);
}

TEST_F(AudioSourceTest, InactiveSourcePlaysNothing) {
    auto& go = GameObject::Create("Pooled");
    auto& src = go.AddComponent<AudioSource>();
    src.playOnAwake = false;
    src.clip = halfSecond;
    // Deactivated once the source is fully set up, so the inactive object is the only reason why
    // nothing plays.
    go.SetActive(false);
    src.Play();
    src.PlayOneShot(halfSecond);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(AudioSystem::Current().Plays().empty());
    EXPECT_TRUE(h.log().Contains("inactive", log::Level::Warning));
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    auto& src = MakeSource();
    src.Play();
    src.PlayOneShot(nullptr);
    EXPECT_FALSE(src.isPlaying());
    // A call without a clip leaves no event at all, not even one marked as failed.
    EXPECT_TRUE(AudioSystem::Current().history().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectComesAliveAndDisablingStops) {
    AudioSource* awake = nullptr;
    AudioSource* quiet = nullptr;
    // Clip and playOnAwake are set inside the scene callback, so they are in place before the
    // objects come alive.
    h.BuildScene([&] {
        awake = &GameObject::Create("Awake").AddComponent<AudioSource>();
        awake->clip = halfSecond;
        quiet = &GameObject::Create("Quiet").AddComponent<AudioSource>();
        quiet->clip = halfSecond;
        quiet->playOnAwake = false;
    });
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    awake->gameObject().SetActive(false);
    EXPECT_FALSE(awake->isPlaying());
    awake->gameObject().SetActive(true);  // plays again on enable
    EXPECT_TRUE(awake->isPlaying());
    const auto plays = AudioSystem::Current().Plays();
    // One play when the scene starts and one when the object is activated again; "Quiet" adds
    // none.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].source, "Awake");
}

TEST_F(AudioSourceTest, MixerReceivesEventsFromItsFirstRequestOn) {
    auto& src = MakeSource();
    src.PlayOneShot(halfSecond);
    auto& system = AudioSystem::Current();
    // The first call starts the queue. The one-shot played before it is therefore found in
    // history() only.
    EXPECT_TRUE(system.TakeEvents().empty());  // nothing queued before the mixer asked
    src.PlayOneShot(halfSecond);
    src.Stop();
    const auto events = system.TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].sourceId, src.id());
    EXPECT_EQ(events[1].kind, AudioSystem::EventKind::Stop);
    // Taking the events empties the queue, while history() keeps all three: two one-shots and the
    // stop.
    EXPECT_TRUE(system.TakeEvents().empty());
    EXPECT_EQ(system.history().size(), 3u);
}

TEST_F(AudioSourceTest, DestroyedSourcesLeaveTheSystem) {
    auto& a = MakeSource("A");
    auto& b = MakeSource("B");
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(AudioSystem::Current().sources().size(), 2u);
    Destroy(a.gameObject());
    // Destroying is put off to the end of the frame, so the source leaves the list only after a
    // step. From here on `a` must not be used.
    h.Step();
    ASSERT_EQ(AudioSystem::Current().sources().size(), 1u);
    EXPECT_EQ(AudioSystem::Current().sources()[0], &b);
}

TEST_F(AudioSourceTest, AnEventKeepsItsSourcesNameAfterTheSourceIsGone) {
    // A long name: a copy of it would live on the heap, not inside the event.
    auto& first = MakeSource("A source with a rather long name");
    first.PlayOneShot(halfSecond);
    auto& second = MakeSource("A source with a rather long name");
    second.PlayOneShot(halfSecond);
    Destroy(first.gameObject());
    Destroy(second.gameObject());
    // Both sources are gone after this step, so the names read below cannot come from their
    // objects.
    h.Step();
    auto& renamed = MakeSource("Before");
    // Renamed before the play: the event takes the name that the object has at that moment.
    renamed.gameObject().SetName("After");
    renamed.PlayOneShot(halfSecond);

    const auto plays = AudioSystem::Current().Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].source, "A source with a rather long name");
    EXPECT_EQ(plays[1].source, "A source with a rather long name");
    // Compares addresses, not text: equal names share one stored string that outlives the sources.
    EXPECT_EQ(plays[0].source.data(), plays[1].source.data());  // one copy for both
    EXPECT_EQ(plays[2].source, "After");
}

}  // namespace
