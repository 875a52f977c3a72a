// The start-up loading screen: what each published progress value starts, the bar while the
// menu loads in the background, the sign-in data's three outcomes, the REST failure and the
// time-outs of its waits, each opening "Server Error" with a Retry that reloads the scene.

#include "frontend/screens/Screen_LoadingInfo.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "frontend/SignInTestSupport.h"

namespace {

using namespace game;
using signin_testing::SignInFixture;

// What a published progress value sets going besides the bar. Nothing means that the bar moves and
// no step starts.
enum class Step { Nothing, Socket, UserDetails, FirstLogin, MenuLoad };

struct BandCase {
    const char* name;
    float value;
    Step step;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages; without it the struct would be shown as raw bytes.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

// The values probe the edges of the bands as well as the gaps. 0.21 and 0.25 ask for the socket,
// 0.26 and 0.35 for the user details, 0.55 and 0.65 for the first login, 0.76 and 1 for the menu,
// while 0.2, 0.5 and 0.7 start nothing. So 0.25 and 0.26, only a hundredth apart, must start
// different steps.
const BandCase kBands[] = {
    {"Point1", 0.1f, Step::Nothing},      {"Point2", 0.2f, Step::Nothing},
    {"Point21", 0.21f, Step::Socket},     {"Point25", 0.25f, Step::Socket},
    {"Point26", 0.26f, Step::UserDetails}, {"Point35", 0.35f, Step::UserDetails},
    {"Point5", 0.5f, Step::Nothing},      {"Point55", 0.55f, Step::FirstLogin},
    {"Point65", 0.65f, Step::FirstLogin}, {"Point7", 0.7f, Step::Nothing},
    {"Point76", 0.76f, Step::MenuLoad},   {"One", 1.f, Step::MenuLoad},
};

class ProgressBandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(ProgressBandTest, SetsTheBarAndStartsTheStepOfItsBand) {
    const BandCase& c = GetParam();
    SignInFixture f;
    f.EnterLoading();
    f.Connected();
    ASSERT_EQ(f.server.connections.size(), 1u);
    f.Publish(c.value);
    // Every publication sets the bar first; the menu load then moves it on at once.
    if (c.step == Step::MenuLoad) {
        // A lower bound only, because the menu load may already have pushed the bar past the
        // published value.
        EXPECT_GE(f.scene.loading->sld_progressBar->value(), 0.76f);
    } else {
        EXPECT_FLOAT_EQ(f.scene.loading->sld_progressBar->value(), c.value);
    }
    f.h.Step(90);  // 1.5 s: the first-login step waits 1 s

    const std::vector<std::string> sent = f.SentEvents();
    // Returns how often the event was sent, not a yes or no, so a step that sent its request twice
    // fails the comparison with 1. The checks run for each band and so also prove that the other
    // steps stayed idle.
    auto sentOnce = [&](const char* event) { return std::count(sent.begin(), sent.end(), event); };
    // The socket step, with the socket already up, asks for the sign-in data at once.
    EXPECT_EQ(sentOnce("reqOrvanCommonLoginData"), c.step == Step::Socket ? 1 : 0);
    EXPECT_EQ(sentOnce("reqUserData"), c.step == Step::UserDetails ? 1 : 0);
    EXPECT_EQ(engine::PlayerPrefs::HasKey("LoginMode"), c.step == Step::FirstLogin)
        << "the first-login step stores \"LoginMode\" 1 when it is absent";
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(),
              c.step == Step::MenuLoad ? SignInFixture::kMenu : SignInFixture::kLoading);
}

INSTANTIATE_TEST_SUITE_P(Bands, ProgressBandTest, ::testing::ValuesIn(kBands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingBarTest, HeldLoadFillsTheBarThenRisesByHundredthsToOne) {
    engine::testing::Harness h;
    engine::Slider* bar = nullptr;
    Screen_LoadingInfo* host = nullptr;
    h.BuildScene([&] {
        auto& go = engine::GameObject::Create("Loading");
        host = &go.AddComponent<Screen_LoadingInfo>();
        bar = &engine::GameObject::Create("Bar").AddComponent<engine::Slider>();
    });
    const std::vector<float> readings = {0.1f, 0.5f, 0.9f};
    size_t read = 0;
    float startValue = 0.8f;
    float leftOver = 0.f;
    bool done = false;
    // A coroutine made from a lambda reaches its captures through the lambda object, so run has to
    // be a named local that outlives the last Step; a temporary would leave the captures dangling.
    auto run = [&]() -> engine::Routine {
        std::function<float()> progress = [&] {
            // Each call hands out the next reading and then repeats the last one, so the load
            // stays at 0.9 however often it is asked.
            return readings[std::min(read++, readings.size() - 1)];
        };
        engine::Routine fill =
            Screen_LoadingInfo::FillBarWhileLoading(bar, progress, startValue, leftOver, false);
        co_await fill;
        done = true;
    };
    host->StartCoroutine(run());
    // Checked before any Step: StartCoroutine itself runs the routine up to its first wait, which
    // makes this the first of the four frames.
    EXPECT_NEAR(bar->value(), 0.895f, 1e-5f);
    EXPECT_NEAR(startValue, 0.85f, 1e-6f);
    h.Step(1);
    EXPECT_FLOAT_EQ(bar->value(), 1.f) << "1.325 is clamped by the bar";
    EXPECT_NEAR(startValue, 1.1f, 1e-6f);
    h.Step(1);
    // The third reading, 0.9, is the held load. The bar's value is now in leftOver, yet the
    // routine takes one more frame to finish.
    EXPECT_FLOAT_EQ(leftOver, 1.f);
    EXPECT_FALSE(done);
    h.Step(1);
    EXPECT_TRUE(done) << "activation may follow on the fourth frame";
}

TEST(LoadingBarTest, LoadAlreadyHeldRisesFromTheDispatchedValueInHundredths) {
    engine::testing::Harness h;
    engine::Slider* bar = nullptr;
    Screen_LoadingInfo* host = nullptr;
    h.BuildScene([&] {
        host = &engine::GameObject::Create("Loading").AddComponent<Screen_LoadingInfo>();
        bar = &engine::GameObject::Create("Bar").AddComponent<engine::Slider>();
    });
    // The bar stands below startValue on purpose. The first value shown must be 0.76 + 0.01 =
    // 0.77, so the rise begins at the bar and not at 0.8.
    bar->SetValue(0.76f);
    float startValue = 0.8f;
    float leftOver = 0.f;
    int frames = 0;
    bool done = false;
    std::vector<float> shown;
    auto run = [&]() -> engine::Routine {
        std::function<float()> progress = [] { return 0.9f; };
        engine::Routine fill =
            Screen_LoadingInfo::FillBarWhileLoading(bar, progress, startValue, leftOver, false);
        co_await fill;
        done = true;
    };
    host->StartCoroutine(run());
    // The limit of 100 frames ends the test with a failure if the routine never completes. The
    // value is recorded before each Step, so shown.front() is what StartCoroutine left on the bar.
    while (!done && frames < 100) {
        shown.push_back(bar->value());
        h.Step(1);
        ++frames;
    }
    ASSERT_TRUE(done);
    EXPECT_NEAR(shown.front(), 0.77f, 1e-5f);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the bar never goes back";
    EXPECT_FLOAT_EQ(shown.back(), 1.f);
    EXPECT_EQ(frames, 26) << "25 steps of 0.01, then one frame at 1";
}

TEST(LoadingInfoTest, TwoMenuPublicationsLoadTheMenuOnce) {
    SignInFixture f;
    f.EnterLoading();
    int menuLoads = 0;
    const int id = engine::SceneManager::AddSceneLoaded([&](engine::Scene& s, engine::LoadSceneMode) {
        // The callback hears of other scenes too, so only the menu's index counts.
        if (s.buildIndex() == SignInFixture::kMenu) ++menuLoads;
    });
    f.Publish(0.76f);
    f.h.Step(2);
    f.Publish(0.76f);
    f.h.Step(60);
    // The callback refers to the local menuLoads and must be gone before that variable is.
    engine::SceneManager::RemoveSceneLoaded(id);
    EXPECT_EQ(menuLoads, 1);
    const auto entries = f.h.log().Entries();
    // Counts the log entries that begin with this text; rfind with position 0 is a prefix test. A
    // second run that got as far as following the load would add another entry.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& e) {
                                return e.message.rfind("asyncLoad.progress", 0) == 0;
                            }),
              1)
        << "the second run of the menu load ends at once";
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), SignInFixture::kMenu);
}

// The stored mode and what the sign-in reply must lead to: no mode opens the mode selection, 1
// requests the user details, and 2 does neither.
struct LoginDataCase {
    const char* name;
    int loginMode;  // 0: absent
    bool modeScreen;
    bool userDetails;
};

void PrintTo(const LoginDataCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginDataTest : public ::testing::TestWithParam<LoginDataCase> {};

TEST_P(LoginDataTest, LoginModeDecidesTheNextStep) {
    const LoginDataCase& c = GetParam();
    SignInFixture f;
    // Stored before the loading scene is entered. For 0 the key is left out altogether, as an
    // absent key is what that case is about.
    if (c.loginMode) engine::PlayerPrefs::SetInt("LoginMode", c.loginMode);
    f.EnterLoading();
    f.Connected();
    f.Publish(0.25f);
    f.server.Last().AckLast({{"success", 1}, {"orvan_id", "ORV-1"}, {"email", "a@b.co"}});
    EXPECT_EQ(f.holder->OrvanLoginData.orvan_id, "ORV-1") << "the reply is kept";
    EXPECT_EQ(f.Shown(f.scene.selectmode), c.modeScreen);
    const auto sent = f.SentEvents();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "reqUserData"), c.userDetails ? 1 : 0);
    // Mode 2 starts neither step, so no further progress is published and the bar stays where the
    // test put it.
    if (!c.userDetails && !c.modeScreen) {
        EXPECT_FLOAT_EQ(f.scene.loading->sld_progressBar->value(), 0.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LoginDataTest,
                         ::testing::Values(LoginDataCase{"Absent", 0, true, false},
                                           LoginDataCase{"One", 1, false, true},
                                           LoginDataCase{"Two", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingInfoTest, UserDetailsBecomeTheUserRecordAndLoadTheMenu) {
    SignInFixture f;
    f.EnterLoading();
    f.Connected();
    f.Publish(0.26f);
    // The test publishes nothing more after this. The reply alone has to fill the record and carry
    // the chain on to the menu.
    f.server.Last().AckLast(
        {{"success", 1}, {"oUserInfo", {{"sName", "Pilot"}, {"nHighScore", 646}}}});
    EXPECT_EQ(f.rest->restUserInfo.nHighScore, 646);
    EXPECT_EQ(f.rest->restUserInfo.sName, "Pilot");
    f.h.Step(60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), SignInFixture::kMenu);
}

TEST(LoadingInfoTest, FailedRestSignInShowsServerErrorWithRetry) {
    SignInFixture f;
    // Has to be set before the scene is entered, since the request goes out from there.
    f.openLoading = true;
    f.EnterLoading();
    // The refused connection comes back through the network layer, on wall time.
    for (int i = 0; i < 600 && !f.Shown(f.scene.popup); ++i) {
        // Step advances simulated time only, so the sleep gives the real network time to answer.
        // 600 rounds of 5 ms wait at least 3 s before giving up.
        f.h.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(f.Shown(f.scene.popup)) << "nothing listens on the REST port: no response";
    EXPECT_EQ(f.scene.popup->lbl_title->text(), "Server Error");
    EXPECT_EQ(f.scene.popup->lbl_msg->text(), "Server Error = 400");
    EXPECT_EQ(f.scene.popup->txt_Button1Text->text(), "Retry");
    EXPECT_EQ(f.scene.popup->iconImage->sprite(), "icon_error");
}

// The wait that is left hanging. Socket has no reply of its own, so the failed-reply tests use
// only the other two.
enum class Stall { Socket, LoginData, UserDetails };

struct TimeoutCase {
    const char* name;
    Stall stall;
};

void PrintTo(const TimeoutCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadingTimeoutTest : public ::testing::TestWithParam<TimeoutCase> {
protected:
    /// Brings the chain to the stalled wait.
    void Stall(SignInFixture& f) {
        // Runs at the start of each attempt, because Retry has reloaded the scene and the chain
        // begins afresh.
        f.SignedIn();
        switch (GetParam().stall) {
            case Stall::Socket:
                f.Publish(0.25f);  // the server never accepts the connection
                break;
            case Stall::LoginData:
                // Connecting first matters: with the socket up, 0.25 goes straight to the request,
                // and the wait under test is the one for its reply. Without it this would be the
                // Socket case again.
                f.Connected();
                f.Publish(0.25f);  // the sign-in data is never acknowledged
                break;
            case Stall::UserDetails:
                f.Connected();
                // The request for the user details goes out and is left unanswered.
                f.Publish(0.26f);
                break;
        }
    }
};

TEST_P(LoadingTimeoutTest, OpensRetryWhichWorksAgainAndAgain) {
    SignInFixture f;
    f.EnterLoading();
    // The second round proves that the reloaded scene arms its time-out again and that its Retry
    // still works.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Stall(f);
        // The two runs bracket the time-out: nothing may show 0.2 s before it, and the pop-up must
        // be there 0.2 s after it.
        f.h.RunFor(f.timeouts - 0.2);
        EXPECT_FALSE(f.Shown(f.scene.popup)) << "not before the time-out";
        f.h.RunFor(0.4);
        ASSERT_TRUE(f.Shown(f.scene.popup));
        EXPECT_EQ(f.scene.popup->lbl_msg->text(),
                  "Server Error = " + std::to_string(Screen_LoadingInfo::kTimeoutCode));
        EXPECT_EQ(f.scene.popup->txt_Button1Text->text(), "Retry");
        // Read before the press, so that exactly one rebuild is attributed to it.
        const int builds = f.loadingBuilds;
        f.scene.popup->OnOneButtonClick();
        f.h.Step(2);
        EXPECT_EQ(f.loadingBuilds, builds + 1) << "Retry reloads the loading scene";
        // Retry must also leave the socket state reset, or the next attempt would take the old
        // connection for a live one.
        EXPECT_FALSE(f.manager->isConnected);
    }
}

INSTANTIATE_TEST_SUITE_P(Waits, LoadingTimeoutTest,
                         ::testing::Values(TimeoutCase{"Socket", Stall::Socket},
                                           TimeoutCase{"SignInData", Stall::LoginData},
                                           TimeoutCase{"UserDetails", Stall::UserDetails}),
                         [](const auto& info) { return std::string(info.param.name); });

class FailedReplyTest : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(FailedReplyTest, OpensRetryAtOnceWithTheCode) {
    SignInFixture f;
    f.EnterLoading();
    f.Connected();
    // 0.25 requests the sign-in data and 0.26 the user details, so the failure below answers the
    // request named by the case.
    f.Publish(GetParam().stall == Stall::LoginData ? 0.25f : 0.26f);
    f.server.Last().AckLast({{"success", 13}, {"errormessage", "no"}});
    // No frame runs between the reply and this check: a refusal opens the pop-up at once instead
    // of waiting for the time-out. The server's code, 13, appears in the text unchanged.
    ASSERT_TRUE(f.Shown(f.scene.popup));
    EXPECT_EQ(f.scene.popup->lbl_msg->text(), "Server Error = 13");
    EXPECT_EQ(f.scene.popup->txt_Button1Text->text(), "Retry");
}

INSTANTIATE_TEST_SUITE_P(Replies, FailedReplyTest,
                         ::testing::Values(TimeoutCase{"SignInData", Stall::LoginData},
                                           TimeoutCase{"UserDetails", Stall::UserDetails}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadingInfoTest, UserDetailsAfterTheirTimeOutAreIgnored) {
    SignInFixture f;
    f.EnterLoading();
    f.Connected();
    f.Publish(0.26f);
    f.h.RunFor(f.timeouts + 0.2);
    ASSERT_TRUE(f.Shown(f.scene.popup));
    // A successful reply to the request that has already timed out. Accepting it would fill the
    // record and load the menu behind the open pop-up.
    f.server.Last().AckLast({{"success", 1}, {"oUserInfo", {{"nHighScore", 5}}}});
    // The same 60 frames are enough to reach the menu when the user details arrive in time.
    f.h.Step(60);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), SignInFixture::kLoading);
    EXPECT_EQ(f.rest->restUserInfo.nHighScore, 0);
    EXPECT_TRUE(f.Shown(f.scene.popup)) << "the Retry pop-up stays until it is pressed";
}

}  // namespace
