// The headless backend is for tests only: the shipped game (engine, game code, the executable)
// must build without it, so no source outside engine/headless includes one of its headers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(TestBackendLayeringTest, NoShippedSourceIncludesTheHeadlessBackend) {
    const fs::path src = fs::path(ORVAN_SOURCE_DIR) / "src";
    const fs::path headless = src / "engine" / "headless";
    std::vector<std::string> offenders;
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
            continue;
        if (path.parent_path() == headless) continue;
        ++read;
        std::ifstream file(path);
        std::string line;
        for (int number = 1; std::getline(file, line); ++number)
            if (line.rfind("#include", 0) == 0 &&
                line.find("engine/headless/") != std::string::npos)
                offenders.push_back(fs::relative(path, src).string() + ":" +
                                    std::to_string(number) + ": " + line);
    }
    ASSERT_GT(read, 100) << "the source tree was not found at " << src;
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
