/*
 * Holds float samples, normalised once on construction so that later conversion needs no range
 * checks.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency > 0 ? frequency : kFrequency) {
    // Non-finite samples become silence; clamp alone would let NaN through.
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), frequency);
}

// A negative duration gives an empty clip.
AudioClipPtr AudioClip::Silent(std::string name, float seconds) {
    const double count = std::max(0.0, static_cast<double>(seconds) * kFrequency);
    return Create(std::move(name), std::vector<float>(static_cast<size_t>(std::llround(count))),
                  kFrequency);
}

// Dividing as double keeps precision for long clips; the constructor replaces a frequency of zero
// or less.
float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples_.size()) / frequency_);
}

// Scaling is symmetric: 1 becomes 32767 and -1 becomes -32767, so the cast cannot overflow.
std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(samples_[i] * 32767.f));
    return pcm;
}

}  // namespace engine
