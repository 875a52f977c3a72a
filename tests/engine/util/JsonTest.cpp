/*
 * Checks the JSON helpers built on nlohmann::json, along with percent encoding. Parsing reports
 * bad or too deeply nested text as an empty optional instead of throwing, and dumping copes with
 * invalid UTF-8. The typed getters are run against one shared document and must return the
 * caller's default whenever a value is absent, of the wrong kind or out of range. Encoding rows
 * are checked in both directions, and broken escapes are refused.
 */
#include "engine/util/Json.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(JsonTest, ParseAcceptsDocuments) {
    const char* good[] = {R"({"success":1,"data":{"nScore":250}})", "[]",  "0", "\"text\"",
                          " {\"a\" : [1, 2.5, null, true]} \n",     "null"};
    for (const char* text : good) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(engine::ParseJson(text).has_value());
    }
    const auto doc = engine::ParseJson(R"({"success":1,"data":{"nScore":250}})");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["data"]["nScore"], 250);
}

TEST(JsonTest, ParseRejectsBrokenTextWithoutThrowing) {
    // The rows are std::string so that a NUL can be part of the text: the length 8 covers seven
    // characters of valid JSON and one NUL after them.
    const std::string bad[] = {"",
                               "   ",
                               "{",
                               "{\"a\":}",
                               "{\"a\":1,}",
                               "[1 2]",
                               "{} trailing",
                               "{'a':1}",
                               "NaN",
                               "\"unterminated",
                               "{\"a\":\"\xFF\xFE\"}",
                               std::string("{\"a\":1}\0", 8),
                               std::string("{\"a\":1}\0junk", 12),
                               "// comment\n{}",
                               std::string(100000, '[')};
    for (const auto& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        std::optional<json> parsed;
        EXPECT_NO_THROW(parsed = engine::ParseJson(text));
        EXPECT_FALSE(parsed.has_value());
    }
}

// The depth is the number of open brackets, so 2 gives "[[]]".
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTest, ParseRefusesAbsurdNesting) {
    // The limit is inclusive: exactly kMaxJsonDepth levels parse and one more is refused.
    EXPECT_TRUE(engine::ParseJson(Nested(engine::kMaxJsonDepth)).has_value());
    EXPECT_FALSE(engine::ParseJson(Nested(engine::kMaxJsonDepth + 1)).has_value());
    // A valid document this deep would overflow the stack when copied or printed.
    EXPECT_FALSE(engine::ParseJson(Nested(1000000)).has_value());
    // Brackets inside strings are text, not nesting.
    const std::string inString = "[\"" + std::string(1000, '[') + "\\\"{\"]";
    const auto parsed = engine::ParseJson(inString);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)[0].get<std::string>().size(), 1002u);
}

// With its default settings nlohmann's own dump throws on such a byte.
TEST(JsonTest, DumpReplacesInvalidUtf8) {
    json j = {{"name", std::string("A\xFF")}};
    std::string text;
    EXPECT_NO_THROW(text = engine::DumpJson(j));
    EXPECT_EQ(text, "{\"name\":\"A\xEF\xBF\xBD\"}");
    EXPECT_EQ(engine::DumpJson(json{{"n", 1}}), "{\"n\":1}");
}

// Shared, read-only input for the getter tests. It is parsed during static initialisation, so a
// syntax error here would stop the program before a test runs.
const json kDoc = json::parse(R"({
    "int": 12, "neg": -7, "zero": 0, "floatWhole": 12.0, "floatPart": 12.5,
    "big": 3000000000, "huge": 9223372036854775807, "unsigned": 18446744073709551615,
    "hugeFloat": 1e300, "minInt": -2147483648, "belowMinInt": -2147483649,
    "numText": "12", "text": "Ace", "empty": "", "yes": true, "no": false, "nil": null,
    "list": [1, 2], "obj": {"a": 1}
})");

struct IntCase {
    const char* key;
    int expected;
};

// The default is -1, so -1 in a row means the value was refused. 12.0 is accepted as whole while
// 12.5 is not, and 3000000000 exceeds the int maximum of 2147483647, so it must give the default
// rather than wrap.
TEST(JsonTest, GetIntReadsIntegralNumbersOnly) {
    const IntCase cases[] = {
        {"int", 12},       {"neg", -7},           {"zero", 0},         {"floatWhole", 12},
        {"floatPart", -1}, {"big", -1},           {"huge", -1},        {"unsigned", -1},
        {"hugeFloat", -1}, {"minInt", INT32_MIN}, {"belowMinInt", -1}, {"numText", -1},
        {"text", -1},      {"yes", -1},           {"nil", -1},         {"list", -1},
        {"obj", -1},       {"absent", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(engine::GetInt(kDoc, c.key, -1), c.expected);
    }
}

TEST(JsonTest, GetInt64ReadsTheWiderRange) {
    struct Case {
        const char* key;
        int64_t expected;
    };
    const Case cases[] = {{"int", 12},         {"big", 3000000000LL},
                          {"huge", INT64_MAX}, {"unsigned", -1},
                          {"floatWhole", 12},  {"floatPart", -1},
                          {"hugeFloat", -1},   {"belowMinInt", -2147483649LL},
                          {"numText", -1},     {"nil", -1},
                          {"absent", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(engine::GetInt64(kDoc, c.key, -1), c.expected);
    }
    EXPECT_EQ(engine::GetInt64(json{{"f", 9.3e18}}, "f", -1), -1);  // beyond int64
    // -2^63 is exact as a double and is the lowest int64, so the lower bound is included.
    EXPECT_EQ(engine::GetInt64(json{{"f", -9223372036854775808.0}}, "f", -1), INT64_MIN);
}

TEST(JsonTest, GetFloatAndDoubleReadAnyNumber) {
    struct Case {
        const char* key;
        double expected;
    };
    const Case cases[] = {{"int", 12},  {"neg", -7},     {"floatPart", 12.5},
                          {"big", 3e9}, {"numText", -1}, {"yes", -1},
                          {"nil", -1},  {"obj", -1},     {"absent", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(engine::GetFloat(kDoc, c.key, -1.0f), static_cast<float>(c.expected));
        EXPECT_EQ(engine::GetDouble(kDoc, c.key, -1.0), c.expected);
    }
    // 1e300 is far above the largest float, about 3.4e38, and must give the default rather than
    // infinity.
    EXPECT_EQ(engine::GetFloat(kDoc, "hugeFloat", -1.0f), -1.0f);
    EXPECT_EQ(engine::GetDouble(kDoc, "hugeFloat", -1.0), 1e300);
    // JSON text cannot express NaN, so the value is built in code.
    const json withNaN = {{"n", std::numeric_limits<double>::quiet_NaN()}};
    EXPECT_EQ(engine::GetDouble(withNaN, "n", -1.0), -1.0);
}

TEST(JsonTest, GetStringAndBool) {
    EXPECT_EQ(engine::GetString(kDoc, "text", "def"), "Ace");
    // An empty string that is present counts as a value, not as missing.
    EXPECT_EQ(engine::GetString(kDoc, "empty", "def"), "");
    EXPECT_EQ(engine::GetString(kDoc, "int", "def"), "def");
    EXPECT_EQ(engine::GetString(kDoc, "nil", "def"), "def");
    EXPECT_EQ(engine::GetString(kDoc, "absent", "def"), "def");

    EXPECT_TRUE(engine::GetBool(kDoc, "yes", false));
    EXPECT_FALSE(engine::GetBool(kDoc, "no", true));
    // Numbers are not turned into booleans. The default is the opposite of what a conversion would
    // give, so 0 yields true here and 12 yields false below.
    EXPECT_TRUE(engine::GetBool(kDoc, "zero", true));
    EXPECT_FALSE(engine::GetBool(kDoc, "int", false));
    EXPECT_TRUE(engine::GetBool(kDoc, "text", true));
    EXPECT_TRUE(engine::GetBool(kDoc, "absent", true));
}

TEST(JsonTest, GettersOnNonObjectsGiveTheDefault) {
    // The last entry is a string equal to the key being asked for, which still must not count as a
    // member.
    const json notObjects[] = {json(), json::array({1, 2}), json(5), json("int")};
    for (const auto& j : notObjects) {
        SCOPED_TRACE(j.dump());
        EXPECT_EQ(engine::GetInt(j, "int", 3), 3);
        EXPECT_EQ(engine::GetString(j, "int", "d"), "d");
        EXPECT_EQ(engine::GetBool(j, "int", true), true);
        EXPECT_EQ(engine::GetDouble(j, "int", 0.5), 0.5);
    }
}

struct EncodeCase {
    std::string plain;
    std::string encoded;
};

TEST(JsonTest, PercentEncoding) {
    const EncodeCase cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"jane.doe@example.com", "jane.doe%40example.com"},
        {"x=1&y=2/3?", "x%3D1%26y%3D2%2F3%3F"},
        {"%", "%25"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
        {"\r\n", "%0D%0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(engine::PercentEncode(c.plain), c.encoded);
        EXPECT_EQ(engine::PercentDecode(c.encoded), c.plain);
    }
    // Decoding takes hex digits in either case, while encoding writes upper case.
    EXPECT_EQ(engine::PercentDecode("caf%c3%a9"), "caf\xC3\xA9");
    // A plus sign stays a plus; it is not read as a space as in form data.
    EXPECT_EQ(engine::PercentDecode("a+b"), "a+b");
}

TEST(JsonTest, PercentDecodingRejectsBrokenEscapes) {
    // In "%%41" the first percent sign is followed by "%4", which is not hex, so the whole text is
    // refused even though "%41" alone would decode to "A".
    const char* bad[] = {"%", "%4", "abc%", "%G1", "%1G", "%%41", "a%2"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::PercentDecode(text), std::nullopt);
    }
}

}  // namespace
