/*
 * Keeps score and distance saves in the player settings until the server confirms them, and sends
 * the unconfirmed ones again. Keep writes an entry and returns its id; the outcome of that save
 * comes back through Acknowledged, which removes the entry, or Failed, which leaves it. SendAgain
 * takes the entries with no request under way and sends them one after another, each success
 * starting the next. The stored text is the authority: entries_, next_ and keptText_ mirror it and
 * are refreshed before use, while the in-flight ids live in memory only.
 */
#include "online/PendingSaves.h"

#include <algorithm>
#include <charconv>
#include <string_view>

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

// Reads the stored text leniently: unreadable text gives an empty result with next at 1, and a
// malformed entry is skipped without losing the others.
Kept Parse(std::string_view text) {
    Kept kept;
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
        // Checked before the narrowing cast below; a value such as 3000000000 does not fit an int,
        // so its entry is skipped.
        if (n < INT32_MIN || n > INT32_MAX) continue;
        kept.entries.push_back({id->get<int64_t>(),
                                k == "score" ? PendingSaves::Kind::Score
                                             : PendingSaves::Kind::Distance,
                                static_cast<int>(n)});
        // Keeps the next id above the id of each accepted entry, whatever the stored counter says:
        // a stored next of 3 with an entry of id 7 gives 8.
        kept.next = std::max(kept.next, id->get<int64_t>() + 1);
    }
    return kept;
}

void AppendNumber(std::string& out, int64_t n) {
    // The longest int64_t, the minimum with its sign, takes 20 characters, so to_chars has room
    // for any value.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, end);
}

// More ids are in flight than saves are kept only while replies to saves already dropped from
// the store are still due.
constexpr size_t kInFlightRoom = 2 * PendingSaves::kMaxKept + 2;

}  // namespace

const char* PendingSaveKindName(PendingSaves::Kind kind) {
    return kind == PendingSaves::Kind::Score ? "score" : "distance";
}

PendingSaves::PendingSaves()
    : scoreEmit_(std::make_unique<UserScoreSaveEmit>()),
      distanceEmit_(std::make_unique<UserDistanceTravelledEmit>()) {
    // Keep may add one before it drops the oldest.
    entries_.reserve(kMaxKept + 1);
    // Both text buffers are reserved alike because Refresh and Store swap them.
    keptText_.reserve(kMaxTextSize);
    scratch_.reserve(kMaxTextSize);
    inFlight_.reserve(kInFlightRoom);
    engine::PlayerPrefs::Reserve(kSettingsKey, kMaxTextSize);
}

PendingSaves::~PendingSaves() = default;

void PendingSaves::Init(WebSocketManager& manager) {
    manager_.reset(&manager);
    scoreEmit_->Init(manager);
    distanceEmit_->Init(manager);
}

// Parses the stored text afresh and leaves the members alone, so it needs no instance state.
std::vector<PendingSaves::Entry> PendingSaves::Entries() {
    return Parse(engine::PlayerPrefs::GetString(kSettingsKey, "")).entries;
}

// Writes the form Parse reads. One score of 50 with id 2 and next id 3 gives
// {"next":3,"saves":[{"id":2,"kind":"score","value":50}]}.
void PendingSaves::WriteText(const std::vector<Entry>& entries, int64_t nextId, std::string& out) {
    out.clear();
    out += R"({"next":)";
    AppendNumber(out, nextId);
    out += R"(,"saves":[)";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (i > 0) out += ',';
        out += R"({"id":)";
        AppendNumber(out, e.id);
        out += R"(,"kind":")";
        out += PendingSaveKindName(e.kind);
        out += R"(","value":)";
        AppendNumber(out, e.value);
        out += '}';
    }
    out += "]}";
}

void PendingSaves::Refresh() {
    engine::PlayerPrefs::ReadString(kSettingsKey, scratch_);
    // Unchanged text means the parsed members are still current, so the parse is skipped.
    if (scratch_ == keptText_) return;
    Kept kept = Parse(scratch_);
    entries_.assign(kept.entries.begin(), kept.entries.end());
    next_ = kept.next;
    // The swap makes the text just read the new basis for comparison and leaves the old buffer for
    // reuse.
    keptText_.swap(scratch_);
}

void PendingSaves::Store() {
    if (entries_.empty()) {
        engine::PlayerPrefs::DeleteKey(kSettingsKey);
        keptText_.clear();
        // What reading the absent key gives.
        next_ = 1;
    } else {
        WriteText(entries_, next_, scratch_);
        engine::PlayerPrefs::SetString(kSettingsKey, scratch_);
        // Remembers exactly what was written, so the next Refresh finds equal text and does not
        // parse it again.
        keptText_.swap(scratch_);
    }
    engine::PlayerPrefs::Save();
}

void PendingSaves::MarkInFlight(int64_t id) {
    if (std::find(inFlight_.begin(), inFlight_.end(), id) == inFlight_.end())
        inFlight_.push_back(id);
}

// Refreshes first so that the id and the new entry build on what is stored now. The entry is on
// record before the id is returned.
int64_t PendingSaves::Keep(Kind kind, int value) {
    Refresh();
    const int64_t id = next_;
    entries_.push_back({id, kind, value});
    // Entries are in the order they were added, so the surplus is cut from the front, where the
    // oldest are.
    if (entries_.size() > kMaxKept)
        entries_.erase(entries_.begin(),
                       entries_.begin() + static_cast<std::ptrdiff_t>(entries_.size() - kMaxKept));
    next_ = id + 1;
    Store();
    // Marks the new save as under way, so a SendAgain before its outcome is reported does not send
    // it a second time.
    MarkInFlight(id);
    return id;
}

// An id whose entry has already been dropped to make room matches nothing, and then the store is
// not rewritten.
void PendingSaves::Acknowledged(int64_t id) {
    std::erase(inFlight_, id);
    Refresh();
    const size_t before = entries_.size();
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    if (entries_.size() != before) Store();
}

// Clears the in-flight mark first, otherwise SendAgain would pass over this very save. Only a
// time-out or an unreachable server leads to an immediate resend, and only while the manager
// reports a connection; after other failures the entry simply stays.
void PendingSaves::Failed(int64_t id, FailureKind kind) {
    std::erase(inFlight_, id);
    engine::log::Info("PendingSaves: save kept, to be sent again after the next connection");
    const WebSocketManager* manager = manager_.get();
    const bool connectionTrouble =
        kind == FailureKind::TimedOut || kind == FailureKind::Unreachable;
    if (connectionTrouble && manager && manager->isConnected) SendAgain();
}

void PendingSaves::SendAgain() {
    // One resend chain runs at a time; SendNext clears the flag when the queue is empty or a send
    // fails.
    if (resending_) return;
    Refresh();
    // The queue is a copy, because entries_ shrinks as replies are acknowledged during the chain.
    std::vector<Entry> queue;
    for (const Entry& e : entries_) {
        if (std::find(inFlight_.begin(), inFlight_.end(), e.id) == inFlight_.end())
            queue.push_back(e);
    }
    if (queue.empty()) return;
    engine::log::Info("PendingSaves: sending " + std::to_string(queue.size()) +
                      " kept save(s) again");
    resending_ = true;
    SendNext(std::move(queue));
}

// Sends the first entry and passes the rest to its success handler, so the next request waits for
// this reply. With ids 4, 5 and 6, a failure of 5 leaves 5 and 6 stored and ends the chain.
void PendingSaves::SendNext(std::vector<Entry> queue) {
    if (queue.empty()) {
        resending_ = false;
        return;
    }
    // Copied, as a reference to the front would not survive the erase below.
    const Entry e = queue.front();
    queue.erase(queue.begin());
    MarkInFlight(e.id);
    auto failed = [this, e](const RequestFailure& why) {
        // Drops the mark and the flag so a later SendAgain can pick this entry up. It does not go
        // through Failed, which could start a new chain at once.
        std::erase(inFlight_, e.id);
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
                                             // The entry leaves the store before the broadcasts
                                             // and before the next send.
                                             Acknowledged(e.id);
                                             engine::EventBroadcaster::Broadcast(
                                                 EventVariables::refreshPlayerScore, e.value);
                                             const RestAPIManager* rest =
                                                 RestAPIManager::Instance.get();
                                             // The high score is announced only when this value
                                             // beats the one held: against 900, a save of 1200 is
                                             // broadcast and one of 900 is not. Without a
                                             // RestAPIManager the step is skipped.
                                             if (rest && rest->restUserInfo.nHighScore < e.value)
                                                 engine::EventBroadcaster::Broadcast(
                                                     EventVariables::refreshPlayerHighScore,
                                                     e.value);
                                             SendNext(queue);
                                         }),
            Callback<const FailureText&>(*this, [failed](const FailureText& f) { failed(f); }));
    } else {
        // Distances follow the same chain as scores, but with a single broadcast, as no record is
        // compared.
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
