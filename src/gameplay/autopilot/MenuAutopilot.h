#pragma once
// Plays the screens around the runs of an autoplayed game, through the widgets as a player
// would (engine::UiDriver clicks): in the main menu it presses play; on the game-over
// screen it reports the finished run and presses play again until `runs` runs are done, then
// the main-menu button; back in the menu after the last run the game is done.
//
// Call Step once per frame. It recognises the screens by their objects' names
// ("Screen_MainMenu", "Screen_GameOver") and presses "btn_Play", "btn_Retry", "btn_MainMenu".

#include <functional>

namespace game {

class MenuAutopilot {
public:
    /// Frames a screen is shown before the autopilot presses one of its buttons, so that what
    /// it shows has been drawn.
    static constexpr int kSettleFrames = 5;

    /// `runs` runs (at least 1) are played.
    explicit MenuAutopilot(int runs);
    ~MenuAutopilot();
    MenuAutopilot(const MenuAutopilot&) = delete;
    MenuAutopilot& operator=(const MenuAutopilot&) = delete;

    /// Called with the run's number (1 ..) when its game-over screen is shown.
    std::function<void(int run)> onRunEnded;

    /// Looks at the screens of the active scene and presses what is due.
    void Step();

    /// True once the menu is shown after the last run's game-over screen.
    bool finished() const { return finished_; }
    int runsDone() const { return runsDone_; }
    int runs() const { return runs_; }

private:
    int runs_;
    int runsDone_ = 0;
    bool finished_ = false;
    /// Scene loads seen so far, and the load whose screen was last acted on.
    int loads_ = 0;
    int actedOnLoad_ = -1;
    /// The game-over load whose run was reported.
    int reportedLoad_ = -1;
    int settled_ = 0;
    int listenerId_ = 0;
};

}  // namespace game
