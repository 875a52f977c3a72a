#pragma once
// The gameplay scene's run controller. When the scene wakes it caps the frame rate at 60; when it
// starts it clears the long-lived score keeper's score and multiplier; it carries the flag that
// tells the move state whether the run has begun; and at death it sends the run's score and
// distance to the back end and, on the distance reply, moves on to the game-over scene.
//
// Each run sends exactly one score save and one distance save and loads the game-over scene at
// most once: on the distance reply (success or failure), or, when no reply has come within
// gameOverTimeout seconds of real time after the saves went out, without it. With no socket
// manager nothing is sent and the run stays on the death view.
//
// The values of the last finished run stay readable after the scene is gone (lastRun), so the
// game-over screen can show the run's own distance when the distance save failed, and say when
// a save has not reached the server yet.
//
// Nothing the player earned is lost: each save is kept in the settings store (PendingSaves)
// before it goes out and dropped once the server acknowledges it; a save that fails or times out
// stays kept and is sent again after the next successful connection, also after a restart.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

/// What the last finished run sent (or would have sent) to the back end.
struct RunResult {
    int32_t score = 0;
    int32_t distance = 0;
    /// The score and distance saves were acknowledged as a success.
    bool scoreSaved = false;
    bool distanceSaved = false;
    /// The save went out (there was a socket manager to send it).
    bool scoreSent = false;
    bool distanceSent = false;
    /// The save has ended (success, failure or time-out), and why it failed when it did.
    bool scoreEnded = false;
    bool distanceEnded = false;
    std::string scoreFailure;
    std::string distanceFailure;
    /// Counts the runs of the process; a reply of an earlier run leaves this one alone.
    int run = 0;

    /// A save of this run went out and has not ended yet.
    bool SavesPending() const {
        return (scoreSent && !scoreEnded) || (distanceSent && !distanceEnded);
    }
    /// A save of this run failed: it is kept and will be sent again.
    bool SaveFailed() const {
        return (scoreEnded && !scoreSaved) || (distanceEnded && !distanceSaved);
    }
};

class GameplayManager : public engine::Behaviour {
public:
    /// The run controller of the current gameplay scene.
    static inline engine::Ref<GameplayManager> Instance;
    /// Set at death and kept across scene loads; hasLastRun is false before the first death.
    static inline RunResult lastRun;
    static inline bool hasLastRun = false;

    /// Set by the move state's first entry of a run, cleared by the death sequence.
    bool isGamestarted = false;
    /// Real seconds after the distance save went out at which the game-over scene loads
    /// although no reply has come. Longer than the request's own time-out, which normally
    /// answers first with a failure.
    float gameOverTimeout = 15.f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Sends the truncated score (once per run).
    void SaveScoreEmit();
    /// Sends the truncated distance travelled (once per run); its reply loads scene 5.
    void SaveDistanceEmit();
    /// Loads scene 4.
    void RestartGame();

    /// Whether this run's saves went out, and whether it asked for the game-over scene.
    bool scoreSaveSent() const { return scoreSent_; }
    bool distanceSaveSent() const { return distanceSent_; }
    bool gameOverRequested() const { return *gameOverLoaded_; }

private:
    /// Loads the game-over scene unless this run already did.
    static void LoadGameOver(const std::shared_ptr<bool>& once);
    /// Starts the record of a new run in lastRun, unless this run started it already.
    void BeginRunRecord();
    engine::Routine GameOverTimeout(std::shared_ptr<bool> once);

    bool scoreSent_ = false;
    bool distanceSent_ = false;
    bool recordStarted_ = false;
    std::shared_ptr<bool> gameOverLoaded_ = std::make_shared<bool>(false);
};

}  // namespace game
