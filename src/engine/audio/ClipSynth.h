#pragma once
// The game's sounds, made from oscillators and noise instead of recorded files. Every clip is
// the same on every call: the noise comes from a small generator of its own, seeded per clip,
// never from engine::Random, so making or playing a sound leaves the game's random sequence
// untouched.

#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipSynth {
public:
    ClipSynth() = delete;

    // Names of the clips, as ClipLibrary::Get takes them.
    static constexpr std::string_view kButtonClick = "click";
    static constexpr std::string_view kPickupBullet = "pickup_bullet";
    static constexpr std::string_view kPickupHeat = "pickup_heat";
    static constexpr std::string_view kPickupStar = "pickup_star";
    static constexpr std::string_view kPickupShield = "pickup_shield";
    static constexpr std::string_view kPickupHeart = "pickup_heart";
    static constexpr std::string_view kShot = "shot";
    static constexpr std::string_view kExplosion = "explosion";
    static constexpr std::string_view kThruster = "thruster";
    /// A few bars of chords and arpeggio that loop seamlessly.
    static constexpr std::string_view kMusic = "music";

    /// Every name above.
    static std::span<const std::string_view> Names();
    /// The clip of that name, made on the first request in the process and shared after that;
    /// nullptr for a name not listed above.
    static AudioClipPtr Make(std::string_view name);

private:
    static AudioClipPtr Synthesise(std::string_view name);
};

}  // namespace engine
