#pragma once
// A colour as four 8-bit channels, the form colours take in asset files and hex codes. Arithmetic
// and blending happen on Color; convert with Color(Color32) and Color::ToColor32().

#include <cstdint>

namespace engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
