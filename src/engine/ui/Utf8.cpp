/*
 * Converts between UTF-8 bytes and code points, and counts or cuts text by code point. The
 * functions that read text all advance by the result of one sequence check, so they agree on where
 * a code point ends even in malformed input. Counting and cutting allocate nothing: the cut
 * results are views into the caller's text and last only as long as it does.
 */
#include "engine/ui/Utf8.h"

namespace engine::Utf8 {

namespace {

/// Length in bytes of the well-formed sequence at text[i] and its code point, or 0 when the
/// byte there does not start one.
size_t SequenceAt(std::string_view text, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        // The lead byte gives the length and the top bits; for C3 A9, cp starts at 3 and becomes
        // (3 << 6) | 0x29 = 0xE9. min is the smallest value that needs this length, so C0 80,
        // which yields 0, is refused below.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed, so a trailing E2 82 counts as two
    // code points, one per byte.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are malformed.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

/// Byte length of the code point at text[i] as this module counts it (1 for a malformed byte).
size_t StepAt(std::string_view text, size_t i) {
    char32_t cp;
    size_t len = SequenceAt(text, i, cp);
    // Never 0, or the loops that add this step would not end.
    return len ? len : 1;
}

}  // namespace

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t len = SequenceAt(text, i, cp);
        out.push_back(len ? cp : kReplacement);
        i += len ? len : 1;
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the branches below only see values that have a
    // valid encoding.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

size_t CountCodePoints(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += StepAt(text, i)) ++n;
    return n;
}

std::string_view TruncateCodePoints(std::string_view text, size_t maxCodePoints) {
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < maxCodePoints; ++n) i += StepAt(text, i);
    return text.substr(0, i);
}

std::string_view DropLastCodePoint(std::string_view text) {
    size_t last = 0;
    // Walks from the start, since stepping back over continuation bytes would miscount malformed
    // ones.
    for (size_t i = 0; i < text.size(); i += StepAt(text, i)) last = i;
    return text.substr(0, last);
}

std::string Sanitize(std::string_view text) {
    return Encode(Decode(text));
}

}  // namespace engine::Utf8
