#include "online/PendingSaves.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "online/RestAPIManager.h"
#include "online/UserDistanceTravelledEmit.h"
#include "online/UserScoreSaveEmit.h"
#include "online/WebSocketManager.h"

namespace game {
namespace {

struct Kept {
    std::vector<PendingSaves::Entry> entries;
    int64_t next = 1;
};

Kept Load() {
    Kept kept;
    const std::string text = engine::PlayerPrefs::GetString(PendingSaves::kSettingsKey, "");
    if (text.empty()) return kept;
    const std::optional<nlohmann::json> value = engine::ParseJson(text);
    if (!value || !value->is_object()) {
        engine::log::Warning("PendingSaves: the kept saves are unreadable; starting afresh");
        return kept;
    }
    if (auto next = value->find("next"); next != value->end() && next->is_number_integer()) {
        kept.next = std::max<int64_t>(1, next->get<int64_t>());
    }
    auto saves = value->find("saves");
    if (saves == value->end() || !saves->is_array()) return kept;
    for (const nlohmann::json& s : *saves) {
        if (!s.is_object()) continue;
        auto id = s.find("id");
        auto kind = s.find("kind");
        auto v = s.find("value");
        if (id == s.end() || !id->is_number_integer() || kind == s.end() || !kind->is_string() ||
            v == s.end() || !v->is_number_integer()) {
            continue;
        }
        const std::string k = kind->get<std::string>();
        if (k != "score" && k != "distance") continue;
        const int64_t n = v->get<int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) continue;
        kept.entries.push_back({id->get<int64_t>(),
                                k == "score" ? PendingSaves::Kind::Score
                                             : PendingSaves::Kind::Distance,
                                static_cast<int>(n)});
        kept.next = std::max(kept.next, id->get<int64_t>() + 1);
    }
    return kept;
}

}  // namespace

const char* PendingSaveKindName(PendingSaves::Kind kind) {
    return kind == PendingSaves::Kind::Score ? "score" : "distance";
}

PendingSaves::PendingSaves()
    : scoreEmit_(std::make_unique<UserScoreSaveEmit>()),
      distanceEmit_(std::make_unique<UserDistanceTravelledEmit>()) {}

PendingSaves::~PendingSaves() = default;

void PendingSaves::Init(WebSocketManager& manager) {
    manager_.reset(&manager);
    scoreEmit_->Init(manager);
    distanceEmit_->Init(manager);
}

std::vector<PendingSaves::Entry> PendingSaves::Entries() {
    return Load().entries;
}

void PendingSaves::Store(const std::vector<Entry>& entries, int64_t nextId) {
    nlohmann::json saves = nlohmann::json::array();
    for (const Entry& e : entries) {
        saves.push_back({{"id", e.id}, {"kind", PendingSaveKindName(e.kind)}, {"value", e.value}});
    }
    if (entries.empty()) {
        engine::PlayerPrefs::DeleteKey(kSettingsKey);
    } else {
        engine::PlayerPrefs::SetString(kSettingsKey,
                                       nlohmann::json{{"next", nextId}, {"saves", saves}}.dump());
    }
    engine::PlayerPrefs::Save();
}

int64_t PendingSaves::Keep(Kind kind, int value) {
    Kept kept = Load();
    const int64_t id = kept.next;
    kept.entries.push_back({id, kind, value});
    while (kept.entries.size() > kMaxKept) kept.entries.erase(kept.entries.begin());
    Store(kept.entries, id + 1);
    inFlight_.insert(id);
    return id;
}

void PendingSaves::Acknowledged(int64_t id) {
    inFlight_.erase(id);
    Kept kept = Load();
    const size_t before = kept.entries.size();
    std::erase_if(kept.entries, [id](const Entry& e) { return e.id == id; });
    if (kept.entries.size() != before) Store(kept.entries, kept.next);
}

void PendingSaves::Failed(int64_t id, FailureKind kind) {
    inFlight_.erase(id);
    engine::log::Info("PendingSaves: save kept, to be sent again after the next connection");
    const WebSocketManager* manager = manager_.get();
    const bool connectionTrouble =
        kind == FailureKind::TimedOut || kind == FailureKind::Unreachable;
    if (connectionTrouble && manager && manager->isConnected) SendAgain();
}

void PendingSaves::SendAgain() {
    if (resending_) return;
    std::vector<Entry> queue;
    for (const Entry& e : Entries()) {
        if (!inFlight_.contains(e.id)) queue.push_back(e);
    }
    if (queue.empty()) return;
    engine::log::Info("PendingSaves: sending " + std::to_string(queue.size()) +
                      " kept save(s) again");
    resending_ = true;
    SendNext(std::move(queue));
}

void PendingSaves::SendNext(std::vector<Entry> queue) {
    if (queue.empty()) {
        resending_ = false;
        return;
    }
    const Entry e = queue.front();
    queue.erase(queue.begin());
    inFlight_.insert(e.id);
    auto failed = [this, e](const RequestFailure& why) {
        inFlight_.erase(e.id);
        resending_ = false;
        engine::log::Warning(std::string("PendingSaves: ") + PendingSaveKindName(e.kind) +
                             " save failed again (" + why.Describe() +
                             "); kept for the next connection");
    };
    if (e.kind == Kind::Score) {
        scoreEmit_->Emit(
            e.value,
            Callback<const ScoreDetail&>(*this,
                                         [this, e, queue](const ScoreDetail&) {
                                             Acknowledged(e.id);
                                             engine::EventBroadcaster::Broadcast(
                                                 EventVariables::refreshPlayerScore, e.value);
                                             const RestAPIManager* rest =
                                                 RestAPIManager::Instance.get();
                                             if (rest && rest->restUserInfo.nHighScore < e.value)
                                                 engine::EventBroadcaster::Broadcast(
                                                     EventVariables::refreshPlayerHighScore,
                                                     e.value);
                                             SendNext(queue);
                                         }),
            Callback<const FailureText&>(*this, [failed](const FailureText& f) { failed(f); }));
    } else {
        distanceEmit_->Emit(
            e.value,
            Callback<const ScoreDetail&>(*this,
                                         [this, e, queue](const ScoreDetail&) {
                                             Acknowledged(e.id);
                                             engine::EventBroadcaster::Broadcast(
                                                 EventVariables::refreshPlayerDistance, e.value);
                                             SendNext(queue);
                                         }),
            Callback<const FailureText&>(*this, [failed](const FailureText& f) { failed(f); }));
    }
}

}  // namespace game
