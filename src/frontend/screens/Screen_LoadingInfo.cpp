#include "frontend/screens/Screen_LoadingInfo.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine//device/Application.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "foundation/OrvanFlarnScene.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_Selectmode.h"
#include "online/GetUserDetailsEmit.h"
#include "online/MasterDataHolder.h"
#include "online/OrvanCommonLoginDataEmit.h"
#include "online/RestAPIManager.h"
#include "online/WebSocketManager.h"

namespace game {

namespace {

constexpr const char* kLoginMode = "LoginMode";

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void Screen_LoadingInfo::OnEnable() {
    engine::EventBroadcaster::AddListener(EventVariables::userLoginSuccess, this,
                                          [this](float value) { OnUserFetchedSuccess(value); });
}

void Screen_LoadingInfo::OnDisable() {
    engine::EventBroadcaster::RemoveListeners(this);
}

void Screen_LoadingInfo::OnScreenEnabled() {
    _menuLoadStarted = false;
    if (RestAPIManager* rest = RestAPIManager::Instance.get()) {
        rest->DeviceLogin({*this, [this](int code) { OnDeviceLoginFailed(code); }});
    } else {
        engine::log::Error("Screen_LoadingInfo: no RestAPIManager to sign in with");
    }
}

void Screen_LoadingInfo::OnScreenDisabled() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->RemoveScreen(*this);
}

void Screen_LoadingInfo::OnUserFetchedSuccess(float mValue) {
    if (engine::Slider* bar = sld_progressBar.get()) bar->SetValue(mValue);
    engine::log::Debug("OnUserFetchedSuccess: " + std::to_string(mValue));
    // The bands at 0.75, 0.25 and 0.2 compare single-precision values; the others compare the
    // value widened to double with double constants, so a published 0.55 lies above 0.55.
    const double wide = mValue;
    if (mValue > 0.75f) {
        engine::log::Debug("loadMenuScene");
        // A second start would end at once; it is not started at all.
        if (!_menuLoadStarted) StartCoroutine(LoadMenuScene());
    } else if (wide > 0.65) {
    } else if (wide > 0.55) {
        StartCoroutine(FirstLogin());
    } else if (wide > 0.45) {
    } else if (wide > 0.35) {
    } else if (mValue > 0.25f) {
        GetUserData();
    } else if (mValue > 0.2f) {
        engine::log::Debug("Connect Socket");
        ConnectSocket();
    }
}

void Screen_LoadingInfo::ConnectSocket() {
    if (WebSocketManager* sockets = WebSocketManager::Instance.get()) sockets->SetupSocket();
    BeginWait(Wait::Socket, socketConnectTimeout);
    OnSocketConnected();
}

void Screen_LoadingInfo::OnSocketConnected() {
    const WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (sockets && sockets->isConnected) {
        if (!EndWait(Wait::Socket)) return;
        engine::log::Debug("call oRVAN ID");
        GetOrvanIDDeatil();
    } else {
        StartCoroutine(WaitForSocketConnection([this] { OnSocketConnected(); }));
    }
}

engine::Routine Screen_LoadingInfo::WaitForSocketConnection(std::function<void()> callback) {
    for (;;) {
        if (waiting_ != Wait::Socket) co_return;  // timed out, or another step took over
        const WebSocketManager* sockets = WebSocketManager::Instance.get();
        if (sockets && sockets->isConnected) break;
        co_await engine::NextFrame{};
    }
    callback();
}

void Screen_LoadingInfo::GetOrvanIDDeatil() {
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    BeginWait(Wait::LoginData, loginDataTimeout);
    if (!sockets || !sockets->orvancommonloginDataEmit) {
        engine::log::Error("WebSocketManager is not initialized");
        return;
    }
    sockets->orvancommonloginDataEmit->Emit(
        {*this, [this](const OrvanCommonLoginData& data) { OrvanIDDetailssuccess(data); }},
        {*this, [this](const FailureCode& failure) { StepFailed(Wait::LoginData, failure.code); }});
}

void Screen_LoadingInfo::OrvanIDDetailssuccess(const OrvanCommonLoginData& data) {
    if (!EndWait(Wait::LoginData)) return;
    const bool hasMode = engine::PlayerPrefs::HasKey(kLoginMode);
    engine::log::Debug(std::string("OrvanIDDetailssuccess") + TrueFalse(hasMode));
    if (MasterDataHolder* holder = MasterDataHolder::Instance.get()) holder->OrvanLoginData = data;
    if (!hasMode) {
        if (ScreenManager* sm = ScreenManager::Instance()) sm->ActivateScreen<Screen_Selectmode>();
        engine::log::Debug("Screen_Selectmode");
    } else if (engine::PlayerPrefs::GetInt(kLoginMode) == 1) {
        engine::EventBroadcaster::Broadcast(EventVariables::userLoginSuccess, 0.26f);
    }
}

void Screen_LoadingInfo::GetUserData() {
    engine::log::Debug("GetUserData");
    BeginWait(Wait::UserDetails, userDetailsTimeout);
    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->userdetail) {
        engine::log::Error("ATTEMPTED TO EMIT, BUT WEBSOCKET IS NOT CONNECTED/READY YET!");
        return;
    }
    sockets->userdetail->Emit(
        GetGameAction_UserDetail(), {*this, [this](const UserInfoResponce& data) { success(data); }},
        {*this, [this](const FailureText& failure) { StepFailed(Wait::UserDetails, failure.code); }});
}

nlohmann::ordered_json Screen_LoadingInfo::GetGameAction_UserDetail() const {
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    payload["sAndroidVersionId"] = engine::Application::version();
    return payload;
}

void Screen_LoadingInfo::success(const UserInfoResponce& data) {
    if (!EndWait(Wait::UserDetails)) return;
    if (RestAPIManager* rest = RestAPIManager::Instance.get()) rest->restUserInfo = data.oUserInfo;
    engine::log::Info("success UserInfoResponce");
    engine::EventBroadcaster::Broadcast(EventVariables::userLoginSuccess, 0.76f);
}

void Screen_LoadingInfo::OnDeviceLoginFailed(int error) {
    ShowServerError(error);
}

void Screen_LoadingInfo::ShowServerError(int code) {
    ScreenManager* sm = ScreenManager::Instance();
    auto* popup = sm ? sm->GetScreen<Screen_AttentionErrorPopup>() : nullptr;
    if (!popup) {
        engine::log::Error("Server Error = " + std::to_string(code) +
                           " (no attention pop-up in this scene)");
        return;
    }
    popup->SetPopUpInternal("Server Error", Screen_AttentionErrorPopup::IconType::Error,
                            "Server Error = " + std::to_string(code), "Retry", &RetryStartUp);
}

void Screen_LoadingInfo::RetryStartUp() {
    if (WebSocketManager* sockets = WebSocketManager::Instance.get()) {
        sockets->isConnected = false;
        sockets->DisconnectSocket();
    }
    engine::SceneManager::LoadScene(static_cast<int>(OrvanFlarnScene::Loading));
}

engine::Routine Screen_LoadingInfo::FillBarWhileLoading(engine::Slider* bar,
                                                        std::function<float()> progress,
                                                        float& startValue, float& leftOverValue,
                                                        bool extraFrame) {
    float shown = bar ? bar->value() : 0.f;
    auto set = [&](float v) {
        if (bar) {
            bar->SetValue(v);
            shown = bar->value();
        } else {
            shown = v;
        }
    };
    for (float p = progress(); p < 0.9f; p = progress()) {
        startValue += p * 0.5f;
        set(startValue + p * 0.45f);
        co_await engine::NextFrame{};
    }
    // The bar's value as it holds it, after its clamping.
    leftOverValue = shown;
    while (leftOverValue < 1.f) {
        leftOverValue += 0.01f;
        set(leftOverValue);
        co_await engine::NextFrame{};
    }
    if (extraFrame) co_await engine::NextFrame{};
    set(1.f);
    co_await engine::NextFrame{};
}

engine::Routine Screen_LoadingInfo::LoadMenuScene() {
    if (_menuLoadStarted) co_return;
    _menuLoadStarted = true;
    asyncLoad = engine::SceneManager::LoadSceneAsync(static_cast<int>(OrvanFlarnScene::Mainmenu));
    std::shared_ptr<engine::AsyncOperation> op = asyncLoad;
    if (!op) {
        engine::log::Error("Screen_LoadingInfo: the menu scene cannot be loaded");
        co_return;
    }
    op->allowSceneActivation = false;
    startValue = 0.8f;
    engine::log::Debug("asyncLoad.progress" + std::to_string(op->progress()));
    // Named first: a temporary inside a co_await expression is not safe with every compiler.
    std::function<float()> progress = [raw = op.get()] { return raw->progress(); };
    engine::Routine fill =
        FillBarWhileLoading(sld_progressBar.get(), progress, startValue, leftOverValue, false);
    co_await fill;
    op->allowSceneActivation = true;
}

engine::Routine Screen_LoadingInfo::FirstLogin() {
    co_await engine::WaitForSeconds(1.f);
    const bool hasMode = engine::PlayerPrefs::HasKey(kLoginMode);
    engine::log::Debug(std::string("FirstLogin") + TrueFalse(hasMode));
    if (hasMode) {
        engine::EventBroadcaster::Broadcast(EventVariables::userLoginSuccess, 0.76f);
    } else {
        engine::log::Debug("Setting LoginMode to 1 during First Login");
        engine::PlayerPrefs::SetInt(kLoginMode, 1);
    }
}

void Screen_LoadingInfo::OnProgressValueChange() {
    engine::Slider* bar = sld_progressBar.get();
    if (!bar || bar->maxValue() == 0.f) return;
    bar->SetValue(bar->value() / bar->maxValue() * 100.f * 0.01f);
}

void Screen_LoadingInfo::BeginWait(Wait wait, float seconds) {
    waiting_ = wait;
    const int id = ++waitId_;
    StartCoroutine(TimeOut(id, seconds));
}

bool Screen_LoadingInfo::EndWait(Wait wait) {
    if (gaveUp_ || waiting_ != wait) {
        engine::log::Debug("Screen_LoadingInfo: a late reply is ignored");
        return false;
    }
    waiting_ = Wait::None;
    ++waitId_;
    return true;
}

void Screen_LoadingInfo::StepFailed(Wait wait, int code) {
    if (gaveUp_ || waiting_ != wait) return;
    engine::log::Warning("Screen_LoadingInfo: the request failed with code " +
                         std::to_string(code));
    waiting_ = Wait::None;
    ++waitId_;
    gaveUp_ = true;
    ShowServerError(code);
}

engine::Routine Screen_LoadingInfo::TimeOut(int id, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (id != waitId_ || waiting_ == Wait::None || gaveUp_) co_return;
    static constexpr const char* kNames[] = {"", "the socket connection", "the sign-in data",
                                             "the user details"};
    engine::log::Warning(std::string("Screen_LoadingInfo: no ") +
                         kNames[static_cast<int>(waiting_)] + " within " +
                         std::to_string(seconds) + " s");
    waiting_ = Wait::None;
    gaveUp_ = true;
    ShowServerError(kTimeoutCode);
}

}  // namespace game
