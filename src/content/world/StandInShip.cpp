/*
 * Builds a minimal player object, fires timed volleys from the shared bullet pool and counts
 * trigger contacts by tag. Update gathers engine time and asks PoolManager for bullets, while
 * OnTriggerEnter feeds the counts that ContactCount reads. Nothing here moves the ship: its speed
 * is a value handed out through the ISpaceship getters.
 */
#include "content/world/StandInShip.h"

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/PoolManager.h"

namespace game::content {

namespace {
/// The ship's trigger, as the ship templates carry it.
const glm::vec3 kShipBox(80.f, 40.f, 120.f);
/// Gun points ahead of the trigger's front face (z +60), so a bullet switched on there (radius
/// 6) does not start inside its shooter.
const glm::vec3 kGunPoints[] = {{-30.f, 0.f, 80.f}, {30.f, 0.f, 80.f}};
}  // namespace

StandInShip& StandInShip::Create(const glm::vec3& position, float speed) {
    engine::GameObject& root = engine::GameObject::Create("StandInShip");
    root.SetTag("Player");
    root.transform().SetPosition(position);
    root.AddComponent<engine::Rigidbody>().isKinematic = true;
    auto& box = root.AddComponent<engine::BoxCollider>();
    box.size = kShipBox;
    box.isTrigger = true;
    auto& ship = root.AddComponent<StandInShip>();
    ship.currentSpaceshipSpeed = speed;
    ship.settings.forwardSpeed = speed;
    for (const glm::vec3& local : kGunPoints) {
        engine::GameObject& gun = engine::GameObject::Create("GunPoint", &root.transform());
        gun.transform().SetLocalPosition(local);
        ship.gunPoints.emplace_back(&gun.transform());
    }
    return ship;
}

int StandInShip::ContactCount(std::string_view tag) const {
    // A tag never heard answers 0 and adds no entry.
    auto it = contacts.find(tag);
    return it == contacts.end() ? 0 : it->second;
}

void StandInShip::Update() {
    if (fireInterval <= 0.f) return;
    fireTimer_ += engine::Time::deltaTime;
    if (fireTimer_ < fireInterval) return;
    // The timer restarts from zero, so overshoot is dropped: with an interval of 0.5 and frames of
    // 0.2, volleys come every 0.6. It also restarts when there is no pool, and then no volley is
    // counted.
    fireTimer_ = 0.f;
    if (PoolManager* pools = PoolManager::Instance.get()) {
        pools->SpawnBullets(&gunPoints);
        ++volleys;
    }
}

void StandInShip::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.tag();
    auto it = contacts.find(tag);
    if (it == contacts.end()) it = contacts.emplace(tag, 0).first;
    ++it->second;
    // A prefix test: "C_Star" matches, a "C_" further along does not. The contact is counted
    // first.
    if (collectPickups && tag.rfind("C_", 0) == 0) other.gameObject().SetActive(false);
}

}  // namespace game::content
