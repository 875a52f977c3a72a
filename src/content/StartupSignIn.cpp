/*
 * Runs device login, socket connection and scene change as one coroutine. The login listener and
 * the error callback only set flags, which the coroutine polls, so the decisions stay in one
 * place. Success, failure and timeout all end in loading the next scene.
 */
#include "content/StartupSignIn.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace game::content {

void StartupSignIn::Start() {
    // Listening starts before Run does, so a login that succeeds at once is not missed.
    engine::EventBroadcaster::AddListener(EventVariables::userLoginSuccess, this,
                                          [this](float) { signedIn_ = true; });
    StartCoroutine(Run());
}

void StartupSignIn::OnDestroy() {
    // The listener captures this component, so it must not outlive it.
    engine::EventBroadcaster::RemoveListeners(this);
}

engine::Routine StartupSignIn::Run() {
    RestAPIManager* rest = RestAPIManager::Instance.get();
    if (rest) {
        rest->DeviceLogin({*this, [this](int code) {
                               engine::log::Warning("StartupSignIn: sign-in failed with code " +
                                                    std::to_string(code));
                               failed_ = true;
                           }});
        const double until = engine::Time::realtimeSinceStartup + connectTimeout;
        // A failure only ends the wait early; afterwards signedIn_ alone decides, so a refusal and
        // a timeout take the same path.
        co_await engine::WaitUntil([this, until] {
            return signedIn_ || failed_ || engine::Time::realtimeSinceStartup > until;
        });
    }
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (signedIn_ && sockets) {
        sockets->SetupSocket();
        // A fresh deadline: a sign-in that took 50 s still leaves the socket its full 60 s.
        const double until = engine::Time::realtimeSinceStartup + connectTimeout;
        co_await engine::WaitUntil([until] {
            const WebSocketManager* s = WebSocketManager::Instance.get();
            return (s && s->isConnected) || engine::Time::realtimeSinceStartup > until;
        });
        if (!sockets->isConnected)
            engine::log::Warning("StartupSignIn: the socket did not connect");
    } else {
        engine::log::Warning("StartupSignIn: not signed in, playing offline");
    }
    engine::SceneManager::LoadScene(nextScene);
}

}  // namespace game::content
