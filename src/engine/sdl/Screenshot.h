#pragma once
// Saves what has been drawn into the current GL back buffer as a PNG (read before the swap).

#include <string>

namespace engine::sdl {

class Screenshot {
public:
    Screenshot() = delete;
    /// Writes the `width` x `height` back buffer to `path`; false (logged) when it cannot.
    static bool SaveBackBuffer(const std::string& path, int width, int height);
};

}  // namespace engine::sdl
