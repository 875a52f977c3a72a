/*
 * Converts colours between floats, bytes, hex text and names, and blends them. Float to byte goes
 * through one clamping, rounding helper, so ToHex and ToColor32 agree; the parsers report bad
 * input as nullopt.
 */
#include "engine/ui/Color.h"

#include <cmath>
#include <cstdio>

#include "engine/util/Mathf.h"

namespace engine {

namespace {

uint8_t ToByte(float channel) {
    // Clamping first keeps the cast in range: 1.7 becomes 255, and 0.5 gives 127.5, which rounds
    // away from zero to 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

Color Color::Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    int digits[8] = {};
    // The length check must precede the loop, since it keeps the index inside the eight digits.
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    if (hex.size() == 3) {
        // Multiplying by 17 repeats the digit, as CSS shorthand does: 8 becomes 136, which is
        // 0x88, so "#F80" equals "#FF8800".
        auto expand = [](int d) { return static_cast<uint8_t>(d * 17); };
        return Color(Color32(expand(digits[0]), expand(digits[1]), expand(digits[2]), 255));
    }
    // Here i is the index of the pair's high digit, hence the steps of two below.
    auto byte = [&](int i) { return static_cast<uint8_t>(digits[i] * 16 + digits[i + 1]); };
    uint8_t alpha = hex.size() == 8 ? byte(6) : 255;
    return Color(Color32(byte(0), byte(2), byte(4), alpha));
}

std::optional<Color> Color::FromName(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", Color::white}, {"black", Color::black},     {"red", Color::red},
        {"green", Color::green}, {"blue", Color::blue},       {"yellow", Color::yellow},
        {"cyan", Color::cyan},   {"magenta", Color::magenta}, {"gray", Color::gray},
        {"grey", Color::grey},   {"clear", Color::clear},
    };
    // The match is exact, so "White" or a padded name finds nothing.
    for (const auto& n : kNames)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::string Color::ToHex() const {
    Color32 c = ToColor32();
    // Holds '#', eight digits and the terminating null.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return os << buf;
}

}  // namespace engine
