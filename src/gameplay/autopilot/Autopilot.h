#pragma once
// Plays the run for tests and demos through the same touch path a player uses: it posts touches
// to the engine's input (held touches for steering, double taps for rolls) and lets TouchInput
// turn them into steering values and rolls. It reads the world only through
// Physics::OverlapSphere ahead of the ship, by the contacts' tags.
//
// Steering finger 0 is held at the screen x whose steering value the autopilot wants (moved
// while held); rolls are double taps of finger 1 at 0.2 or 0.8 of the width (steering -0.6 or
// +0.6). After a roll finger 0 is pressed again, never sooner than kRepressGap after its last
// press, so that the touch reader never takes it for a double tap.
//
// The avoid policy plans on a grid of lanes (x) and time steps: every obstacle ahead blocks the
// lanes it covers for the time it takes to pass the ship at the current speed; a lane is safe
// at a step when it is free then and a safe lane is reachable from it at the next step, moving
// at most one lane per step (steering). When steering finds no way out it rolls, if the roll's
// committed dash lands on a safe lane. It steers along a safe path, leaning towards pick-ups
// (bullets first while the rival is in view) and, while its own bullet burst runs, towards the
// rival ahead of it.
//
// While the run's tutorial runs, every policy first plays it as a player would: in the steering
// steps it holds a finger on the asked half of the screen (x 150 and 930 of a 1080 px width)
// until the ship reports the move, in the rolling step it double-taps at 0.2 of the width, in
// the near-miss step it flies the avoid plan aimed at the near-miss zones beside the obstacles,
// and from the pick-up step on it flies the avoid plan, which leans towards pick-ups (any
// contact passes the pick-up step). After the tutorial (or kTutorialCap seconds of it) the
// policy plays.
//
// Every policy has a cap of engine seconds, counted after the tutorial; past it the autopilot
// steers into the wall, so every run ends. It uses no randomness: the same seed and the same
// run give the same result.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "gameplay/autopilot/AutopilotPolicy.h"

namespace engine {
class Collider;
}

namespace game {

class PlayableSpaceship;

class Autopilot : public engine::Behaviour {
public:
    /// Engine seconds between two presses of the steering finger.
    static constexpr float kRepressGap = 0.4f;
    /// Engine seconds between two rolls.
    static constexpr float kRollGap = 0.6f;
    /// Largest steering value the autopilot asks for (the steering area ends at 0.9).
    static constexpr float kMaxSteer = 0.9f;
    /// The planning grid: lanes kLaneStep apart within +-kLaneSpan, steps of kPlanStep seconds
    /// up to kPlanSteps.
    static constexpr float kLaneStep = 25.f;
    static constexpr float kLaneSpan = 1000.f;
    static constexpr float kPlanStep = 0.1f;
    static constexpr int kPlanSteps = 25;
    /// Where the steering steps of the tutorial hold their finger, as fractions of the width.
    static constexpr float kTutorialLeftX = 150.f / 1080.f;
    static constexpr float kTutorialRightX = 930.f / 1080.f;
    /// Engine seconds after which the autopilot stops following a tutorial that has not ended
    /// and lets the policy play.
    static constexpr float kTutorialCap = 180.f;

    /// The pick-ups the plan weighs apart from the others.
    enum class Pickup : uint8_t { Other, Jala, Heart, Kavach, Bullet };
    /// A contact found ahead: its world box and, for a pick-up, which one.
    struct Box {
        glm::vec3 lo;
        glm::vec3 hi;
        Pickup pickup = Pickup::Other;
    };

    AutopilotPolicy policy = AutopilotPolicy::Idle;
    /// Engine seconds after which the autopilot steers into the wall; <= 0 uses the policy's
    /// default.
    float timeCap = 0.f;
    /// How far ahead (world units along +z) the avoid policy looks.
    float lookAhead = 1800.f;
    /// Engine seconds flown under the autopilot.
    float elapsed = 0.f;
    /// Of those, the seconds spent following the tutorial (not counted against the cap).
    float tutorialTime = 0.f;
    /// Whether Plan heads for the near-miss zones beside obstacles rather than for pick-ups;
    /// set each frame while the tutorial's near-miss step runs.
    bool seekNearMisses = false;
    /// Rolls asked for.
    int rollsRequested = 0;

    /// Makes an object "Autopilot" in the active scene with this policy.
    static Autopilot& Attach(AutopilotPolicy policy, float timeCap = 0.f);

    /// Makes room in the look-ahead lists for a crowded stretch of course.
    Autopilot();

    void Update() override;
    void OnDisable() override;

    /// Keeps the obstacles, pick-ups and near-miss zones among `contacts` for this frame's plan.
    void Sort(const std::vector<engine::Collider*>& contacts);
    /// The avoid policy's plan for a ship at `ship` flying forward at `forwardSpeed`: the lane x
    /// to steer to, and whether only a roll gets out (then `rollDirection` is its side).
    float Plan(const glm::vec3& ship, float forwardSpeed, const PlayableSpaceship& player,
               bool& needRoll, float& rollDirection);

private:
    /// Plays the running tutorial's step; false when no tutorial is followed now.
    bool FollowTutorial(PlayableSpaceship& ship);
    /// One frame of the avoid policy.
    void FlyAvoid(PlayableSpaceship& ship, const glm::vec3& pos);
    void Steer(float value);
    void ReleaseSteering();
    void Roll(float direction);
    float CapSeconds() const;

    bool steeringDown_ = false;
    /// The wall policy is steering back inside the lane limit.
    bool wallBackOff_ = false;
    float lastPress_ = -10.f;
    float lastRoll_ = -10.f;
    /// What the last look ahead found, kept so that a frame's query allocates nothing.
    std::vector<engine::Collider*> contacts_;
    std::vector<Box> obstacles_;
    std::vector<Box> pickups_;
    std::vector<Box> nearMisses_;
    /// The rival's trigger, when it is in view (tag "AI"; off while the rival is dead).
    std::vector<Box> rivals_;
    /// The bullets in view: they fly straight ahead along their lane.
    std::vector<Box> bullets_;
    /// Room made at the start in each list above.
    static constexpr size_t kListRoom = 256;
};

}  // namespace game
