#pragma once
// Scene 1's loading screen: it carries the app from the splash to the main menu through the
// sign-in chain, driven by the start-up progress value published on "UserLoginSuccess":
//   opened         REST device sign-in; its success publishes 0.25
//   0.25           the socket step: connect, then ask for the sign-in data; with no "LoginMode"
//                  stored the sign-in mode screen opens on top, with "LoginMode" 1 it
//                  publishes 0.26
//   0.26           the user details, stored as the REST manager's user record; publishes 0.76
//   0.76           scene 2 loads in the background behind the bar
// The sign-in screens rejoin the chain by publishing 0.26 or by signing in over REST again.
//
// The chain never waits for ever: the socket connection, the sign-in data and the user details
// each have a time-out (real seconds). A failed REST sign-in, a failed reply to the sign-in data
// or the user details, or a step that times out, opens the attention pop-up "Server Error" with
// "Retry", which drops the socket and reloads scene 1; it works any number of times. A reply
// that comes after its step gave up is ignored.

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "foundation/BaseUIScreen.h"
#include "online/ServerVariables.h"
#include "online/messages/OrvanCommonLoginData.h"
#include "online/messages/UserInfoResponce.h"

namespace game {

class Screen_LoadingInfo : public BaseUIScreen {
public:
    /// The start-up progress bar; it clamps every value to its range.
    engine::Ref<engine::Slider> sld_progressBar;
    /// Set when the background load of the menu begins; cleared each time the screen opens.
    bool _menuLoadStarted = false;

    // ---- Time-outs of the chain's waits, real seconds.
    float socketConnectTimeout = 20.f;
    float loginDataTimeout = 15.f;
    float userDetailsTimeout = 15.f;
    /// The code the "Server Error" pop-up shows for a wait that timed out.
    static constexpr int kTimeoutCode = ServerVariables::RESPONSE_REQUEST_TIMEOUT;

    /// Listens to "UserLoginSuccess" while enabled.
    void OnEnable() override;
    void OnDisable() override;
    /// Clears _menuLoadStarted and starts the REST device sign-in.
    void OnScreenEnabled() override;
    void OnScreenDisabled() override;

    /// The listener of "UserLoginSuccess": sets the bar, then acts on the value's band.
    void OnUserFetchedSuccess(float mValue);
    void ConnectSocket();
    void OnSocketConnected();
    engine::Routine WaitForSocketConnection(std::function<void()> callback);
    void GetOrvanIDDeatil();
    void OrvanIDDetailssuccess(const OrvanCommonLoginData& data);
    void GetUserData();
    /// The user-details payload: "sAndroidVersionId" = the application's version.
    nlohmann::ordered_json GetGameAction_UserDetail() const;
    void success(const UserInfoResponce& data);
    void OnDeviceLoginFailed(int error);
    engine::Routine LoadMenuScene();
    engine::Routine FirstLogin();
    /// Sets the bar to its own value / its maximum (for a binding in the scene).
    void OnProgressValueChange();

    /// Opens the scene's attention pop-up: "Server Error", "Server Error = <code>", "Retry".
    /// Every sign-in of the loading scene reports its failure through it.
    static void ShowServerError(int code);
    /// The Retry action: drops the socket and reloads scene 1.
    static void RetryStartUp();

    /// The bar while a scene loads in the background with its activation held back: while the
    /// progress is below 0.9 a running base (startValue) grows each frame by half the progress
    /// and the bar shows that base plus 0.45 times the progress; then the bar rises by 0.01 per
    /// frame to 1. `extraFrame` waits one frame more before the bar is set to 1 (the gameplay
    /// loading). Ends one frame after the bar shows 1; the caller then allows the activation.
    static engine::Routine FillBarWhileLoading(engine::Slider* bar, std::function<float()> progress,
                                               float& startValue, float& leftOverValue,
                                               bool extraFrame);

    /// Whether the chain gave up on a step (the pop-up opened for a time-out).
    bool gaveUp() const { return gaveUp_; }

private:
    enum class Wait { None, Socket, LoginData, UserDetails };
    /// Starts the time-out of a wait.
    void BeginWait(Wait wait, float seconds);
    /// True when `wait` was being waited for (and ends it); false when it had timed out or was
    /// not started, so the late arrival is to be ignored.
    bool EndWait(Wait wait);
    engine::Routine TimeOut(int id, float seconds);
    /// A failed reply to the request of `wait`: the chain gives up at once, with its code.
    void StepFailed(Wait wait, int code);

    Wait waiting_ = Wait::None;
    int waitId_ = 0;
    bool gaveUp_ = false;
    std::shared_ptr<engine::AsyncOperation> asyncLoad;
    float startValue = 0.f;
    float leftOverValue = 0.f;
};

}  // namespace game
