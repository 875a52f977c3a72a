#include "engine/sdl/Screenshot.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/util/Log.h"

namespace engine::sdl {

bool Screenshot::SaveBackBuffer(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The frame is opaque whatever alpha the blending left in the buffer.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows run bottom-up, PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    errno = 0;
    const int ok = stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok)
        log::Error("Screenshot: cannot write " + path +
                   (errno ? std::string(": ") + std::strerror(errno) : std::string()));
    return ok != 0;
}

}  // namespace engine::sdl
