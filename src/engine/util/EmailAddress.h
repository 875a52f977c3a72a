#pragma once
// Checks the form of an e-mail address, with letters in either case:
//   local part  one or more atoms joined by single dots; an atom is one or more of the letters
//               a-z, the digits and ! # $ % & ' * + / = ? ^ _ ` { | } ~ -
//   "@"
//   domain      two or more labels joined by single dots; a label is letters, digits and
//               hyphens that starts and ends with a letter or digit
// Nothing else: no quoted local parts, no IP literals, no spaces, no non-ASCII characters.
//
// One pass over at most kMaxLength bytes, so no input can make it slow; longer text is refused
// before it is read.

#include <cstddef>
#include <string_view>

namespace engine {

class EmailAddress {
public:
    EmailAddress() = delete;

    /// The longest address there is (a mail path is at most 256 bytes, with its angle brackets).
    static constexpr size_t kMaxLength = 254;

    static bool IsValid(std::string_view text);
};

}  // namespace engine
