#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr double kRate = AudioClip::kFrequency;
constexpr double kTwoPi = 6.283185307179586;

// The noise of the clips: xorshift32, seeded per clip, so every clip is the same on every call
// and the game's shared generator is never touched.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    /// Uniform in -1 .. 1.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388607.5f - 1.f;
    }

private:
    uint32_t state_;
};

size_t Samples(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kRate));
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A struck tone: a quick attack, then an exponential fade, with a little of the octave above
// for brightness. Added into `out` from sample `start` for `seconds`.
void AddTone(std::vector<float>& out, size_t start, double seconds, double hz, float gain,
             double decayPerSecond, double overtone = 0.3) {
    const size_t n = Samples(seconds);
    const double attack = 0.004;
    for (size_t i = 0; i < n && start + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::exp(-decayPerSecond * t);
        if (t < attack) env *= t / attack;
        // A short release at the end keeps the note from clicking when it is cut.
        const double left = seconds - t;
        if (left < 0.01) env *= left / 0.01;
        const double phase = kTwoPi * hz * t;
        const double v = std::sin(phase) + overtone * std::sin(2.0 * phase);
        out[start + i] += static_cast<float>(gain * env * v / (1.0 + overtone));
    }
}

// Scales the clip so that its loudest sample is `peak`.
void Normalise(std::vector<float>& s, float peak) {
    float max = 0.f;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max <= 0.f) return;
    const float k = peak / max;
    for (float& v : s) v *= k;
}

AudioClipPtr Finish(std::string_view name, std::vector<float> s, float peak) {
    Normalise(s, peak);
    return AudioClip::Create(std::string(name), std::move(s));
}

AudioClipPtr Click() {
    std::vector<float> s(Samples(0.04));
    Noise noise(0xC11C);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-140.0 * t);
        s[i] = static_cast<float>(env * (0.8 * std::sin(kTwoPi * 2200.0 * t) + 0.2 * noise.Next()));
    }
    return Finish(ClipSynth::kButtonClick, std::move(s), 0.7f);
}

// A short rising run of notes (MIDI numbers), each `step` seconds after the last.
AudioClipPtr Chime(std::string_view name, std::initializer_list<int> notes, double step,
                   double ring) {
    const double length = step * static_cast<double>(notes.size() - 1) + ring;
    std::vector<float> s(Samples(length));
    size_t k = 0;
    for (int note : notes) {
        AddTone(s, Samples(step * static_cast<double>(k)), ring, Midi(note), 1.f, 9.0);
        ++k;
    }
    return Finish(name, std::move(s), 0.8f);
}

AudioClipPtr Shield() {
    // A bright major chord that swells and shimmers (a fast tremolo), like a field powering up.
    const double length = 0.6;
    std::vector<float> s(Samples(length));
    const std::array<int, 4> chord{72, 76, 79, 84};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double swell = std::min(1.0, t / 0.12) * std::exp(-3.5 * std::max(0.0, t - 0.12));
        const double tremolo = 0.75 + 0.25 * std::sin(kTwoPi * 14.0 * t);
        const double release = std::min(1.0, (length - t) / 0.02);
        double v = 0.0;
        for (int note : chord) v += std::sin(kTwoPi * Midi(note) * (1.0 + 0.02 * t) * t);
        s[i] = static_cast<float>(v * swell * tremolo * release);
    }
    return Finish(ClipSynth::kPickupShield, std::move(s), 0.7f);
}

AudioClipPtr Heart() {
    // Two warm beats, low then lower ("lub-dub"), over a soft rising third.
    std::vector<float> s(Samples(0.55));
    AddTone(s, 0, 0.18, 110.0, 1.f, 16.0, 0.5);
    AddTone(s, Samples(0.16), 0.2, 82.4, 0.9f, 16.0, 0.5);
    AddTone(s, Samples(0.05), 0.5, Midi(76), 0.35f, 6.0, 0.1);
    AddTone(s, Samples(0.2), 0.35, Midi(80), 0.35f, 6.0, 0.1);
    return Finish(ClipSynth::kPickupHeart, std::move(s), 0.8f);
}

AudioClipPtr Shot() {
    // A falling zap: a square-ish wave swept from 1400 Hz down to 180 Hz, with a breath of noise.
    const double length = 0.16;
    std::vector<float> s(Samples(length));
    Noise noise(0x5407);
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 180.0 + 1220.0 * std::exp(-22.0 * t);
        phase += kTwoPi * hz / kRate;
        const double square = std::tanh(4.0 * std::sin(phase));
        const double env = std::exp(-18.0 * t) * std::min(1.0, (length - t) / 0.01);
        s[i] = static_cast<float>(env * (0.85 * square + 0.15 * noise.Next()));
    }
    return Finish(ClipSynth::kShot, std::move(s), 0.6f);
}

AudioClipPtr Explosion() {
    // A noise burst through a low-pass filter that closes as it fades, over a low thump.
    const double length = 1.2;
    std::vector<float> s(Samples(length));
    Noise noise(0xB0B0);
    double low = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = 120.0 + 4000.0 * std::exp(-5.0 * t);
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
        low += a * (noise.Next() - low);
        const double env =
            std::min(1.0, t / 0.005) * std::exp(-3.2 * t) * std::min(1.0, (length - t) / 0.05);
        const double thump = std::sin(kTwoPi * (55.0 - 20.0 * t) * t) * std::exp(-6.0 * t);
        s[i] = static_cast<float>(env * (1.6 * low + 0.6 * thump));
    }
    return Finish(ClipSynth::kExplosion, std::move(s), 0.9f);
}

AudioClipPtr Thruster() {
    // A steady low roar of filtered noise; its ends fade so it loops without a click.
    const double length = 1.0;
    std::vector<float> s(Samples(length));
    Noise noise(0x7485);
    double low = 0.0;
    const double a = 1.0 - std::exp(-kTwoPi * 400.0 / kRate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += a * (noise.Next() - low);
        const double edge = std::min({1.0, t / 0.05, (length - t) / 0.05});
        s[i] = static_cast<float>(edge * low * (0.8 + 0.2 * std::sin(kTwoPi * 7.0 * t)));
    }
    return Finish(ClipSynth::kThruster, std::move(s), 0.5f);
}

AudioClipPtr Music() {
    // Four bars at 120 beats a minute (8 s): A minor, F, C, G. Each bar has a soft pad of the
    // chord, a bass note on every beat and an eighth-note arpeggio up and down the chord. Every
    // note ends inside the loop, so the end joins the start without a gap or a click.
    constexpr double kBeat = 0.5;
    constexpr double kBar = 4 * kBeat;
    const std::array<std::array<int, 3>, 4> chords{
        {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
    std::vector<float> s(Samples(4 * kBar));
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const auto& chord = chords[bar];
        const size_t barStart = Samples(kBar * static_cast<double>(bar));
        for (int note : chord) AddTone(s, barStart, kBar, Midi(note), 0.18f, 0.8, 0.05);
        for (int beat = 0; beat < 4; ++beat)
            AddTone(s, barStart + Samples(kBeat * beat), kBeat, Midi(chord[0] - 12), 0.45f, 5.0,
                    0.6);
        const std::array<int, 8> pattern{0, 1, 2, 3, 4, 3, 2, 1};
        for (size_t k = 0; k < pattern.size(); ++k) {
            // Indices 3 and 4 are the chord's root and third an octave up.
            const int step = pattern[k];
            const int note = step < 3 ? chord[step] + 12 : chord[step - 3] + 24;
            AddTone(s, barStart + Samples(kBeat / 2 * static_cast<double>(k)), kBeat / 2,
                    Midi(note), 0.25f, 7.0, 0.2);
        }
    }
    return Finish(ClipSynth::kMusic, std::move(s), 0.8f);
}

constexpr std::array<std::string_view, 10> kNames{
    ClipSynth::kButtonClick, ClipSynth::kPickupBullet, ClipSynth::kPickupHeat,
    ClipSynth::kPickupStar,  ClipSynth::kPickupShield, ClipSynth::kPickupHeart,
    ClipSynth::kShot,        ClipSynth::kExplosion,    ClipSynth::kThruster,
    ClipSynth::kMusic,
};

}  // namespace

std::span<const std::string_view> ClipSynth::Names() {
    return kNames;
}

AudioClipPtr ClipSynth::Synthesise(std::string_view name) {
    if (name == kButtonClick) return Click();
    // Pick-up chimes: bullets a quick rising fourth, the heat reducer a cool falling run, the
    // star a sparkling arpeggio up two octaves.
    if (name == kPickupBullet) return Chime(kPickupBullet, {76, 81}, 0.06, 0.22);
    if (name == kPickupHeat) return Chime(kPickupHeat, {84, 79, 76}, 0.07, 0.25);
    if (name == kPickupStar) return Chime(kPickupStar, {84, 88, 91, 96}, 0.05, 0.3);
    if (name == kPickupShield) return Shield();
    if (name == kPickupHeart) return Heart();
    if (name == kShot) return Shot();
    if (name == kExplosion) return Explosion();
    if (name == kThruster) return Thruster();
    if (name == kMusic) return Music();
    return nullptr;
}

AudioClipPtr ClipSynth::Make(std::string_view name) {
    // Synthesis costs milliseconds per clip (the music most); the clips are immutable, so every
    // app of the process (a new one per test, per benchmark iteration) shares the ones made.
    static std::mutex guard;
    static std::map<std::string, AudioClipPtr, std::less<>> made;
    const std::lock_guard lock(guard);
    if (auto it = made.find(name); it != made.end()) return it->second;
    AudioClipPtr clip = Synthesise(name);
    if (clip) made.emplace(std::string(name), clip);
    return clip;
}

}  // namespace engine
