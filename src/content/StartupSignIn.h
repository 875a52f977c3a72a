#pragma once
// Scene 1's stand-in for the loading screen until the front end has its own: signs the device
// in over REST, opens the socket, waits for the connection and loads `nextScene`. A failed
// sign-in, or no connection within connectTimeout real seconds, is logged and the game goes on
// offline (the run's saves then fail and the game-over scene still follows).

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game::content {

class StartupSignIn : public engine::Behaviour {
public:
    /// The scene loaded once the socket is up (or given up on).
    int nextScene = 2;
    /// Real seconds to wait for the sign-in and then for the connection.
    float connectTimeout = 60.f;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    bool signedIn_ = false;
    bool failed_ = false;
};

}  // namespace game::content
