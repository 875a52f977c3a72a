'use strict';
// The game's protocol: the REST device sign-in, the socket handshake check and every request
// event, on top of the user store. Everything here is synchronous and returns plain reply
// objects; transport (HTTP, Socket.IO) lives in app.js.

const crypto = require('node:crypto');
const fs = require('node:fs');
const { Store, MAX_EMAILS_PER_DEVICE, randomHex, randomDigits } = require('./store');

// Failure codes. 1 is success everywhere; 9, 10 and 54 are the ones the game's screens tell apart.
const Code = Object.freeze({
    SUCCESS: 1,
    BAD_REQUEST: 2, // payload not an object, a field missing or of the wrong type or range
    EMAIL_NOT_VERIFIED: 3, // REST only: "sEmail" is not verified on this device
    INVALID_EMAIL: 9,
    WRONG_OTP: 10,
    NO_VALID_OTP: 11, // none requested on this device, expired, or too many wrong tries
    NO_ACCOUNT: 13, // log-out while the device has no current account
    EMAIL_NOT_ON_DEVICE: 14, // the address is not one of this device's verified addresses
    INVALID_NAME: 15, // account name refused
    TOO_MANY_EMAILS: 54,
    INVALID_TOKEN: 204, // "sDeviceToken" of the payload is not this connection's device
    UNKNOWN_EVENT: 404,
    INTERNAL_ERROR: 500,
});

const MAX_DEVICE_TOKEN = 256;
const MAX_EMAIL = 254;
const MAX_NAME = 20;
const MAX_AVATAR = 9999;
const MAX_TOKENS_PER_USER = 16;
const OTP_LENGTH = 6;
const OTP_MAX_TRIES = 5;
const INT32_MAX = 2147483647;

const EMAIL_RE = new RegExp(
    "^[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
    + '@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?$', 'i');
// Letters (any script), digits, inner spaces, "_", "." and "-".
const NAME_RE = /^[\p{L}\p{N}_.-](?:[\p{L}\p{N} _.-]*[\p{L}\p{N}_.-])?$/u;

function isPlainObject(v) {
    return v !== null && typeof v === 'object' && !Array.isArray(v)
        && Object.prototype.toString.call(v) === '[object Object]'
        && !Buffer.isBuffer(v);
}

function has(obj, key) {
    return Object.prototype.hasOwnProperty.call(obj, key);
}

function isDeviceToken(v) {
    // eslint-disable-next-line no-control-regex
    return typeof v === 'string' && v.length > 0 && v.length <= MAX_DEVICE_TOKEN && !/[\u0000-\u001f\u007f]/.test(v);
}

function normaliseEmail(v) {
    return v.trim().toLowerCase();
}

function isValidEmail(e) {
    return e.length > 0 && e.length <= MAX_EMAIL && EMAIL_RE.test(e);
}

// Masks an address for console lines: first character of the local part and the domain's
// last label survive ("a***@***.com").
function maskEmail(e) {
    const at = e.lastIndexOf('@');
    if (at <= 0) return '***';
    const dot = e.lastIndexOf('.');
    const tld = dot > at ? e.slice(dot) : '';
    return `${e[0]}***@***${tld}`;
}

function fail(code, message) {
    return { success: code, errormessage: message };
}

class RequestError extends Error {
    constructor(code, message) {
        super(message);
        this.code = code;
    }
}

function bad(message) {
    return new RequestError(Code.BAD_REQUEST, message);
}

class Backend {
    constructor({ usersPath = null, otpTtlMs = 10 * 60 * 1000, leaderboardSize = 50,
        now = () => Date.now(), onOtp = () => {}, onError = () => {} } = {}) {
        this.store = new Store({ usersPath, onError });
        // Access tokens are kept beside the users, so that a restarted server still accepts the
        // tokens it issued before, as a real back end does.
        this.tokensPath = usersPath ? `${usersPath}.tokens` : null;
        this.onError = onError;
        this.otpTtlMs = otpTtlMs;
        this.leaderboardSize = leaderboardSize;
        this.now = now;
        this.onOtp = onOtp;
        this.tokens = new Map(); // access token -> { userId, deviceToken }
        this.tokensByUser = new Map(); // userId -> [access token], oldest first
        this.otps = new Map(); // device token -> { email, code, expiresAt, tries }
        this.online = new Map(); // userId -> number of open connections
        this.loadTokens();
    }

    loadTokens() {
        if (!this.tokensPath || !fs.existsSync(this.tokensPath)) return;
        try {
            const saved = JSON.parse(fs.readFileSync(this.tokensPath, 'utf8'));
            if (!Array.isArray(saved)) throw new Error('not a list');
            for (const t of saved) {
                if (!t || typeof t.token !== 'string' || typeof t.userId !== 'string'
                    || typeof t.deviceToken !== 'string') continue;
                this.tokens.set(t.token, { userId: t.userId, deviceToken: t.deviceToken });
                const list = this.tokensByUser.get(t.userId) || [];
                list.push(t.token);
                this.tokensByUser.set(t.userId, list);
            }
        } catch (err) {
            // A damaged tokens file only costs the clients a new sign-in.
            this.onError(`tokens file ignored: ${err.message}`);
            this.tokens.clear();
            this.tokensByUser.clear();
        }
    }

    saveTokens() {
        if (!this.tokensPath) return;
        const list = [];
        for (const [token, s] of this.tokens) list.push({ token, userId: s.userId, deviceToken: s.deviceToken });
        const tmp = `${this.tokensPath}.${process.pid}.tmp`;
        try {
            fs.writeFileSync(tmp, JSON.stringify(list), { mode: 0o600 });
            fs.renameSync(tmp, this.tokensPath);
        } catch (err) {
            this.onError(`could not write the tokens file: ${err.message}`);
        }
    }

    // Forgets every issued token (or those of one user): later handshakes with them are refused.
    revokeTokens(userId) {
        let count = 0;
        for (const [token, s] of [...this.tokens]) {
            if (userId !== null && s.userId !== userId) continue;
            this.tokens.delete(token);
            count += 1;
        }
        for (const [user, list] of [...this.tokensByUser]) {
            const kept = list.filter((t) => this.tokens.has(t));
            if (kept.length === 0) this.tokensByUser.delete(user); else this.tokensByUser.set(user, kept);
        }
        this.saveTokens();
        return count;
    }

    // Clears every user, device, token and pending password, and the users file with them.
    reset() {
        this.store.clear();
        this.store.save();
        this.tokens.clear();
        this.tokensByUser.clear();
        this.saveTokens();
        this.otps.clear();
        this.online.clear();
    }

    // ---- REST device sign-in ----

    // fields: the form as [key, value] pairs in wire order. Returns { body, userId }.
    login(fields) {
        const seen = new Map();
        for (const [k, v] of fields) {
            if (k !== 'sEmail' && k !== 'sDeviceToken') continue; // unknown fields are ignored
            if (seen.has(k)) return this.loginFailure(Code.BAD_REQUEST, `field "${k}" given twice`);
            seen.set(k, v);
        }
        const deviceToken = seen.get('sDeviceToken');
        if (deviceToken === undefined) {
            return this.loginFailure(Code.BAD_REQUEST, 'field "sDeviceToken" is required');
        }
        if (!isDeviceToken(deviceToken)) {
            return this.loginFailure(Code.BAD_REQUEST, 'field "sDeviceToken" is empty, too long or holds control characters');
        }
        const rawEmail = seen.get('sEmail');
        const store = this.store;
        let user;
        if (rawEmail !== undefined && rawEmail.trim() !== '') {
            const email = normaliseEmail(rawEmail);
            const device = store.device(deviceToken);
            const account = store.accountByEmail(email);
            if (!device || !device.emails.includes(email) || !account) {
                return this.loginFailure(Code.EMAIL_NOT_VERIFIED, 'sEmail is not verified for this device');
            }
            device.currentEmail = email;
            user = account;
        } else {
            const device = store.ensureDevice(deviceToken);
            user = store.currentAccount(device) || store.guestOf(device);
        }
        store.save();
        const token = this.issueToken(user._id, deviceToken);
        return {
            userId: user._id,
            body: {
                responseCode: Code.SUCCESS,
                responseMsg: { iUserId: user._id, sAuthToken: token },
                responseInfo: 'Login successful',
            },
        };
    }

    loginFailure(code, info) {
        return { userId: null, body: { responseCode: code, responseMsg: {}, responseInfo: info } };
    }

    issueToken(userId, deviceToken) {
        const token = randomHex(24);
        this.tokens.set(token, { userId, deviceToken });
        const list = this.tokensByUser.get(userId) || [];
        list.push(token);
        while (list.length > MAX_TOKENS_PER_USER) this.tokens.delete(list.shift());
        this.tokensByUser.set(userId, list);
        this.saveTokens();
        return token;
    }

    // The socket handshake: returns the session { userId, deviceToken } or null.
    authenticate(userId, token) {
        if (typeof userId !== 'string' || typeof token !== 'string') return null;
        const session = this.tokens.get(token);
        if (!session || session.userId !== userId || !this.store.user(userId)) return null;
        return { userId: session.userId, deviceToken: session.deviceToken };
    }

    connected(session) {
        this.online.set(session.userId, (this.online.get(session.userId) || 0) + 1);
    }

    disconnected(session) {
        const n = (this.online.get(session.userId) || 0) - 1;
        if (n > 0) this.online.set(session.userId, n); else this.online.delete(session.userId);
    }

    // ---- one-time passwords (also read by the control interface) ----

    otpFor(email) {
        const e = normaliseEmail(email);
        let found = null;
        for (const p of this.otps.values()) {
            if (p.email === e && p.expiresAt > this.now() && (!found || p.issued > found.issued)) found = p;
        }
        return found && { email: found.email, otp: found.code, expiresAt: found.expiresAt };
    }

    expireOtp(email) {
        const e = normaliseEmail(email);
        let n = 0;
        for (const p of this.otps.values()) {
            if (p.email === e) { p.expiresAt = 0; ++n; }
        }
        return n;
    }

    // ---- socket requests ----

    // Returns { reply, leaderboard } where leaderboard, when set, is the payload of a
    // "leaderboardupdate" push to every connection.
    handle(session, event, payload) {
        const handler = has(HANDLERS, event) ? HANDLERS[event] : null;
        if (!handler) return { reply: fail(Code.UNKNOWN_EVENT, `unknown event "${event}"`), leaderboard: null };
        const user = this.store.user(session.userId);
        if (!user) return { reply: fail(Code.INVALID_TOKEN, 'the signed-in user no longer exists'), leaderboard: null };
        const ctx = { session, user, device: this.store.ensureDevice(session.deviceToken), leaderboard: null };
        try {
            const reply = handler.call(this, ctx, payload);
            return { reply, leaderboard: ctx.leaderboard };
        } catch (err) {
            if (err instanceof RequestError) return { reply: fail(err.code, err.message), leaderboard: null };
            throw err;
        }
    }

    // Payload checks shared by the handlers.
    objectPayload(payload, { optional = false } = {}) {
        if (payload === undefined || payload === null) {
            if (optional) return {};
            throw bad('the payload must be an object');
        }
        if (!isPlainObject(payload)) throw bad('the payload must be an object');
        return payload;
    }

    textField(p, key, { optional = false } = {}) {
        if (!has(p, key)) {
            if (optional) return undefined;
            throw bad(`"${key}" is required`);
        }
        if (typeof p[key] !== 'string') throw bad(`"${key}" must be a string`);
        return p[key];
    }

    intField(p, key, max) {
        const v = p[key];
        if (!Number.isInteger(v) || v < 0 || v > max) throw bad(`"${key}" must be a whole number from 0 to ${max}`);
        return v;
    }

    checkDevice(ctx, p) {
        const token = this.textField(p, 'sDeviceToken');
        if (token !== ctx.session.deviceToken) {
            throw new RequestError(Code.INVALID_TOKEN, '"sDeviceToken" is not the device this connection signed in with');
        }
    }

    // The account of an address that this device has verified, or a failure.
    deviceAccount(ctx, rawEmail) {
        const email = normaliseEmail(rawEmail);
        const account = this.store.accountByEmail(email);
        if (!ctx.device.emails.includes(email) || !account) {
            throw new RequestError(Code.EMAIL_NOT_ON_DEVICE, 'this address is not verified on this device');
        }
        return account;
    }

    loginEntry(account) {
        return {
            isOnline: this.online.has(account._id),
            avatar_id: account.nAvatarId,
            avatarbg_id: account.nAvatarBg,
            cups: 0,
            user_id: account._id,
            email: account.sEmail,
            orvan_id: account.sOrvanId,
        };
    }

    // OrvanCommonLoginData: the given account (or none) and the device's other accounts.
    loginData(device, account, { existing = false, message = '' } = {}) {
        const others = device.emails
            .filter((e) => !account || e !== account.sEmail)
            .map((e) => this.store.accountByEmail(e))
            .filter(Boolean);
        return {
            success: Code.SUCCESS,
            errormessage: '',
            isOnline: true,
            avatar_id: account ? account.nAvatarId : 0,
            avatarbg_id: account ? account.nAvatarBg : 0,
            cups: 0,
            user_id: account ? account._id : '',
            email: account ? account.sEmail : '',
            orvan_id: account ? account.sOrvanId : '',
            message,
            is_name_editable: account ? account.bNameEditable : true,
            is_existing_ID: existing,
            Loginprofile_list: others.map((a) => this.loginEntry(a)),
        };
    }

    userInfo(u) {
        return {
            _id: u._id,
            sUid: u.sUid,
            sDeviceToken: u.sDeviceToken,
            sEmail: u.sEmail,
            sOrvanId: u.sOrvanId,
            sName: u.sName,
            nAvatarId: u.nAvatarId,
            nAvatarBg: u.nAvatarBg,
            oUserLevelData: { nLevel: 1, nMapID: 1, nCurrentStar: 0 },
            nMaxLevel: 1,
            nScore: u.nScore,
            nHighScore: u.nHighScore,
            nDistance: u.nDistance,
            nEnergy: 0,
            nGems: 0,
            nGold: 0,
            bMaintainanceOn: false,
            sIosAppMajorVersion: '',
            sAndroidAppMajorVersion: '',
            sIosAppMinorVersion: '',
            sAndroidAppMinorVersion: '',
            bAndroidUpdate: false,
            bIosUpdate: false,
            sAndroidUpdateUrl: '',
            sIosUpdateUrl: '',
            sDeletionLink: '',
        };
    }

    leaderboardRows() {
        return this.store.ranking().slice(0, this.leaderboardSize).map((u, i) => ({
            rank: i + 1, sName: u.sName, nHighScore: u.nHighScore, sUid: u.sUid,
        }));
    }

    ownLeaderboardRow(user) {
        const ranking = this.store.ranking();
        const at = ranking.findIndex((u) => u._id === user._id);
        return {
            rank: at >= 0 ? at + 1 : ranking.length + 1,
            sName: user.sName,
            nHighScore: user.nHighScore,
            sUid: user.sUid,
        };
    }

    // For the control interface: every user record as stored.
    listUsers() {
        return [...this.store.users.values()].map((u) => ({ ...u }));
    }
}

const HANDLERS = {
    reqOrvanCommonLoginData(ctx, payload) {
        const p = this.objectPayload(payload);
        this.checkDevice(ctx, p);
        return this.loginData(ctx.device, this.store.currentAccount(ctx.device));
    },

    reqOrvanCommonLogoutData(ctx, payload) {
        const p = this.objectPayload(payload);
        this.checkDevice(ctx, p);
        if (!this.store.currentAccount(ctx.device)) {
            return fail(Code.NO_ACCOUNT, 'no account is signed in on this device');
        }
        ctx.device.currentEmail = null;
        this.store.save();
        return this.loginData(ctx.device, null, { message: 'Logged out' });
    },

    reqAddEmail(ctx, payload) {
        const p = this.objectPayload(payload);
        this.checkDevice(ctx, p);
        const email = normaliseEmail(this.textField(p, 'email'));
        if (!isValidEmail(email)) return fail(Code.INVALID_EMAIL, 'Invalid Email');
        if (!ctx.device.emails.includes(email) && ctx.device.emails.length >= MAX_EMAILS_PER_DEVICE) {
            return fail(Code.TOO_MANY_EMAILS, "Can't add more than 2 Email IDs");
        }
        const code = randomDigits(OTP_LENGTH);
        const issued = this.now();
        this.otps.set(ctx.session.deviceToken, {
            email, code, issued, expiresAt: issued + this.otpTtlMs, tries: 0,
        });
        this.onOtp(email, code, this.otpTtlMs);
        return { response: 'OTP sent', success: Code.SUCCESS, errormessage: '' };
    },

    reqVerifyOtp(ctx, payload) {
        const p = this.objectPayload(payload);
        const otp = this.textField(p, 'Otp');
        const key = ctx.session.deviceToken;
        const pending = this.otps.get(key);
        if (!pending || pending.expiresAt <= this.now()) {
            this.otps.delete(key);
            return fail(Code.NO_VALID_OTP, 'no valid OTP for this device: request a new one');
        }
        const given = Buffer.from(otp, 'utf8');
        const expected = Buffer.from(pending.code, 'utf8');
        if (given.length !== expected.length || !crypto.timingSafeEqual(given, expected)) {
            pending.tries += 1;
            if (pending.tries >= OTP_MAX_TRIES) this.otps.delete(key);
            return fail(Code.WRONG_OTP, 'Invalid OTP');
        }
        this.otps.delete(key);
        const { email } = pending;
        const { store } = this;
        const device = ctx.device;
        if (!device.emails.includes(email) && device.emails.length >= MAX_EMAILS_PER_DEVICE) {
            return fail(Code.TOO_MANY_EMAILS, "Can't add more than 2 Email IDs");
        }
        let account = store.accountByEmail(email);
        const existing = account !== null;
        if (!existing) {
            // A guest verifying its first address becomes that account and keeps its record;
            // anyone else gets a new record for the address.
            account = ctx.user.sEmail === '' ? ctx.user : store.createUser(device.sDeviceToken);
            store.bindEmail(account, email);
            if (device.guestUserId === account._id) device.guestUserId = null;
            device.currentEmail = email;
        }
        if (!device.emails.includes(email)) device.emails.push(email);
        store.save();
        return this.loginData(device, account, { existing });
    },

    reqUpdateOrvanData(ctx, payload) {
        const p = this.objectPayload(payload);
        if (has(p, 'avatar') || has(p, 'avatar_bg')) {
            this.checkDevice(ctx, p);
            const account = this.deviceAccount(ctx, this.textField(p, 'email'));
            const avatar = this.intField(p, 'avatar', MAX_AVATAR);
            const avatarBg = this.intField(p, 'avatar_bg', MAX_AVATAR);
            account.nAvatarId = avatar;
            account.nAvatarBg = avatarBg;
            this.store.save();
            return this.loginData(ctx.device, account);
        }
        if (has(p, 'name')) {
            const account = this.deviceAccount(ctx, this.textField(p, 'email'));
            const name = this.textField(p, 'name');
            if ([...name].length > MAX_NAME || !NAME_RE.test(name)) {
                return fail(Code.INVALID_NAME, `the name must be 1 to ${MAX_NAME} letters, digits, inner spaces, "_", "." or "-"`);
            }
            account.sAccountName = name;
            account.bNameEditable = false;
            this.store.save();
            return { response: { name }, success: Code.SUCCESS, errormessage: '' };
        }
        // Sign-in status: selects the device's current account, or none for "".
        this.checkDevice(ctx, p);
        const email = this.textField(p, 'email');
        if (email.trim() === '') {
            ctx.device.currentEmail = null;
        } else {
            ctx.device.currentEmail = this.deviceAccount(ctx, email).sEmail;
        }
        this.store.save();
        return { response: { email: ctx.device.currentEmail || '' }, success: Code.SUCCESS, errormessage: '' };
    },

    reqUserData(ctx, payload) {
        const p = this.objectPayload(payload, { optional: true });
        this.textField(p, 'sAndroidVersionId', { optional: true });
        return { success: Code.SUCCESS, errormessage: '', oUserInfo: this.userInfo(ctx.user) };
    },

    reqUserUpdate(ctx, payload) {
        const p = this.objectPayload(payload);
        const name = this.textField(p, 'sName');
        const user = ctx.user;
        const refuse = (sMsgShow) => ({
            success: Code.SUCCESS,
            errormessage: '',
            response: { sName: user.sName, sMsgShow, readyToChange: 0 },
        });
        if (name.trim() === '') return refuse('Username cannot be empty');
        if ([...name].length > MAX_NAME) return refuse(`Username must be at most ${MAX_NAME} characters`);
        if (!NAME_RE.test(name)) {
            return refuse('Username may hold only letters, digits, inner spaces, "_", "." and "-"');
        }
        if (name === user.sName) return refuse('New username cannot be the same as the current username!');
        if (this.store.nameTaken(name, user._id)) return refuse('Username is already taken');
        user.sName = name;
        this.store.save();
        return {
            success: Code.SUCCESS,
            errormessage: '',
            response: { sName: name, sMsgShow: 'Username updated successfully', readyToChange: 1 },
        };
    },

    reqLeaderBoard(ctx, payload) {
        this.objectPayload(payload, { optional: true });
        return {
            success: Code.SUCCESS,
            leader_board_list: [this.ownLeaderboardRow(ctx.user), ...this.leaderboardRows()],
            errormessage: '',
        };
    },

    reqSaveScore(ctx, payload) {
        const p = this.objectPayload(payload);
        const hasScore = has(p, 'nScore');
        const hasDistance = has(p, 'nDistance');
        if (!hasScore && !hasDistance) throw bad('"nScore" or "nDistance" is required');
        const score = hasScore ? this.intField(p, 'nScore', INT32_MAX) : null;
        const distance = hasDistance ? this.intField(p, 'nDistance', INT32_MAX) : null;
        const user = ctx.user;
        const before = JSON.stringify(this.leaderboardRows());
        if (score !== null) {
            user.nScore = score;
            if (score > user.nHighScore) {
                user.nHighScore = score;
                user.nHighScoreSeq = this.store.nextSeq();
            }
        }
        if (distance !== null) user.nDistance = distance;
        this.store.save();
        const rows = this.leaderboardRows();
        if (JSON.stringify(rows) !== before) {
            ctx.leaderboard = { success: Code.SUCCESS, leader_board_list: rows, errormessage: '' };
        }
        return {
            success: Code.SUCCESS,
            response: { nScore: user.nScore, nHighScore: user.nHighScore, nCoinEarned: 0 },
            errormessage: '',
        };
    },
};

module.exports = { Backend, Code, maskEmail };
