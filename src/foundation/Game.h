#pragma once
// Game-wide static state and small helpers: the multiplayer and rival switches, the crystal and
// gold counters, the tutorial status, the time texts of the countdowns, and accessors of the
// persistent settings store that take their key from the caller (the callers pass the key names
// of GameVariables and of the toggle widgets).
//
// Switch convention of the settings store: an integer where 0 (or no value) means on.

#include <string>
#include <string_view>

#include "foundation/TutorialStatus.h"

namespace game {

class Game {
public:
    Game() = delete;

    /// Names the switch convention of the settings store; no operation takes it.
    enum class ToggleState { On = 0, Off = 1 };

    // ---- Static state, with its values when the program starts.
    /// A TutorialStatus value; read only by TutorialPending.
    static inline int tutorialStatus = static_cast<int>(TutorialStatus::Completed);
    static inline int totalCrystals = 50;
    static inline int totalGold = 50;
    static inline std::string FACEBOOK_URL = "https://facebook.example.com/orvanflarn";
    static inline std::string TWITTER_URL = "https://twitter.example.com/orvanflarn";
    static inline std::string WHATSAPP_URL;
    static inline std::string LINKEDIN_URL = "https://linkedin.example.com/orvanflarn";
    static inline std::string INSTAGRAM_URL = "https://instagram.example.com/orvanflarn";
    static inline std::string TELEGRAM_URL = "https://telegram.example.com/orvanflarn";
    static inline std::string FORUM_URL = "https://forum.orvanflarn.example.com/";
    static inline std::string SUPPORT_URL;
    static inline std::string TERMOFSERVICE_URL = "https://orvanflarn.example.com/terms";
    /// Gate of Multiplayer: while false, Multiplayer reads false and ignores writes.
    static inline bool ForceMultiplayerEnabled = true;
    static inline bool multiplayer = true;
    /// Gate of ActivateAI, as ForceMultiplayerEnabled.
    static inline bool ForceAIEnabled = true;
    static inline bool activateAI = false;
    static inline bool AIdebugging = false;

    // ---- Settings of the connectivity probe.
    /// Host (name or numeric address) that IsConnectedToInternet connects to.
    static inline std::string connectivityProbeHost = "example.com";
    static inline int connectivityProbePort = 80;
    /// Budget of one probe, name lookup and connection together, in milliseconds. Values outside
    /// 1 .. kMaxConnectivityProbeTimeoutMs are clamped: the probe blocks the frame thread.
    static inline int connectivityProbeTimeoutMs = 2000;
    static constexpr int kMaxConnectivityProbeTimeoutMs = 2000;

    // ---- Gated switches.
    static bool Multiplayer();
    static void Multiplayer(bool value);
    static bool ActivateAI();
    static void ActivateAI(bool value);
    static void CheckAndEnableMultiplayer();

    /// Opens a TCP connection to the probe host and closes it at once: true when it completed.
    /// Blocks the caller for at most the probe's time-out; every failure is logged and gives
    /// false. Never throws.
    static bool IsConnectedToInternet();

    // ---- Settings-store accessors; the key comes from the caller.
    /// Logs "stateName<key>status<status>" and stores the integer status under the key.
    static void SetToggleStatus(std::string_view stateName, int status);
    /// The integer under the key, 0 (on) when absent.
    static int GetToggleStatus(std::string_view stateName);
    /// The text under the key, "NULL" when absent.
    static std::string GetPlayerPic(std::string_view key);
    static void SetPlayerPic(std::string_view key, std::string_view value);
    static void Setgoogleid(std::string_view key, std::string_view value);
    static void Setemailid(std::string_view key, std::string_view value);
    static void Setgamecenterid(std::string_view key, std::string_view value);
    /// The text under the key, empty when absent (likewise the two below).
    static std::string Getgoogleid(std::string_view key);
    static std::string Getemailid(std::string_view key);
    static std::string Getgamecenterid(std::string_view key);
    /// Erases every key of the settings store: the next start behaves as a fresh install.
    static void ClearData();

    /// Percent-encodes every byte outside the RFC 3986 unreserved set (letters, digits, "-", ".",
    /// "_", "~"); a space becomes "%20" and "+" becomes "%2B".
    static std::string MyEscapeURL(std::string_view url);

    static void SetCrystals(int value);
    static void SetGold(int value);
    /// Does nothing: the tutorial's progress lives in the settings store instead.
    static void SetTutorialStatus(TutorialStatus status);
    /// Whether tutorialStatus is Incompleted.
    static bool TutorialPending();

    // ---- Time texts. Every number of 9 or less gets a "0" in front (7 -> "07", 123 -> "123").
    /// "mm:ss": (5, 7) -> "05:07".
    static std::string GetTimeMinSecString(int minutes, int seconds);
    /// "mm:ss": (12, 30) -> "12:30".
    static std::string GetTimeString(int minutes, int seconds);
    /// " hhH mmMin  " (the seconds are not shown): (2, 5, 9) -> " 02H 05Min  ".
    static std::string GetTimeString(int hours, int minutes, int seconds);
    /// " ddd  hhh  " (the minutes are not shown): (1, 2, 3) -> " 01d  02h  ".
    static std::string GetTimeseasondayString(int days, int hours, int minutes);
    /// " hhh:mmm  " (the seconds are not shown): (1, 2, 3) -> " 01h:02m  ".
    static std::string GetTimeseasonString(int hours, int minutes, int seconds);
    /// " mmm :sss  ": (4, 5) -> " 04m :05s  ".
    static std::string GetTimeseasonString(int minutes, int seconds);
    /// "sss": 5 -> "05s".
    static std::string GetTimeseasonString(int seconds);
};

}  // namespace game
