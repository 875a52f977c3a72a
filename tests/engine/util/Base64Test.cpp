#include "engine/util/Base64.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Vector {
    std::string plain;
    std::string encoded;
};

TEST(Base64Test, StandardTestVectors) {
    const Vector cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFB\xFF\xBF", 3), "+/+/"},
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(engine::Base64::Encode(c.plain), c.encoded);
        EXPECT_EQ(engine::Base64::DecodeToString(c.encoded), c.plain);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    for (size_t length = 0; length < 260; ++length) {
        std::vector<uint8_t> bytes(length);
        for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>((i * 37 + 11) & 0xFF);
        const std::string text = engine::Base64::Encode(bytes);
        ASSERT_EQ(text.size() % 4, 0u);
        ASSERT_EQ(engine::Base64::Decode(text), bytes) << length;
    }
}

TEST(Base64Test, RejectsMalformedText) {
    const char* bad[] = {
        "Zg",        // not a whole group
        "Zg=",       // short padding
        "Zm9vY",     // stray character
        "Zg===",     // too much padding
        "====",      // padding only
        "Z===",      // three padding characters
        "Zg==Zm8=",  // padding before the end
        "Zm=v",      // padding inside a group
        "Zm9v\n",    // line break
        "Zm 9",      // space
        "Zm9-",      // URL-safe alphabet
        "Zm9_",
        "Zh==",  // unused bits set: not what an encoder writes for "f"
        "Zm9=",  // likewise for "fo"
        "Zm9v!A==",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::Base64::Decode(text), std::nullopt);
        EXPECT_EQ(engine::Base64::DecodeToString(text), std::nullopt);
    }
    EXPECT_EQ(engine::Base64::Decode(std::string("Zg=\0", 4)), std::nullopt);
}

}  // namespace
