/*
 * Checks how ParseUrl splits an address and how PercentEncode and EncodeKeyValues write text for a
 * URL. The two parse suites are opposites: addresses in one table must yield the given parts,
 * those in the other must be refused with a reason in the error string. Encoding is checked on
 * single texts, then on lists of pairs.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

struct UrlCase {
    const char* text;
    const char* scheme;
    const char* host;
    int port;
    // Path and query without the fragment: /x#frag gives /x.
    const char* target;
    // Leaves out the scheme's default port: h:8443 for wss, but plain h for ws on port 80.
    const char* hostHeader;
};

class ParseUrlValid : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ParseUrlValid, TakesTheAddressApart) {
    const UrlCase& c = GetParam();
    std::string error;
    const auto url = ParseUrl(c.text, &error);
    // Ends the test on a refusal, since the lines below read through url.
    ASSERT_TRUE(url) << c.text << ": " << error;
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->Target(), c.target);
    EXPECT_EQ(url->HostHeader(), c.hostHeader);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseUrlValid,
    ::testing::Values(UrlCase{"http://127.0.0.1:3000/user/login", "http", "127.0.0.1", 3000,
                              "/user/login", "127.0.0.1:3000"},
                      UrlCase{"https://api.example.com/", "https", "api.example.com", 443, "/",
                              "api.example.com"},
                      UrlCase{"HTTP://Example.COM", "http", "example.com", 80, "/", "example.com"},
                      UrlCase{"ws://h:80/socket.io/?a=1&b=2", "ws", "h", 80, "/socket.io/?a=1&b=2",
                              "h"},
                      UrlCase{"wss://h:8443/x#frag", "wss", "h", 8443, "/x", "h:8443"},
                      UrlCase{"http://[::1]:8080/p", "http", "::1", 8080, "/p", "[::1]:8080"},
                      UrlCase{"http://h?q=1", "http", "h", 80, "/?q=1", "h"}));

class ParseUrlInvalid : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseUrlInvalid, IsRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(ParseUrl(GetParam(), &error)) << GetParam();
    EXPECT_FALSE(error.empty());
}

// Ports 0 and 65536 lie just outside the accepted range.
INSTANTIATE_TEST_SUITE_P(Cases, ParseUrlInvalid,
                         ::testing::Values("", "example.com/path", "ftp://h/", "http://",
                                           "http://:80/", "http://h:/", "http://h:0/",
                                           "http://h:65536/", "http://h:12x/", "http://user:pw@h/",
                                           "http://h/a b", "http://h/\r\nX-Injected: 1",
                                           "http://[::1/", "http://[::1]x/", "http://h\tx/",
                                           "http://ex%41mple/"));

struct EncodeCase {
    const char* raw;
    const char* encoded;
};

class PercentEncodeCases : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncodeCases, EncodesAllButUnreserved) {
    EXPECT_EQ(PercentEncode(GetParam().raw), GetParam().encoded);
}

// Encoding goes byte by byte: the UTF-8 pair C3 A9 becomes %C3%A9.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentEncodeCases,
    ::testing::Values(EncodeCase{"", ""}, EncodeCase{"AZaz09-._~", "AZaz09-._~"},
                      EncodeCase{"a b", "a%20b"}, EncodeCase{"a+b", "a%2Bb"},
                      EncodeCase{"k=v&x", "k%3Dv%26x"},
                      EncodeCase{"jane.doe@example.com", "jane.doe%40example.com"},
                      EncodeCase{"/?#[]", "%2F%3F%23%5B%5D"}, EncodeCase{"%", "%25"},
                      EncodeCase{"\xC3\xA9", "%C3%A9"}, EncodeCase{"\n", "%0A"}));

TEST(EncodeKeyValues, KeepsTheOrderAndEncodesKeysAndValues) {
    // In k%3D= the encoded sign belongs to the key; the bare one separates it from the empty
    // value.
    const KeyValues fields = {{"sEmail", "a+b@x.io"}, {"sDeviceToken", "id 1&2"}, {"k=", ""}};
    EXPECT_EQ(EncodeKeyValues(fields), "sEmail=a%2Bb%40x.io&sDeviceToken=id%201%262&k%3D=");
}

TEST(EncodeKeyValues, EmptyListGivesEmptyText) {
    EXPECT_EQ(EncodeKeyValues({}), "");
}

}  // namespace
}  // namespace engine::net
