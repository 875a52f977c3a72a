#pragma once
// Counts of what the recording audio system has played, for the tests of whatever makes sounds.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"

namespace audio_testing {

/// How many times a clip named `clipName` has started since the history was last cleared.
inline size_t PlaysOf(std::string_view clipName) {
    const auto plays = engine::AudioSystem::Current().Plays();
    return static_cast<size_t>(std::count_if(plays.begin(), plays.end(), [&](const auto& e) {
        return e.clipName() == clipName;
    }));
}

/// How many button clicks have sounded since the history was last cleared.
inline size_t Clicks() { return PlaysOf(engine::ClipSynth::kButtonClick); }

}  // namespace audio_testing
