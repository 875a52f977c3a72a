/*
 * Decodes an image once, at construction, so that a test can read single pixels, compare them with
 * an expected colour and print both on a mismatch.
 */
#pragma once
// Helpers for tests that look at a program's window through a saved PNG.

#include <stb_image.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "integration/ChildProcess.h"

namespace e2e {

using integration::OnPath;

struct Rgb {
    float r, g, b;
};

class Picture {
public:
    explicit Picture(const std::string& path) {
        // The final 3 forces RGB whatever the file holds; a failed decode leaves pixels_ empty,
        // which loaded() reports.
        unsigned char* data = stbi_load(path.c_str(), &w_, &h_, nullptr, 3);
        if (data) {
            pixels_.assign(data, data + static_cast<size_t>(w_) * h_ * 3);
            stbi_image_free(data);
        }
    }
    bool loaded() const { return !pixels_.empty(); }
    int width() const { return w_; }
    int height() const { return h_; }
    // Needs a loaded picture and x, y inside it; row 0 is the top. At width 540, (2, 1) starts at
    // byte 1626.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * w_ + x) * 3;
        return {float(pixels_[i]), float(pixels_[i + 1]), float(pixels_[i + 2])};
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> pixels_;
};

// Each channel must pass alone, limit included: with tolerance 10, 207 matches 217 and 206 does
// not.
inline bool Near(Rgb a, Rgb b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string Show(Rgb c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

}  // namespace e2e
