/*
 * Keeps a single manager alive across scene loads and sends music, clicks and effects through it.
 * Awake settles which component is Instance and fills its sources and clips, OnEnable reads the
 * switches and subscribes to scene loads, and Start loads the volumes and builds the pool. An
 * effect takes a source from the idle list, plays while on the active list and comes back through
 * a timed coroutine. OnEnable, Start and OnSceneLoaded return early on a duplicate, which Awake
 * left without the sources it fills in.
 */
#include "foundation/AudioManager.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/GameObject.h"
#include "engine/device/Handheld.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Log.h"
#include "foundation/GameVariables.h"
#include "foundation/OrvanFlarnScene.h"

namespace game {

namespace {

constexpr const char* kMusicVolumeKey = "Musicvol";
constexpr const char* kSfxVolumeKey = "SFXvol";
constexpr float kDefaultVolume = 0.5f;

// Default stream formatting keeps at most six significant digits, so 0.5f reads "0.5"; used for
// log text only.
std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

const char* Text(bool value) {
    return value ? "True" : "False";
}

/// The stored volume under `key`, or the default, stored now, when there is none.
float LoadVolume(const char* key) {
    if (engine::PlayerPrefs::HasKey(key)) {
        const float value = engine::PlayerPrefs::GetFloat(key, kDefaultVolume);
        engine::log::Debug(key + Text(value));
        return value;
    }
    engine::PlayerPrefs::SetFloat(key, kDefaultVolume);
    return kDefaultVolume;
}

// Matches by address, not by value, and erases the first match while keeping the order of the
// rest. An item that is not listed leaves the list unchanged.
template <class T>
void RemoveRef(std::vector<engine::Ref<T>>& list, const T& item) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &item; });
    if (it != list.end()) list.erase(it);
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T& item) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &item; });
}

}  // namespace

void AudioManager::Awake() {
    // The return comes before FillMissingSourcesAndClips, so a duplicate creates no child sources
    // and leaves Instance as it was.
    if (Instance && !IsInstance()) {
        engine::Destroy(gameObject());
        return;
    }
    Instance.reset(this);
    engine::DontDestroyOnLoad(gameObject());
    FillMissingSourcesAndClips();
}

void AudioManager::OnEnable() {
    // A duplicate waiting for its destruction at the end of this frame must not start the music
    // a second time when its scene's load is announced.
    if (!IsInstance()) return;
    // An id of 0 means not subscribed, so enabling again cannot register a second callback. The
    // callback captures this, which is why OnDisable has to remove it.
    if (sceneLoadedId_ == 0) {
        sceneLoadedId_ = engine::SceneManager::AddSceneLoaded(
            [this](engine::Scene& scene, engine::LoadSceneMode mode) {
                OnSceneLoaded(scene, mode);
            });
    }
    musicState = engine::PlayerPrefs::GetInt(GameVariables::musicOn, 0);
    soundState = engine::PlayerPrefs::GetInt(GameVariables::soundOn, 0);
}

void AudioManager::OnDisable() {
    if (sceneLoadedId_ != 0) {
        engine::SceneManager::RemoveSceneLoaded(sceneLoadedId_);
        sceneLoadedId_ = 0;
    }
}

void AudioManager::Start() {
    if (!IsInstance()) return;
    _setMusicvolume = LoadVolume(kMusicVolumeKey);
    _setsfxvolume = LoadVolume(kSfxVolumeKey);
    // Checked after LoadVolume, which has by then stored the default for a missing key.
    engine::log::Debug(std::string("setMusicvolume") +
                      Text(engine::PlayerPrefs::HasKey(kMusicVolumeKey)));
    engine::log::Debug(std::string("setsfxvolume") +
                      Text(engine::PlayerPrefs::HasKey(kSfxVolumeKey)));

    inactiveAudioPool.clear();
    activeAudioPool.clear();
    // Room for the pool to grow well past its start while sounds pile up.
    inactiveAudioPool.reserve(4 * static_cast<size_t>(std::max(audioSourcePoolCount, 16)));
    // With the default count of 4, std::max picks 16, so both lists get room for at least 64
    // entries before they have to reallocate.
    activeAudioPool.reserve(inactiveAudioPool.capacity());
    for (int i = 0; i < audioSourcePoolCount; ++i) {
        engine::AudioSource* source = MakePooledSource();
        // Idle sources stay hidden; GetAudioSourceFromPool shows them again when they are taken.
        source->gameObject().SetActive(false);
        inactiveAudioPool.emplace_back(source);
    }
}

void AudioManager::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    (void)mode;
    if (!IsInstance()) return;
    if (scene.buildIndex() == static_cast<int>(OrvanFlarnScene::Mainmenu))
        PlayMusic(MusicSource.get());
}

// Each call takes its own source, so the same clip can overlap itself. The volume is copied at
// this moment, and the source is given back after clip->length() seconds.
void AudioManager::PlaySound(const engine::AudioClipPtr& clip) {
    if (!clip || soundState != 0) return;
    engine::AudioSource* source = GetAudioSourceFromPool();
    source->clip = clip;
    source->volume = _setsfxvolume;
    source->gameObject().SetActive(true);
    StartCoroutine(ReturnSourceAfter(engine::Ref<engine::AudioSource>(source), clip->length()));
    source->Play();
}

engine::Routine AudioManager::ReturnSourceAfter(engine::Ref<engine::AudioSource> pooled,
                                                float seconds) {
    // Real time: a paused game (time scale 0) still gets its sources back.
    co_await engine::WaitForSecondsRealtime(seconds);
    // The source may have been destroyed during the wait, so the Ref is tested before it is used.
    if (pooled) DisableAudioSourceFromPool(*pooled);
}

void AudioManager::PlayBtnSound() {
    if (soundState != 0 || !BtnClickSource) return;
    BtnClickSource->volume = _setsfxvolume;
    BtnClickSource->Play();
}

// When the switch is off or source is null, _CurrentMusic keeps its earlier value, and later
// volume changes still go to that source.
void AudioManager::PlayMusic(engine::AudioSource* source) {
    engine::log::Debug("PlayMusic" + std::to_string(musicState));
    if (musicState != 0 || !source) return;
    _CurrentMusic.reset(source);
    source->volume = _setMusicvolume;
    source->loop = true;
    source->Play();
}

// Works with no current music too: the value is kept, and the next PlayMusic applies it.
void AudioManager::UpdateBGMusic(float value) {
    if (_CurrentMusic) _CurrentMusic->volume = value;
    _setMusicvolume = value;
    engine::PlayerPrefs::SetFloat(kMusicVolumeKey, value);
}

void AudioManager::UpdateSFX(float value) {
    _setsfxvolume = value;
    engine::PlayerPrefs::SetFloat(kSfxVolumeKey, value);
}

// Plays whatever clip the source already carries; only its volume is overwritten.
void AudioManager::Value(engine::AudioSource* source) {
    if (soundState != 0 || !source) return;
    source->volume = _setsfxvolume;
    source->Play();
}

void AudioManager::PlaySFX(const engine::AudioClipPtr& clip) {
    if (!SFXSource || !clip) return;
    SFXSource->PlayOneShot(clip);
}

void AudioManager::StopMusic(engine::AudioSource* source) {
    if (source) source->Stop();
}

void AudioManager::VibratePhone() {
    engine::Handheld::Vibrate();
}

// Empty refs are purged first, so the front of the idle list can be dereferenced. With 4 idle
// sources, a fifth overlapping sound makes a new one, which later joins the idle list, so the pool
// grows to the peak demand.
engine::AudioSource* AudioManager::GetAudioSourceFromPool() {
    // Sources destroyed behind the pool's back are dropped rather than handed out.
    std::erase_if(inactiveAudioPool, [](const auto& r) { return !r; });
    std::erase_if(activeAudioPool, [](const auto& r) { return !r; });
    engine::AudioSource* source = nullptr;
    if (inactiveAudioPool.empty()) {
        source = MakePooledSource();
    } else {
        source = inactiveAudioPool.front().get();
        inactiveAudioPool.erase(inactiveAudioPool.begin());
        source->gameObject().SetActive(true);
    }
    // Both branches end here, because MakePooledSource itself puts the new source on neither list.
    activeAudioPool.emplace_back(source);
    return source;
}

void AudioManager::DisableAudioSourceFromPool(engine::AudioSource& source) {
    source.gameObject().SetActive(false);
    // The Contains test keeps a source returned twice from being listed idle twice, which would
    // let two sounds take the same source.
    if (!Contains(inactiveAudioPool, source)) inactiveAudioPool.emplace_back(source);
    RemoveRef(activeAudioPool, source);
}

// Returns a source that is on no list and not yet hidden; Start hides it and lists it as idle,
// GetAudioSourceFromPool lists it as active.
engine::AudioSource* AudioManager::MakePooledSource() {
    engine::GameObject* copy = nullptr;
    if (audioSkeletonPrefab) {
        copy = &engine::Instantiate(audioSkeletonPrefab, &PoolParent());
    } else {
        copy = &engine::GameObject::Create("PooledAudioSource", &PoolParent());
    }
    auto* source = copy->GetComponent<engine::AudioSource>();
    if (!source) source = &copy->AddComponent<engine::AudioSource>();
    // A pooled source plays when PlaySound says so, not whenever it is shown.
    source->playOnAwake = false;
    return source;
}

engine::Transform& AudioManager::PoolParent() {
    if (audioPoolParent && audioPoolParent->IsChildOf(transform())) return *audioPoolParent;
    if (audioPoolParent) {
        engine::log::Warning(
            "AudioManager: audioPoolParent lies outside the manager and would not survive a "
            "scene load; the pool is kept under the manager");
    }
    // The fallback is written back, so audioPoolParent names the parent really in use from here
    // on.
    audioPoolParent.reset(&transform());
    return transform();
}

void AudioManager::FillMissingSourcesAndClips() {
    const auto child = [this](const char* name) {
        engine::GameObject& go = engine::GameObject::Create(name, &transform());
        auto& source = go.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        return &source;
    };
    // Sources must exist before the fills below, which dereference MusicSource and BtnClickSource.
    // SFXSource gets no clip because PlaySFX passes one with each call.
    if (!MusicSource) MusicSource.reset(child("MusicSource"));
    if (!SFXSource) SFXSource.reset(child("SFXSource"));
    if (!BtnClickSource) BtnClickSource.reset(child("BtnClickSource"));

    using engine::ClipSynth;
    // Takes the clip by reference and replaces it only when empty, so a clip set in the scene wins
    // over the synthesised one.
    const auto fill = [](engine::AudioClipPtr& clip, std::string_view name) {
        if (!clip) clip = engine::ClipLibrary::Get(name);
    };
    fill(MusicSource->clip, ClipSynth::kMusic);
    fill(BtnClickSource->clip, ClipSynth::kButtonClick);
    fill(SFX_Coll_Bullet, ClipSynth::kPickupBullet);
    fill(SFX_Coll_Jala, ClipSynth::kPickupHeat);
    fill(SFX_Coll_Star, ClipSynth::kPickupStar);
    fill(SFX_Coll_Kavach, ClipSynth::kPickupShield);
    fill(SFX_Coll_Life, ClipSynth::kPickupHeart);
    fill(SFX_BulletShooting, ClipSynth::kShot);
    fill(SFX_ObstacleDestroy, ClipSynth::kExplosion);
    fill(SFX_JetThruster, ClipSynth::kThruster);
}

}  // namespace game
