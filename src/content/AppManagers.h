#pragma once
// The app-wide managers, made once by scene 0 and kept across every later scene load:
// "AudioManager", "RestAPIModule" (RestAPIManager and MasterDataHolder with the ship registry),
// "WebSocketManager", "ScoreManager" and "FrameRateManager". Each one that wakes while an
// instance lives destroys its own object, so building them again (a second visit of scene 0)
// changes nothing.
//
// A test that starts in a later scene calls BuildAppManagers inside its own scene build.

namespace game::content {

/// Whether BuildAppManagers makes the FrameRateManager. The headless executable switches it
/// off: its frames are stepped on a virtual clock at the lengths it chooses, and real-time
/// pacing has nothing to wait for there.
inline bool withFramePacing = true;

/// False (with the message logged) when the registry could not be read; the managers are made
/// all the same, with an empty registry.
bool BuildAppManagers();

}  // namespace game::content
