#pragma once
// One tutorial step's text, display time and text position.

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

struct TutorialInfo {
    /// Read by nothing; names the step in the data.
    std::string name;
    /// Text shown in the tutorial's text box; absent leaves the box as it was.
    std::optional<std::string> tutorialMessage;
    /// Seconds of engine time the step's text stays (or waits after the action).
    float displayTime = 0.f;
    /// Where the text box goes; absent leaves it where it is.
    engine::Ref<engine::Transform> displayPosition;
};

}  // namespace game
