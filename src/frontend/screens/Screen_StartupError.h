#pragma once
// The screen shown instead of the game when the start-up refuses what it found on disk (a data
// asset that fails its checks, a device identifier that cannot be read): it lists every problem,
// one per line, as the start-up printed it, and its one button quits.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_StartupError : public BaseUIScreen {
public:
    engine::Ref<engine::Label> txt_Problems;

    /// Shows `problems`, one per line; lines beyond the first kShownProblems are summed up.
    void SetProblems(const std::vector<std::string>& problems);
    /// The "Quit" button: ends the game.
    void OnClick_Quit();

    /// More lines than fit the screen are counted instead of shown.
    static constexpr size_t kShownProblems = 6;
};

}  // namespace game
