#include "engine/util/EmailAddress.h"

#include <cstring>

namespace engine {

namespace {

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsAtomChar(char c) {
    return IsAlnum(c) || (c != '\0' && std::strchr("!#$%&'*+/=?^_`{|}~-", c) != nullptr);
}

// One or more atoms joined by single dots.
bool IsLocalPart(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    char prev = '\0';
    for (char c : s) {
        if (c == '.') {
            if (prev == '.') return false;
        } else if (!IsAtomChar(c)) {
            return false;
        }
        prev = c;
    }
    return true;
}

// Two or more labels joined by single dots; a label starts and ends with a letter or digit and
// holds letters, digits and hyphens.
bool IsDomain(std::string_view s) {
    size_t labels = 0;
    size_t start = 0;
    while (true) {
        const size_t dot = s.find('.', start);
        const std::string_view label =
            s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty() || !IsAlnum(label.front()) || !IsAlnum(label.back())) return false;
        for (char c : label)
            if (!IsAlnum(c) && c != '-') return false;
        ++labels;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return labels >= 2;
}

}  // namespace

bool EmailAddress::IsValid(std::string_view text) {
    if (text.empty() || text.size() > kMaxLength) return false;
    const size_t at = text.find('@');
    // '@' is not an atom character, so a second one anywhere fails the domain check below.
    if (at == std::string_view::npos) return false;
    return IsLocalPart(text.substr(0, at)) && IsDomain(text.substr(at + 1));
}

}  // namespace engine
