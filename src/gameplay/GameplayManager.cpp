/*
 * Turns the end of a run into two back-end saves and one scene change. Both saves take the same
 * path: open the shared run record, write the value into it, keep a pending copy, then emit with a
 * success and a failure callback. The callbacks capture by value and never this component, and
 * they write to the static record only while it still belongs to their run. The distance callbacks
 * and a real-time timeout compete to load the game-over scene; one shared flag lets the first
 * through.
 */
#include "gameplay/GameplayManager.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "foundation/EventVariables.h"
#include "foundation/OrvanFlarnScene.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/grid/BaseGridManager.h"
#include "online/PendingSaves.h"
#include "online/RestAPIManager.h"
#include "online/UserDistanceTravelledEmit.h"
#include "online/UserScoreSaveEmit.h"
#include "online/WebSocketManager.h"

namespace game {

// The first live instance holds the slot; a later one leaves it alone, and OnDestroy clears it
// only for its holder.
void GameplayManager::Awake() {
    if (!Instance) Instance.reset(this);
    engine::Time::targetFrameRate = 60;
}

void GameplayManager::Start() {
    if (ScoreManager* score = ScoreManager::Instance.get()) {
        score->ResetScore();
        score->ResetMultiplier();
    }
}

void GameplayManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Whichever save is called first opens the record and the other adds to it. The run number is read
// before the reset wipes it, so run 3 is followed by 4 and late replies to run 3 no longer match.
void GameplayManager::BeginRunRecord() {
    if (recordStarted_) return;
    recordStarted_ = true;
    const int run = lastRun.run + 1;
    lastRun = RunResult{};
    lastRun.run = run;
    hasLastRun = true;
}

void GameplayManager::SaveScoreEmit() {
    if (scoreSent_) return;
    BeginRunRecord();
    const ScoreManager* keeper = ScoreManager::Instance.get();
    const int32_t score = engine::Mathf::SaturatingFloatToInt(keeper ? keeper->score : 0.f);
    // Stored before the socket check, so the record has the score even when nothing can be sent.
    lastRun.score = score;
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->userScoreSaveEmit) return;
    scoreSent_ = true;
    lastRun.scoreSent = true;
    const int run = lastRun.run;
    PendingSaves* pending = sockets->pendingSaves.get();
    // Kept before Emit, so that both callbacks have the id with which to settle the entry.
    const int64_t id = pending ? pending->Keep(PendingSaves::Kind::Score, score) : 0;
    engine::Ref<WebSocketManager> manager(sockets);
    // Unbound: a reply that arrives after the game-over scene has loaded still publishes.
    sockets->userScoreSaveEmit->Emit(
        score,
        [score, run, id, manager](const ScoreDetail&) {
            engine::log::Info("Save Score Emit called successful: ", score);
            if (manager && manager->pendingSaves) manager->pendingSaves->Acknowledged(id);
            // A newer run may have replaced the record by now and must not take this reply; the
            // broadcasts below go out either way.
            if (lastRun.run == run) {
                lastRun.scoreSaved = true;
                lastRun.scoreEnded = true;
            }
            engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerScore, score);
            const RestAPIManager* rest = RestAPIManager::Instance.get();
            // Strictly greater: against a high score of 500, a score of 500 sends nothing and 501
            // does.
            if (rest && rest->restUserInfo.nHighScore < score)
                engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerHighScore, score);
        },
        [run, id, manager](const FailureText& why) {
            engine::log::Info("Save Score Emit failed");
            if (lastRun.run == run) {
                lastRun.scoreEnded = true;
                lastRun.scoreFailure = why.Describe();
            }
            if (manager && manager->pendingSaves) manager->pendingSaves->Failed(id, why.kind);
        });
}

void GameplayManager::SaveDistanceEmit() {
    if (distanceSent_) return;
    BeginRunRecord();
    const BaseGridManager* grid = BaseGridManager::Instance.get();
    const int32_t distance =
        engine::Mathf::SaturatingFloatToInt(grid ? grid->distanceTravelled : 0.0);
    lastRun.distance = distance;
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->userSaveDistanceEmit) return;
    distanceSent_ = true;
    lastRun.distanceSent = true;
    const int run = lastRun.run;
    PendingSaves* pending = sockets->pendingSaves.get();
    const int64_t id = pending ? pending->Keep(PendingSaves::Kind::Distance, distance) : 0;
    engine::Ref<WebSocketManager> manager(sockets);
    // The callbacks and the timeout share this flag by pointer, so it outlives the component and
    // the first to finish settles it for all.
    std::shared_ptr<bool> once = gameOverLoaded_;
    sockets->userSaveDistanceEmit->Emit(
        distance,
        [distance, once, run, id, manager](const ScoreDetail&) {
            engine::log::Info("Save Distance Emit called successful ", distance);
            if (manager && manager->pendingSaves) manager->pendingSaves->Acknowledged(id);
            if (lastRun.run == run) {
                lastRun.distanceSaved = true;
                lastRun.distanceEnded = true;
            }
            engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerDistance, distance);
            LoadGameOver(once);
        },
        [once, run, id, manager](const FailureText& why) {
            engine::log::Info("Save Distance Emit failed");
            if (lastRun.run == run) {
                lastRun.distanceEnded = true;
                lastRun.distanceFailure = why.Describe();
            }
            if (manager && manager->pendingSaves) manager->pendingSaves->Failed(id, why.kind);
            LoadGameOver(once);
        });
    StartCoroutine(GameOverTimeout(once));
}

void GameplayManager::LoadGameOver(const std::shared_ptr<bool>& once) {
    if (*once) return;
    *once = true;
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::GameOver));
}

engine::Routine GameplayManager::GameOverTimeout(std::shared_ptr<bool> once) {
    // Real time, so a slowed or stopped engine clock cannot stretch the wait.
    co_await engine::WaitForSecondsRealtime(gameOverTimeout);
    if (*once) co_return;
    engine::log::Warning("GameplayManager: no reply to the distance save, going on to game over");
    // distanceEnded stays false here, so a late reply can still complete the record; its own
    // LoadGameOver call then does nothing.
    LoadGameOver(once);
}

void GameplayManager::RestartGame() {
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::Gameplay));
}

}  // namespace game
