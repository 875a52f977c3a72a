/*
 * Reads the frame's touches and gives the player ship a steering value, plus a roll on a double
 * tap. Update first works out which screen halves are locked, then walks the touches: a new touch
 * becomes the steering finger and is checked against its earlier tap in tapHistory.
 * RememberFirstTap stores first taps by reusing map nodes, which OnEnable prepares. OnEnable also
 * registers a drawing pass that OnDisable must remove.
 */
#include "gameplay/TouchInput.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/ImmediateGui.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"
#include "engine/util/Mathf.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

float TouchInput::SteeringValue(float x, float width) {
    if (width <= 0.f) return 0.f;
    // On a screen 1000 wide, x = 750 gives 0.5 and x = 500 gives 0.
    return engine::Mathf::Clamp(x / width * 2.f - 1.f, -1.f, 1.f);
}

void TouchInput::OnEnable() {
    // A map node handle can be filled only by extracting it from a map, hence the throwaway one.
    // Spares still unused from an earlier enable are kept.
    for (auto& spare : spareTaps_) {
        if (!spare.empty()) continue;
        std::map<int, TapData> maker;
        maker.emplace(0, TapData{});
        spare = maker.extract(maker.begin());
    }
    // The pass captures this, so it must not outlive the component. It reads the flag on each run,
    // so toggling the tint needs no new registration.
    guiPass_ = engine::ImmediateGui::Current().AddPass([this] {
        if (!showGizmosInGameView) return;
        auto& gui = engine::ImmediateGui::Current();
        const float w = static_cast<float>(engine::Screen::width);
        gui.color = engine::Color(0.f, 1.f, 0.f, 0.1f);
        gui.DrawTexture(engine::Rect(horizontalMargin * w, 0.f, (1.f - 2.f * horizontalMargin) * w,
                                     static_cast<float>(engine::Screen::height)));
        gui.color = engine::Color(1.f, 1.f, 1.f, 1.f);
    });
}

void TouchInput::RememberFirstTap(int finger, glm::vec2 position, float now) {
    const TapData tap{position, now, true};
    // Sources are tried in order: the finger's own entry, a spare, an entry of no further use, and
    // only then a new allocation.
    if (auto it = tapHistory.find(finger); it != tapHistory.end()) {
        it->second = tap;
        return;
    }
    std::map<int, TapData>::node_type node;
    for (auto& spare : spareTaps_) {
        if (spare.empty()) continue;
        node = std::move(spare);
        break;
    }
    if (node.empty()) {
        // An entry that is spent or too old counts the same as none for its own finger.
        for (auto it = tapHistory.begin(); it != tapHistory.end(); ++it) {
            if (!it->second.tappedOnce || now - it->second.time > doubleTap_MaxTime) {
                // Extracting invalidates the iterator, so the loop has to stop right here.
                node = tapHistory.extract(it);
                break;
            }
        }
    }
    if (node.empty()) {
        tapHistory.emplace(finger, tap);
        return;
    }
    // A key can be changed only while its node is outside the map. The insert finds no clash,
    // since the search at the top showed that this finger has no entry.
    node.key() = finger;
    node.mapped() = tap;
    tapHistory.insert(std::move(node));
}

void TouchInput::OnDisable() {
    if (guiPass_) engine::ImmediateGui::Current().RemovePass(guiPass_);
    guiPass_ = 0;
}

void TouchInput::Update() {
    rawInput = 0.f;
    PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
    TutorialManager* tutorial = TutorialManager::Get();
    // Leaving here skips the touches altogether; the steering finger and the tap history stay as
    // they were.
    if (tutorial && !tutorial->allowTouchInput_Full) {
        if (ship) ship->SetRawInput(0.f);
        return;
    }

    bool lockLeft = false;
    bool lockRight = false;
    if (ship) {
        const float x = ship->GetCurrentPosition().x;
        // The lane limit comes first: beyond it only the outer side is locked, and the tutorial's
        // locks count only while the ship is within the limit.
        if (x < -ship->MinMaxDistance) {
            lockLeft = true;
        } else if (x > ship->MinMaxDistance) {
            lockRight = true;
        } else if (tutorial) {
            lockLeft = tutorial->restrictTouchInput_Left;
            lockRight = tutorial->restrictTouchInput_Right;
        }
    }

    const float w = static_cast<float>(engine::Screen::width);
    const float minX = horizontalMargin * w;
    const float maxX = (1.f - horizontalMargin) * w;
    auto onLockedHalf = [&](float x) {
        return (lockLeft && x < w / 2.f) || (lockRight && x > w / 2.f);
    };
    if (!events_) events_ = &engine::EventSystem::Current();
    engine::EventSystem& events = *events_;

    for (const engine::Touch& touch : engine::Input::touches()) {
        if (events.IsPointerOverGameObject(touch.fingerId)) continue;
        const float x = touch.position.x;
        const bool inArea = x >= minX && x <= maxX;

        if (touch.phase == engine::TouchPhase::Began) {
            // The newest touch takes over steering, even if it lands in a margin strip.
            activeFingerId = touch.fingerId;
            auto it = tapHistory.find(touch.fingerId);
            const float now = static_cast<float>(engine::Time::time);
            if (it != tapHistory.end() && it->second.tappedOnce &&
                now - it->second.time <= doubleTap_MaxTime &&
                glm::distance(it->second.position, touch.position) <= doubleTap_MaxDistance) {
                // A second tap in a margin or on a locked half causes no roll, but still uses up
                // the pair.
                if (inArea && !onLockedHalf(x)) {
                    rawInput = SteeringValue(x, w);
                    if (engine::log::WouldWrite(engine::log::Level::Debug))
                        engine::log::Debug("Double Tap Detected! Raw Input: " +
                                          std::to_string(rawInput));
                    if (ship) {
                        ship->SetRawInput(rawInput);
                        ship->TriggerRoll(rawInput);
                    }
                }
                // Spent: the next tap of this finger starts a new pair. The entry stays so
                // that tapping again reuses it instead of allocating a new one.
                it->second.tappedOnce = false;
                continue;
            }
            RememberFirstTap(touch.fingerId, touch.position, now);
        }

        // Other fingers can still double-tap above, but only the active one steers.
        if (touch.fingerId != activeFingerId) continue;
        // In the margin strip the finger stays active, so steering resumes as soon as it slides
        // back into the area.
        if (inArea) {
            if (onLockedHalf(x)) continue;
            rawInput = SteeringValue(x, w);
        }
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
            activeFingerId = -1;
    }

    // Runs after the loop so that the ship gets a value even with no touches; rawInput is then
    // still the 0 set at the top.
    if (ship) ship->SetRawInput(rawInput);
}

}  // namespace game
