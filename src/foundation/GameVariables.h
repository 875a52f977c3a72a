#pragma once
// Game-wide constants: settings-store key names shared by several modules, and the outbound
// support, legal and rating settings. Nothing is computed here.
//
// The page and mail settings are static values rather than constants so that a build or a
// launcher can point them at the right addresses before the first scene loads.

#include <string>

namespace game {

class GameVariables {
public:
    GameVariables() = delete;

    /// Hearts a ship can show in the HUD's hearts row.
    static constexpr int maxHearts = 3;

    // ---- Settings keys. Switches are integers where 0 (or no value) means on.
    static constexpr const char* soundOn = "soundOn";
    static constexpr const char* musicOn = "musicOn";
    static constexpr const char* tutorialCompleted = "tutorialCompleted";
    static constexpr const char* shipSelected = "shipSelected";
    // Declared for sign-in services the game does not use; nothing reads or writes them.
    static constexpr const char* googleOn = "googleOn";
    static constexpr const char* gameCentreOn = "gameCentreOn";
    static constexpr const char* emailOn = "emailOn";
    static constexpr const char* googleid = "googleid";
    static constexpr const char* gameCentreid = "gameCentreid";
    static constexpr const char* adCount = "adCount";
    /// E-mail address of the signed-in account (text).
    static constexpr const char* emailid = "emailid";

    // ---- Outbound pages opened by the front end.
    static inline std::string AccountDelete = "https://orvanflarn.example.com/account/delete";
    static inline std::string POLICY_URL = "https://orvanflarn.example.com/privacy";
    static inline std::string TERMS_URL = "https://orvanflarn.example.com/terms";
    static inline std::string PARENTSGUIDE_URL = "https://orvanflarn.example.com/parents";

    // ---- Support and rating settings; nothing in the game reads them yet.
    static inline std::string clientEmailId = "support@orvanflarn.example.com";
    static inline std::string feedback_clientEmailId = "feedback@orvanflarn.example.com";
    static inline std::string clientSubject = "Subject";
    static inline std::string clientMsgBody;
    static inline std::string gameID = "orvanflarn";
    static inline std::string rateURL = "https://store.example.com/apps/orvanflarn";
};

}  // namespace game
