// The back end's base address setting and the form helpers.

#include "online/ServerVariables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "online/IExtensions.h"
#include "online/RestAPIBinaryEntry.h"
#include "online/RestAPIEntry.h"

namespace {

using game::ServerVariables;

struct UrlCase {
    const char* name;
    const char* given;
    bool accepted;
    const char* stored;  // what baseApiURL holds afterwards
};

// baseApiURL is shared by the whole process, so it is saved before each case and put back
// afterwards. Without that, the test of the default address would depend on the order in which
// tests run.
class BaseApiUrlTest : public ::testing::TestWithParam<UrlCase> {
protected:
    void SetUp() override { saved = ServerVariables::baseApiURL; }
    void TearDown() override { ServerVariables::baseApiURL = saved; }
    std::string saved;
};

TEST_P(BaseApiUrlTest, SetBaseApiURL) {
    const UrlCase& c = GetParam();
    // A value that no row passes in, so an address that was refused but still written, or a
    // setting that was cleared, can be told from one left alone.
    ServerVariables::baseApiURL = "http://before/";
    EXPECT_EQ(ServerVariables::SetBaseApiURL(c.given), c.accepted);
    EXPECT_EQ(ServerVariables::baseApiURL, c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseApiUrlTest,
    ::testing::Values(UrlCase{"Loopback", "http://127.0.0.1:3000/", true, "http://127.0.0.1:3000/"},
                      UrlCase{"SlashAdded", "http://127.0.0.1:4100", true,
                              "http://127.0.0.1:4100/"},
                      UrlCase{"HttpsWithPath", "https://api.example.com/game/", true,
                              "https://api.example.com/game/"},
                      UrlCase{"SchemeAnyCase", "HTTP://host:1", true, "HTTP://host:1/"},
                      UrlCase{"Empty", "", false, "http://before/"},
                      UrlCase{"NoScheme", "127.0.0.1:3000/", false, "http://before/"},
                      UrlCase{"OtherScheme", "ftp://host/", false, "http://before/"},
                      UrlCase{"NoHost", "http:///path", false, "http://before/"},
                      UrlCase{"WithQuery", "http://host/?a=1", false, "http://before/"},
                      UrlCase{"WithSpace", "http://host /", false, "http://before/"},
                      UrlCase{"PortZero", "http://127.0.0.1:0/", false, "http://before/"},
                      UrlCase{"PortTooLarge", "http://host:65536/", false, "http://before/"},
                      UrlCase{"PortNotANumber", "http://host:80a/", false, "http://before/"},
                      UrlCase{"PortEmpty", "http://host:/", false, "http://before/"},
                      UrlCase{"PortOnly", "http://:3000/", false, "http://before/"},
                      UrlCase{"Ipv6WithPort", "http://[::1]:3000", true, "http://[::1]:3000/"},
                      UrlCase{"Ipv6WithoutPort", "http://[::1]/", true, "http://[::1]/"},
                      UrlCase{"HighestPort", "http://host:65535/", true, "http://host:65535/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServerVariablesTest, DefaultsToTheLocalDevelopmentBackEnd) {
    // Every test that changes the address puts it back.
    EXPECT_EQ(ServerVariables::baseApiURL, "http://127.0.0.1:3000/");
    EXPECT_TRUE(ServerVariables::appKey.empty()) << "the unused key has no built-in value";
}

TEST(ServerVariablesTest, DeviceIdentifierIsReadOnceAndStaysTheSame) {
    const std::string first = ServerVariables::deviceIdentifier();
    EXPECT_FALSE(first.empty());
    // Comparing addresses shows that the function returns a reference to one stored string and not
    // a fresh copy, so a caller may keep the reference.
    EXPECT_EQ(&ServerVariables::deviceIdentifier(), &ServerVariables::deviceIdentifier());
    EXPECT_EQ(ServerVariables::deviceIdentifier(), first);
}

// Keys and values may each be of another type and are turned to text on construction, so the
// number 7 as a key becomes "7". Booleans come out capitalised, as "True" and "False".
TEST(RestAPIEntryTest, StoresTextFormsOfAnyValues) {
    struct Case {
        game::RestAPIEntry entry;
        const char* key;
        const char* value;
    };
    const std::vector<Case> cases = {
        {{"sDeviceToken", std::string("abc")}, "sDeviceToken", "abc"},
        {{"nScore", 1234}, "nScore", "1234"},
        {{7, -2}, "7", "-2"},
        {{"ratio", 0.25}, "ratio", "0.25"},
        {{"on", true}, "on", "True"},
        {{"off", false}, "off", "False"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry.key, c.key);
        EXPECT_EQ(c.entry.value, c.value) << c.key;
    }
}

TEST(IExtensionsTest, AddKeepsTheFormInOrder) {
    game::RestAPIForm form;
    game::IExtensions::Add(form, "sEmail", "a@b.c");
    game::IExtensions::Add(form, "sDeviceToken", "d");
    // SetValue only builds an entry and the caller appends it, while Add appends to the form
    // itself. Both keep the order of the calls.
    form.push_back(game::IExtensions::SetValue("n", 3));
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[0].key, "sEmail");
    EXPECT_EQ(form[1].key, "sDeviceToken");
    EXPECT_EQ(form[2].value, "3");
}

TEST(IExtensionsTest, BinaryEntryKeepsItsBytes) {
    // The zero byte comes first on purpose: a value treated as a C string would end there and lose
    // the rest.
    const std::vector<std::byte> bytes = {std::byte{0}, std::byte{0xff}, std::byte{7}};
    const game::RestAPIBinaryEntry entry(12, bytes);
    EXPECT_EQ(entry.key, "12");
    EXPECT_EQ(entry.value, bytes);
}

// Values are rounded to one decimal. 0.25 is 2.5 tenths and goes down to the even 2, while 0.75 is
// 7.5 tenths and goes up to 8. 0.35f lies just under 0.35, but ten times it in float arithmetic is
// exactly 3.5, which gives 0.4; in double it would stay below the half and give 0.3.
TEST(IExtensionsTest, RoundOffHalvesGoToEven) {
    struct Case {
        float in;
        float out;
    };
    for (const Case& c : std::vector<Case>{{0.25f, 0.2f},
                                           {0.35f, 0.4f},
                                           {0.75f, 0.8f},
                                           {1.04f, 1.0f},
                                           {-0.25f, -0.2f},
                                           {3.f, 3.f}}) {
        EXPECT_FLOAT_EQ(game::IExtensions::RoundOff(c.in), c.out) << c.in;
    }
    // The vector form rounds each component by the same rule: 1.26 is 12.6 tenths, so it becomes
    // 1.3.
    const glm::vec3 v = game::IExtensions::RoundOff(glm::vec3(0.25f, 0.35f, 1.26f));
    EXPECT_FLOAT_EQ(v.x, 0.2f);
    EXPECT_FLOAT_EQ(v.y, 0.4f);
    EXPECT_FLOAT_EQ(v.z, 1.3f);
}

TEST(IExtensionsTest, Next) {
    struct Case {
        size_t count;
        int index;
        bool wrap;
        bool result;
        int indexAfter;
    };
    // With wrap, the step after the last index goes to 0, even in a list of one, and counts as a
    // move. Without wrap it returns false and stays on the last index, and an index past the end
    // is pulled back to it, so 7 in a list of three becomes 2. An empty list returns false and
    // leaves the index as it was.
    const std::vector<Case> cases = {
        {3, 0, false, true, 1},  {3, 1, true, true, 2},   {3, 2, true, true, 0},
        {3, 2, false, false, 2}, {0, 5, true, false, 5},  {0, 5, false, false, 5},
        {1, 0, true, true, 0},   {1, 0, false, false, 0}, {3, 7, false, false, 2},
    };
    for (const Case& c : cases) {
        const std::vector<int> list(c.count, 0);
        // Next changes the index it is given, so each case works on a copy of its const row.
        int index = c.index;
        EXPECT_EQ(game::IExtensions::Next(list, index, c.wrap), c.result)
            << c.count << " " << c.index << " " << c.wrap;
        EXPECT_EQ(index, c.indexAfter) << c.count << " " << c.index << " " << c.wrap;
    }
}

}  // namespace
