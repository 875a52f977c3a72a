/*
 * Exercises the platform services behind Application, Handheld and SystemInfo: opening addresses,
 * network reachability, vibration, quitting and the device identifier. Those calls go to whichever
 * device is installed, and a new Harness brings a recorder that notes requests instead of acting
 * on them. The POSIX device is tested with a replaceable process starter, and its static helpers
 * are called directly, in a few cases against the real system. A Harness has to be alive before
 * the recorder or the log is read.
 */
#include <gtest/gtest.h>

#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/Application.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/Handheld.h"
#include "engine/device/PosixDeviceServices.h"
#include "engine/device/RecordingDeviceServices.h"
#include "engine/device/SystemInfo.h"
#include "engine/headless/Harness.h"
#include "engine/store/DataFolder.h"
#include "engine/store/DeviceId.h"

using namespace engine;

namespace {

// The name doubles as the test's suffix, so it may hold only letters, digits and underscores and
// must be unique in the table.
struct UrlCase {
    const char* name;
    std::string url;
    bool opens;
};

void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {};

// A refusal has three visible effects: OpenURL returns false, nothing reaches the device, and a
// warning is logged.
TEST_P(OpenUrlTest, OnlyWebAndMailAddressesAreHandedOver) {
    const auto c = GetParam();
    engine::testing::Harness h;
    EXPECT_EQ(Application::OpenURL(c.url), c.opens);
    const auto& opened = RecordingDeviceServices::Current().openedUrls;
    if (c.opens) {
        // Comparing the whole list shows that the address was handed over once and unchanged, with
        // the case of its scheme and its special characters intact.
        EXPECT_EQ(opened, std::vector<std::string>{c.url});
    } else {
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(h.log().Contains("OpenURL refused", log::Level::Warning));
    }
}

// The scheme is matched without regard to case, and http, https and mailto also need something
// after it: a host or a recipient. Shell characters are accepted because no shell ever sees the
// address, while spaces and line breaks are refused. The last entry is 20 + 5000 characters long
// and fails on length alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenUrlTest,
    ::testing::Values(UrlCase{"https", "https://example.com/privacy", true},
                      UrlCase{"http", "http://example.com", true},
                      UrlCase{"upperCaseScheme", "HTTPS://example.com/terms", true},
                      UrlCase{"mailto", "mailto:support@example.com?subject=Feedback", true},
                      UrlCase{"shellCharacters", "https://example.com/?q=$(id);rm|x&y`z`'\"<>",
                              true},
                      UrlCase{"file", "file:///etc/passwd", false},
                      UrlCase{"javascript", "javascript:alert(1)", false},
                      UrlCase{"javascriptMixedCase", "JavaScript:alert(1)", false},
                      UrlCase{"intent", "intent://scan/#Intent;scheme=zxing;end", false},
                      UrlCase{"ftp", "ftp://example.com/file", false},
                      UrlCase{"barePath", "/usr/bin/xterm", false},
                      UrlCase{"option", "--help", false}, UrlCase{"empty", "", false},
                      UrlCase{"noHost", "https://", false},
                      UrlCase{"emptyAuthority", "http:///etc/passwd", false},
                      UrlCase{"emptyMailto", "mailto:", false},
                      UrlCase{"space", "https://example.com/a b", false},
                      UrlCase{"newline", "https://example.com/\nfile:///etc/passwd", false},
                      UrlCase{"tooLong", "https://example.com/" + std::string(5000, 'a'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PosixDeviceServicesTest, OpenerIsStartedWithExactlyTwoArgumentsAndNoShell) {
    engine::testing::Harness h;
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a process: it keeps the argument list and reports success, so no
    // browser opens during the run.
    PosixDeviceServices device([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    // Full of characters a shell would act on; they have to arrive as one untouched argument.
    const std::string url = "https://example.com/?a=1;touch${IFS}/tmp/pwned&b=$(id)`id`|sh>x";
    device.OpenURL(url);
    // These calls go to the device itself, so the refusal here does not rest on a check made by
    // Application. Neither may reach the starter.
    device.OpenURL("javascript:alert(1)");
    device.OpenURL("file:///etc/passwd");
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(PosixDeviceServicesTest, ApplicationGoesThroughTheInstalledDevice) {
    engine::testing::Harness h;
    std::vector<std::vector<std::string>> started;
    // The device is handed over by unique_ptr, but its lambda still refers to the local `started`.
    DeviceServices::Install(
        std::make_unique<PosixDeviceServices>([&](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        }));
    EXPECT_TRUE(Application::OpenURL("mailto:help@example.com"));
    // Installing null puts the recorder back, so the second address lands in its list and
    // `started` keeps its single entry.
    DeviceServices::Install(nullptr);
    EXPECT_TRUE(Application::OpenURL("https://example.com"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0][1], "mailto:help@example.com");
    EXPECT_EQ(RecordingDeviceServices::Current().openedUrls,
              std::vector<std::string>{"https://example.com"});
}

TEST(PosixDeviceServicesTest, SpawnPassesTheArgumentAsOneWordWithoutAShell) {
    // The process id keeps runs going on at the same time out of each other's folder. Remains
    // under a reused id are removed before starting.
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvan-spawn-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Through a shell this would make "a" and run a command "b"; as one argument it is the
    // name of a single file.
    const auto literal = dir / "a;b";
    ASSERT_TRUE(PosixDeviceServices::SpawnDetached({"touch", literal.string()}));
    // SpawnDetached returns without waiting for the program to finish, so the file may appear
    // later. Polls for up to 500 * 10 ms = 5 s and goes on as soon as it exists.
    for (int i = 0; i < 500 && !std::filesystem::exists(literal); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(literal));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    PosixDeviceServices::ReapChildren();
    std::filesystem::remove_all(dir);
}

TEST(PosixDeviceServicesTest, SpawnOfAMissingProgramFails) {
    engine::testing::Harness h;
    // The failure to start the program has to come back to the caller; having created a child
    // process is not enough for true. An empty argument list names no program and fails too.
    EXPECT_FALSE(PosixDeviceServices::SpawnDetached({"orvan-no-such-program-here"}));
    EXPECT_FALSE(PosixDeviceServices::SpawnDetached({}));
}

// A made-up interface list and the answer it should give, so the decision can be checked without
// depending on the machine's network.
struct ReachCase {
    const char* name;
    std::vector<PosixDeviceServices::Interface> interfaces;
    NetworkReachability expected;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class ReachabilityTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachabilityTest, AnInterfaceOtherThanLoopbackMustBeUpWithAnAddress) {
    EXPECT_EQ(PosixDeviceServices::ReachabilityOf(GetParam().interfaces), GetParam().expected);
}

// IFF_UP means the interface is switched on, IFF_RUNNING that it is operational. Both are needed,
// as the "cableOut" case with IFF_UP alone shows.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
constexpr auto kNone = NetworkReachability::NotReachable;
constexpr auto kLan = NetworkReachability::ReachableViaLocalAreaNetwork;

// One entry pairs an interface with one address family, so the same name may appear twice. Only
// AF_INET and AF_INET6 count as an address here; AF_PACKET is link level. A wireless interface
// also yields the local area value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachabilityTest,
    ::testing::Values(
        ReachCase{"nothing", {}, kNone},
        ReachCase{"loopbackOnly", {{"lo", kUp | IFF_LOOPBACK, AF_INET}}, kNone},
        ReachCase{"ethernet", {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"eth0", kUp, AF_INET}}, kLan},
        ReachCase{"ipv6Only", {{"wlan0", kUp, AF_INET6}}, kLan},
        ReachCase{"cableOut", {{"eth0", IFF_UP, AF_INET}}, kNone},
        ReachCase{"down", {{"eth0", 0, AF_INET}}, kNone},
        ReachCase{"noAddress", {{"eth0", kUp, AF_PACKET}, {"eth0", kUp, AF_UNSPEC}}, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads the real machine, so it needs a loopback interface to be present. It checks the flag and
// not the name, which differs between systems.
TEST(PosixDeviceServicesTest, ListsTheLoopbackInterface) {
    const auto interfaces = PosixDeviceServices::ListInterfaces();
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(),
                            [](const auto& i) { return (i.flags & IFF_LOOPBACK) != 0; }));
}

TEST(PosixDeviceServicesTest, VibrationIsLogged) {
    engine::testing::Harness h;
    PosixDeviceServices().Vibrate();
    EXPECT_TRUE(h.log().Contains("Vibrate", log::Level::Info));
}

// A new recorder reports a local network until told otherwise, and a changed value shows at the
// next query, so Application does not hold on to the earlier answer.
TEST(RecordingDeviceTest, ReachabilityIsWhatTheTestSays) {
    engine::testing::Harness h;
    EXPECT_EQ(Application::internetReachability(), kLan);
    RecordingDeviceServices::Current().reachability = kNone;
    EXPECT_EQ(Application::internetReachability(), kNone);
    EXPECT_STREQ(ToString(Application::internetReachability()), "NotReachable");
}

// The inner scope destroys the first harness before the second is made. Everything altered inside
// it, including the reachability, must be back at its starting value afterwards.
TEST(RecordingDeviceTest, EveryAppStartsWithAFreshRecorder) {
    {
        engine::testing::Harness h;
        RecordingDeviceServices::Current().reachability = kNone;
        Handheld::Vibrate();
        Application::OpenURL("https://example.com");
        EXPECT_EQ(RecordingDeviceServices::Current().vibrations, 1);
    }
    engine::testing::Harness h;
    EXPECT_EQ(RecordingDeviceServices::Current().vibrations, 0);
    EXPECT_TRUE(RecordingDeviceServices::Current().openedUrls.empty());
    EXPECT_EQ(Application::internetReachability(), kLan);
}

// Quit only raises a request that the app can be asked about; it returns normally and the process
// carries on.
TEST(ApplicationTest, QuitAsksTheAppToStop) {
    engine::testing::Harness h;
    EXPECT_FALSE(h.app().quitRequested());
    Application::Quit();
    EXPECT_TRUE(h.app().quitRequested());
}

TEST(ApplicationTest, VersionIsTheBuildsDottedVersion) {
    const std::string v = Application::version();
    ASSERT_FALSE(v.empty());
    // The cast matters because std::isdigit is undefined for negative values, which a plain char
    // can hold.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(v.front())));
    EXPECT_NE(v.find('.'), std::string::npos);
}

TEST(SystemInfoTest, DeviceIdentifierIsTheStoredUuid) {
    engine::testing::Harness h;
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvan-sysinfo-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // Set before the identifier is first asked for, so that it is stored in the temporary folder
    // and not in the user's own data.
    DataFolder::SetRoot(dir);
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(DeviceId::IsUuid(id));
    // A second request has to give the same identifier, not a newly generated one, and DeviceId
    // must agree with it.
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    EXPECT_EQ(id, DeviceId::Get());
    // The root is changed before the folder is deleted, so later tests in this process are not
    // left pointing at it.
    DataFolder::SetRoot({});
    std::filesystem::remove_all(dir);
}

}  // namespace
