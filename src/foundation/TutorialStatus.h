#pragma once
// Whether the first-run tutorial still has to run. The values are stored as plain integers in
// Game::tutorialStatus, so they are fixed.

namespace game {

enum class TutorialStatus {
    Incompleted = 2,
    Completed = 1,
};

}  // namespace game
