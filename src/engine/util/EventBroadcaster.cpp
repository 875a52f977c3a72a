/*
 * Keeps a process-wide table of named events and runs the non-template half of the broadcaster:
 * the header's templates reduce listeners and arguments to type signatures and untyped pointers,
 * and the code here matches the two. Registration fixes or checks an event's signature, and
 * publication checks it again before walking the entries in the order they were added. Removal
 * only marks an entry; a separate tidy step erases marked entries, and then the empty event, once
 * no publication of that event is running. That split lets listeners add, remove or publish from
 * inside a call.
 */
#include "engine/util/EventBroadcaster.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <map>
#include <vector>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include "engine/util/Log.h"

namespace engine {
namespace {

using detail::EventListenerBase;
using detail::EventSignature;

// Stored under the same base as typed listeners, so one list keeps the calling order across both
// kinds. The entry's `any` flag tells Dispatch which call to use.
class AnyEventListener final : public EventListenerBase {
public:
    explicit AnyEventListener(std::function<void(const std::any&)> fn) : fn_(std::move(fn)) {}
    // Any-listeners are handed the boxed argument instead; see Dispatch.
    void Invoke(const void* const*) override {}
    void InvokeBoxed(const std::any& value) { fn_(value); }

private:
    std::function<void(const std::any&)> fn_;
};

struct Entry {
    ListenerId id;
    const void* owner;
    bool any;
    // Set instead of erasing while the event is being published, so indices stay valid.
    bool removed;
    // Held by pointer so the listener object stays put when the vector grows, even while that
    // listener is the one adding another.
    std::unique_ptr<EventListenerBase> listener;
};

struct Event {
    EventSignature signature;
    std::vector<Entry> entries;
    // Entries not marked removed. It can be 0 while `entries` still holds marked ones, and then
    // the signature no longer binds anyone.
    size_t live = 0;
    // Nesting depth of publications of this event now running.
    int publishing = 0;
    bool hasRemoved = false;
};

struct Registry {
    // std::less<> lets find() take a string_view without building a string. Map nodes do not move,
    // so a running publication's Event reference and iterator survive the adding or erasing of
    // other events.
    std::map<std::string, Event, std::less<>> events;
    // Starts at 1 because 0 is kInvalidListenerId. The counter is shared by all events and Cleanup
    // does not reset it, so an old id cannot match a newer listener.
    ListenerId nextId = 1;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string TypeName(const std::type_info& type) {
    if (type == typeid(bool)) return "bool";
    if (type == typeid(int)) return "int";
    if (type == typeid(unsigned)) return "unsigned int";
    if (type == typeid(long)) return "long";
    if (type == typeid(long long)) return "long long";
    if (type == typeid(float)) return "float";
    if (type == typeid(double)) return "double";
    // Named by hand because demangling would spell out the full basic_string template in the log.
    if (type == typeid(std::string)) return "std::string";
#if defined(__GNUG__)
    int status = 0;
    // The demangler returns a malloc'd buffer, so both paths below release it with free(), which
    // accepts the null of a failed call.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        std::string name(demangled);
        std::free(demangled);
        return name;
    }
    std::free(demangled);
#endif
    return type.name();
}

std::string Describe(const EventSignature& signature) {
    if (signature.any) return "(any)";
    std::string text = "(";
    for (uint8_t i = 0; i < signature.arity; ++i) {
        if (i > 0) text += ", ";
        text += TypeName(*signature.types[i]);
    }
    return text + ")";
}

// Compares the type_info objects, not their addresses, since one type may have several. Two any
// signatures must not be passed: kAnySignature has arity 1 but null type pointers. Both callers
// settle the any case first.
bool SameTypes(const EventSignature& a, const EventSignature& b) {
    if (a.any != b.any || a.arity != b.arity) return false;
    for (uint8_t i = 0; i < a.arity; ++i) {
        if (*a.types[i] != *b.types[i]) return false;
    }
    return true;
}

// Whether a new listener with `incoming` may join an event whose signature is `current`.
bool ListenerFits(const EventSignature& current, const EventSignature& incoming) {
    // An any-listener may join (bool), but not () or (int, int). The reverse is refused: a typed
    // listener does not fit an event whose signature is any, because SameTypes compares the `any`
    // flags.
    if (incoming.any) return current.any || current.arity == 1;
    return SameTypes(current, incoming);
}

// Whether a publication with `published` (always typed) may reach listeners of `current`.
bool PublicationFits(const EventSignature& current, const EventSignature& published) {
    if (current.any) return published.arity == 1;
    return SameTypes(current, published);
}

void Quote(std::string& out, std::string_view event) {
    out += '"';
    out += event;
    out += '"';
}

void EraseRemoved(Event& e) {
    // erase_if keeps the remaining entries in order, which the calling order relies on.
    std::erase_if(e.entries, [](const Entry& entry) { return entry.removed; });
    e.hasRemoved = false;
}

// Takes one entry off. Inside a publication of the event it is only marked, so the running
// loop neither skips nor revisits anyone; the publication sweeps it out when it ends.
void RemoveEntry(Event& e, size_t index) {
    Entry& entry = e.entries[index];
    // A marked entry can be found again before the sweep; counting it twice would wrap `live`
    // below zero.
    if (entry.removed) return;
    entry.removed = true;
    --e.live;
    e.hasRemoved = true;
}

// Drops marked entries, and the whole event once it has none, unless it is being published.
void Tidy(std::map<std::string, Event, std::less<>>::iterator it) {
    // May erase the event, so callers must not use `it` or a reference to the event afterwards.
    Event& e = it->second;
    if (e.publishing > 0) return;
    if (e.hasRemoved) EraseRemoved(e);
    if (e.entries.empty()) registry().events.erase(it);
}

}  // namespace

ListenerId EventBroadcaster::Refuse(std::string_view event, std::string_view why) {
    std::string message = "EventBroadcaster: listener of ";
    Quote(message, event);
    message += " refused: ";
    message += why;
    log::Error(message);
    return kInvalidListenerId;
}

ListenerId EventBroadcaster::Register(std::string_view event, const void* owner,
                                      const EventSignature& signature,
                                      std::unique_ptr<EventListenerBase> listener, bool any) {
    Registry& r = registry();
    auto it = r.events.find(event);
    if (it == r.events.end()) it = r.events.emplace(std::string(event), Event{}).first;
    Event& e = it->second;
    // True for a new event, and for one whose listeners were all removed during a publication
    // still running. Taking a new signature is sound then: the old entries are marked, and the new
    // one lies past that publication's count, so it is not called with the old arguments.
    if (e.live == 0) {
        e.signature = signature;
    } else if (!ListenerFits(e.signature, signature)) {
        std::string message = "EventBroadcaster: listener of ";
        Quote(message, event);
        message += " takes " + Describe(signature) + " but the event's listeners take " +
                   Describe(e.signature) + "; listener not added";
        log::Error(message);
        Tidy(it);
        return kInvalidListenerId;
    }
    const ListenerId id = r.nextId++;
    e.entries.push_back(Entry{id, owner, any, false, std::move(listener)});
    ++e.live;
    return id;
}

ListenerId EventBroadcaster::AddAnyListener(std::string_view event,
                                            std::function<void(const std::any&)> fn) {
    return AddAnyListener(event, nullptr, std::move(fn));
}

ListenerId EventBroadcaster::AddAnyListener(std::string_view event, const void* owner,
                                            std::function<void(const std::any&)> fn) {
    // Calling an empty std::function throws, so it is turned away here rather than at each
    // publication.
    if (!fn) return Refuse(event, "an empty function");
    return Register(event, owner, detail::kAnySignature,
                    std::make_unique<AnyEventListener>(std::move(fn)), true);
}

void EventBroadcaster::RemoveListener(std::string_view event, ListenerId id) {
    if (id == kInvalidListenerId) return;
    auto& events = registry().events;
    auto it = events.find(event);
    if (it == events.end()) return;
    Event& e = it->second;
    for (size_t i = 0; i < e.entries.size(); ++i) {
        if (e.entries[i].id == id) {
            RemoveEntry(e, i);
            break;
        }
    }
    Tidy(it);
}

void EventBroadcaster::RemoveListener(std::string_view event, const void* owner) {
    if (owner == nullptr) return;
    auto& events = registry().events;
    auto it = events.find(event);
    if (it == events.end()) return;
    Event& e = it->second;
    for (size_t i = 0; i < e.entries.size(); ++i) {
        if (e.entries[i].owner == owner) RemoveEntry(e, i);
    }
    Tidy(it);
}

void EventBroadcaster::RemoveListeners(const void* owner) {
    if (owner == nullptr) return;
    auto& events = registry().events;
    for (auto it = events.begin(); it != events.end();) {
        // Step on first: Tidy may erase the current node, which leaves iterators to other nodes
        // valid.
        auto current = it++;
        Event& e = current->second;
        for (size_t i = 0; i < e.entries.size(); ++i) {
            if (e.entries[i].owner == owner) RemoveEntry(e, i);
        }
        Tidy(current);
    }
}

size_t EventBroadcaster::ListenerCount(std::string_view event) {
    auto& events = registry().events;
    auto it = events.find(event);
    return it == events.end() ? 0 : it->second.live;
}

void EventBroadcaster::Cleanup() {
    auto& events = registry().events;
    for (auto it = events.begin(); it != events.end();) {
        auto current = it++;
        Event& e = current->second;
        // Called from inside a listener, this leaves the events being published in the map with
        // `live` at 0; their own Dispatch erases them when it ends.
        for (size_t i = 0; i < e.entries.size(); ++i) RemoveEntry(e, i);
        Tidy(current);
    }
}

void EventBroadcaster::Dispatch(std::string_view event, const EventSignature& signature,
                                const void* const* args, detail::BoxFunction box,
                                bool requireListener) {
    auto& events = registry().events;
    auto it = events.find(event);
    if (it == events.end() || it->second.live == 0) {
        if (requireListener) {
            std::string message = "EventBroadcaster: ";
            Quote(message, event);
            message += " published with " + Describe(signature) + " but nobody listens";
            log::Error(message);
        }
        return;
    }
    Event& e = it->second;
    // Must come before any call, because typed listeners cast the argument pointers without
    // checking them.
    if (!PublicationFits(e.signature, signature)) {
        std::string message = "EventBroadcaster: ";
        Quote(message, event);
        message += " published with " + Describe(signature) + " but its listeners take " +
                   Describe(e.signature) + "; nothing delivered";
        log::Error(message);
        return;
    }

    // Holds off Tidy. If a listener of this event publishes it again, the depth goes 1, 2, 1, 0
    // and the sweep waits for the 0.
    ++e.publishing;
    // Listeners added from here on are appended past `count` and wait for the next publication.
    const size_t count = e.entries.size();
    std::any boxed;
    bool boxReady = false;
    bool boxFailed = false;
    for (size_t i = 0; i < count; ++i) {
        // Re-read every time: a listener may have appended to (and so moved) the vector.
        Entry& entry = e.entries[i];
        if (entry.removed) continue;
        // Copied out before the call, since `entry` may dangle once the listener has added
        // another.
        EventListenerBase* listener = entry.listener.get();
        const bool any = entry.any;
        try {
            if (!any) {
                listener->Invoke(args);
                continue;
            }
            if (!boxReady) {
                if (box == nullptr) {
                    // A type std::any cannot hold (not copyable): the typed listeners still
                    // get it, the any-listeners are skipped.
                    if (!boxFailed) {
                        std::string message = "EventBroadcaster: ";
                        Quote(message, event);
                        message += " published with " + Describe(signature) +
                                   ", which an any-listener cannot receive";
                        log::Error(message);
                        boxFailed = true;
                    }
                    continue;
                }
                // Boxed at the first any-listener and shared by the rest, so an event with only
                // typed listeners pays for no copy. args[0] exists because any-listeners are found
                // only on one-argument events. If the copy throws, boxReady stays false and the
                // next any-listener tries again.
                boxed = box(args[0]);
                boxReady = true;
            }
            // The cast holds because only AddAnyListener registers with `any` set, and it passes
            // an AnyEventListener.
            static_cast<AnyEventListener*>(listener)->InvokeBoxed(boxed);
        } catch (const std::exception& ex) {
            std::string message = "EventBroadcaster: a listener of ";
            Quote(message, event);
            message += " threw: ";
            message += ex.what();
            log::Error(message);
        } catch (...) {
            std::string message = "EventBroadcaster: a listener of ";
            Quote(message, event);
            message += " threw";
            log::Error(message);
        }
    }
    // Lower the depth before tidying, or Tidy would return early and leave the marked entries
    // behind.
    --e.publishing;
    Tidy(it);
}

}  // namespace engine
