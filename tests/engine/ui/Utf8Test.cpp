/*
 * Checks how UTF-8 text is counted, cut, repaired and shortened by whole code points. The table
 * rows run one parameterised test that applies the count and the cut to the same text, so a row
 * ties both results together. A malformed byte counts as one code point in both. The remaining
 * tests call the repair and drop-last functions directly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

struct CountCase {
    std::string text;
    size_t codePoints;
    size_t keep;            // truncation length in code points
    std::string truncated;  // expected result
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as the struct.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class Utf8Count : public ::testing::TestWithParam<CountCase> {};

TEST_P(Utf8Count, CountsAndCutsWholeCodePoints) {
    const auto& c = GetParam();
    EXPECT_EQ(Utf8::CountCodePoints(c.text), c.codePoints);
    EXPECT_EQ(Utf8::TruncateCodePoints(c.text, c.keep), c.truncated);
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Count,
                         ::testing::Values(CountCase{"abcdef", 6, 3, "abc"},
                                           CountCase{"Zoë", 3, 3, "Zoë"},      // 2-byte ë
                                           CountCase{"日本語", 3, 2, "日本"},  // 3 bytes each
                                           CountCase{"a\xF0\x9F\x9A\x80"
                                                     "b",
                                                     3, 2, "a\xF0\x9F\x9A\x80"},  // rocket
                                           CountCase{"\xFF\xFE", 2, 1, "\xFF"},   // malformed bytes
                                           CountCase{"\xE6\x97", 2, 1, "\xE6"},   // cut sequence
                                           CountCase{"", 0, 5, ""}));

TEST(Utf8Test, SanitizeReplacesMalformedBytesAndKeepsGoodOnes) {
    EXPECT_EQ(Utf8::Sanitize("a\xFF"
                             "b"),
              "a\xEF\xBF\xBD"
              "b");
    // Both bytes are rejected separately, so two bytes in give two U+FFFD out.
    EXPECT_EQ(Utf8::Sanitize("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong '/'
    EXPECT_EQ(Utf8::Sanitize("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // surrogate
    EXPECT_EQ(Utf8::Sanitize("日本"), "日本");
}

TEST(Utf8Test, DropLastCodePointRemovesAWholeCharacter) {
    // The last character takes three bytes, so five bytes shrink to two.
    EXPECT_EQ(Utf8::DropLastCodePoint("ab日"), "ab");
    EXPECT_EQ(Utf8::DropLastCodePoint("a"), "");
    EXPECT_EQ(Utf8::DropLastCodePoint(""), "");
}

}  // namespace
