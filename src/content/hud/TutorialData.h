#pragma once
// The tutorial's texts and display times as data (assets/data/tutorial.json): one entry per step
// of the tutorial, in step order (Start, MoveLeft, MoveRight, Roll, NearMiss, Collect, Score,
// BurnOut, Completed):
//
//   {"steps": [{"name": "Start", "tutorialMessage": "Welcome, pilot!", "displayTime": 3,
//               "displayPosition": [540, 1300]}, ...]}
//
// "tutorialMessage" may be left out (or null): the step then leaves the previous text in the box.
// "displayPosition" may be left out: the box stays where it is; when given it is the box's place
// on the 1080 x 1920 reference canvas, [x, y] from the bottom-left corner. A bad value is refused
// with one message naming the file and the field, for example
//   tutorial.json: steps[2].displayTime: expected a number of 0 or more, found -1

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace game::content {

struct TutorialData {
    struct Step {
        std::string name;
        std::optional<std::string> tutorialMessage;
        float displayTime = 0.f;
        std::optional<glm::vec2> displayPosition;
    };

    /// One per step, in step order.
    std::vector<Step> steps;

    static constexpr const char* kFileName = "tutorial.json";
    /// The number of steps the tutorial runs, and so of entries the file holds.
    static constexpr size_t kStepCount = 9;
    /// Longest step name or message, in bytes; the content's longest message is under 100.
    static constexpr size_t kMaxTextLength = 400;

    /// The source tree's assets/data.
    static std::filesystem::path DefaultFolder();
    /// Reads and checks folder/tutorial.json; nullopt with the message in `error` on any fault.
    static std::optional<TutorialData> Load(const std::filesystem::path& folder,
                                            std::string& error);
    static std::optional<TutorialData> Load(std::string& error) {
        return Load(DefaultFolder(), error);
    }
    /// As Load, from JSON text; `fileName` only names the source in messages.
    static std::optional<TutorialData> Parse(std::string_view text, std::string_view fileName,
                                             std::string& error);
};

}  // namespace game::content
