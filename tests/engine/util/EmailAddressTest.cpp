/*
 * Checks which strings are accepted as an email address. Three groups of rows, for valid, invalid
 * and very long text, feed the same parameterised test, which compares the verdict with the flag
 * in the row. Rows with control bytes or a megabyte of text are why the cases have their own
 * printer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/util/EmailAddress.h"

using engine::EmailAddress;

namespace {

struct EmailCase {
    std::string text;
    bool valid;
};

void PrintTo(const EmailCase& c, std::ostream* os) {
    // Only the start, with unprintable bytes as \xNN, so test listings stay one line each.
    *os << '"';
    // The byte must be unsigned: a negative char would shift to a negative index into the digit
    // table below. Byte 0xC3 gives index 12 and then 3, printed as \xc3.
    for (unsigned char ch : c.text.substr(0, 40)) {
        if (ch >= 0x20 && ch < 0x7f) {
            *os << ch;
        } else {
            const char* hex = "0123456789abcdef";
            *os << "\\x" << hex[ch >> 4] << hex[ch & 15];
        }
    }
    *os << (c.text.size() > 40 ? "...\" (" : "\" (") << c.text.size() << " bytes)";
}

class EmailAddressTest : public ::testing::TestWithParam<EmailCase> {};

TEST_P(EmailAddressTest, MatchesTheAddressForm) {
    EXPECT_EQ(EmailAddress::IsValid(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Valid, EmailAddressTest,
                         ::testing::Values(EmailCase{"a@b.co", true},
                                           EmailCase{"John.Doe@Example.COM", true},
                                           EmailCase{"user+tag@mail.example.org", true},
                                           EmailCase{"x!#$%&'*+/=?^_`{|}~-y@d-1.io", true},
                                           EmailCase{"1@2.3", true}, EmailCase{"a@b-c.d", true},
                                           EmailCase{"first.middle.last@a.b.c.d.e", true},
                                           EmailCase{"NOVA@ORVAN.GAME", true}));

// The row with a NUL passes its length of 8, because otherwise the string would end at the NUL and
// hold just "a".
INSTANTIATE_TEST_SUITE_P(
    Invalid, EmailAddressTest,
    ::testing::Values(
        EmailCase{"", false}, EmailCase{"plain", false}, EmailCase{"@example.com", false},
        EmailCase{"a@", false}, EmailCase{"a@b", false}, EmailCase{"a@.com", false},
        EmailCase{"a@b..com", false}, EmailCase{"a@-b.com", false}, EmailCase{"a@b-.com", false},
        EmailCase{".a@b.com", false}, EmailCase{"a.@b.com", false}, EmailCase{"a..b@c.com", false},
        EmailCase{"a@b.com.", false}, EmailCase{"a b@c.com", false}, EmailCase{"a@b@c.com", false},
        EmailCase{"a@b_c.com", false}, EmailCase{"\"q\"@b.com", false},
        EmailCase{"a@[1.2.3.4]", false}, EmailCase{"\xC3\xA4@b.com", false},
        EmailCase{"a@b.com\n", false}, EmailCase{" a@b.com", false}, EmailCase{"a(b)@c.com", false},
        EmailCase{std::string("a\0@b.com", 8), false}));

// The domain takes 12 characters, so 254 gives 242 x's. n must be at least 12, or the unsigned
// subtraction wraps round.
std::string OfLength(size_t n) {
    // "x...x@example.com" of exactly n characters.
    const std::string domain = "@example.com";
    return std::string(n - domain.size(), 'x') + domain;
}

// Stops at exactly 1048576 bytes, so the local part has 524288 dots and ends in one.
std::string ManyDots() {
    std::string s;
    while (s.size() < (1u << 20)) s += "a.";
    return s + "@b.com";
}

// The limit applies to the whole address: 254 characters pass even with a local part of 242, and
// 255 fail.
INSTANTIATE_TEST_SUITE_P(Long, EmailAddressTest,
                         ::testing::Values(EmailCase{OfLength(254), true},
                                           EmailCase{OfLength(255), false},
                                           EmailCase{std::string(1u << 20, 'a') + "@b.com", false},
                                           EmailCase{std::string(1u << 20, '@'), false},
                                           EmailCase{ManyDots(), false}));

}  // namespace
