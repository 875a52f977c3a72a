/*
 * Keeps upgraded stat values per ship in PlayerPrefs and gives access to the manager in use.
 * GetStat and SetStat both build their key through Key, so they meet at the same entry.
 * UpgradeStat only calculates, so its result lasts only if the caller passes it to SetStat.
 */
#include "frontend/hangar/StatsUpgradeManager.h"

#include "engine/core/Objects.h"
#include "engine/store/PlayerPrefs.h"

namespace game {

StatsUpgradeManager* StatsUpgradeManager::Instance() {
    if (!_instance) {
        // Covers a call made before Awake has registered a manager; the one found is kept for
        // later calls.
        if (StatsUpgradeManager* found = engine::FindObjectOfType<StatsUpgradeManager>())
            _instance.reset(found);
    }
    return _instance.get();
}

std::string StatsUpgradeManager::Key(int shipIndex, const std::string& statKey) {
    return "Ship_" + std::to_string(shipIndex) + "_" + statKey;
}

float StatsUpgradeManager::GetStat(int shipIndex, const std::string& statKey, float value) const {
    const std::string key = Key(shipIndex, statKey);
    return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetFloat(key, value) : value;
}

void StatsUpgradeManager::SetStat(int shipIndex, const std::string& statKey, float value) {
    engine::PlayerPrefs::SetFloat(Key(shipIndex, statKey), value);
    engine::PlayerPrefs::Save();
}

float StatsUpgradeManager::UpgradeStat(float currentValue, float increment, float minValue,
                                       float maxValue) {
    const float v = currentValue + increment;
    // With a range of 0 to 10, 9.5 + 1 gives 10 and 2 - 3 gives 0.
    if (v < minValue) return minValue;
    if (v > maxValue) return maxValue;
    return v;
}

void StatsUpgradeManager::Awake() {
    _instance.reset(this);
}

void StatsUpgradeManager::OnDestroy() {
    // A newer manager may have taken the reference in its own Awake, and that one must stay
    // registered.
    if (_instance.get() == this) _instance.reset();
}

}  // namespace game
