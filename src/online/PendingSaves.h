#pragma once
// The score and distance saves of finished runs that the back end has not acknowledged yet.
//
// A save is written to the settings store (key "pendingSaves") before it is sent and removed as
// soon as the server acknowledges it, so a save whose reply never came, whose reply was a
// failure, or that was cut short by the game being closed or killed, is still there. After each
// successful connection WebSocketManager calls SendAgain: every save still kept and not in
// flight goes out again, in the order the runs ended, one after another, once per connection (a
// failure stops the round; the rest waits for the next connection). Sending a save twice is
// harmless: the back end keeps the best score, and a distance is the last run's.
//
// The resends use request objects of their own, so they never take over the callbacks of a
// save that the run controller has in flight.
//
// The store is the record: every Keep and Acknowledged reads it first, so a change made behind
// this object's back (another PendingSaves, a restart, a damaged text) is what it builds on.
// Reading costs no parse when the store still holds the text this object last read or wrote,
// and the new text is written into a buffer kept for it, so a run's end keeps its saves without
// touching the heap.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "online/RequestFailure.h"

namespace game {

class WebSocketManager;
class UserScoreSaveEmit;
class UserDistanceTravelledEmit;

class PendingSaves : public engine::Object {
public:
    enum class Kind { Score, Distance };
    struct Entry {
        int64_t id = 0;
        Kind kind = Kind::Score;
        int value = 0;
    };

    /// The settings key the saves are kept under (a JSON text).
    static constexpr const char* kSettingsKey = "pendingSaves";
    /// At most this many are kept; the oldest go first.
    static constexpr size_t kMaxKept = 64;
    /// The longest text kMaxKept saves take, whatever their ids and values.
    static constexpr size_t kMaxTextSize =
        sizeof(R"({"next":,"saves":[]})") - 1 + 20 +
        kMaxKept * (sizeof(R"({"id":,"kind":"distance","value":},)") - 1 + 20 + 11);

    PendingSaves();
    ~PendingSaves() override;

    /// Gives the resend request objects the manager whose socket they use.
    void Init(WebSocketManager& manager);

    /// Keeps a save that is about to be sent (in flight until Acknowledged or Failed); its id.
    int64_t Keep(Kind kind, int value);
    /// The server acknowledged the save: it is no longer kept.
    void Acknowledged(int64_t id);
    /// Its send failed: it stays kept and goes out again after the next connection (at once
    /// when the connection is up again already and the failure was a lost connection or a
    /// time-out).
    void Failed(int64_t id, FailureKind kind);

    /// Sends every kept save that is not in flight, in order, one after another.
    void SendAgain();

    /// The kept saves, oldest first.
    static std::vector<Entry> Entries();

    /// The text the store keeps for `entries` with `nextId` as the next id to give, into `out`
    /// (its capacity reused): compact JSON with the keys in alphabetical order.
    static void WriteText(const std::vector<Entry>& entries, int64_t nextId, std::string& out);

private:
    /// Brings entries_ and next_ up to the store's text, parsing it only when it is not the
    /// text last read or written.
    void Refresh();
    /// Writes entries_ and next_ to the store; no save kept removes the key.
    void Store();
    void MarkInFlight(int64_t id);
    void SendNext(std::vector<Entry> queue);

    engine::Ref<WebSocketManager> manager_;
    std::unique_ptr<UserScoreSaveEmit> scoreEmit_;
    std::unique_ptr<UserDistanceTravelledEmit> distanceEmit_;
    /// The saves as last read from or written to the store, oldest first.
    std::vector<Entry> entries_;
    /// The id the next Keep gives, as last read or written.
    int64_t next_ = 1;
    /// The store's text that entries_ and next_ stand for ("" for no key).
    std::string keptText_;
    /// The store's text as just read, then the text about to be written.
    std::string scratch_;
    /// The ids whose send awaits its reply.
    std::vector<int64_t> inFlight_;
    bool resending_ = false;
};

const char* PendingSaveKindName(PendingSaves::Kind kind);

}  // namespace game
