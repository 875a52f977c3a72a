'use strict';
// Users, devices and the accounts bound to them, with optional persistence to a JSON file.
//
// A device (keyed by its device token) always has a guest user it signs in as when no account
// is selected, up to two verified e-mail addresses, and at most one current account. An account
// is a user record that carries an e-mail address; a guest that verifies a new address becomes
// that account, keeping its scores.

const fs = require('node:fs');
const path = require('node:path');
const crypto = require('node:crypto');

const FILE_FORMAT = 1;
const MAX_EMAILS_PER_DEVICE = 2;

function randomHex(bytes) {
    return crypto.randomBytes(bytes).toString('hex');
}

function randomDigits(count) {
    let out = '';
    for (let i = 0; i < count; ++i) out += String(crypto.randomInt(10));
    return out;
}

function isInt(v) {
    return Number.isInteger(v) && v >= -2147483648 && v <= 2147483647;
}

function isText(v) {
    return typeof v === 'string';
}

// Checks one record read back from the users file; returns a clean copy or throws.
function readUser(raw, index) {
    const where = `users[${index}]`;
    if (raw === null || typeof raw !== 'object' || Array.isArray(raw)) {
        throw new Error(`${where} is not an object`);
    }
    const textKeys = ['_id', 'sUid', 'sDeviceToken', 'sEmail', 'sOrvanId', 'sName', 'sAccountName'];
    const intKeys = ['nAvatarId', 'nAvatarBg', 'nScore', 'nHighScore', 'nDistance', 'nCreated',
        'nHighScoreSeq'];
    const user = {};
    for (const k of textKeys) {
        if (!isText(raw[k])) throw new Error(`${where}.${k} is not a string`);
        user[k] = raw[k];
    }
    for (const k of intKeys) {
        if (!isInt(raw[k])) throw new Error(`${where}.${k} is not a whole number`);
        user[k] = raw[k];
    }
    if (typeof raw.bNameEditable !== 'boolean') {
        throw new Error(`${where}.bNameEditable is not a boolean`);
    }
    user.bNameEditable = raw.bNameEditable;
    if (user._id === '') throw new Error(`${where}._id is empty`);
    return user;
}

function readDevice(raw, index) {
    const where = `devices[${index}]`;
    if (raw === null || typeof raw !== 'object' || Array.isArray(raw)) {
        throw new Error(`${where} is not an object`);
    }
    if (!isText(raw.sDeviceToken) || raw.sDeviceToken === '') {
        throw new Error(`${where}.sDeviceToken is not a non-empty string`);
    }
    if (raw.guestUserId !== null && !isText(raw.guestUserId)) {
        throw new Error(`${where}.guestUserId is neither null nor a string`);
    }
    if (raw.currentEmail !== null && !isText(raw.currentEmail)) {
        throw new Error(`${where}.currentEmail is neither null nor a string`);
    }
    if (!Array.isArray(raw.emails) || !raw.emails.every(isText)) {
        throw new Error(`${where}.emails is not a list of strings`);
    }
    return {
        sDeviceToken: raw.sDeviceToken,
        guestUserId: raw.guestUserId,
        currentEmail: raw.currentEmail,
        emails: raw.emails.slice(),
    };
}

class Store {
    constructor({ usersPath = null, onError = () => {} } = {}) {
        this.usersPath = usersPath;
        this.onError = onError;
        this.clear();
        if (usersPath) {
            this.load();
            this.write(); // fails the start early when the file cannot be written
        }
    }

    clear() {
        this.users = new Map(); // _id -> user record
        this.devices = new Map(); // device token -> device
        this.byEmail = new Map(); // normalised e-mail -> _id
        this.seq = 0; // orders creation and best-score times deterministically
    }

    nextSeq() {
        this.seq += 1;
        return this.seq;
    }

    // ---- persistence ----

    load() {
        let text;
        try {
            text = fs.readFileSync(this.usersPath, 'utf8');
        } catch (err) {
            if (err.code === 'ENOENT') return; // first run: start empty
            throw err;
        }
        let data;
        try {
            data = JSON.parse(text);
        } catch (err) {
            throw new Error(`users file is not valid JSON: ${err.message}`);
        }
        if (data === null || typeof data !== 'object' || data.format !== FILE_FORMAT) {
            throw new Error(`users file has an unknown format (expected "format": ${FILE_FORMAT})`);
        }
        if (!Array.isArray(data.users) || !Array.isArray(data.devices) || !isInt(data.seq)) {
            throw new Error('users file lacks "users", "devices" or "seq"');
        }
        const users = data.users.map(readUser);
        const devices = data.devices.map(readDevice);
        this.clear();
        this.seq = data.seq;
        for (const u of users) {
            if (this.users.has(u._id)) throw new Error(`users file repeats user ${u._id}`);
            this.users.set(u._id, u);
            if (u.sEmail !== '') this.byEmail.set(u.sEmail, u._id);
        }
        for (const d of devices) this.devices.set(d.sDeviceToken, d);
    }

    // Writes the whole state to a temporary file beside the target, then renames it over the
    // target, so a crash never leaves a half-written file.
    save() {
        if (!this.usersPath) return;
        try {
            this.write();
        } catch (err) {
            this.onError(`could not write the users file: ${err.message}`);
        }
    }

    write() {
        const data = JSON.stringify({
            format: FILE_FORMAT,
            seq: this.seq,
            users: [...this.users.values()],
            devices: [...this.devices.values()],
        }, null, 1);
        const dir = path.dirname(this.usersPath);
        const tmp = path.join(dir, `.${path.basename(this.usersPath)}.${process.pid}.${randomHex(4)}.tmp`);
        try {
            const fd = fs.openSync(tmp, 'w', 0o600);
            try {
                fs.writeSync(fd, data);
                fs.fsyncSync(fd);
            } finally {
                fs.closeSync(fd);
            }
            fs.renameSync(tmp, this.usersPath);
        } catch (err) {
            try { fs.unlinkSync(tmp); } catch { /* never created */ }
            throw err;
        }
    }

    // ---- users ----

    uniqueName() {
        for (;;) {
            const name = `Pilot${randomDigits(5)}`;
            if (!this.nameTaken(name, null)) return name;
        }
    }

    uniqueOrvanId() {
        const taken = new Set([...this.users.values()].map((u) => u.sOrvanId));
        for (;;) {
            const id = `ORV${randomDigits(8)}`;
            if (!taken.has(id)) return id;
        }
    }

    nameTaken(name, exceptId) {
        const lower = name.toLowerCase();
        for (const u of this.users.values()) {
            if (u._id !== exceptId && u.sName.toLowerCase() === lower) return true;
        }
        return false;
    }

    createUser(deviceToken) {
        let id;
        do { id = randomHex(12); } while (this.users.has(id));
        const user = {
            _id: id,
            sUid: randomHex(8),
            sDeviceToken: deviceToken,
            sEmail: '',
            sOrvanId: '',
            sName: this.uniqueName(),
            sAccountName: '',
            nAvatarId: 0,
            nAvatarBg: 0,
            nScore: 0,
            nHighScore: 0,
            nDistance: 0,
            nCreated: this.nextSeq(),
            nHighScoreSeq: 0,
            bNameEditable: true,
        };
        this.users.set(id, user);
        return user;
    }

    user(id) {
        return this.users.get(id) || null;
    }

    accountByEmail(email) {
        const id = this.byEmail.get(email);
        return id === undefined ? null : this.users.get(id) || null;
    }

    // Makes a user an account for the address.
    bindEmail(user, email) {
        user.sEmail = email;
        if (user.sOrvanId === '') user.sOrvanId = this.uniqueOrvanId();
        this.byEmail.set(email, user._id);
    }

    // ---- devices ----

    device(token) {
        return this.devices.get(token) || null;
    }

    ensureDevice(token) {
        let d = this.devices.get(token);
        if (!d) {
            d = { sDeviceToken: token, guestUserId: null, currentEmail: null, emails: [] };
            this.devices.set(token, d);
        }
        return d;
    }

    guestOf(device) {
        let guest = device.guestUserId ? this.user(device.guestUserId) : null;
        if (!guest || guest.sEmail !== '') {
            guest = this.createUser(device.sDeviceToken);
            device.guestUserId = guest._id;
        }
        return guest;
    }

    currentAccount(device) {
        return device.currentEmail ? this.accountByEmail(device.currentEmail) : null;
    }

    // ---- leaderboard ----

    // Users with a best score above 0, best first; ties go to whoever reached the score first.
    ranking() {
        return [...this.users.values()]
            .filter((u) => u.nHighScore > 0)
            .sort((a, b) => (b.nHighScore - a.nHighScore)
                || (a.nHighScoreSeq - b.nHighScoreSeq) || (a.nCreated - b.nCreated));
    }
}

module.exports = { Store, MAX_EMAILS_PER_DEVICE, randomHex, randomDigits };
