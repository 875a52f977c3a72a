'use strict';
// What the test control interface can make the server do instead of its normal behaviour:
// scripted replies per event, delayed or dropped acknowledgements, a reply field of another
// kind, scripted REST answers, refusing new connections; plus the log of requests received.

const MAX_LOG = 5000;
const MAX_LOGGED_PAYLOAD = 16 * 1024; // characters of JSON kept per entry

function clone(value) {
    return value === undefined ? undefined : JSON.parse(JSON.stringify(value));
}

class Director {
    constructor({ now = () => Date.now() } = {}) {
        this.now = now;
        this.reset();
    }

    reset() {
        this.scripts = new Map(); // event -> [{ reply, remaining }]
        this.acks = new Map(); // event or "*" -> { delayMs, drop, remaining }
        this.fields = new Map(); // event -> [{ path: [keys], value, remaining }]
        this.rest = []; // [{ status, close, body, delayMs, remaining }]
        this.refuse = false;
        this.log = [];
    }

    // ---- scripted replies ----

    addScript(event, reply, times) {
        const queue = this.scripts.get(event) || [];
        queue.push({ reply: clone(reply), remaining: times });
        this.scripts.set(event, queue);
    }

    // The next scripted reply of an event, or undefined when none is queued.
    takeScript(event) {
        const queue = this.scripts.get(event);
        if (!queue || queue.length === 0) return undefined;
        const head = queue[0];
        head.remaining -= 1;
        if (head.remaining <= 0) queue.shift();
        if (queue.length === 0) this.scripts.delete(event);
        return clone(head.reply);
    }

    // ---- acknowledgements ----

    // "*" stands for every event: it replaces every rule set before, per event or not, and
    // with delayMs 0 and drop false it clears them all.
    setAck(event, behaviour) {
        if (event === '*') this.acks.clear();
        if (behaviour.delayMs === 0 && !behaviour.drop) this.acks.delete(event);
        else this.acks.set(event, { ...behaviour });
    }

    // ---- reply fields of another kind ----

    // The next `times` served replies of `event` carry `value` at `path` (keys from the reply's
    // top, e.g. ["response", "nCoinEarned"]), whatever kind the field normally has.
    addField(event, path, value, times) {
        const queue = this.fields.get(event) || [];
        queue.push({ path: [...path], value: clone(value), remaining: times });
        this.fields.set(event, queue);
    }

    // Applies the pending field rules of an event to a copy of `reply`.
    applyFields(event, reply) {
        const queue = this.fields.get(event);
        if (!queue || queue.length === 0 || reply === null || typeof reply !== 'object') return reply;
        const out = clone(reply);
        for (const rule of queue) {
            let at = out;
            for (const key of rule.path.slice(0, -1)) {
                if (at[key] === null || typeof at[key] !== 'object') at[key] = {};
                at = at[key];
            }
            at[rule.path[rule.path.length - 1]] = clone(rule.value);
            rule.remaining -= 1;
        }
        const left = queue.filter((r) => r.remaining > 0);
        if (left.length === 0) this.fields.delete(event); else this.fields.set(event, left);
        return out;
    }

    // How to acknowledge the next request of an event: { delayMs, drop }.
    takeAck(event) {
        const key = this.acks.has(event) ? event : (this.acks.has('*') ? '*' : null);
        if (key === null) return { delayMs: 0, drop: false };
        const b = this.acks.get(key);
        if (b.remaining !== null) {
            b.remaining -= 1;
            if (b.remaining <= 0) this.acks.delete(key);
        }
        return { delayMs: b.delayMs, drop: b.drop };
    }

    // ---- REST ----

    addRest(behaviour, times) {
        this.rest.push({ ...behaviour, remaining: times });
    }

    takeRest() {
        if (this.rest.length === 0) return null;
        const head = this.rest[0];
        head.remaining -= 1;
        if (head.remaining <= 0) this.rest.shift();
        return head;
    }

    // ---- request log ----

    record(kind, event, payload, userId, extra = {}) {
        const text = payload === undefined ? 'null' : JSON.stringify(payload);
        const kept = text.length <= MAX_LOGGED_PAYLOAD ? JSON.parse(text)
            : { truncated: true, length: text.length };
        this.log.push({ kind, event, payload: kept, userId: userId ?? null, t: this.now(), ...extra });
        if (this.log.length > MAX_LOG) this.log.splice(0, this.log.length - MAX_LOG);
    }
}

module.exports = { Director };
