'use strict';
// What the test control interface can make the server do instead of its normal behaviour:
// scripted replies per event, delayed or dropped acknowledgements, scripted REST answers,
// refusing new connections; plus the log of requests received.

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

    setAck(event, behaviour) {
        if (behaviour.delayMs === 0 && !behaviour.drop) this.acks.delete(event);
        else this.acks.set(event, { ...behaviour });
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
