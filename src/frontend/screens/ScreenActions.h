#pragma once
// What every front-end screen does the same way: the button click, opening and closing screens
// of the scene's ScreenManager by type, and reaching a screen that a later part of the game
// registers (the menu's hangar, leaderboard and settings, the profile's e-mail sign-in) by its
// class name, so that a button whose screen is not in the scene does nothing but log.

#include <string>
#include <string_view>

#include "foundation/BaseUIScreen.h"
#include "foundation/ScreenManager.h"

namespace game::screens {

/// The button sound, when the audio manager exists.
void ButtonSound();

/// The first registered screen of the scene whose class name is `typeName`, or nullptr.
BaseUIScreen* FindByName(std::string_view typeName);

/// Opens the registered screen named `typeName`. When the scene has none, logs one line naming
/// the button's screen and returns false, so that the caller leaves its own screen as it is.
bool OpenByName(std::string_view typeName, std::string_view from);

/// Opens the first registered T through the screen manager (nothing without a manager).
template <class T>
void Open() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->ActivateScreen<T>();
}

/// Closes the first registered T through the screen manager (nothing without a manager).
template <class T>
void Close() {
    if (ScreenManager* sm = ScreenManager::Instance()) sm->DeactivateScreen<T>();
}

/// The first registered T of the scene, or nullptr.
template <class T>
T* Find() {
    ScreenManager* sm = ScreenManager::Instance();
    return sm ? sm->GetScreen<T>() : nullptr;
}

/// Takes the screen off the manager's opened list.
void TakeOffOpened(const BaseUIScreen& screen);

/// Hides the screen's own object (without the manager's closing hook).
void HideOwnObject(BaseUIScreen& screen);

}  // namespace game::screens

namespace game::screens {

/// The sprite of avatar `id` in the registry: the default avatar's for 0, otherwise the first
/// entry with that identifier; "" when the registry has none.
std::string AvatarPicture(int id);
/// The same for avatar backgrounds.
std::string AvatarBackground(int id);

}  // namespace game::screens
