#pragma once
// A colour as four floats (red, green, blue, alpha), each nominally 0..1. Widgets keep their tint
// and their transparency in one Color: fading an image is changing its colour's alpha.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/ui/Color32.h"

namespace engine {

struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 0.f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.f)
        : r(red), g(green), b(blue), a(alpha) {}
    /// Channel / 255.
    constexpr Color(Color32 c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    /// (0.5, 0.5, 0.5, 1), the engine's standard gray.
    static const Color gray;
    static const Color grey;
    /// Fully transparent black.
    static const Color clear;

    /// Each channel clamped to 0..1, times 255, rounded to the nearest integer.
    Color32 ToColor32() const;
    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// a + (b - a) * t per channel, t clamped to 0..1.
    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);

    /// "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' optional, hex digits in either case); nullopt for
    /// anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    /// The lower-case names of the constants above ("white", "red", "grey", ...).
    static std::optional<Color> FromName(std::string_view name);
    /// "#RRGGBBAA" in upper case, from ToColor32().
    std::string ToHex() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) {
        return {x.r * s, x.g * s, x.b * s, x.a * s};
    }
    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    /// "RGBA(r, g, b, a)" with three decimals, for test failure messages and logs.
    friend std::ostream& operator<<(std::ostream& os, const Color& c);
};

inline constexpr Color Color::white{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::green{0.f, 1.f, 0.f, 1.f};
inline constexpr Color Color::blue{0.f, 0.f, 1.f, 1.f};
inline constexpr Color Color::yellow{1.f, 0.92156863f, 0.015686275f, 1.f};
inline constexpr Color Color::cyan{0.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::magenta{1.f, 0.f, 1.f, 1.f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr Color Color::clear{0.f, 0.f, 0.f, 0.f};

}  // namespace engine
