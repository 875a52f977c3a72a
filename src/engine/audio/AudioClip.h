#pragma once
// A sound: mono PCM samples in -1 .. 1 at a fixed rate (44.1 kHz for every clip the engine
// makes). Clips are immutable once made and shared: sources, the clip library and the desktop
// mixer hold them through AudioClipPtr, so a clip lives as long as anything still plays it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int kFrequency = 44100;

    /// Samples outside -1 .. 1 are clamped; a frequency of 0 or less becomes kFrequency.
    static AudioClipPtr Create(std::string name, std::vector<float> samples,
                               int frequency = kFrequency);
    /// A clip of `seconds` of silence: a stand-in when only the length matters.
    static AudioClipPtr Silent(std::string name, float seconds);

    const std::string& name() const { return name_; }
    /// Seconds.
    float length() const;
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    size_t sampleCount() const { return samples_.size(); }
    std::span<const float> samples() const { return samples_; }
    /// The samples as signed 16-bit PCM (what the desktop mixer feeds the sound card).
    std::vector<int16_t> ToPcm16() const;

    AudioClip(std::string name, std::vector<float> samples, int frequency);

private:
    std::string name_;
    std::vector<float> samples_;
    int frequency_;
};

}  // namespace engine
