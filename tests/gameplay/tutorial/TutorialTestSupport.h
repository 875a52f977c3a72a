#pragma once
// Shared by the tutorial tests: a tutorial.json in a temporary folder, made from a table of
// messages and display times, so each test knows exactly what every step shows and for how long.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/hud/TutorialData.h"

namespace game::tutorialtest {

inline const char* const kStepNames[] = {"Start",   "MoveLeft", "MoveRight", "Roll",     "NearMiss",
                                         "Collect", "Score",    "BurnOut",   "Completed"};

/// Nine steps "Start" .. "Completed" with messages "message 0" .. "message 8" and the given
/// display times.
inline nlohmann::json StepsDocument(const std::vector<float>& times) {
    nlohmann::json steps = nlohmann::json::array();
    for (size_t i = 0; i < times.size(); ++i) {
        steps.push_back({{"name", kStepNames[i % 9]},
                         {"tutorialMessage", "message " + std::to_string(i)},
                         {"displayTime", times[i]}});
    }
    return {{"steps", steps}};
}

/// A fresh folder holding tutorial.json with `document`; removed when the object goes.
class TutorialFolder {
public:
    explicit TutorialFolder(const nlohmann::json& document) {
        static int counter = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("orvan_tutorial_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
        std::ofstream(path_ / content::TutorialData::kFileName) << document.dump(2);
    }
    ~TutorialFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TutorialFolder(const TutorialFolder&) = delete;
    TutorialFolder& operator=(const TutorialFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace game::tutorialtest
