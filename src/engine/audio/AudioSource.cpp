/*
 * Each voice is a clip with a position and an anchor time, so playback is worked out from the
 * clock on request and nothing runs per frame. Play and PlayOneShot create voices; Pause, UnPause
 * and the listener's pause re-anchor them through Refresh; isPlaying and time first drop finished
 * voices with Prune. Playback calls that take effect are recorded as events in the AudioSystem.
 * The constructor registers there too, so an app must exist before a source does.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Sound runs on real time: a time scale of 0 (a paused run) does not hold it.
double Now() {
    return Time::realtimeSinceStartup;
}

float Clamp01(float v) {
    // Infinity and NaN both become 0; std::clamp alone would let NaN through.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}

}  // namespace

AudioSource::AudioSource() {
    AudioSystem& system = AudioSystem::Current();
    id_ = system.NextSourceId();
    system.Add(*this);
}

AudioSource::~AudioSource() {
    if (!App::Exists()) return;
    if (auto* system = App::Current().FindService<AudioSystem>()) system->Remove(*this);
}

bool AudioSource::Held() const {
    if (paused_) return true;
    auto* system = App::Exists() ? App::Current().FindService<AudioSystem>() : nullptr;
    return system && system->listenerPaused();
}

double AudioSource::Position(const Voice& v) const {
    // The result is not wrapped for loops: 5 s into a looping 2 s clip gives 5, which time() folds
    // to 1.
    return v.position + (v.running ? std::max(0.0, Now() - v.anchor) : 0.0);
}

bool AudioSource::Alive(const Voice& v, bool looping) const {
    if (!v.clip) return false;
    const double length = v.clip->length();
    if (looping) return length > 0.0;
    return Position(v) < length;
}

void AudioSource::Prune() const {
    // Reads the loop flag as it is now: clearing it on a voice already past its clip's length ends
    // that voice here.
    if (mainPlaying_ && !Alive(main_, loop)) mainPlaying_ = false;
    std::erase_if(shots_, [this](const Voice& v) { return !Alive(v, false); });
}

void AudioSource::Refresh() {
    const bool running = !Held();
    const double now = Now();
    auto reanchor = [&](Voice& v) {
        // Position has to be taken with the old anchor and running flag, before both are replaced.
        // A running voice at 1 s anchored at 10, refreshed at 12.5, moves to 3.5 s; if it is now
        // held, it stays there.
        v.position = Position(v);
        v.anchor = now;
        v.running = running;
    };
    reanchor(main_);
    for (auto& v : shots_) reanchor(v);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    log::Warning(std::string("AudioSource on \"") + name() + "\": " + what +
                 " ignored, the source is inactive or disabled");
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    paused_ = false;
    Refresh();  // one-shots held by Pause go on
    // The voice keeps its own clip pointer, so assigning `clip` later does not change what plays.
    // Under a listener pause it waits at 0 until the pause ends and Refresh sets it running.
    main_ = Voice{clip, 1.f, false, 0.0, Now(), !Held()};
    mainPlaying_ = true;

    AudioSystem::Event e;
    e.kind = AudioSystem::EventKind::Play;
    e.sourceId = id_;
    e.source = AudioSystem::Current().SourceName(name());
    e.clip = clip;
    e.volume = Clamp01(volume);
    e.mute = mute;
    e.loop = loop;
    AudioSystem::Current().Record(std::move(e));
}

void AudioSource::Stop() {
    // Voices that have run out go first, so stopping a source that already fell silent records no
    // event, unless it was paused.
    Prune();
    const bool sounding = mainPlaying_ || !shots_.empty() || paused_;
    mainPlaying_ = false;
    main_ = Voice{};
    shots_.clear();
    paused_ = false;
    if (!sounding) return;
    AudioSystem::Event e;
    e.kind = AudioSystem::EventKind::Stop;
    e.sourceId = id_;
    e.source = AudioSystem::Current().SourceName(name());
    e.volume = Clamp01(volume);
    e.mute = mute;
    AudioSystem::Current().Record(std::move(e));
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    // Held() reads paused_, so the flag has to change before this.
    Refresh();
    AudioSystem::Event e;
    e.kind = AudioSystem::EventKind::Pause;
    e.sourceId = id_;
    e.source = AudioSystem::Current().SourceName(name());
    e.volume = Clamp01(volume);
    e.mute = mute;
    AudioSystem::Current().Record(std::move(e));
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    Refresh();
    AudioSystem::Event e;
    e.kind = AudioSystem::EventKind::UnPause;
    e.sourceId = id_;
    e.source = AudioSystem::Current().SourceName(name());
    e.volume = Clamp01(volume);
    e.mute = mute;
    AudioSystem::Current().Record(std::move(e));
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) {
        log::Warning("AudioSource on \"" + name() + "\": PlayOneShot without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    Prune();
    const float scale = Clamp01(volumeScale);
    shots_.push_back(Voice{oneShot, scale, true, 0.0, Now(), !Held()});

    AudioSystem::Event e;
    e.kind = AudioSystem::EventKind::PlayOneShot;
    e.sourceId = id_;
    e.source = AudioSystem::Current().SourceName(name());
    e.clip = std::move(oneShot);
    // A volume of 0.5 with a scale of 0.5 is recorded as 0.25.
    e.volume = Clamp01(volume) * scale;
    e.mute = mute;
    e.oneShot = true;
    AudioSystem::Current().Record(std::move(e));
}

bool AudioSource::isPlaying() const {
    Prune();
    return mainPlaying_ || !shots_.empty();
}

float AudioSource::time() const {
    Prune();
    if (!mainPlaying_) return 0.f;
    // After Prune, mainPlaying_ means the clip is set and, when looping, longer than 0, so fmod
    // has a valid divisor.
    const double length = main_.clip->length();
    double pos = Position(main_);
    pos = loop ? std::fmod(pos, length) : std::min(pos, length);
    return static_cast<float>(pos);
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.f;
    return Clamp01(volume) * AudioListener::volume();
}

void AudioSource::OnEnable() {
    // The name is kept now, so that the first sound of a source seldom seen does not copy it.
    AudioSystem::Current().SourceName(name());
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
