#include "gameplay/autopilot/Autopilot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/util/Mathf.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {

namespace {

/// Half the ship's width and length, and the safety margin kept around obstacles.
constexpr float kShipHalfWidth = 40.f;
constexpr float kShipHalfLength = 60.f;
constexpr float kSideMargin = 25.f;
constexpr float kLengthMargin = 30.f;
/// Width of the corridor the look-ahead sphere must cover on each side.
constexpr float kCorridorHalfWidth = 1200.f;
/// A roll: 600 units per second for 0.3 s is about six lanes over three steps.
constexpr int kRollLanes = 7;
constexpr int kRollSteps = 3;
/// The wall policy: far from the lane limit it rolls to get there sooner; within the last
/// kWallRollWindow units inside the limit it rolls into the wall; after overshooting the limit it
/// backs off kWallRunUp units before trying again.
constexpr float kWallFarRoll = 500.f;
constexpr float kWallRollWindow = 60.f;
constexpr float kWallRunUp = 150.f;
constexpr int kLanes = static_cast<int>(2.f * Autopilot::kLaneSpan / Autopilot::kLaneStep) + 1;

float Height() {
    return static_cast<float>(engine::Screen::height) * 0.3f;
}
float Width() {
    return static_cast<float>(engine::Screen::width);
}
bool IsPickup(std::string_view tag) {
    return tag.size() > 2 && tag.substr(0, 2) == "C_";
}
float LaneX(int lane) {
    return -Autopilot::kLaneSpan + static_cast<float>(lane) * Autopilot::kLaneStep;
}
int LaneOf(float x) {
    return engine::Mathf::Clamp(
        static_cast<int>(std::lround((x + Autopilot::kLaneSpan) / Autopilot::kLaneStep)), 0,
        kLanes - 1);
}

constexpr int kRows = Autopilot::kPlanSteps + 1;
using Row = std::bitset<kLanes>;

/// The planning grid, kept both ways: rows[t] holds the lanes blocked at step t, cols[lane] the
/// steps (bit t) at which the lane is blocked. Obstacles block rectangles of it.
struct Grid {
    std::array<Row, kRows> rows{};
    std::array<uint32_t, kLanes> cols{};

    /// Blocks lanes [l0, l1) at steps t0 to t1 (both included); nothing when either is empty.
    void Block(int l0, int l1, int t0, int t1) {
        if (l0 >= l1 || t0 > t1) return;
        Row lanes;
        lanes.set();
        lanes >>= static_cast<size_t>(kLanes - (l1 - l0));
        lanes <<= static_cast<size_t>(l0);
        for (int t = t0; t <= t1; ++t) rows[t] |= lanes;
        const uint32_t steps = ((1u << (t1 - t0 + 1)) - 1u) << t0;
        for (int l = l0; l < l1; ++l) cols[l] |= steps;
    }
    bool blocked(int t, int l) const { return rows[t].test(static_cast<size_t>(l)); }
    /// The first step at which the lane is blocked, kRows when it stays free.
    int firstBlocked(int l) const { return cols[l] ? std::countr_zero(cols[l]) : kRows; }
};

/// The lanes whose x lies within [x0, x1], as [first, end): lanes are tested by the same float
/// comparisons as a lane-by-lane scan (x < x0 or x > x1 leaves a lane out), found by bisection
/// because LaneX grows with the lane.
std::pair<int, int> LanesWithin(float x0, float x1) {
    const auto countWhile = [](auto below) {
        int lo = 0;
        int hi = kLanes;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (below(LaneX(mid)))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const int first = countWhile([x0](float x) { return x < x0; });
    const int end = countWhile([x1](float x) { return !(x > x1); });
    return {first, std::max(first, end)};
}

/// safe[t] bit lane: free at step t and a safe lane within `reach` lanes is free at every later
/// step (the last step only needs to be free).
void Solve(const Grid& blocked, int reach, std::array<Row, kRows>& safe) {
    const int last = Autopilot::kPlanSteps;
    safe[last] = ~blocked.rows[last];
    for (int t = last - 1; t >= 0; --t) {
        const Row& next = safe[t + 1];
        Row near = next;
        for (int d = 1; d <= reach; ++d) near |= (next << d) | (next >> d);
        safe[t] = ~blocked.rows[t] & near;
    }
}

/// Which of the pick-ups the plan weighs apart `tag` names.
Autopilot::Pickup PickupOf(std::string_view tag) {
    if (tag == "C_Jala") return Autopilot::Pickup::Jala;
    if (tag == "C_Heart") return Autopilot::Pickup::Heart;
    if (tag == "C_Kavach") return Autopilot::Pickup::Kavach;
    if (tag == "C_Bullet") return Autopilot::Pickup::Bullet;
    return Autopilot::Pickup::Other;
}

}  // namespace

Autopilot::Autopilot() {
    contacts_.reserve(kListRoom);
    for (std::vector<Box>* list : {&obstacles_, &pickups_, &nearMisses_, &rivals_, &bullets_})
        list->reserve(kListRoom);
}

Autopilot& Autopilot::Attach(AutopilotPolicy policy, float timeCap) {
    auto& pilot = engine::GameObject::Create("Autopilot").AddComponent<Autopilot>();
    pilot.policy = policy;
    pilot.timeCap = timeCap;
    return pilot;
}

float Autopilot::CapSeconds() const {
    return timeCap > 0.f ? timeCap : DefaultAutopilotTimeCap(policy);
}

void Autopilot::OnDisable() {
    ReleaseSteering();
}

void Autopilot::Steer(float value) {
    value = engine::Mathf::Clamp(value, -kMaxSteer, kMaxSteer);
    const glm::vec2 at{(value + 1.f) * 0.5f * Width(), Height()};
    engine::InputState& input = engine::InputState::Current();
    if (steeringDown_) {
        input.TouchMove(0, at);
        return;
    }
    if (elapsed - lastPress_ < kRepressGap || elapsed - lastRoll_ < kRepressGap) return;
    input.TouchDown(0, at);
    steeringDown_ = true;
    lastPress_ = elapsed;
}

void Autopilot::ReleaseSteering() {
    if (!steeringDown_) return;
    engine::InputState::Current().TouchUp(0);
    steeringDown_ = false;
}

void Autopilot::Roll(float direction) {
    if (elapsed - lastRoll_ < kRollGap) return;
    // The roll's taps take over from the steering finger; it is pressed again afterwards.
    ReleaseSteering();
    const float x = (direction > 0.f ? 0.8f : 0.2f) * Width();
    engine::InputState::Current().TouchDoubleTap(1, {x, Height()}, 0.1);
    lastRoll_ = elapsed;
    ++rollsRequested;
}

void Autopilot::Sort(const std::vector<engine::Collider*>& contacts) {
    obstacles_.clear();
    pickups_.clear();
    nearMisses_.clear();
    rivals_.clear();
    bullets_.clear();
    for (const engine::Collider* c : contacts) {
        const std::string& tag = c->tag();
        std::vector<Box>* list = nullptr;
        if (tag == "Obstacle")
            list = &obstacles_;
        else if (tag == "NearMiss")
            list = &nearMisses_;
        else if (IsPickup(tag))
            list = &pickups_;
        else if (tag == "AI")
            list = &rivals_;
        else if (tag == "Bullet")
            list = &bullets_;
        if (!list) continue;
        const engine::Bounds b = c->bounds();
        list->push_back(Box{b.min(), b.max(), list == &pickups_ ? PickupOf(tag) : Pickup::Other});
    }
}

float Autopilot::Plan(const glm::vec3& ship, float forwardSpeed, const PlayableSpaceship& player,
                      bool& needRoll, float& rollDirection) {
    needRoll = false;
    rollDirection = 1.f;
    const float vf = std::max(forwardSpeed, 1.f);
    Grid blocked{};
    for (const Box& b : obstacles_) {
        // The box overlaps the ship's length while its near face is in front of the ship's
        // tail and its far face behind the ship's nose.
        const float reachStart = (b.lo.z - (ship.z + kShipHalfLength + kLengthMargin)) / vf;
        const float reachEnd = (b.hi.z - (ship.z - kShipHalfLength - kLengthMargin)) / vf;
        if (reachEnd < 0.f) continue;
        const int t0 = std::max(0, static_cast<int>(std::floor(reachStart / kPlanStep)));
        const int t1 = std::min(kPlanSteps, static_cast<int>(std::ceil(reachEnd / kPlanStep)));
        const auto [l0, l1] = LanesWithin(b.lo.x - kShipHalfWidth - kSideMargin,
                                          b.hi.x + kShipHalfWidth + kSideMargin);
        blocked.Block(l0, l1, t0, t1);
    }

    // A rival behind the ship fires along its own lane, and its bullets fly on along theirs:
    // keep out of both for the whole plan (a bullet behind the nose is about to arrive).
    const auto keepOutOfLane = [&](const Box& b) {
        const auto [l0, l1] = LanesWithin(b.lo.x - kShipHalfWidth - kSideMargin,
                                          b.hi.x + kShipHalfWidth + kSideMargin);
        blocked.Block(l0, l1, 0, kPlanSteps);
    };
    for (const Box& b : rivals_)
        if (b.hi.z <= ship.z) keepOutOfLane(b);
    for (const Box& b : bullets_)
        if (b.lo.z <= ship.z + kShipHalfLength) keepOutOfLane(b);

    // Where the ship would like to be: a pick-up worth taking (or, when asked, a near-miss zone
    // beside an obstacle: the lanes next to the obstacle's blocked ones pass through it), else
    // near the middle.
    float goal = 0.f;
    float goalWorth = 0.f;
    if (seekNearMisses) {
        for (const Box& b : nearMisses_) {
            if (b.hi.z < ship.z) continue;
            const float x = 0.5f * (b.lo.x + b.hi.x);
            const float worth =
                1.f / ((1.f + (b.lo.z - ship.z) / 600.f) * (1.f + std::fabs(x - ship.x) / 2000.f));
            if (worth > goalWorth) {
                goalWorth = worth;
                goal = x;
            }
        }
    }
    // Pick-ups count only when no near-miss zone was sought and found.
    const bool takePickups = goalWorth <= 0.f;
    for (const Box& b : pickups_) {
        if (!takePickups) break;
        if (b.hi.z < ship.z) continue;
        float worth = 1.f;
        if (b.pickup == Pickup::Jala) worth = player.burnOut > 40.f ? 4.f : 2.f;
        if (b.pickup == Pickup::Heart && player.heart < player.settings.heartValue) worth = 3.f;
        if (b.pickup == Pickup::Kavach) worth = 2.f;
        if (b.pickup == Pickup::Bullet && !rivals_.empty()) worth = 3.f;
        worth /= 1.f + (b.lo.z - ship.z) / 600.f;
        if (worth > goalWorth) {
            goalWorth = worth;
            goal = 0.5f * (b.lo.x + b.hi.x);
        }
    }

    // While its own bullet burst runs (the pick-up's cooldown lasts exactly the burst), the ship
    // lines up on a rival ahead of it: the bullets fly straight ahead.
    if (takePickups && player.OnCooldown("C_Bullet")) {
        for (const Box& b : rivals_) {
            if (b.lo.z <= ship.z) continue;
            goal = 0.5f * (b.lo.x + b.hi.x);
            break;
        }
    }

    const int here = LaneOf(ship.x);
    std::array<Row, kRows> safe{};
    Solve(blocked, 1, safe);
    const auto laneSafe = [&](int t, int l) {
        return l >= 0 && l < kLanes && safe[t].test(static_cast<size_t>(l));
    };
    const bool canSteerOut =
        laneSafe(0, here) || laneSafe(1, here) || laneSafe(1, here - 1) || laneSafe(1, here + 1);

    if (!canSteerOut) {
        // A roll is a committed dash: it starts about a step after the double tap and covers
        // kRollLanes lanes over the next kRollSteps steps, without steering.
        for (int side : {1, -1}) {
            const int side2 = ship.x > 0.f ? -side : side;  // try the side towards the middle first
            bool clear = true;
            for (int k = 1; k <= kRollSteps && clear; ++k) {
                const int l = here + side2 * kRollLanes * k / kRollSteps;
                clear = l >= 0 && l < kLanes && !blocked.blocked(k + 1, l);
            }
            const int land = here + side2 * kRollLanes;
            if (clear && laneSafe(kRollSteps + 1, land)) {
                needRoll = true;
                rollDirection = static_cast<float>(side2);
                return LaneX(land);
            }
        }
        // Nothing is safe: make for the lane that stays free longest nearby.
        int best = here;
        int bestFree = -1;
        for (int d = -8; d <= 8; ++d) {
            const int l = here + d;
            if (l < 0 || l >= kLanes) continue;
            const int free = blocked.firstBlocked(l);
            if (free > bestFree) {
                bestFree = free;
                best = l;
            }
        }
        return LaneX(best);
    }

    // How soon each lane is blocked: a lane that stays free longer is worth moving to early,
    // while the ship still has time to get there.
    // The lanes a straight, safe path reaches in time: the ship's own when it is safe now, and
    // on each side every lane up to the first one that is not safe when the path gets there.
    std::array<bool, kLanes> open{};
    open[here] = laneSafe(0, here);
    for (int dir : {1, -1}) {
        for (int j = 1; j <= kPlanSteps && laneSafe(j, here + dir * j); ++j)
            open[here + dir * j] = true;
    }

    // Head for the best of those lanes: near the goal, not far away, and free for as long as
    // possible.
    int lane = here;
    float bestCost = 1e9f;
    for (int l = 0; l < kLanes; ++l) {
        if (!open[l]) continue;
        const int steps = std::abs(l - here);
        const float cost = 0.5f * std::fabs(LaneX(l) - goal) + 3.f * static_cast<float>(steps) +
                           60.f * static_cast<float>(kPlanSteps + 1 - blocked.firstBlocked(l));
        if (cost < bestCost) {
            bestCost = cost;
            lane = l;
        }
    }
    return LaneX(lane);
}

void Autopilot::FlyAvoid(PlayableSpaceship& ship, const glm::vec3& pos) {
    const float half = lookAhead * 0.5f;
    const glm::vec3 centre = pos + glm::vec3(0.f, 0.f, half);
    engine::Physics::OverlapSphereNonAlloc(
        centre, std::sqrt(half * half + kCorridorHalfWidth * kCorridorHalfWidth), contacts_);
    Sort(contacts_);
    bool needRoll = false;
    float rollDirection = 1.f;
    const float target = Plan(pos, ship.currentSpaceshipSpeed, ship, needRoll, rollDirection);
    if (needRoll) {
        Roll(rollDirection);
        return;
    }
    // Held all the time (straight ahead is the screen's middle): lifting and pressing again
    // would cost kRepressGap of steering.
    Steer((target - pos.x) / 100.f);
}

bool Autopilot::FollowTutorial(PlayableSpaceship& ship) {
    seekNearMisses = false;
    const TutorialManager* tm = TutorialManager::Get();
    if (!tm || !tm->IsTutorialRunning() || tutorialTime > kTutorialCap) return false;
    tutorialTime += engine::Time::deltaTime;
    const std::string& step = tm->CurrentStepName();
    const bool waiting = tm->IsWaitingForAction();
    if (step == "Tutorial_MoveLeft" || step == "Tutorial_MoveRight") {
        // Held on the asked half until the ship reports the move, then lifted so that the ship
        // does not drift on towards the wall while the step's text stays.
        if (!waiting) {
            ReleaseSteering();
        } else {
            const float x = step == "Tutorial_MoveLeft" ? kTutorialLeftX : kTutorialRightX;
            Steer(2.f * x - 1.f);
        }
    } else if (step == "Tutorial_Roll") {
        if (waiting)
            Roll(-1.f);
        else
            ReleaseSteering();
    } else if (step == "Tutorial_NearMiss") {
        seekNearMisses = true;
        FlyAvoid(ship, ship.GetCurrentPosition());
    } else if (step == "Tutorial_Start" || step.empty()) {
        // Touches do nothing yet.
        ReleaseSteering();
    } else {
        FlyAvoid(ship, ship.GetCurrentPosition());
    }
    return true;
}

void Autopilot::Update() {
    elapsed += engine::Time::deltaTime;
    PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
    if (!ship || ship->isDead()) {
        ReleaseSteering();
        return;
    }
    if (FollowTutorial(*ship)) return;
    const glm::vec3 pos = ship->GetCurrentPosition();
    AutopilotPolicy mode = policy;
    if (elapsed - tutorialTime > CapSeconds()) mode = AutopilotPolicy::Wall;

    switch (mode) {
        case AutopilotPolicy::Idle:
            ReleaseSteering();
            break;
        case AutopilotPolicy::Wall: {
            // Steering alone stops short of the wall (the touch reader locks the outer half past
            // the lane limit); a roll from just inside the limit carries the ship into it. A ship
            // that glided past the limit without rolling comes back in and tries again.
            const float limit = ship->MinMaxDistance;
            if (pos.x > limit) wallBackOff_ = true;
            if (wallBackOff_ && pos.x < limit - kWallRunUp) wallBackOff_ = false;
            if (wallBackOff_) {
                Steer(-0.5f);
                break;
            }
            if (pos.x < limit - kWallFarRoll || pos.x > limit - kWallRollWindow) Roll(1.f);
            Steer(kMaxSteer);
            break;
        }
        case AutopilotPolicy::Avoid:
            FlyAvoid(*ship, pos);
            break;
    }
}

}  // namespace game
