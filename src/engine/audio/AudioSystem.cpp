/*
 * Sources add themselves on construction and remove themselves on destruction, which keeps the raw
 * pointers in the list valid. They pass their events to Record, which stamps them with the time
 * and listener volume and files them in the history and, once TakeEvents has been called, in a
 * queue for its caller. The listener's settings live here too, and a change of its pause refreshes
 * each source.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

std::string AudioSystem::Event::clipName() const {
    return clip ? clip->name() : std::string();
}

AudioSystem::AudioSystem() {
    history_.reserve(kHistoryLimit);
}

AudioSystem& AudioSystem::Current() {
    return App::Current().Service<AudioSystem>();
}

void AudioSystem::SetListenerVolume(float value) {
    listenerVolume_ = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f;
}

void AudioSystem::SetListenerPaused(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    // Held() reads listenerPaused_, so it is set before the sources re-anchor.
    for (AudioSource* s : sources_) s->Refresh();
}

std::vector<AudioSystem::Event> AudioSystem::Plays() const {
    std::vector<Event> plays;
    for (auto& e : history_)
        if (e.kind == EventKind::Play || e.kind == EventKind::PlayOneShot) plays.push_back(e);
    return plays;
}

std::vector<AudioSystem::Event> AudioSystem::TakeEvents() {
    draining_ = true;
    std::vector<Event> out;
    out.swap(pending_);
    return out;
}

void AudioSystem::Add(AudioSource& source) {
    sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(sources_, &source);
}

std::string_view AudioSystem::SourceName(std::string_view name) {
    auto it = sourceNames_.find(name);
    if (it == sourceNames_.end()) it = sourceNames_.emplace(name).first;
    return *it;
}

void AudioSystem::Record(Event event) {
    event.listenerVolume = listenerVolume_;
    event.time = Time::realtimeSinceStartup;
    // At 4096 entries the oldest 2048 go in one move, so a full history is not shifted on every
    // event.
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    if (draining_) pending_.push_back(event);
    history_.push_back(std::move(event));
}

}  // namespace engine
