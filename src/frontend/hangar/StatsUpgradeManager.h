#pragma once
// Per-ship stat overrides in the settings store, as floats under "Ship_<position>_<stat>"
// ("Ship_1_Speed"). Absent keys fall back to the value the caller gives (the ship's tuning).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class StatsUpgradeManager : public engine::Behaviour {
public:
    /// The kept manager; when none is kept (or it was destroyed), the first one of the loaded
    /// scenes, which may be none.
    static StatsUpgradeManager* Instance();

    float GetStat(int shipIndex, const std::string& statKey, float value) const;
    /// Stores the override and saves the store at once.
    void SetStat(int shipIndex, const std::string& statKey, float value);
    /// currentValue + increment, clamped to minValue .. maxValue.
    static float UpgradeStat(float currentValue, float increment, float minValue, float maxValue);
    static std::string Key(int shipIndex, const std::string& statKey);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<StatsUpgradeManager> _instance;
};

}  // namespace game
