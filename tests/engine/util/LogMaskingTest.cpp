// The exact text that the log masker leaves of a line: addresses keep their first character and
// their domain, secrets become "***", and the line keeps its shape (a JSON text still parses).

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"

namespace {

// The name becomes the suffix of the generated test's name, so it must be unique in the suite and
// made of letters and digits.
struct MaskCase {
    const char* name;
    const char* line;
    const char* masked;
};

// The registered secret outlives a test unless it is cleared, hence the TearDown. OtpInFreeText
// depends on the SetUp: its line has no key and no address that would mark 246810 as something to
// mask.
class LogMaskingTest : public ::testing::TestWithParam<MaskCase> {
protected:
    void SetUp() override { engine::log::AddSecret("246810"); }
    void TearDown() override { engine::log::ClearSecrets(); }
};

TEST_P(LogMaskingTest, LineIsMaskedToItsShape) {
    EXPECT_EQ(engine::log::Redact(GetParam().line), GetParam().masked);
}

// The character kept from an address is a whole UTF-8 character: the bytes C3 A9, or F0 9F 9A 80,
// stay together before the stars. A bare JSON number such as 123456 gains quotes when masked,
// since *** alone would not parse.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogMaskingTest,
    ::testing::Values(
        MaskCase{"Ascii", "signed in as jane.doe@example.com today",
                 "signed in as j***@example.com today"},
        MaskCase{"OneLetterLocalPart", "a@b.org", "a***@b.org"},
        MaskCase{"NonAsciiLocalPartAndDomain", "mail \xC3\xA9lise@ex\xC3\xA4mple.de now",
                 "mail \xC3\xA9***@ex\xC3\xA4mple.de now"},
        MaskCase{"FourByteFirstCharacter", "\xF0\x9F\x9A\x80rocket@example.com",
                 "\xF0\x9F\x9A\x80***@example.com"},
        MaskCase{"QuotedLocalPart", R"(to "jane doe"@example.com.)",
                 R"(to "j***"@example.com.)"},
        MaskCase{"TwoAddresses", "from ann@x.com to bob.b@y.org",
                 "from a***@x.com to b***@y.org"},
        MaskCase{"AddressInJsonString", R"({"email":"jane@example.com","name":"J"})",
                 R"({"email":"j***@example.com","name":"J"})"},
        MaskCase{"AddressInUrl", "POST /user/login?sEmail=jane%40example.com&x=1",
                 "POST /user/login?sEmail=j***%40example.com&x=1"},
        MaskCase{"JsonInsideJsonString", R"(reply "{\"sAuthToken\":\"abc123\",\"n\":1}")",
                 R"(reply "{\"sAuthToken\":\"***\",\"n\":1}")"},
        MaskCase{"UnquotedJsonValue", R"({"Otp":123456,"n":2})", R"({"Otp":"***","n":2})"},
        MaskCase{"FormValue", "sEmail=a%40b.com&sDeviceToken=abcdef123",
                 "sEmail=a***%40b.com&sDeviceToken=***"},
        MaskCase{"OtpInFreeText", "your code 246810 is valid", "your code *** is valid"},
        MaskCase{"NoAddress", "score 42 @ 3 km", "score 42 @ 3 km"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogMaskingJsonTest, MaskedBodyStillParses) {
    const std::string body =
        R"({"success":1,"sAuthToken":"t0k3n-abcdef","Otp":246810,)"
        R"("oUserInfo":{"sEmail":"\u00e9lise@example.com","sDeviceToken":"dev-123456"}})";
    const std::string masked = engine::log::Redact(body);
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, and the ASSERT stops before the lookups.
    const nlohmann::json parsed = nlohmann::json::parse(masked, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << masked;
    EXPECT_EQ(parsed["success"], 1);
    EXPECT_EQ(parsed["sAuthToken"], "***");
    // No secret is registered here, so the number is masked because of its key, and comes back as
    // a string.
    EXPECT_EQ(parsed["Otp"], "***");
    EXPECT_EQ(parsed["oUserInfo"]["sDeviceToken"], "***");
    EXPECT_EQ(masked.find("dev-123456"), std::string::npos);
}

}  // namespace
