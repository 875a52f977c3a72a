// Game-wide state: the countdown texts, the switches of a fresh install, the gated flags, URL
// escaping and the connectivity probe.

#include "foundation/Game.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"

namespace game {
namespace {

// Checks the static functions and fields of Game: time texts, switches kept in PlayerPrefs, flags
// behind a gate, URL escaping and a TCP connectivity probe. The text and escaping tests are plain
// tables of inputs and expected strings, while the settings and probe tests need a Harness for the
// store or the log. Flags and probe settings are static, so they outlive a test. The two fixtures,
// and the tutorial test by hand, put them back so that the order of tests does not matter.
struct TwoValues {
    int a, b;
    const char* expected;
};

// Both functions must give the same text. Values are padded to two digits but never cut or carried
// into hours, so 123 minutes and 59 seconds read "123:59".
TEST(GameTimeTextTest, MinutesAndSeconds) {
    const TwoValues cases[] = {
        {0, 0, "00:00"},   {10, 9, "10:09"}, {5, 7, "05:07"},
        {12, 30, "12:30"}, {9, 10, "09:10"}, {123, 59, "123:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(Game::GetTimeMinSecString(c.a, c.b), c.expected);
        EXPECT_EQ(Game::GetTimeString(c.a, c.b), c.expected);
    }
}

// The leading space and the two trailing spaces belong to the text and are compared as well.
TEST(GameTimeTextTest, SeasonMinutesAndSeconds) {
    const TwoValues cases[] = {
        {4, 5, " 04m :05s  "},
        {0, 0, " 00m :00s  "},
        {10, 59, " 10m :59s  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(Game::GetTimeseasonString(c.a, c.b), c.expected);
    }
}

// The same three numbers are fed to three functions that read them in different units: 2, 5, 9 is
// 2 h 5 min 9 s for two of them and 2 days 5 h 9 min for GetTimeseasondayString.
struct ThreeValues {
    int a, b, c;
    const char* hoursMinutes;  // GetTimeString(h, m, s)
    const char* daysHours;     // GetTimeseasondayString(d, h, m)
    const char* seasonHours;   // GetTimeseasonString(h, m, s)
};

TEST(GameTimeTextTest, ThreeValueFormsLeaveOutTheLastValue) {
    const ThreeValues cases[] = {
        {2, 5, 9, " 02H 05Min  ", " 02d  05h  ", " 02h:05m  "},
        {1, 2, 3, " 01H 02Min  ", " 01d  02h  ", " 01h:02m  "},
        {12, 10, 59, " 12H 10Min  ", " 12d  10h  ", " 12h:10m  "},
        {0, 0, 0, " 00H 00Min  ", " 00d  00h  ", " 00h:00m  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b << ", " << c.c);
        EXPECT_EQ(Game::GetTimeString(c.a, c.b, c.c), c.hoursMinutes);
        EXPECT_EQ(Game::GetTimeseasondayString(c.a, c.b, c.c), c.daysHours);
        EXPECT_EQ(Game::GetTimeseasonString(c.a, c.b, c.c), c.seasonHours);
        // The left-out value never shows, whatever it is.
        EXPECT_EQ(Game::GetTimeString(c.a, c.b, 77), c.hoursMinutes);
    }
}

// The one-value form does not convert to minutes: 120 stays "120s".
TEST(GameTimeTextTest, SecondsAlone) {
    EXPECT_EQ(Game::GetTimeseasonString(5), "05s");
    EXPECT_EQ(Game::GetTimeseasonString(0), "00s");
    EXPECT_EQ(Game::GetTimeseasonString(45), "45s");
    EXPECT_EQ(Game::GetTimeseasonString(120), "120s");
}

// ToggleState::On has the value 0, which is also what a key that was never stored reads as. That
// is why even an unknown key counts as on, and why storing 1 moves a switch away from on.
TEST(GameSettingsTest, FreshStoreReadsEverySwitchOn) {
    engine::testing::Harness h;
    for (const char* key : {GameVariables::musicOn, GameVariables::soundOn, "anyToggleKey"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Game::GetToggleStatus(key), static_cast<int>(Game::ToggleState::On));
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameVariables::shipSelected), 0);
    EXPECT_EQ(Game::Getemailid(GameVariables::emailid), "");
    EXPECT_EQ(Game::Getgoogleid(GameVariables::emailid), "");
    // A missing picture is reported as the four-letter text "NULL", not as an empty string, so
    // callers have to compare with that text.
    EXPECT_EQ(Game::GetPlayerPic("playerPic"), "NULL");
}

TEST(GameSettingsTest, ToggleIsStoredUnderTheCallersKeyAndLogged) {
    engine::testing::Harness h;
    Game::SetToggleStatus(GameVariables::musicOn, 1);
    EXPECT_EQ(Game::GetToggleStatus(GameVariables::musicOn), 1);
    // The other switch still reads 0, which shows that each key is stored separately.
    EXPECT_EQ(Game::GetToggleStatus(GameVariables::soundOn), 0);
    // The log line joins its parts without separators: "stateName", the key, "status", the value.
    EXPECT_TRUE(h.log().Contains("stateNamemusicOnstatus1"));
    Game::SetToggleStatus(GameVariables::musicOn, 0);
    EXPECT_EQ(Game::GetToggleStatus(GameVariables::musicOn), 0);
}

// Fills the store both through Game and directly through PlayerPrefs, since ClearData has to
// remove keys it has no setter for in this test. HasKey tells a removed key from one that was
// merely reset to its default.
TEST(GameSettingsTest, ClearDataBehavesAsAFreshInstall) {
    engine::testing::Harness h;
    Game::SetToggleStatus(GameVariables::soundOn, 1);
    Game::Setemailid(GameVariables::emailid, "pilot@example.com");
    engine::PlayerPrefs::SetInt("LoginMode", 1);
    engine::PlayerPrefs::SetInt(GameVariables::tutorialCompleted, 1);
    Game::ClearData();
    EXPECT_EQ(Game::GetToggleStatus(GameVariables::soundOn), 0);
    EXPECT_EQ(Game::Getemailid(GameVariables::emailid), "");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LoginMode"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameVariables::tutorialCompleted));
}

/// Puts the gated flags back as the program starts, whatever a test did.
class GameFlagsTest : public ::testing::Test {
protected:
    // StartValues expects the values set here, so it would otherwise depend on which flag test ran
    // before it. tutorialStatus is not among them, and a test that changes it must restore it
    // itself.
    void TearDown() override {
        Game::ForceMultiplayerEnabled = true;
        Game::multiplayer = true;
        Game::ForceAIEnabled = true;
        Game::activateAI = false;
    }
};

// One row of a gate table: the gate and the raw flag before the call, the value passed to the
// setter, then the raw flag and the getter's answer afterwards.
struct GateCase {
    bool force;
    bool stored;
    bool written;
    bool storedAfter;
    bool readAfter;
};

// An open gate lets the write through and the getter returns the flag. A closed gate drops the
// write and makes the getter answer false, even when the stored flag is true, as in the third row.
TEST_F(GameFlagsTest, MultiplayerFollowsItsGate) {
    const GateCase cases[] = {
        {true, true, false, false, false},
        {true, false, true, true, true},
        {false, true, false, true, false},  // a closed gate keeps the stored value
        {false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "force " << c.force << " stored " << c.stored << " written " << c.written);
        Game::ForceMultiplayerEnabled = c.force;
        Game::multiplayer = c.stored;
        Game::Multiplayer(c.written);
        // Looks at the raw field, because with a closed gate the getter says false whether or not
        // the write was dropped.
        EXPECT_EQ(Game::multiplayer, c.storedAfter);
        EXPECT_EQ(Game::Multiplayer(), c.readAfter);
    }
}

// Same rules as for multiplayer. In the last row the stored true survives an attempt to write
// false but still reads as false.
TEST_F(GameFlagsTest, ActivateAIFollowsItsGate) {
    const GateCase cases[] = {
        {true, false, true, true, true},
        {true, true, false, false, false},
        {false, false, true, false, false},
        {false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "force " << c.force << " stored " << c.stored << " written " << c.written);
        Game::ForceAIEnabled = c.force;
        Game::activateAI = c.stored;
        Game::ActivateAI(c.written);
        EXPECT_EQ(Game::activateAI, c.storedAfter);
        EXPECT_EQ(Game::ActivateAI(), c.readAfter);
    }
}

TEST_F(GameFlagsTest, StartValues) {
    EXPECT_TRUE(Game::Multiplayer());
    EXPECT_FALSE(Game::ActivateAI());
    EXPECT_FALSE(Game::TutorialPending());
    EXPECT_EQ(Game::totalCrystals, 50);
    EXPECT_EQ(Game::totalGold, 50);
    EXPECT_TRUE(Game::WHATSAPP_URL.empty());
    EXPECT_TRUE(Game::SUPPORT_URL.empty());
}

TEST_F(GameFlagsTest, CheckAndEnableMultiplayerOnlyThroughTheGate) {
    Game::multiplayer = false;
    Game::CheckAndEnableMultiplayer();
    EXPECT_TRUE(Game::Multiplayer());

    Game::ForceMultiplayerEnabled = false;
    Game::multiplayer = false;
    Game::CheckAndEnableMultiplayer();
    // Reads the field directly, since Multiplayer() would be false behind the closed gate even if
    // the flag had been switched on.
    EXPECT_FALSE(Game::multiplayer);
}

TEST(GameTutorialTest, PendingOnlyWhenIncompleted) {
    // The field is static and no fixture covers this test, so the old value is kept and written
    // back at the end. The checks are EXPECTs, which do not leave the function, so the last line
    // is still reached when one fails.
    const int before = Game::tutorialStatus;
    Game::tutorialStatus = static_cast<int>(TutorialStatus::Incompleted);
    EXPECT_TRUE(Game::TutorialPending());
    Game::SetTutorialStatus(TutorialStatus::Completed);  // does nothing
    EXPECT_TRUE(Game::TutorialPending());
    Game::tutorialStatus = static_cast<int>(TutorialStatus::Completed);
    EXPECT_FALSE(Game::TutorialPending());
    Game::tutorialStatus = before;
}

// Escapes are made per byte with upper-case hex digits, so a two-byte UTF-8 character becomes two
// escapes. A space becomes %20 rather than a plus sign. The percent sign is escaped too, so
// passing text that is already escaped would escape it twice.
TEST(GameEscapeTest, EscapesEverythingOutsideTheUnreservedSet) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"pilot@example.com", "pilot%40example.com"},
        {"x=1&y=2", "x%3D1%26y%3D2"},
        {"path/to?q#f", "path%2Fto%3Fq%23f"},
        {"\xC3\xA9", "%C3%A9"},
        {"100%", "100%25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Game::MyEscapeURL(c.in), c.out);
    }
}

/// A loopback listener on a free port, for the probe to connect to.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system to choose a free port, which getsockname reads back after the
        // bind.
        addr.sin_port = 0;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // Listening is enough for the probe: the system completes incoming connections up to the
        // backlog by itself, so no thread has to call accept.
        EXPECT_EQ(::listen(fd_, 4), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~Listener() { Close(); }
    // Resetting fd_ to -1 makes a second call harmless, so the destructor can follow an explicit
    // Close without closing the descriptor twice.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class GameProbeTest : public ::testing::Test {
protected:
    void TearDown() override {
        Game::connectivityProbeHost = host_;
        Game::connectivityProbePort = port_;
        Game::connectivityProbeTimeoutMs = timeout_;
    }
    engine::testing::Harness h;

private:
    // These initialisers run when the fixture is built, before the test body changes anything, and
    // GoogleTest builds a new fixture for every test. TearDown therefore writes back the values
    // from before the test.
    std::string host_ = Game::connectivityProbeHost;
    int port_ = Game::connectivityProbePort;
    int timeout_ = Game::connectivityProbeTimeoutMs;
};

TEST_F(GameProbeTest, ACompletedConnectionMeansConnected) {
    // Has to stay in scope until the probe has run, because its destructor closes the port.
    Listener listener;
    Game::connectivityProbeHost = "127.0.0.1";
    Game::connectivityProbePort = listener.port();
    EXPECT_TRUE(Game::IsConnectedToInternet());
}

TEST_F(GameProbeTest, ARefusedConnectionIsLoggedAndFalse) {
    int port = 0;
    {
        // The inner block ends the listener's life before the probe starts, leaving only the port
        // number.
        Listener listener;  // find a free port, then close it so nothing listens there
        port = listener.port();
    }
    Game::connectivityProbeHost = "127.0.0.1";
    Game::connectivityProbePort = port;
    EXPECT_FALSE(Game::IsConnectedToInternet());
    EXPECT_TRUE(h.log().Contains("IsConnectedToInternet: connect:", engine::log::Level::Warning));
}

TEST_F(GameProbeTest, UnusableSettingsAreRefusedWithoutAConnection) {
    Game::connectivityProbeHost = "";
    EXPECT_FALSE(Game::IsConnectedToInternet());
    EXPECT_TRUE(h.log().Contains("no probe host"));

    // The host is made valid again so that the refusal can come only from the port: 70000 is above
    // 65535, the highest TCP port.
    Game::connectivityProbeHost = "127.0.0.1";
    Game::connectivityProbePort = 70000;
    EXPECT_FALSE(Game::IsConnectedToInternet());
    EXPECT_TRUE(h.log().Contains("is not a TCP port"));
}

}  // namespace
}  // namespace game
