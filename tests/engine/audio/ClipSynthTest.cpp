/*
 * Checks that ClipSynth makes its sounds by name, that ClipLibrary serves them beside registered
 * clips, and that AudioClip computes lengths and converts samples. A parameterised suite holds ten
 * named clips to their own length bounds and to shared loudness limits, while single tests cover
 * what is special to the music and the chimes. Made clips are shared by the whole process, but a
 * library belongs to one app, so the library tests set up a Harness before asking for
 * ClipLibrary::Current().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipSynth.h"
#include "engine/headless/Harness.h"
#include "engine/util/Random.h"

using namespace engine;

namespace {

struct ClipCase {
    std::string_view name;
    float minSeconds, maxSeconds;
};

// GoogleTest finds this overload through the argument's namespace, so a failing case shows its
// clip name instead of the struct's raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

// Sums in double because the music alone adds up 352,800 squares. An empty clip gives 0 instead of
// a division by zero.
float Rms(const AudioClip& clip) {
    double sum = 0;
    for (float s : clip.samples()) sum += static_cast<double>(s) * s;
    return clip.sampleCount() ? static_cast<float>(std::sqrt(sum / clip.sampleCount())) : 0.f;
}

// A NaN sample is passed over here, since std::max keeps its first argument when the comparison is
// false. Rms would turn NaN and fail its check instead.
float Peak(const AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

class ClipSynthTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipSynthTest, ClipHasItsLengthIsAudibleAndIsMadeOnceForTheProcess) {
    const auto c = GetParam();
    const AudioClipPtr clip = ClipSynth::Make(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    // The two floors work together: a single spike could reach the peak, but only sustained sound
    // also lifts the Rms.
    EXPECT_GT(Peak(*clip), 0.3f);
    EXPECT_LE(Peak(*clip), 1.f);
    EXPECT_GT(Rms(*clip), 0.02f);

    // Later requests (every new app's clip library makes them) share the clip made first.
    EXPECT_EQ(ClipSynth::Make(c.name), clip);
}

// The last argument turns each clip name into the test's suffix, so the names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clips, ClipSynthTest,
                         ::testing::Values(ClipCase{ClipSynth::kButtonClick, 0.01f, 0.1f},
                                           ClipCase{ClipSynth::kPickupBullet, 0.1f, 0.8f},
                                           ClipCase{ClipSynth::kPickupHeat, 0.1f, 0.8f},
                                           ClipCase{ClipSynth::kPickupStar, 0.1f, 0.8f},
                                           ClipCase{ClipSynth::kPickupShield, 0.2f, 1.f},
                                           ClipCase{ClipSynth::kPickupHeart, 0.2f, 1.f},
                                           ClipCase{ClipSynth::kShot, 0.05f, 0.3f},
                                           ClipCase{ClipSynth::kExplosion, 0.5f, 2.f},
                                           ClipCase{ClipSynth::kThruster, 0.5f, 2.f},
                                           ClipCase{ClipSynth::kMusic, 4.f, 20.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipSynthMusicTest, MusicIsFourBarsAt120BeatsAMinuteAndLoopsWithoutAClick) {
    const AudioClipPtr music = ClipSynth::Make(ClipSynth::kMusic);
    ASSERT_NE(music, nullptr);
    // At 44100 samples a second, half a second is 22050 samples; 16 beats make 352,800 samples, or
    // 8 seconds.
    EXPECT_EQ(music->sampleCount(), 4u * 4u * 22050u);  // 4 bars of 4 half-second beats
    const auto s = music->samples();
    // The loop joins its end to its start: both sit near silence.
    EXPECT_LT(std::fabs(s.front()), 0.02f);
    EXPECT_LT(std::fabs(s.back()), 0.02f);
}

TEST(ClipSynthMusicTest, ThePickUpChimesDifferFromEachOther) {
    const auto a = ClipSynth::Make(ClipSynth::kPickupBullet);
    const auto b = ClipSynth::Make(ClipSynth::kPickupHeat);
    const auto c = ClipSynth::Make(ClipSynth::kPickupStar);
    // The counts are compared first because this form of std::equal reads as many samples from b
    // as a has.
    EXPECT_FALSE(a->sampleCount() == b->sampleCount() &&
                 std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
    EXPECT_NE(b->sampleCount(), c->sampleCount());
}

TEST(ClipSynthMusicTest, MakingSoundsLeavesTheGamesRandomSequenceAlone) {
    Random::InitState(42);
    const Random::State before = Random::GetState();
    for (auto name : ClipSynth::Names()) ClipSynth::Make(name);
    EXPECT_EQ(Random::GetState(), before);
}

TEST(ClipSynthMusicTest, UnknownNameMakesNothing) {
    EXPECT_EQ(ClipSynth::Make("laser"), nullptr);
}

TEST(ClipLibraryTest, FindsRegisteredAndSynthesisedClipsAndKeepsThem) {
    engine::testing::Harness h;
    auto& lib = ClipLibrary::Current();
    EXPECT_TRUE(lib.Names().empty());
    const AudioClipPtr click = ClipLibrary::Get("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(ClipLibrary::Get("click"), click);  // made once, then kept
    EXPECT_EQ(ClipLibrary::Get("nope"), nullptr);

    lib.Register(AudioClip::Silent("click", 0.2f));  // a registered clip wins over the synth
    EXPECT_FLOAT_EQ(ClipLibrary::Get("click")->length(), 0.2f);
    lib.Register(AudioClip::Silent("voice", 1.f));
    EXPECT_TRUE(lib.Contains("voice"));
    // The failed lookup of "nope" left no entry, and the replaced "click" is listed once.
    EXPECT_EQ(lib.Names(), (std::vector<std::string>{"click", "voice"}));
}

TEST(ClipLibraryTest, EveryAppStartsWithAnEmptyLibrary) {
    {
        // This app must be gone before the next Harness is built, so the inner scope ends it
        // together with its library.
        engine::testing::Harness h;
        ClipLibrary::Current().Register(AudioClip::Silent("voice", 1.f));
    }
    engine::testing::Harness h;
    EXPECT_FALSE(ClipLibrary::Current().Contains("voice"));
}

TEST(AudioClipTest, LengthAndSixteenBitSamples) {
    const auto clip = AudioClip::Create("t", {0.f, 1.f, -1.f, 0.5f, 2.f, NAN});
    EXPECT_FLOAT_EQ(clip->length(), 6.f / 44100.f);
    // Values outside -1 to 1 are clamped, so 2 becomes 32767, and NaN becomes 0. Half scale is
    // 16383.5, which rounds to 16384.
    EXPECT_EQ(clip->ToPcm16(), (std::vector<int16_t>{0, 32767, -32767, 16384, 32767, 0}));
    EXPECT_FLOAT_EQ(AudioClip::Silent("s", 1.5f)->length(), 1.5f);
    EXPECT_EQ(AudioClip::Create("r", {0.f}, 22050)->frequency(), 22050);
}

}  // namespace
